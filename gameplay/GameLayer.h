#pragma once
// The play layer: one game on the 6 x 7 board of gems. It holds the board, the touches
// that swap gems, the removal of groups with their cascades and scores, hints, the planted
// move, the idle blink, the power-ups, the in-game screen around the board (counters,
// power-up buttons, booster icons, rank banner, snow, the pause popup) and the session's
// life: start, restart, the frame loop, game over with its end banner, and the hand-over of
// the score. All board work happens inside the per-frame update and counts in frames.
//
// Cells are (column, row), column 0..5 from the left, row 0..6 from the bottom. A cell
// holds a gem kind 0..6, -1 when empty, or -9..-2 while a removed gem counts down.
//
// Where the members are implemented:
//   gameplay/GameLayer.cpp             creation, start, restart, the frame loop, game over
//                                      and its end banner, the hand-over, tear-down
//   gameplay/GameLayerBoard.cpp        grids, geometry, spawning, gravity, the removal
//                                      countdown, group search, line test, full-board scan
//   gameplay/GameLayerMoves.cpp        touches, the swap and its check, removal of matched
//                                      groups, the lightning gem
//   gameplay/GameLayerHints.cpp        move finding, hint preview, planted move, idle blink,
//                                      shuffle
//   gameplay/GameLayerPowerUps.cpp     prices, the three buttons, buying and arming, blast
//                                      and hit
//   gameplay/GameLayerScore.cpp        scores of removed gems, floating texts, praise
//   gameplay/GameLayerHud.cpp          the in-game screen: layout, counters, buttons,
//                                      booster icons and labels, rank banner, snow
//   gameplay/GameLayerContest.cpp      what a game reads from and writes to the contest
//                                      record
//   gameplay/GameLayerConnections.cpp  the calls to contest screens and services connected
//                                      later (score count-up, submission, event poll)

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Widget.h"
#include "gameplay/FallingGem.h"
#include "gameplay/GemSprite.h"
#include "kit/CArmatureUtil.h"

class InGamePopup;
namespace engine {
class ParticleSystem;
class Scale9Sprite;
namespace ui {
class Button;
class Layout;
class TouchGroup;
}  // namespace ui
}  // namespace engine

struct BoardCell {
  int column = -1;
  int row = -1;
  bool operator==(const BoardCell& o) const { return column == o.column && row == o.row; }
  bool operator!=(const BoardCell& o) const { return !(*this == o); }
};

// Process-wide values that outlive a game: the rotating combo sound, the id of the last
// gem-touch sound and the rank the in-game rank banner last showed.
extern int tempComboCounter;
extern int sfx_id_gem_touch;
extern int myOldRank;

class GameLayer : public engine::Layer {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kRows = 7;
  static constexpr int kGemKinds = 7;
  static constexpr int kEmpty = -1;
  static constexpr int kRemovalMark = -9;
  static constexpr int kWobbleTag = 9879;
  static constexpr int kBounceTag = 9880;
  static constexpr int kButtonPulseTag = 5666;
  static constexpr int kBreathingTag = 5890;
  static constexpr int kPowerUpKinds = 3;
  static constexpr int kShuffle = 0;
  static constexpr int kBlast = 1;
  static constexpr int kHit = 2;
  static constexpr int kDefaultPowerUpCost[kPowerUpKinds] = {10, 20, 40};
  // Indexed [column][row], the same column-major layout as the live grid.
  using Grid = std::array<std::array<int32_t, kRows>, kColumns>;
  // Today's rank list as (rank, score) pairs.
  using RankList = std::vector<std::pair<double, double>>;

  // What a finished game hands to the contest side.
  enum class SessionKind { Normal, Challenge, Event };
  struct HandOver {
    SessionKind kind = SessionKind::Normal;
    int score = 0;
  };
  // Hears the hand-over of every game, after the contest record (when there is one) has
  // taken it (see GameLayerConnections.cpp); an empty function hears nothing.
  using HandOverListener = std::function<void(const HandOver&)>;
  static void setHandOverListener(HandOverListener listener);

  // The running game layer (set by scene) and whether it plays a challenge.
  static GameLayer* pGameLayer;
  static bool mbIsChallenge;
  // The statics and the file-wide counters above back at their start values, no running
  // layer and no hand-over listener (tests, relaunch).
  static void resetStatics();

  // A new scene holding a started game layer; the caller runs or pushes it.
  static engine::Scene* scene(bool isChallenge);
  static GameLayer* create() { return createLayer<GameLayer>(); }
  // Builds a layer of type T (GameLayer or a subclass): init, hidden, then started.
  template <class T>
  static T* createLayer() {
    T* layer = engine::createAutoreleased<T>();
    if (!layer) return nullptr;
    layer->hideLayer();
    layer->AddLayer();
    return layer;
  }
  ~GameLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // ---- session ----
  void AddLayer();
  void GameStart();
  void GameStartChallenge();
  void GameReStart();
  void update(float dt) override;
  void GameOverScreen();
  void RemoveLayer();
  void StartTouch() { mIsTouchEnabled = true; }
  void ResetBonuses();
  void chkEventStatusScheduler(float dt);
  void updateUiForEventScheduler(float dt);
  void takeScreenshot();
  void keyBackClicked() override;
  // Quits to the hub without handing over a score: the pause panel's exit, or an event
  // that closed while it was played.
  void leaveGameWithoutScore();

  // ---- board ----
  void setupBoard();
  void clearBoard();
  void resetupBoard();
  int getGemType(int column, int row) const;
  void setGemType(int column, int row, int kind);
  GemSprite* getGemSprite(int column, int row) const;
  static bool isValidPosition(engine::Vec2 point);
  static bool isValidCell(BoardCell cell) {
    return cell.column >= 0 && cell.column < kColumns && cell.row >= 0 && cell.row < kRows;
  }
  static bool areAdjacent(BoardCell a, BoardCell b);
  static bool isValidMove(BoardCell a, BoardCell b) { return a != b; }
  // Cell codes (row * 6 + column) of the 4-connected group of the cell's kind, in visiting order.
  std::vector<int> findConnectedGems(int column, int row) const;
  bool checkGridPositionForValidMove(BoardCell cell) const;
  static bool checkGridPositionForValidMoveOnBoard(BoardCell cell, const Grid& grid);
  // The same as a == b, in a few vector steps: settled frames ask it twice.
  static bool sameGrid(const Grid& a, const Grid& b);
  void removeMarkedGems();
  void fallingGem();

  engine::Vec2 cellCentre(int column, int row) const;
  engine::Vec2 cellCentre(BoardCell cell) const { return cellCentre(cell.column, cell.row); }
  BoardCell cellAtPoint(engine::Vec2 point) const;
  engine::Vec2 getBoardOrigin() const { return mBoardOrigin; }
  // The node the gems live in: it shows them only below the top panel, so new gems enter
  // from behind it. Made on first use.
  engine::ui::Layout* getBoardArea();
  // The top edge of the board plate, in the layer's coordinates.
  float boardTop() const;
  int getColumnFill(int column) const { return mColumnFill[column]; }
  size_t getFallingCount(int column) const { return mFallingGems[column].size(); }
  bool isAnythingFalling() const;

  // ---- touches and moves ----
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void swapCandiesWithAnimation(BoardCell first, BoardCell second, bool check);
  void checkGridForCombinations(engine::Node* node);
  bool removeConnectedGems(BoardCell cell);
  void removeLightningEffect(float dt);
  void calculateScoreInGame(int n);
  void addSplashParticleEffect(float x, float y, int amount);
  void addInGameText(const std::string& text);
  void runInGameTextAnimation(engine::Node* label, engine::Vec2 position, bool capture);
  // The best rank a projected total reaches in today's list, walking from its last pair.
  static int rankReachedByScore(const RankList& ranks, double projected, int oldRank);

  // ---- hints and shuffle ----
  BoardCell getHintPoint() const;
  std::vector<BoardCell> getHintCombos() const;
  void displayHint();
  void createRandomMove();
  void plantMoveAt(BoardCell cell);
  void shakeSpritesRandomly(float dt);
  void powerup_Shuffle();
  void shuffleComplete();

  // ---- power-ups ----
  void callBackPowerUp(engine::Ref* sender, engine::ui::TouchEventType event);
  void resetPowerUpButtons(bool restore);
  void powerup_Blast(int column, int row);
  void powerup_Hit(int kind);
  void removeBlastEffect(float dt);
  // The price of a kind: the server's value, or the default when it sent none (-1) or an
  // unusable one (below 1).
  static int powerUpCostFor(int kind, int serverValue);
  int getPowerUpCost(int kind) const { return mPowerUpCost[kind]; }
  bool isPowerUpArmed() const { return mPowerUpArmed; }
  int getPowerUpKind() const { return mPowerUpKind; }

  // ---- in-game screen ----
  void createGUI();
  void pauseButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType event);
  void endGameButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType event);

  // ---- counters ----
  virtual int getLocalScore() const { return LocalScore; }
  virtual void setLocalScore(int value) { LocalScore = value; }
  virtual int getMovesAllowed() const { return MovesAllowed; }
  virtual void setMovesAllowed(int value) { MovesAllowed = value; }
  virtual int getComboCounter() const { return ComboCounter; }
  virtual void setComboCounter(int value) { ComboCounter = value; }
  virtual int getComboCounterPrevious() const { return ComboCounterPrevious; }
  virtual void setComboCounterPrevious(int value) { ComboCounterPrevious = value; }
  virtual int getTotalBlockBurst() const { return TotalBlockBurst; }
  virtual void setTotalBlockBurst(int value) { TotalBlockBurst = value; }
  virtual int64_t getLastComboExecutionTime() const { return LastComboExecutionTime; }
  virtual void setLastComboExecutionTime(int64_t value) { LastComboExecutionTime = value; }

  bool isBusy() const { return mIsBusy; }
  bool isBoardIdle() const { return mIsBoardIdle; }
  // A score, praise or move total is floating over the board.
  bool isFloatingTextShown() const;
  bool isGameOver() const { return mIsGameOver; }
  bool isTouchActive() const { return mIsTouchEnabled; }
  bool isGemSelected() const { return mIsGemSelected; }
  bool isLightningOnBoard() const { return mIsLightningOnBoard; }
  bool isCompletedShown() const { return mCompletedShown; }
  int getScreenshotRequests() const { return mScreenshotRequests; }

  // The screen's parts (null when the layout lacks them).
  engine::ui::TouchGroup* getHud() const { return mHud; }
  engine::ui::Widget* getScoreLabel() const { return mScoreLabel; }
  engine::ui::Widget* getMovesLabel() const { return mMovesLabel; }
  engine::ui::Widget* getBurstLabel() const { return mBurstLabel; }
  engine::ui::Button* getPauseButton() const { return mPauseButton; }
  engine::ui::Button* getEndGameButton() const { return mEndGameButton; }
  engine::ui::Button* getPowerUpButton(int kind) const { return mPowerUpButtons[kind]; }
  engine::ui::Widget* getPowerUpCountLabel(int kind) const { return mPowerUpCountLabels[kind]; }
  // The hour, minute and festival icons, and the labels made for them.
  engine::ui::Widget* getBoosterIcon(int index) const { return mBoosterIcons[index]; }
  engine::LabelBMFont* getBoosterLabel(int index) const { return mBoosterLabels[index]; }
  engine::Scale9Sprite* getRankBanner() const { return mRankBanner; }
  engine::LabelBMFont* getRankLabel() const { return mRankLabel; }
  InGamePopup* getInGamePopup() const { return mInGamePopup; }
  engine::ParticleSystem* getSnow() const { return mSnow; }

 protected:
  // Where new gems come from; the random source unless a subclass scripts them.
  virtual int randomGemKind();
  virtual bool rollsLightning();

  void hideLayer();
  static int64_t nowSeconds();
  float cellWidth() const;
  float cellHeight() const;
  int moveAllowance() const;
  bool holdsGem(int column, int row) const;

  // Board step parts, in frame order.
  void spawnGems();
  bool dropFallingGems();
  void landGem(int column, FallingGem* gem);
  void scheduleGroupRemoval(BoardCell cell);
  // A gem node of the kind: a kept one that nothing else holds any more (see discardNode),
  // reset to look and act as new, or else a new one.
  engine::RefPtr<GemSprite> makeGem(int kind);
  // Takes a gem node off the board; it is kept for makeGem while there is room.
  void discardNode(GemSprite* node);
  void removeGemAt(BoardCell cell);
  void runHintTests();
  // The first move the search finds (see getHintCombos), searched again only when the grid
  // has changed since the last search.
  bool firstMove(BoardCell& from, BoardCell& to) const;
  void burstRandomGemsForLightning(engine::Vec2 origin);
  void selectGem(GemSprite* node);
  void releaseSelectedGem();
  void startSwap(BoardCell target, BoardCell selected);
  BoardCell selectedCell() const;
  engine::LabelBMFont* addFloatingText(const std::string& text, engine::Vec2 position, float scale, int z);
  // A floating text with its rim, not yet in the layer: one that has left the layer, showing
  // the same text when one does, reset to look as new, or else a new one.
  engine::LabelBMFont* takeFloatingText(const std::string& text);
  // A burst animation not yet in the layer: one that has left it, reset, or else a new one;
  // null when the animation is not loaded.
  CArmatureUtil* takeBurst();
  static void addOutline(engine::LabelBMFont* label);
  static void placeOutline(engine::LabelBMFont* label);

  // Session parts.
  void resetForNewGame(bool restoreGems);
  void beginBoardPlay(int moves);
  void startGameTimers();
  void stopGameTimers();
  void enableSessionButtons(bool pause, bool endGame);
  void showStartLabels();
  void gameOverFrame();
  void showCompletedBanner();
  void registerInput();
  void unregisterInput();

  // Power-up parts.
  void loadPowerUpCosts();
  void refreshPowerUpButton(int kind);
  void pulseButton(engine::ui::Button* button);
  void addShuffleHintArrow(engine::ui::Button* button);
  void startGemBreathing();
  void stopGemBreathing();
  void startPowerUpEffect();
  void finishPowerUpEffect();
  void moveAndBlast(BoardCell cell, engine::Vec2 offset);
  bool powerUpTargetTouched(engine::Touch* touch);

  // In-game screen parts.
  void loadHudLayout();
  void wireHudButtons();
  void createBoosterLabels();
  void createRankBanner();
  void addSnow();
  void showMoves();
  void showBurstCount();
  // showBurstCount when the count differs from the one last shown.
  void refreshBurstCount();
  void showScoreLabel();
  void showRankBanner(int rank);
  void setRankLabel(int rank);

  // The contest record, when a hub layer exists (see GameLayerContest.cpp).
  void countSessionStart();
  void leaveEventForChallenge();
  void applyBoostersForSession();
  void takeOldRankFromRecord();
  bool playingInEvent() const;
  bool shuffleHintDone() const;
  void markShuffleHintDone();

  // Calls into screens and services that are connected later (GameLayerConnections.cpp).
  void showScoreCount(int oldScore, int newScore, int points);
  void updateRankBanner(int newScore);
  RankList todaysRankList() const;
  double projectedDailyTotal(int score) const;
  void addBurstAnimation(engine::Vec2 position);
  void handOverScore(SessionKind kind, int score);
  void askEventStatus();

  // Board.
  Grid mGemType{};
  std::array<std::array<engine::RefPtr<GemSprite>, kRows>, kColumns> mGemSprite{};
  std::array<int32_t, kColumns> mColumnFill{};
  std::array<int32_t, kColumns> mSpawnTimer{};
  std::array<std::vector<engine::RefPtr<FallingGem>>, kColumns> mFallingGems;
  // Gem nodes taken off the board, by kind, and every floating text made: nodes shown again
  // instead of built anew.
  std::array<std::vector<engine::RefPtr<GemSprite>>, kGemKinds> mSpareGems;
  std::vector<engine::RefPtr<engine::LabelBMFont>> mFloatingTexts;
  std::vector<engine::RefPtr<CArmatureUtil>> mBursts;
  bool mIsLightningOnBoard = false;
  bool mIsBusy = false;
  engine::ui::Layout* mBoardArea = nullptr;  // owned through the node tree
  engine::Vec2 mBoardOrigin;
  engine::Size mWinSize;

  // Touches and moves.
  bool mIsBoardIdle = false;
  bool mIsTouchEnabled = false;
  bool mIsGameOver = false;
  bool mIsGemSelected = false;
  bool mIsTouchEndArmed = false;
  // Held so that a selected gem replaced or burst meanwhile is never left dangling.
  engine::RefPtr<GemSprite> mSelectedGem;
  engine::Vec2 mTouchStart;
  BoardCell mSwapFirst;
  BoardCell mSwapSecond;
  int64_t mLastTouchTime = 0;
  bool mPraiseShown = false;
  int32_t mBestMoveTotal = 0;
  std::vector<engine::RefPtr<engine::Node>> mLightningFlashes;

  // The grid of the last full-board scan that found no line: the same grid gives the same.
  Grid mQuietGrid{};
  bool mQuietGridKnown = false;

  // Hints.
  int64_t mLastHintTime = 0;
  // The last move search and the grid it was made on.
  struct MoveSearch {
    Grid grid{};
    bool done = false;
    bool found = false;
    BoardCell from;
    BoardCell to;
  };
  mutable MoveSearch mMoveSearch;

  // Power-ups.
  std::array<int32_t, kPowerUpKinds> mPowerUpCost{10, 20, 40};
  bool mPowerUpArmed = false;
  int mPowerUpKind = -1;
  int mHitKind = -1;

  // Session.
  bool mCompletedShown = false;
  bool mInputRegistered = false;
  // Stands in for the record's shuffle hint flag when there is no hub layer.
  bool mShuffleHintDone = false;
  int mScreenshotRequests = 0;

  // Counters, reached through their accessors.
  int32_t LocalScore = 0;
  int32_t MovesAllowed = 0;
  int32_t ComboCounter = 0;
  int32_t ComboCounterPrevious = 0;
  int32_t TotalBlockBurst = 0;
  int64_t LastComboExecutionTime = 0;
  // The count the burst label was last given.
  int32_t mShownBurstCount = 0;

  // The in-game screen; every node is owned through the node tree.
  engine::ui::TouchGroup* mHud = nullptr;
  engine::ui::Widget* mScoreLabel = nullptr;
  engine::ui::Widget* mMovesLabel = nullptr;
  engine::ui::Widget* mBurstLabel = nullptr;
  engine::ui::Widget* mBurstTitleLabel = nullptr;
  engine::ui::Button* mPauseButton = nullptr;
  engine::ui::Button* mEndGameButton = nullptr;
  std::array<engine::ui::Button*, kPowerUpKinds> mPowerUpButtons{};
  std::array<engine::ui::Widget*, kPowerUpKinds> mPowerUpCountLabels{};
  std::array<engine::ui::Widget*, 3> mBoosterIcons{};
  std::array<engine::LabelBMFont*, 3> mBoosterLabels{};
  engine::Scale9Sprite* mRankBanner = nullptr;
  engine::LabelBMFont* mRankLabel = nullptr;
  InGamePopup* mInGamePopup = nullptr;
  engine::ParticleSystem* mSnow = nullptr;
};
