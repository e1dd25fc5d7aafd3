#pragma once
// The play layer: the 6 x 7 board of gems, the touches that swap them, the removal of
// groups with their cascades and scores, hints, the planted move, the idle blink and the
// shuffle. All board work happens inside the per-frame update and counts in frames.
//
// Cells are (column, row), column 0..5 from the left, row 0..6 from the bottom. A cell
// holds a gem kind 0..6, -1 when empty, or -9..-2 while a removed gem counts down.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Layer.h"
#include "gameplay/FallingGem.h"
#include "gameplay/GemSprite.h"

class TextLabel;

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
  // Indexed [column][row], the same column-major layout as the live grid.
  using Grid = std::array<std::array<int32_t, kRows>, kColumns>;
  // Today's rank list as (rank, score) pairs.
  using RankList = std::vector<std::pair<double, double>>;

  static bool mbIsChallenge;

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
  bool init() override;
  void AddLayer();
  void GameStart();
  void StartTouch() { mIsTouchEnabled = true; }
  void update(float dt) override;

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
  void removeMarkedGems();
  void fallingGem();

  engine::Vec2 cellCentre(int column, int row) const;
  engine::Vec2 cellCentre(BoardCell cell) const { return cellCentre(cell.column, cell.row); }
  BoardCell cellAtPoint(engine::Vec2 point) const;
  engine::Vec2 getBoardOrigin() const { return mBoardOrigin; }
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
  void takeScreenshot();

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
  bool isGameOver() const { return mIsGameOver; }
  bool isTouchActive() const { return mIsTouchEnabled; }
  bool isGemSelected() const { return mIsGemSelected; }
  bool isLightningOnBoard() const { return mIsLightningOnBoard; }
  bool isPowerUpArmed() const { return mPowerUpArmed; }
  int getScreenshotRequests() const { return mScreenshotRequests; }
  TextLabel* getScoreLabel() const { return mScoreLabel; }
  TextLabel* getMovesLabel() const { return mMovesLabel; }
  TextLabel* getBurstLabel() const { return mBurstLabel; }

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
  void discardNode(GemSprite* node);
  void removeGemAt(BoardCell cell);
  void runHintTests();
  void burstRandomGemsForLightning(engine::Vec2 origin);
  void selectGem(GemSprite* node);
  void releaseSelectedGem();
  void startSwap(BoardCell target, BoardCell selected);
  BoardCell selectedCell() const;
  void showMoves();
  void showBurstCount();
  TextLabel* addFloatingText(const std::string& text, engine::Vec2 position, float scale, int z);

  // Calls into screens and services that live outside the board (see GameLayerConnections.cpp).
  void createCounterLabels();
  void showScoreCount(int oldScore, int newScore, int points);
  void updateRankBanner(int newScore);
  RankList todaysRankList() const;
  double projectedDailyTotal(int score) const;
  void showRankBanner(int rank);
  void addBurstAnimation(engine::Vec2 position);
  void resetPowerUpButtons(bool restore);
  bool powerUpTargetTouched(engine::Touch* touch);
  void markShuffleHintDone();
  void disableSessionButtons();
  void gameOverFrame();

  // Board.
  Grid mGemType{};
  std::array<std::array<engine::RefPtr<GemSprite>, kRows>, kColumns> mGemSprite{};
  std::array<int32_t, kColumns> mColumnFill{};
  std::array<int32_t, kColumns> mSpawnTimer{};
  std::array<std::vector<engine::RefPtr<FallingGem>>, kColumns> mFallingGems;
  bool mIsLightningOnBoard = false;
  bool mIsBusy = false;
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

  // Hints.
  int64_t mLastHintTime = 0;

  // Power-ups, armed by the power-up buttons.
  bool mPowerUpArmed = false;
  int mPowerUpKind = -1;
  int mHitKind = -1;

  // Counters, reached through their accessors.
  int32_t LocalScore = 0;
  int32_t MovesAllowed = 0;
  int32_t ComboCounter = 0;
  int32_t ComboCounterPrevious = 0;
  int32_t TotalBlockBurst = 0;
  int64_t LastComboExecutionTime = 0;

  TextLabel* mScoreLabel = nullptr;
  TextLabel* mMovesLabel = nullptr;
  TextLabel* mBurstLabel = nullptr;
  int mScreenshotRequests = 0;
  bool mShuffleHintDone = false;
};
