#pragma once
// Base fixture for tests of game code: the headless engine of EngineTest plus every game
// singleton and static back at its start value (resetGameProcess), before and after.

#include "app/GameProcess.h"
#include "support/EngineFixture.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resetGameProcess();
  }
  void TearDown() override {
    EngineTest::TearDown();
    resetGameProcess();
  }
};

}  // namespace testsupport
