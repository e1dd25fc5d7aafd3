// What a game reads from and writes to the player's contest record (ContestRecord, held by
// the hub layer); a game started without one (tests, a direct desktop start) skips it.

#include <cstddef>

#include "contest/ContestRecord.h"
#include "gameplay/GameLayer.h"
#include "kit/StaticLoaders.h"

namespace {
ContestRecord* hub() { return ContestRecord::getInstance(); }

bool boosterRunning(const BoosterList& boosters, size_t index) {
  return index < boosters.size() && boosters[index] && boosters[index]->getRemainingTime() > 0;
}
}  // namespace

void GameLayer::countSessionStart() {
  if (!hub()) return;
  hub()->ChallengeTargetReached = false;
  hub()->setMonthlySessionCount(hub()->getMonthlySessionCount() + 1);
}

void GameLayer::leaveEventForChallenge() {
  if (hub()) hub()->setUserPlayingInEvent(false);
}

void GameLayer::takeOldRankFromRecord() {
  if (hub()) myOldRank = static_cast<int>(hub()->getDailyRank());
}

// The luck booster (0) and the first running super or gift booster (1..5) count for this game.
void GameLayer::applyBoostersForSession() {
  if (!hub()) return;
  const BoosterList boosters = hub()->getBoosters();
  ContestRecord::m_tLuckBoosterApplied = boosterRunning(boosters, 0) ? 0 : -1;
  ContestRecord::m_tSuperBoosterApplied = -1;
  for (size_t i = 1; i < static_cast<size_t>(ContestRecord::kBoosterCount); ++i) {
    if (boosterRunning(boosters, i)) {
      ContestRecord::m_tSuperBoosterApplied = static_cast<int>(i);
      break;
    }
  }
}

bool GameLayer::playingInEvent() const { return hub() && hub()->getUserPlayingInEvent(); }

bool GameLayer::shuffleHintDone() const {
  return hub() ? hub()->getTutorial_useShufflePowerUp() : mShuffleHintDone;
}

void GameLayer::markShuffleHintDone() {
  if (!shuffleHintDone()) {
    if (hub()) hub()->setTutorial_useShufflePowerUp(true);
    mShuffleHintDone = true;
    removeChildByTag(kTagSuggestiveTutorialArrow2);
  }
}
