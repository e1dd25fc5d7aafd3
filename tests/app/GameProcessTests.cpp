/*
 * Moves process-wide game state away from its start values, calls resetGameProcess() once and
 * reads the state back. Order matters: the recording transport goes in first so that the
 * singletons asked for next find it, and the changes must all come before the reset. The transport
 * survives the reset, so the test takes it out by hand at the end.
 */
#include <gtest/gtest.h>

#include "app/GameProcess.h"
#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/RecordingHostTransport.h"
#include "bridge/inbound/NetworkTime.h"
#include "contest/ContestLinks.h"
#include "contest/ContestRecord.h"
#include "gameplay/GameLayer.h"
#include "hub/GameUILayer.h"
#include "kit/CArmatureUtil.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"
#include "storage/CGameDataUtil.h"
#include "support/GameFixture.h"

namespace {

using testsupport::GameTest;

class OtherHost : public ContestHostLink {};

// Every singleton and static a game run changes, changed, then one reset: all of them are
// back at their start values.
TEST_F(GameTest, OneResetPutsEveryGameStaticAndSingletonBack) {
  RecordingHostTransport host;
  JniHelpers::setTransport(&host);
  // Taken away before PlatformManager is asked for, so that the fault count is above 0 by the next
  // check; otherwise the 0 expected after the reset would prove nothing.
  host.removeMethod(HostCalls::checkStencilCapability.info());
  PlatformManager::getInstance();
  EXPECT_GT(JniHelpers::contractFaultCount(), 0u);
  PlatformManager::m_tIsStencilCapable = true;
  CGameDataUtil::getInstance();
  CArmatureLoadAnims::getSharedArmature();
  StaticLoaders::ScaleFactor = 0.5f;
  StaticLoaders::playStoreURL = "market://x";
  GamePlayScene::gameSceneReady = true;
  GamePlayScene::setNumMovedAllowed(9);
  GamePlayScene::setIsChallengeTypeMultiplier(true);
  ContestRecord::m_tLuckBoosterApplied = 2;
  ContestRecord::boosters.resize(3);
  // A local object: its address must not stay installed once the test returns.
  OtherHost link;
  ContestHostLink::install(&link);
  GameLayer::mbIsChallenge = true;
  tempComboCounter = 4;
  sfx_id_gem_touch = 7;
  myOldRank = 3;
  NetworkTime::passToContestClock(1234);

  resetGameProcess();

  EXPECT_EQ(JniHelpers::contractFaultCount(), 0u);
  EXPECT_FALSE(PlatformManager::m_tIsStencilCapable);
  EXPECT_EQ(StaticLoaders::ScaleFactor, 1.0f);
  EXPECT_EQ(StaticLoaders::playStoreURL, "");
  EXPECT_FALSE(GamePlayScene::gameSceneReady);
  EXPECT_EQ(GamePlayScene::getNumMovedAllowed(), 5);
  EXPECT_FALSE(GamePlayScene::getIsChallengeTypeMultiplier());
  // Start values are not all zero (-1 here, 5 moves, a scale of 1.0), so zeroing everything would
  // fail.
  EXPECT_EQ(ContestRecord::m_tLuckBoosterApplied, -1);
  EXPECT_TRUE(ContestRecord::boosters.empty());
  EXPECT_EQ(ContestRecord::getInstance(), nullptr);
  EXPECT_EQ(GameUILayer::getInstance(), nullptr);
  // Compared by address, since current() still gives a link after the reset.
  EXPECT_NE(&ContestHostLink::current(), &link);
  EXPECT_FALSE(GameLayer::mbIsChallenge);
  EXPECT_EQ(GameLayer::pGameLayer, nullptr);
  EXPECT_EQ(tempComboCounter, 0);
  EXPECT_EQ(sfx_id_gem_touch, -1);
  EXPECT_EQ(myOldRank, 2147483647);
  EXPECT_EQ(NetworkTime::lastPassedMillis(), 0u);
  // The host transport is how the process is wired, not game state: it stays.
  EXPECT_EQ(JniHelpers::getTransport(), &host);
  // The transport still points at the local `host`, so it is cleared before `host` goes out of
  // scope.
  JniHelpers::setTransport(nullptr);
}

}  // namespace
