#include "app/DesktopGame.h"

#include <cstdio>

#include "engine/platform/DesktopLoop.h"
#include "shell/AppDelegate.h"
#include "shell/FirstScene.h"

namespace {
std::string usage(const std::string& program) {
  return engine::platform::desktopUsage(program) + firstSceneUsage();
}
}  // namespace

int runDesktopGame(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  FirstSceneOptions sceneOptions = takeFirstSceneOptions(args);
  engine::platform::DesktopOptions options;
  options.title = "Scorvia";
  options.appName = "scorvia";
  options.resourcesPath = SCORVIA_RESOURCES_DIR;
  std::string error;
  if (!engine::platform::parseDesktopOptions(args, options, error)) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), usage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", usage(program).c_str());
    return 0;
  }
  engine::platform::DesktopLoop loop(options);
  if (!loop.open(&error)) {
    std::fprintf(stderr, "%s: cannot start: %s\n", program.c_str(), error.c_str());
    return 1;
  }
  loop.drawer().setClearColor({255, 255, 255, 255});
  // Without a display nobody can play, so the scripted player does.
  sceneOptions.autoplay = sceneOptions.autoplay || loop.isHeadless();
  AppDelegate app([sceneOptions] { return createFirstScene(sceneOptions); });
  return loop.run(app);
}
