// The game on the desktop: a window when there is a display, otherwise a headless run that
// prints what it does and writes screenshots. `scorvia --help` lists the options.

#include <cstdio>
#include <string>
#include <vector>

#include "AssetPreview.h"
#include "engine/Engine.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/EnginePainters.h"
#include "shell/AppDelegate.h"

int main(int argc, char** argv) {
  engine::platform::DesktopOptions options;
  options.resourcesPath = SCORVIA_RESOURCES_DIR;
  std::string error;
  if (!engine::platform::parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options,
                                             error)) {
    std::fprintf(stderr, "scorvia: %s\n%s", error.c_str(), engine::platform::desktopUsage(argv[0]).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", engine::platform::desktopUsage(argv[0]).c_str());
    return 0;
  }
  engine::platform::DesktopLoop loop(options);
  if (!loop.open(&error)) {
    std::fprintf(stderr, "scorvia: cannot start: %s\n", error.c_str());
    return 1;
  }
  engine::platform::registerEnginePainters(loop.drawer());
  preview::registerPreviewPainters(loop.drawer());
  loop.drawer().setClearColor({255, 255, 255, 255});
  AppDelegate app(preview::createAssetPreviewScene);
  return loop.run(app);
}
