// The in-game screen drawn headless at 640 x 960 on the software renderer, and the frames a
// second the desktop loop holds with it: the game's own first scene (a game on the large
// layout, its gem animations, HUD and snow), played by the scripted player.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/EnginePainters.h"
#include "engine/platform/SystemFonts.h"
#include "kit/StaticLoaders.h"
#include "shell/AppDelegate.h"
#include "shell/FirstScene.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Page faults of this process so far (the ones served without a disk read).
double minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt);
}

Scene* inGameScreen() {
  FirstSceneOptions options;
  options.autoplay = true;
  return createFirstScene(options);
}

// The screen running headless on a 640 x 960 software renderer, ten seconds into a game.
struct HeadlessScreen {
  HeadlessScreen() {
    resetHeadless();
    FileUtils::getInstance().setSearchPaths({SCORVIA_RESOURCES_DIR "/", SCORVIA_RESOURCES_DIR "/hd1/"});
    StaticLoaders::ScaleFactor = 1.0f;
    StaticLoaders::FontScaleFactor = 1.0f;
    registerEnginePainters(drawer);
    SystemFonts::getInstance().installAsMeasurer();
    TextureCache::getInstance().setLoader(renderer.get());
    Director::getInstance().runWithScene(inGameScreen());
    for (int i = 0; i < 600; ++i) Director::getInstance().mainLoop(1.0f / 60);
  }
  ~HeadlessScreen() {
    Director::getInstance().setFrameDrawer(nullptr);
    resetHeadless();
  }
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(640, 960);
  SceneDrawer drawer{*renderer};
};

// Drawing one frame of the screen (the nodes as they are; no update).
void BM_DrawInGameFrame(benchmark::State& state) {
  HeadlessScreen screen;
  for (auto _ : state) {
    screen.drawer.drawScene(Director::getInstance().getRunningScene());
    benchmark::DoNotOptimize(screen.renderer->pixelWidth());
  }
  state.counters["nodes"] = static_cast<double>(screen.drawer.nodesDrawnLastFrame());
}
BENCHMARK(BM_DrawInGameFrame)->Unit(benchmark::kMillisecond);

// Reading the drawn frame back as an RGBA picture.
void BM_ReadInGamePicture(benchmark::State& state) {
  HeadlessScreen screen;
  screen.drawer.drawScene(Director::getInstance().getRunningScene());
  for (auto _ : state) benchmark::DoNotOptimize(screen.renderer->readPixels());
}
BENCHMARK(BM_ReadInGamePicture)->Unit(benchmark::kMillisecond);

// Encoding that picture as PNG, and the file's size.
void BM_EncodeInGamePicture(benchmark::State& state) {
  HeadlessScreen screen;
  const Image picture = screen.drawer.captureScene(Director::getInstance().getRunningScene());
  size_t bytes = 0;
  for (auto _ : state) bytes = encodePng(picture).size();
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeInGamePicture)->Unit(benchmark::kMillisecond);

// Encoding and saving it as the screenshots are saved.
void BM_SaveInGamePicture(benchmark::State& state) {
  HeadlessScreen screen;
  const Image picture = screen.drawer.captureScene(Director::getInstance().getRunningScene());
  const std::string folder = "/tmp/scorvia-bench-save/";
  std::filesystem::create_directories(folder);
  for (auto _ : state) saveImage(picture, folder + "picture.png");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SaveInGamePicture)->Unit(benchmark::kMillisecond);

// A whole frame of the director: animations, snow and actions stepped, then drawn.
void BM_InGameDirectorFrame(benchmark::State& state) {
  HeadlessScreen screen;
  Director::getInstance().setFrameDrawer(&screen.drawer);
  for (auto _ : state) Director::getInstance().mainLoop(1.0f / 60);
}
BENCHMARK(BM_InGameDirectorFrame)->Unit(benchmark::kMillisecond);

// The desktop loop on the real clock at 60 frames a second, headless: the frames a second
// it holds over three seconds of the game, launched as the desktop program launches it.
void BM_DesktopLoopHoldsFramesPerSecond(benchmark::State& state) {
  for (auto _ : state) {
    resetHeadless();
    DesktopOptions options;
    options.headless = true;
    options.frames = 180;
    options.writablePath = "/tmp/scorvia-bench/";
    options.screenshotEvery = 1000;  // none falls due within the run
    options.resourcesPath = SCORVIA_RESOURCES_DIR;
    DesktopLoop loop(options);
    loop.setLog([](const std::string&) {});
    if (!loop.open()) {
      state.SkipWithError("the loop cannot open");
      return;
    }
    AppDelegate app(inGameScreen);
    const auto started = std::chrono::steady_clock::now();
    loop.run(app);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["fps"] = loop.framesRun() / seconds;
  }
  resetHeadless();
}
BENCHMARK(BM_DesktopLoopHoldsFramesPerSecond)->Iterations(1)->Unit(benchmark::kSecond);

// The desktop program's headless run with a fixed step, as `scorvia --headless --fixed-step
// --frames 600 --every 60` makes it: ten seconds of the game with a screenshot every 60
// frames. The figure is simulated time over wall time; the floor beside it is the part
// spent writing the ten pictures (drawing the frame, encoding and saving the PNG), measured
// in the same program. The second run saves no picture (none falls due): the loop's own pace.
void BM_HeadlessFixedStepRun(benchmark::State& state) {
  constexpr unsigned long kFrames = 600;
  const unsigned long kEvery = static_cast<unsigned long>(state.range(0));
  const std::string folder = "/tmp/scorvia-bench-headless/";
  double simulated = 0;
  double wall = 0;
  double pictures = 0;
  double opening = 0;
  double faults = 0;
  for (auto _ : state) {
    resetHeadless();
    const auto opened = std::chrono::steady_clock::now();
    DesktopOptions options;
    options.headless = true;
    options.fixedStep = true;
    options.seeded = true;
    options.seed = 1;
    options.frames = kFrames;
    options.screenshotEvery = kEvery;
    options.writablePath = folder;
    options.screenshotDir = folder + "shots";
    options.resourcesPath = SCORVIA_RESOURCES_DIR;
    DesktopLoop loop(options);
    loop.setLog([](const std::string&) {});
    if (!loop.open()) {
      state.SkipWithError("the loop cannot open");
      return;
    }
    AppDelegate app(inGameScreen);
    const auto started = std::chrono::steady_clock::now();
    opening += std::chrono::duration<double>(started - opened).count();
    const double faultsBefore = minorFaults();
    loop.run(app);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    faults += minorFaults() - faultsBefore;
    wall += seconds;
    simulated += static_cast<double>(loop.framesRun()) / 60.0;
    // The floor: the same number of pictures drawn and saved from the last frame's scene.
    const auto drawing = std::chrono::steady_clock::now();
    for (unsigned long i = 0; i < kFrames / kEvery; ++i) {
      saveImage(loop.drawer().captureScene(Director::getInstance().getRunningScene()), folder + "floor.png");
    }
    pictures += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawing).count();
    state.SetIterationTime(seconds);
  }
  state.counters["sim_over_wall"] = wall > 0 ? simulated / wall : 0;
  state.counters["pictures_s"] = pictures / static_cast<double>(state.iterations());
  state.counters["wall_s"] = wall / static_cast<double>(state.iterations());
  // Outside the timed part: setting the loop up (open), and the run's page faults.
  state.counters["open_s"] = opening / static_cast<double>(state.iterations());
  state.counters["page_faults"] = faults / static_cast<double>(state.iterations());
  state.counters["sim_over_wall_without_pictures"] = wall > pictures ? simulated / (wall - pictures) : 0;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  resetHeadless();
}
BENCHMARK(BM_HeadlessFixedStepRun)
    ->ArgName("every")
    ->Arg(60)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
