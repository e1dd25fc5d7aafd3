/*
 * Sets the engine up at launch and pauses or resumes it as the game leaves or regains the
 * foreground. Launch runs from the frame size to a layout, which decides the design resolution,
 * the resource folders and the scale factor, and only then builds the first scene, so that scene
 * already sees all of them. The folders added are remembered for the life of the process, so that
 * a repeated launch can take them out first.
 */
#include "shell/AppDelegate.h"

#include <algorithm>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "kit/StaticLoaders.h"

using namespace engine;

namespace {
// The layout folders the last launch added. A later launch in the same process (the host
// re-creating its activity) replaces them instead of adding folders inside them.
std::vector<std::string>& launchFolders() {
  static std::vector<std::string> folders;
  return folders;
}

bool isLaunchFolder(const std::string& path) {
  const std::vector<std::string>& folders = launchFolders();
  return std::find(folders.begin(), folders.end(), path) != folders.end();
}
}  // namespace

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
  // Without this a second launch would treat the added folders as roots: "res/" gives "res/hd1",
  // which would then get a folder of its own.
  paths.erase(std::remove_if(paths.begin(), paths.end(), isLaunchFolder), paths.end());
  // Counted before the loop, because the loop appends to the list it reads.
  const size_t roots = paths.size();
  for (size_t i = 0; i < roots; ++i) paths.push_back(paths[i] + layout.folder);
  if (roots == 0) paths.push_back(layout.folder);
  StaticLoaders::ScaleFactor = layout.scaleFactor;
  StaticLoaders::FontScaleFactor = 1.0f;
  files.setSearchPaths(paths);
  // Read back rather than taken from `paths`, because isLaunchFolder compares whole strings with
  // what getSearchPaths returns next time. The min keeps the start of the range within a list that
  // came back shorter.
  const std::vector<std::string>& applied = files.getSearchPaths();
  launchFolders().assign(applied.begin() + static_cast<std::ptrdiff_t>(std::min(roots, applied.size())),
                         applied.end());
  director.setAnimationInterval(1.0 / 60);

  Scene* first = firstScene_ ? firstScene_() : nullptr;
  // Reached with no factory or a null scene; the layout, paths and settings above stay applied.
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
