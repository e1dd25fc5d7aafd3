#include "app/DesktopGame.h"

#include <cstdio>

#include "engine/platform/DesktopLoop.h"
#include "engine/platform/Image.h"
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
  // A picture of each start-up screen beside the periodic ones.
  const std::string shots = loop.options().screenshotDir;
  if (!shots.empty()) {
    sceneOptions.screenShown = [&loop, shots](const std::string& name) {
      const std::string path = shots + name + ".png";
      loop.drawer().captureNextFrame([path](const engine::platform::Image& image) {
        const bool saved = engine::platform::saveImage(image, path);
        std::printf("Scorvia: %s %s\n", saved ? "wrote" : "could not write", path.c_str());
        std::fflush(stdout);
      });
    };
  }
  AppDelegate app([sceneOptions] { return createFirstScene(sceneOptions); });
  return loop.run(app);
}
