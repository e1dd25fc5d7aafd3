#pragma once
// Base fixture for tests of game code: the headless engine of EngineTest plus the game's
// process-wide settings back at their start values.

#include "shell/GamePlayScene.h"
#include "shell/StaticLoaders.h"
#include "support/EngineFixture.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticLoaders::resetSettings();
    GamePlayScene::resetGameValues();
  }
  void TearDown() override {
    EngineTest::TearDown();
    StaticLoaders::resetSettings();
    GamePlayScene::resetGameValues();
  }
};

}  // namespace testsupport
