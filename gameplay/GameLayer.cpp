// The play session: creation, start, restart, the frame loop, game over with its end
// banner, the hand-over, tear-down and the event status poll.

#include "gameplay/GameLayer.h"

#include "bridge/PlatformManager.h"
#include "contest/ContestRecord.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Button.h"
#include "gameplay/InGamePopup.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"

// Carries a play session from scene creation to tear-down. Creating a layer also starts it:
// AddLayer picks the normal or the challenge start, and both reset the state, fill the board, set
// the counters and only then start the timers. From there update steps the board each frame until
// the moves run out or an event poll ends the game, both by setting mIsGameOver. Later frames go
// to gameOverFrame, which shows the end banner once, and the banner's callback enters
// GameOverScreen to settle the score.
int tempComboCounter = 0;
int sfx_id_gem_touch = -1;
int myOldRank = 2147483647;

GameLayer* GameLayer::pGameLayer = nullptr;
bool GameLayer::mbIsChallenge = false;

namespace {
constexpr int kTouchPriority = 3;
constexpr float kIdleBlinkInterval = 2.0f;
constexpr float kTouchStartDelay = 2.5f;
constexpr double kEndDelaySeconds = 1.5;
constexpr int kCompletedZ = 63;
const char* const kStartTouchKey = "StartTouch";
const char* const kPinkFont = "UI/pinkfont01/font.fnt";
const char* const kWinSound = "Sounds/android/win.ogg";
}  // namespace

// ---- creation ---------------------------------------------------------------------------

engine::Scene* GameLayer::scene(bool isChallenge) {
  // Must be set before create(), which already starts the game through AddLayer, where this flag
  // selects the start method. pGameLayer is assigned only after create() returns, so code run
  // during the start can't rely on it pointing to the new layer.
  mbIsChallenge = isChallenge;
  engine::Scene* scene = engine::Scene::create();
  GameLayer* layer = create();
  if (layer) scene->addChild(layer);
  pGameLayer = layer;
  return scene;
}

void GameLayer::resetStatics() {
  pGameLayer = nullptr;
  mbIsChallenge = false;
  tempComboCounter = 0;
  sfx_id_gem_touch = -1;
  myOldRank = 2147483647;
  setHandOverListener({});
}

GameLayer::~GameLayer() {
  // Another layer may have become the running one before this one is destroyed; without the test
  // its pointer would be cleared too.
  if (pGameLayer == this) pGameLayer = nullptr;
}

bool GameLayer::init() {
  if (!engine::Layer::init()) return false;
  createGUI();
  MovesAllowed = GamePlayScene::getNumMovedAllowed();
  setKeypadEnabled(true);
  mWinSize = engine::Director::getInstance().getVisibleSize();
  mBoardOrigin = {30 * StaticLoaders::ScaleFactor, 150 * StaticLoaders::ScaleFactor};
  for (auto& column : mGemSprite) column.fill(nullptr);
  setTouchEnabled(true);
  LocalScore = 0;
  // Stays false until the delayed StartTouch call, separately from the layer's own touch switch
  // set above.
  mIsTouchEnabled = false;
  return true;
}

// Used by createLayer between init and AddLayer; AddLayer sets each of these properties back.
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
  if (mbIsChallenge) {
    GameStartChallenge();
  } else {
    GameStart();
  }
  registerInput();
}

// The handlers follow the layer on and off the running scene, so a game scene that is
// left without RemoveLayer stops taking the board's touches and the back key.
void GameLayer::registerInput() {
  mInputRegistered = true;
  registerTouchHandler(kTouchPriority, true);
  registerKeypadHandler();
}

void GameLayer::unregisterInput() {
  unregisterTouchHandler();
  unregisterKeypadHandler();
}

void GameLayer::onEnter() {
  engine::Layer::onEnter();
  // mInputRegistered survives onExit, so a layer that comes back on stage gets its handlers again.
  // RemoveLayer clears it, and a layer entering after that registers nothing.
  if (mInputRegistered) {
    registerTouchHandler(kTouchPriority, true);
    registerKeypadHandler();
  }
}

void GameLayer::onExit() {
  unregisterInput();
  engine::Layer::onExit();
}

// ---- start and restart ------------------------------------------------------------------

void GameLayer::GameStart() {
  GamePlayScene::setIsChallengeTypeMultiplier(false);
  countSessionStart();
  takeOldRankFromRecord();
  setRankLabel(myOldRank);
  applyBoostersForSession();
  PlatformManager::getInstance()->setIsScreenshotSaved(false);
  mBestMoveTotal = 0;
  resetForNewGame(false);
  setupBoard();
  beginBoardPlay(GamePlayScene::getNumMovedAllowed());
  const bool event = playingInEvent();
  // One of the two buttons is on at a time: pause in an ordinary game, end-game in an event.
  // Challenges also use the end-game button.
  enableSessionButtons(!event, event);
  showStartLabels();
  startGameTimers();
  ResetBonuses();
}

void GameLayer::GameStartChallenge() {
  leaveEventForChallenge();
  applyBoostersForSession();
  resetForNewGame(false);
  setupBoard();
  beginBoardPlay(GamePlayScene::getNumMovedAllowedChallenge());
  enableSessionButtons(false, true);
  showStartLabels();
  startGameTimers();
  ResetBonuses();
}

// Keeps the session counters, the applied boosters and the turned-on touches.
void GameLayer::GameReStart() {
  takeOldRankFromRecord();
  setRankLabel(myOldRank);
  // The old timers are removed before startGameTimers sets them up again further down.
  stopGameTimers();
  PlatformManager::getInstance()->setIsScreenshotSaved(false);
  mBestMoveTotal = 0;
  resetForNewGame(true);
  resetupBoard();
  beginBoardPlay(GamePlayScene::getNumMovedAllowed());
  const bool event = playingInEvent();
  enableSessionButtons(!event, event);
  // A flag left set by the interrupted game would keep update from testing for the end of the game
  // and from running hints.
  mIsBusy = false;
  showStartLabels();
  startGameTimers();
  ResetBonuses();
}

// Clears combo, lightning and power-up state only; moves, score and selection belong to
// beginBoardPlay. restoreGems is merely passed on to the power-up buttons and is true for a
// restart.
void GameLayer::resetForNewGame(bool restoreGems) {
  mIsLightningOnBoard = false;
  ComboCounter = ComboCounterPrevious = 0;
  mPraiseShown = false;
  mIsBoardIdle = true;
  mHitKind = -1;
  mPowerUpArmed = false;
  mPowerUpKind = -1;
  TotalBlockBurst = 0;
  loadPowerUpCosts();
  resetPowerUpButtons(restoreGems);
}

// A game on the freshly set-up board: its moves, no score, no gem selected.
void GameLayer::beginBoardPlay(int moves) {
  mIsGameOver = false;
  MovesAllowed = moves;
  LocalScore = 0;
  mIsTouchEndArmed = true;
  mIsGemSelected = false;
  mSelectedGem.reset();
}

void GameLayer::showStartLabels() {
  mLastTouchTime = nowSeconds();
  // Lets gameOverFrame show its banner again for the new game.
  mCompletedShown = false;
  showScoreLabel();
  showMoves();
}

void GameLayer::startGameTimers() {
  scheduleUpdate();
  schedule(&GameLayer::shakeSpritesRandomly, kIdleBlinkInterval);
  scheduleOnce(
      kStartTouchKey, [this](float) { StartTouch(); }, kTouchStartDelay);
}

void GameLayer::stopGameTimers() {
  unscheduleUpdate();
  unschedule(&GameLayer::shakeSpritesRandomly);
}

int64_t GameLayer::nowSeconds() { return engine::Clock::getInstance().nowInSeconds(); }

int GameLayer::moveAllowance() const {
  return mbIsChallenge ? GamePlayScene::getNumMovedAllowedChallenge() : GamePlayScene::getNumMovedAllowed();
}

// ---- frame loop -------------------------------------------------------------------------

// One frame of a running game: the board step, the end and hint tests, the full-board scan
// and, on an idle board, the end-of-move praise. After game over the board stays frozen.
void GameLayer::update(float dt) {
  (void)dt;
  if (mIsGameOver) {
    gameOverFrame();
    return;
  }
  refreshBurstCount();
  removeMarkedGems();
  spawnGems();
  const bool falling = dropFallingGems();
  if (MovesAllowed < 1) {
    const double sinceLastGroup = static_cast<double>(nowSeconds() - LastComboExecutionTime);
    // Both times are whole seconds, so exceeding 1.5 takes a difference of 2: after a last group
    // at second 100, second 101 gives 1 and play goes on, second 102 gives 2 and the game ends. A
    // busy or falling board postpones the end however long ago the group was.
    if (!mIsBusy && !falling && sinceLastGroup > kEndDelaySeconds) {
      // The rest of this frame still runs; gameOverFrame takes over from the next one.
      mIsGameOver = true;
      enableSessionButtons(false, false);
    }
  } else if (!mIsBusy && !falling && !mPowerUpArmed) {
    runHintTests();
  }
  fallingGem();
  // mIsBusy is read afresh after fallingGem, while falling still holds the result from earlier in
  // the frame.
  if (mIsBusy || falling) {
    mIsBoardIdle = false;
  } else {
    addInGameText("");
    mIsBoardIdle = true;
  }
}

void GameLayer::gameOverFrame() {
  for (engine::ui::Button* button : mPowerUpButtons) {
    if (button) button->setTouchEnabled(false);
  }
  unschedule(&GameLayer::shakeSpritesRandomly);
  if (mCompletedShown) return;
  // update keeps calling this method after the end, so the flag limits the banner to one per game.
  mCompletedShown = true;
  showCompletedBanner();
}

// "Completed!" drops in from above the screen, stays a second, leaves and hands the score over.
void GameLayer::showCompletedBanner() {
  using namespace engine;
  const float f = StaticLoaders::FontScaleFactor;
  LabelBMFont* banner = makeLabel("Completed!", kPinkFont);
  banner->setScale(f);
  banner->setAnchorPoint({0.5f, 0});
  const Vec2 above{mWinSize.width / 2, 1.2f * mWinSize.height};
  banner->setPosition(above);
  addChild(banner, kCompletedZ);
  const float s = banner->getScale();
  const float s2 = 1.5f * s;
  // The banner lands at 0.25 s, starts back up at 1.25 s and is gone at 1.5 s. RemoveSelf comes
  // last because leaving the parent stops the banner's actions, and the callback has to run before
  // that.
  banner->runAction(
      Sequence::create({MoveTo::create(0.25f, {mWinSize.width / 2, 0.7f * mWinSize.height}),
                        DelayTime::create(1.0f), MoveTo::create(0.25f, above),
                        CallFunc::create([this] { GameOverScreen(); }, this), RemoveSelf::create()}));
  // Timed against the move: growth runs from 0.25 s, the landing, to 0.35 s, and shrinking from
  // 1.15 s to 1.25 s, when the banner leaves.
  banner->runAction(
      Sequence::create({DelayTime::create(0.25f), ScaleTo::create(0.1f, s2 * f), DelayTime::create(0.8f),
                        ScaleTo::create(0.1f, s * f), DelayTime::create(0.25f)}));
  // The wobble lasts from 0.35 s to 0.75 s, inside the 0.8 s pause of the sequence above, so the
  // two never set the scale at the same time.
  banner->runAction(
      Sequence::create({DelayTime::create(0.35f), ScaleTo::create(0.2f, (s2 + 0.025f) * f, (s2 - 0.04f) * f),
                        ScaleTo::create(0.2f, s2 * f, (s2 + 0.04f) * f), DelayTime::create(0.35f)}));
  AudioEngine::getInstance().playEffect(kWinSound);
}

// ---- end of a game ----------------------------------------------------------------------

void GameLayer::GameOverScreen() {
  const int score = getLocalScore();
  if (!playingInEvent()) {
    handOverScore(mbIsChallenge ? SessionKind::Challenge : SessionKind::Normal, score);
    return;
  }
  ContestRecord* hub = ContestRecord::getInstance();
  // Without a hub the status becomes -1, which takes the hand-over branch; only 1 and 2 drop the
  // score of an event game.
  const int status = hub ? hub->getEventStatus() : -1;
  if (status != 1 && status != 2) {
    handOverScore(SessionKind::Event, score);
  } else {
    leaveGameWithoutScore();
  }
}

void GameLayer::RemoveLayer() {
  setScale(0);
  setVisible(false);
  clearBoard();
  stopAllActions();
  // Stops the frame loop and the timers before the nodes they work on are removed.
  unscheduleAllSelectors();
  removeAllChildrenWithCleanup(true);
  // These lists hold their own references, so removing the children doesn't release their nodes.
  for (auto& spares : mSpareGems) spares.clear();
  mFloatingTexts.clear();
  mBursts.clear();
  // The raw pointers from here on are owned by the node tree and may dangle once the children are
  // removed, so each is nulled.
  mBoardArea = nullptr;
  mHud = nullptr;
  mScoreLabel = mMovesLabel = mBurstLabel = mBurstTitleLabel = nullptr;
  mPauseButton = mEndGameButton = nullptr;
  mPowerUpButtons.fill(nullptr);
  mPowerUpCountLabels.fill(nullptr);
  mBoosterIcons.fill(nullptr);
  mBoosterLabels.fill(nullptr);
  mRankBanner = nullptr;
  mRankLabel = nullptr;
  mInGamePopup = nullptr;
  mSnow = nullptr;
  mLightningFlashes.clear();
  mSelectedGem.reset();
  mInputRegistered = false;
  unregisterInput();
  setTouchPriority(-kTouchPriority);
  setTouchEnabled(false);
  setKeypadEnabled(false);
}

// ---- event games ------------------------------------------------------------------------

void GameLayer::chkEventStatusScheduler(float dt) {
  (void)dt;
  askEventStatus();
}

// Runs once the host's answer to the status poll has been stored.
void GameLayer::updateUiForEventScheduler(float dt) {
  (void)dt;
  ContestRecord* hub = ContestRecord::getInstance();
  if (!hub) return;
  const int status = hub->getEventStatus();
  if (status == 2 || status == 4) {
    // Skips update's end test and its delay, so the next frame shows the banner. When the banner
    // calls GameOverScreen, a status still at 2 leaves without a score, while 4 hands it over.
    mIsGameOver = true;
    if (pGameLayer) pGameLayer->unschedule(&GameLayer::chkEventStatusScheduler);
  }
  // An answer of -1 is not stored, so the previous status keeps the last real value.
  if (status != -1 && status != hub->getEventPreviousStatus()) hub->setEventPreviousStatus(status);
}
