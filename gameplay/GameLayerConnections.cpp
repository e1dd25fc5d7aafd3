// Where a game reaches contest screens and services: the score label's count-up, the rank
// banner's inputs, the score submission of each game flavour, leaving a closed event for
// the hub, the event status poll and the screenshot. Until the contest side has all of
// them, each call below does the least that keeps the game whole, and this file is the one
// place to connect them.

#include <cstdio>
#include <utility>

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "contest/ContestRecord.h"
#include "engine/Director.h"
#include "gameplay/GameLayer.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"

namespace {
constexpr int kHubStartPanel = 1;
constexpr int kHubChallengeBoardPanel = 37;
constexpr int kHubEventStartPanel = 43;

GameLayer::HandOverListener& handOverListener() {
  static GameLayer::HandOverListener listener;
  return listener;
}
}  // namespace

void GameLayer::setHandOverListener(HandOverListener listener) { handOverListener() = std::move(listener); }

// Counts from the old to the new score (GameUILayer::runTextIncrementAction with "%.0f", or
// "score/target" in a challenge, a step of points * 0.05 each frame); for now the label
// shows the new score at once.
void GameLayer::showScoreCount(int oldScore, int newScore, int points) {
  (void)oldScore;
  (void)points;
  char text[48];
  if (mbIsChallenge) {
    std::snprintf(text, sizeof(text), "%d/%d", newScore, GamePlayScene::getTargetScoreForChallenge());
  } else {
    std::snprintf(text, sizeof(text), "%d", newScore);
  }
  setWidgetText(mScoreLabel, text);
}

void GameLayer::updateRankBanner(int newScore) {
  const RankList ranks = todaysRankList();
  if (ranks.empty()) return;
  const int rank = rankReachedByScore(ranks, projectedDailyTotal(newScore), myOldRank);
  if (rank >= myOldRank) return;
  showRankBanner(rank);
  myOldRank = rank;
}

// The ranks near the player that the hub listed last (rank, daily score), best first.
GameLayer::RankList GameLayer::todaysRankList() const {
  ContestRecord* hub = ContestRecord::getInstance();
  return hub ? hub->RankPoints : RankList{};
}

// The score after boosters plus today's total.
double GameLayer::projectedDailyTotal(int score) const {
  ContestRecord* hub = ContestRecord::getInstance();
  return hub ? hub->getProjectedScore(score) + hub->getDailyTotalScore() : score;
}

// A normal game is submitted, a challenge when it reached its target and multiplies the
// score, an event game with its raw score. A challenge that is not submitted goes to the
// challenge result screen (GameUILayer::ResultChallenge), which does not exist yet. The
// listener hears every hand-over.
void GameLayer::handOverScore(SessionKind kind, int score) {
  if (ContestRecord* hub = ContestRecord::getInstance()) {
    if (kind == SessionKind::Normal) {
      hub->updateScore(score);
    } else if (kind == SessionKind::Event) {
      hub->updateScoreOfEvent(score);
    } else if (hub->IsChallengeComplete(score) && GamePlayScene::getIsChallengeTypeMultiplier()) {
      hub->updateScoreofChallenge(score);
    }
  }
  if (handOverListener()) handOverListener()(HandOver{kind, score});
}

// Stops the event poll, tears the game down, pops its scene and brings the hub back: its
// event start panel after an event game, the challenge board after a challenge, the start
// panel after a normal game. The event status poll on the hub
// (GameUILayer::chkEventStatusScheduler) comes with the event screens.
void GameLayer::leaveGameWithoutScore() {
  engine::RefPtr<GameLayer> keep(this);
  unschedule(&GameLayer::chkEventStatusScheduler);
  RemoveLayer();
  engine::Director::getInstance().popScene();
  if (ContestRecord* hub = ContestRecord::getInstance()) {
    hub->AddLayer(hub->getUserPlayingInEvent() ? kHubEventStartPanel
                  : mbIsChallenge              ? kHubChallengeBoardPanel
                                               : kHubStartPanel);
  }
  PlatformManager::getInstance()->notifyEndGamePlay();
}

// PlatformManager::chkEventStatus(eventId) once the bridge has it; its answer schedules
// updateUiForEventScheduler.
void GameLayer::askEventStatus() {
  ContestRecord* hub = ContestRecord::getInstance();
  JniHelpers::jniCommonVoidCall(HostCalls::chkEventStatus, hub ? hub->getEventID() : std::string());
}

// PlatformManager::captureAndSaveScreenshot() once the bridge has it; counted for now.
void GameLayer::takeScreenshot() { ++mScreenshotRequests; }
