#include "app/DesktopGame.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/FolderLock.h"
#include "app/ScreenTour.h"
#include "engine/FileUtils.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/Image.h"
#include "gameplay/GameLayer.h"
#include "hub/GameUILayer.h"
#include "hub/HubPanels.h"
#include "shell/AppDelegate.h"
#include "shell/FirstScene.h"
#include "storage/FileUtils_Pelm.h"

namespace {
// A file every copy of the game's resources holds, for both layouts.
const char* const kGameDataMarks[] = {"hd1/UI/ingame.ExportJson", "sd/UI/ingame.ExportJson"};

// A headless run without --frames lasts until the first game is over and the hub has been
// back on its start panel for a while, and at most this long.
constexpr unsigned long kFramesBackOnTheHub = 120;
constexpr unsigned long kLongestHeadlessRun = 60 * 60 * 10;

std::string usage(const std::string& program) {
  return engine::platform::desktopUsage(program) + firstSceneUsage() +
         "  --tour DIR          write one picture of each screen the run meets into DIR, named by\n"
         "                      the screen, with their list in DIR/index.md\n"
         "A headless run without --frames stops once the first game is over and the hub is back.\n";
}

// Takes "--tour DIR" out of `args`: true with `folder` set (empty when none is asked for);
// false with a message when DIR is missing.
bool takeTourFolder(std::vector<std::string>& args, std::string& folder, std::string& error) {
  const auto it = std::find(args.begin(), args.end(), "--tour");
  if (it == args.end()) return true;
  if (it + 1 == args.end() || it[1].empty()) {
    error = "--tour needs a value";
    return false;
  }
  folder = it[1];
  args.erase(it, it + 2);
  return true;
}

void say(const std::string& line) {
  std::printf("Scorvia: %s\n", line.c_str());
  std::fflush(stdout);
}

// Each named screen's picture: into the tour folder when there is a tour (once per screen,
// listed in its index), else beside the periodic screenshots.
std::function<void(const std::string&)> screenPictures(engine::platform::DesktopLoop& loop,
                                                       std::shared_ptr<ScreenTour> tour) {
  const std::string shots = loop.options().screenshotDir;
  if (!tour && shots.empty()) return {};
  return [&loop, shots, tour](const std::string& name) {
    const std::string path = tour ? tour->take(name) : shots + name + ".png";
    if (path.empty()) return;
    loop.drawer().captureNextFrame([path, name, tour](const engine::platform::Image& image) {
      const bool saved = engine::platform::saveImage(image, path);
      say((saved ? "wrote " : "could not write ") + path);
      if (!saved || !tour) return;
      tour->written(name);
      if (!engine::FileUtils::getInstance().writeFileAtomically(tour->indexPath(), tour->indexText()))
        say("could not write " + tour->indexPath());
    });
  };
}

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Empty when the folder holds the game's data, else what is wrong with it.
std::string checkResources(const std::string& folder) {
  const std::string root = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (const char* mark : kGameDataMarks) {
    if (!isFile(root + mark))
      return "no game data in the resource folder \"" + folder + "\" (" + mark + " is missing)";
  }
  return {};
}

// Watches the game and says when a headless run has shown one whole loop: a game played
// to its end and the hub back on its start panel, ready for the next one.
std::function<bool()> firstLoopShown() {
  bool gameOver = false;
  unsigned long framesOnStart = 0;
  return [gameOver, framesOnStart]() mutable {
    if (!gameOver) {
      gameOver = GameLayer::pGameLayer && GameLayer::pGameLayer->isGameOver();
      return false;
    }
    const GameUILayer* hub = GameUILayer::getInstance();
    const bool onStart = hub && hub->isVisible() && hub->CurrentPanelId == kPanelStart;
    if (framesOnStart == 0 && !onStart) return false;
    if (++framesOnStart <= kFramesBackOnTheHub) return false;
    std::printf("Scorvia: the first game is over and the hub is back, stopping (--frames N runs longer)\n");
    std::fflush(stdout);
    return true;
  };
}

// Holds the writable folder for this run. False (with the message printed) when another
// copy of the game holds it; a folder that cannot be written or locked is said once, and
// the run goes on.
bool lockWritableFolder(const std::string& program, const engine::platform::DesktopOptions& options,
                        FolderLock& lock) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setAppName(options.appName);
  if (!options.writablePath.empty()) files.setWritablePath(options.writablePath);
  const std::string folder = files.getWritablePath();
  std::string why;
  switch (lock.acquire(folder, &why)) {
    case FolderLock::Result::Held:
      return true;
    case FolderLock::Result::Busy:
      std::fprintf(stderr,
                   "%s: cannot start: another copy of the game is using the writable folder %s; "
                   "close it, or give this one a folder of its own with --writable DIR\n",
                   program.c_str(), folder.c_str());
      return false;
    case FolderLock::Result::Unwritable:
      std::fprintf(stderr, "%s: the writable folder %s cannot be written (%s): this run saves nothing\n",
                   program.c_str(), folder.c_str(), why.c_str());
      return true;
    case FolderLock::Result::Unlocked:
      std::fprintf(stderr,
                   "%s: the writable folder %s cannot be locked (%s): run one copy of the game at a time\n",
                   program.c_str(), folder.c_str(), why.c_str());
      return true;
  }
  return true;
}
}  // namespace

int runDesktopGame(const std::string& program, const std::vector<std::string>& arguments,
                   DesktopGameHooks hooks) {
  std::vector<std::string> args = arguments;
  FirstSceneOptions sceneOptions = takeFirstSceneOptions(args);
  engine::platform::DesktopOptions options;
  options.title = "Scorvia";
  options.appName = "scorvia";
  options.resourcesPath = SCORVIA_RESOURCES_DIR;
  std::string error;
  std::string tourFolder;
  if (!takeTourFolder(args, tourFolder, error) ||
      !engine::platform::parseDesktopOptions(args, options, error)) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), usage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", usage(program).c_str());
    return 0;
  }
  error = checkResources(options.resourcesPath);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: cannot start: %s\n", program.c_str(), error.c_str());
    return 1;
  }
  FolderLock lock;
  if (!lockWritableFolder(program, options, lock)) return 1;
  std::shared_ptr<ScreenTour> tour;
  if (!tourFolder.empty()) {
    if (!engine::FileUtils::getInstance().createDirectories(tourFolder)) {
      std::fprintf(stderr, "%s: cannot start: cannot make the tour folder %s\n", program.c_str(),
                   tourFolder.c_str());
      return 1;
    }
    tour = std::make_shared<ScreenTour>(tourFolder);
  }
  engine::platform::DesktopLoop loop(options);
  loop.setHeadlessEnd(firstLoopShown(), kLongestHeadlessRun);
  loop.setBetweenFrames(std::move(hooks.betweenFrames));
  if (!loop.open(&error)) {
    std::fprintf(stderr, "%s: cannot start: %s\n", program.c_str(), error.c_str());
    return 1;
  }
  loop.drawer().setClearColor({255, 255, 255, 255});
  // Without a display nobody can play, so the scripted player does.
  sceneOptions.autoplay = sceneOptions.autoplay || loop.isHeadless();
  sceneOptions.screenShown = screenPictures(loop, tour);
  AppDelegate app([sceneOptions] { return createFirstScene(sceneOptions); });
  const int status = loop.run(app);
  // The last save is on disk before the folder is let go.
  FileUtils_Pelm::waitForWrites();
  if (tour) {
    say("the tour has " + std::to_string(tour->pictures().size()) + " pictures, listed in " +
        tour->indexPath());
  }
  if (hooks.afterRun) hooks.afterRun();
  return status;
}
