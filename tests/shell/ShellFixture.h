#pragma once
// Fixture for the start-up screens: a recording host, the recording audio back end, the
// shipped assets of the large layout, and the root scene run from launch.

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "kit/GamePlayScene.h"
#include "shell/GameLoaderScene.h"
#include "tests/bridge/BridgeFixture.h"

namespace testsupport {

class ShellTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    engine::AudioEngine::getInstance().setBackend(nullptr);
    engine::FileUtils::getInstance().setSearchPaths(
        {SCORVIA_RESOURCES_DIR "/", SCORVIA_RESOURCES_DIR "/hd1/"});
  }
  void TearDown() override {
    director().end();
    step(1, 0);
    BridgeTest::TearDown();
  }

  // The first scene running, entered.
  GamePlayScene* launch() {
    director().runWithScene(GamePlayScene::scene(0));
    step(1, 0);
    return GamePlayScene::getInstance();
  }
  // Frames of 1/60 s up to `seconds` from now (rounded to whole frames).
  void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }
  // Through the splashes (5 s) and the seven loading frames to the touch prompt.
  void runToPrompt() {
    for (int frame = 0; frame < 60 * 7; ++frame) {
      GameLoaderScene* loader = GamePlayScene::m_obGameLoaderScene;
      if (loader && loader->isWaitingForTouch()) return;
      step();
    }
  }
  static void tapAt(engine::Vec2 at) {
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(0, at);
    touches.touchEnded(0, at);
  }
  static void tapCentre() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    tapAt({win.width / 2, win.height / 2});
  }
  std::vector<std::string> soundsPlayed() {
    std::vector<std::string> paths;
    for (const auto& call : engine::AudioEngine::getInstance().recording()->calls()) {
      if (call.what == "playEffect" || call.what == "playMusic") paths.push_back(call.what + " " + call.path);
    }
    return paths;
  }
  size_t callCount(const HostMethodInfo& method) const { return host.callsTo(method).size(); }
};

}  // namespace testsupport
