// The start-up as a headless run makes it with a fixed step (the program's --headless
// --fixed-step): launch, the splashes, the loading steps, the scripted touch on the prompt and
// the first game frame, drawn offscreen as the program draws them. The splash and prompt
// seconds are game time on the manual clock, so the wall time is the start-up's own work.
// Counters: frames from launch to the first game frame, and the process's peak resident size.
// A second run leaves the drawing out, for the game's own share.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "app/GameProcess.h"
#include "engine/Engine.h"
#include "engine/platform/DesktopLoop.h"
#include "shell/AppDelegate.h"
#include "shell/FirstScene.h"
#include "support/EngineFixture.h"

namespace {

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_LaunchToFirstGameFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  unsigned long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::TempDir folder;
    engine::HeadlessOptions headless;
    headless.writablePath = folder.path();
    engine::resetHeadless(headless);
    resetGameProcess();
    engine::platform::DesktopOptions options;
    options.headless = true;
    options.fixedStep = true;
    options.seeded = true;
    options.seed = 1;
    options.frames = 60 * 60;
    options.writablePath = folder.path();
    options.resourcesPath = SCORVIA_RESOURCES_DIR;
    options.screenshotDir = folder.path() + "shots";
    options.screenshotEvery = 1000000;
    engine::platform::DesktopLoop loop(options);
    loop.setLog([](const std::string&) {});
    if (!loop.open()) {
      state.SkipWithError("no offscreen surface");
      return;
    }
    FirstSceneOptions scene;
    scene.autoplay = true;
    scene.screenShown = [](const std::string& name) {
      if (name == "startup-5-game") engine::Director::getInstance().end();
    };
    AppDelegate app([scene] { return createFirstScene(scene); });
    state.ResumeTiming();

    loop.run(app);

    state.PauseTiming();
    frames = loop.framesRun();
    engine::resetHeadless();
    resetGameProcess();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_LaunchToFirstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The same start-up without drawing: the game's own work (splash timers, loading steps, the
// animations, the hub layer with its saved state and data files, the first game frame).
void BM_LaunchToFirstGameFrameWithoutDrawing(benchmark::State& state) {
  unsigned long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::TempDir folder;
    engine::HeadlessOptions headless;
    headless.writablePath = folder.path();
    engine::resetHeadless(headless);
    resetGameProcess();
    engine::FileUtils::getInstance().setSearchPaths(
        {SCORVIA_RESOURCES_DIR "/", SCORVIA_RESOURCES_DIR "/hd1/"});
    engine::Director& director = engine::Director::getInstance();
    bool firstGameFrame = false;
    FirstSceneOptions scene;
    scene.autoplay = true;
    scene.screenShown = [&firstGameFrame](const std::string& name) {
      firstGameFrame = name == "startup-5-game";
    };
    state.ResumeTiming();

    director.runWithScene(createFirstScene(scene));
    for (frames = 0; !firstGameFrame && frames < 60 * 60; ++frames) director.mainLoop(1.0f / 60);

    state.PauseTiming();
    engine::resetHeadless();
    resetGameProcess();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_LaunchToFirstGameFrameWithoutDrawing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
