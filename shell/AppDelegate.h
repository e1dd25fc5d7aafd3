#pragma once
// The game's launch hooks: the layout chosen from the frame size, the search paths and
// settings that follow from it, the first scene; going to the background and back.

#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"

struct LaunchLayout {
  engine::Size designSize;
  std::string folder;  // resource folder appended to the search paths
  float scaleFactor;   // StaticLoaders::ScaleFactor
};

// A frame taller than 480 pixels gets the large layout (640 x 960, "hd1", 1.0); others the
// small one (320 x 480, "sd", 0.5).
LaunchLayout launchLayoutForFrame(engine::Size frame);

class AppDelegate : public engine::Application {
 public:
  using SceneFactory = std::function<engine::Scene*()>;
  explicit AppDelegate(SceneFactory firstScene) : firstScene_(std::move(firstScene)) {}

  // Design resolution with exact fit, the layout folder after each search path (in place
  // of those an earlier launch added), the settings, 60 frames a second, then the first scene.
  bool applicationDidFinishLaunching() override;
  // Pause the director and the music; nothing is saved.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  SceneFactory firstScene_;
};
