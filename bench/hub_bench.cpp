// The hub drawn headless at 640 x 960 on the software renderer: a director frame of the main
// panel with the snow, and frames while panels switch with the animated switch (the
// elastic move, the refresh and the buttons popping in) one after another.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/platform/EnginePainters.h"
#include "engine/platform/SystemFonts.h"
#include "hub/GameUILayer.h"
#include "kit/StaticLoaders.h"

using namespace engine;
using namespace engine::platform;

namespace {

const char* const kScratch = "/tmp/scorvia-hub-bench/";

// The hub on show with its main panel, one second after it appeared.
struct HeadlessHub {
  HeadlessHub() {
    std::filesystem::create_directories(kScratch);
    HeadlessOptions options;
    options.writablePath = kScratch;
    resetHeadless(options);
    FileUtils::getInstance().setSearchPaths({SCORVIA_RESOURCES_DIR "/", SCORVIA_RESOURCES_DIR "/hd1/"});
    StaticLoaders::ScaleFactor = 1.0f;
    StaticLoaders::FontScaleFactor = 1.0f;
    Director::getInstance().setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
    registerEnginePainters(drawer);
    SystemFonts::getInstance().installAsMeasurer();
    TextureCache::getInstance().setLoader(renderer.get());
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    hub = GameUILayer::create();
    scene->addChild(hub);
    frames(20);
    hub->AddLayer(0);
    Director::getInstance().setFrameDrawer(&drawer);
    frames(60);
  }
  ~HeadlessHub() {
    Director::getInstance().setFrameDrawer(nullptr);
    resetHeadless();
    std::filesystem::remove_all(kScratch);
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance().mainLoop(1.0f / 60);
  }
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(640, 960);
  SceneDrawer drawer{*renderer};
  GameUILayer* hub = nullptr;
};

// One director frame of the main panel: the snow, the breathing buttons, the timers, drawn.
void BM_HubFrameWithSnow(benchmark::State& state) {
  HeadlessHub screen;
  for (auto _ : state) Director::getInstance().mainLoop(1.0f / 60);
  state.counters["nodes"] = static_cast<double>(screen.drawer.nodesDrawnLastFrame());
}
BENCHMARK(BM_HubFrameWithSnow)->Unit(benchmark::kMillisecond);

// Frames while the hub switches between the main and the start panel with the animated
// switch every 0.6 s (the length of the move): each switch's refresh lands in its frame.
void BM_FrameDuringAnimatedPanelSwitch(benchmark::State& state) {
  HeadlessHub screen;
  int frame = 0;
  for (auto _ : state) {
    if (frame % 36 == 0) screen.hub->ToggleUIPanels((frame / 36) % 2 ? 0 : 1, true);
    Director::getInstance().mainLoop(1.0f / 60);
    ++frame;
  }
}
BENCHMARK(BM_FrameDuringAnimatedPanelSwitch)->Unit(benchmark::kMillisecond);

// The switch call alone: parking forty panels, the refresh and starting the actions.
void BM_AnimatedPanelSwitchCall(benchmark::State& state) {
  HeadlessHub screen;
  int n = 0;
  for (auto _ : state) screen.hub->ToggleUIPanels(n++ % 2 ? 0 : 1, true);
}
BENCHMARK(BM_AnimatedPanelSwitchCall)->Unit(benchmark::kMicrosecond);

}  // namespace
