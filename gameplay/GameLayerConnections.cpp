// Where the board reaches the screens and services around it: the HUD counters and score
// count-up, the rank banner, the burst animation, the power-up buttons, the shuffle hint,
// the screenshot and the end of a game. Until those exist, each call below does the least
// that keeps the board's behaviour whole, and this file is the one place to connect them.

#include <cstdio>

#include "gameplay/GameLayer.h"
#include "gameplay/StandInNodes.h"
#include "shell/GamePlayScene.h"
#include "shell/StaticLoaders.h"

void GameLayer::createCounterLabels() {
  mScoreLabel = TextLabel::create("0", "");
  mMovesLabel = TextLabel::create("", "");
  mBurstLabel = TextLabel::create("0", "");
  for (TextLabel* label : {mScoreLabel, mMovesLabel, mBurstLabel}) {
    label->setVisible(false);
    addChild(label);
  }
}

// The count-up of the score label; the label shows the new score at once for now.
void GameLayer::showScoreCount(int oldScore, int newScore, int points) {
  (void)oldScore;
  (void)points;
  char text[48];
  if (mbIsChallenge) {
    std::snprintf(text, sizeof(text), "%d/%d", newScore, GamePlayScene::getTargetScoreForChallenge());
  } else {
    std::snprintf(text, sizeof(text), "%d", newScore);
  }
  mScoreLabel->setString(text);
}

void GameLayer::updateRankBanner(int newScore) {
  const RankList ranks = todaysRankList();
  if (ranks.empty()) return;
  const int rank = rankReachedByScore(ranks, projectedDailyTotal(newScore), myOldRank);
  if (rank >= myOldRank) return;
  showRankBanner(rank);
  myOldRank = rank;
}

// Today's rank list is filled by the rank-list screens; there is none yet.
GameLayer::RankList GameLayer::todaysRankList() const { return {}; }

// The score after boosters plus today's total, from the contest state.
double GameLayer::projectedDailyTotal(int score) const { return score; }

void GameLayer::showRankBanner(int rank) { (void)rank; }

// The burst's skeletal animation ("Popout_effects_forproduction_v09", 2 s) is not available yet.
void GameLayer::addBurstAnimation(engine::Vec2 position) { (void)position; }

void GameLayer::resetPowerUpButtons(bool restore) { (void)restore; }

// A touch while a power-up waits picks its target; the touch is not kept.
bool GameLayer::powerUpTargetTouched(engine::Touch* touch) {
  (void)touch;
  mLastTouchTime = nowSeconds();
  return false;
}

// Stands in for the contest state's "shuffle hint done" flag.
void GameLayer::markShuffleHintDone() {
  if (mShuffleHintDone) return;
  mShuffleHintDone = true;
  removeChildByTag(kTagSuggestiveTutorialArrow2);
}

// Asks the host to capture and save the screen; counted until the host bridge exists.
void GameLayer::takeScreenshot() { ++mScreenshotRequests; }

void GameLayer::disableSessionButtons() {}

// The end banner and the hand-over of the score; the board stays frozen meanwhile.
void GameLayer::gameOverFrame() {}
