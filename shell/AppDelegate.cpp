#include "shell/AppDelegate.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "kit/StaticLoaders.h"

using namespace engine;

LaunchLayout launchLayoutForFrame(Size frame) {
  if (frame.height > 480) return {{640, 960}, "hd1", 1.0f};
  return {{320, 480}, "sd", 0.5f};
}

bool AppDelegate::applicationDidFinishLaunching() {
  Director& director = Director::getInstance();
  FileUtils& files = FileUtils::getInstance();
  const LaunchLayout layout = launchLayoutForFrame(director.getFrameSize());
  director.setDesignResolutionSize(layout.designSize.width, layout.designSize.height,
                                   ResolutionPolicy::ExactFit);

  std::vector<std::string> paths = files.getSearchPaths();
  const size_t roots = paths.size();
  for (size_t i = 0; i < roots; ++i) paths.push_back(paths[i] + layout.folder);
  if (roots == 0) paths.push_back(layout.folder);
  StaticLoaders::ScaleFactor = layout.scaleFactor;
  StaticLoaders::FontScaleFactor = 1.0f;
  files.setSearchPaths(paths);
  director.setAnimationInterval(1.0 / 60);

  Scene* first = firstScene_ ? firstScene_() : nullptr;
  if (!first) return false;
  director.runWithScene(first);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  Director::getInstance().pause();
  AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  Director::getInstance().resume();
  AudioEngine::getInstance().resumeBackgroundMusic();
}
