#pragma once
// Base fixture for tests of game code: the headless engine of EngineTest plus the game's
// process-wide settings back at their start values, and the save store made afresh (it
// captures the writable folder when it is first used).

#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"
#include "storage/CGameDataUtil.h"
#include "support/EngineFixture.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticLoaders::resetSettings();
    GamePlayScene::resetGameValues();
    CGameDataUtil::destroyInstance();
  }
  void TearDown() override {
    CGameDataUtil::destroyInstance();
    EngineTest::TearDown();
    StaticLoaders::resetSettings();
    GamePlayScene::resetGameValues();
  }
};

}  // namespace testsupport
