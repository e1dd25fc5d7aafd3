#include "gameplay/GameLayer.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "gameplay/StandInNodes.h"
#include "shell/GamePlayScene.h"
#include "shell/StaticLoaders.h"

int tempComboCounter = 0;
int sfx_id_gem_touch = -1;
int myOldRank = 2147483647;

bool GameLayer::mbIsChallenge = false;

namespace {
constexpr int kTouchPriority = 3;
constexpr float kIdleBlinkInterval = 2.0f;
constexpr float kTouchStartDelay = 2.5f;
const char* const kStartTouchKey = "StartTouch";
}  // namespace

bool GameLayer::init() {
  if (!engine::Layer::init()) return false;
  createCounterLabels();
  MovesAllowed = GamePlayScene::getNumMovedAllowed();
  setKeypadEnabled(true);
  mWinSize = engine::Director::getInstance().getVisibleSize();
  mBoardOrigin = {30 * StaticLoaders::ScaleFactor, 150 * StaticLoaders::ScaleFactor};
  for (auto& column : mGemSprite) column.fill(nullptr);
  setTouchEnabled(true);
  LocalScore = 0;
  mIsTouchEnabled = false;
  return true;
}

void GameLayer::hideLayer() {
  setScale(0);
  setVisible(false);
  setTouchPriority(-kTouchPriority);
  setTouchEnabled(false);
}

void GameLayer::AddLayer() {
  setScale(1);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  setKeypadEnabled(true);
  setVisible(true);
  GameStart();
  registerTouchHandler(kTouchPriority, true);
}

void GameLayer::GameStart() {
  mBestMoveTotal = 0;
  mIsLightningOnBoard = false;
  ComboCounter = ComboCounterPrevious = 0;
  mPraiseShown = false;
  mIsBoardIdle = true;
  mHitKind = -1;
  mPowerUpArmed = false;
  mPowerUpKind = -1;
  TotalBlockBurst = 0;
  resetPowerUpButtons(false);

  setupBoard();
  mIsGameOver = false;
  MovesAllowed = moveAllowance();
  LocalScore = 0;

  mIsTouchEndArmed = true;
  mIsGemSelected = false;
  mSelectedGem.reset();

  mLastTouchTime = nowSeconds();
  showScoreCount(LocalScore, LocalScore, 0);
  showMoves();

  scheduleUpdate();
  schedule(&GameLayer::shakeSpritesRandomly, kIdleBlinkInterval);
  scheduleOnce(
      kStartTouchKey, [this](float) { StartTouch(); }, kTouchStartDelay);
}

int64_t GameLayer::nowSeconds() { return engine::Clock::getInstance().nowInSeconds(); }

int GameLayer::moveAllowance() const {
  return mbIsChallenge ? GamePlayScene::getNumMovedAllowedChallenge() : GamePlayScene::getNumMovedAllowed();
}

void GameLayer::showMoves() {
  char text[32];
  std::snprintf(text, sizeof(text), "%d/%d", MovesAllowed, moveAllowance());
  mMovesLabel->setString(text);
}

void GameLayer::showBurstCount() { mBurstLabel->setString(std::to_string(TotalBlockBurst)); }

// One frame of a running game: the board step, the end and hint tests, the full-board scan
// and, on an idle board, the end-of-move praise.
void GameLayer::update(float dt) {
  (void)dt;
  if (mIsGameOver) {
    gameOverFrame();
    return;
  }
  showBurstCount();
  removeMarkedGems();
  spawnGems();
  const bool falling = dropFallingGems();
  if (MovesAllowed < 1) {
    const double sinceLastGroup = static_cast<double>(nowSeconds() - LastComboExecutionTime);
    if (!mIsBusy && !falling && sinceLastGroup > 1.5) {
      mIsGameOver = true;
      disableSessionButtons();
    }
  } else if (!mIsBusy && !falling && !mPowerUpArmed) {
    runHintTests();
  }
  fallingGem();
  if (mIsBusy || falling) {
    mIsBoardIdle = false;
  } else {
    addInGameText("");
    mIsBoardIdle = true;
  }
}
