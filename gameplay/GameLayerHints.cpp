// Move finding, the hint preview, the planted move, the idle blink and the shuffle.

#include "engine/ActionInterval.h"
#include "engine/Random.h"
#include "gameplay/GameLayer.h"
#include "kit/StaticLoaders.h"

namespace {
constexpr int kHintIdleSeconds = 3;
constexpr float kHintSlide = 0.3f;
constexpr int kPlantPicks = 11;
constexpr float kShuffleDeal = 0.25f;
// Longer than kShuffleDeal, so the gems have time to reach their cells before shuffleComplete
// resumes the updates.
constexpr float kShuffleSettle = 0.5f;
const char* const kShuffleCompleteKey = "shuffleComplete";

// Tries every move from the top row down; the first whose moved gem completes a line wins.
bool findFirstMove(const GameLayer::Grid& live, BoardCell& from, BoardCell& to) {
  GameLayer::Grid grid = live;
  static constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int row = GameLayer::kRows - 1; row >= 0; --row) {
    for (int column = 0; column < GameLayer::kColumns; ++column) {
      const BoardCell p{column, row};
      for (const auto& d : kDirections) {
        const BoardCell q{column + d[0], row + d[1]};
        if (!GameLayer::isValidCell(q)) continue;
        // Only the gem that moves to q is tested. The gem it changes places with gets its own turn
        // when the loops start from q. The grid is restored before the result is used.
        std::swap(grid[p.column][p.row], grid[q.column][q.row]);
        const bool found = GameLayer::checkGridPositionForValidMoveOnBoard(q, grid);
        std::swap(grid[p.column][p.row], grid[q.column][q.row]);
        if (found) {
          from = p;
          to = q;
          return true;
        }
      }
    }
  }
  return false;
}
}  // namespace

bool GameLayer::firstMove(BoardCell& from, BoardCell& to) const {
  // Keeps the last search and repeats it only when a cell has changed, so asking again on a still
  // board costs one comparison. The two cells mean something only when the result is true.
  MoveSearch& search = mMoveSearch;
  if (!search.done || !sameGrid(search.grid, mGemType)) {
    search.grid = mGemType;
    search.found = findFirstMove(mGemType, search.from, search.to);
    search.done = true;
  }
  from = search.from;
  to = search.to;
  return search.found;
}

BoardCell GameLayer::getHintPoint() const {
  BoardCell from, to;
  return firstMove(from, to) ? from : BoardCell{-1, -1};
}

std::vector<BoardCell> GameLayer::getHintCombos() const {
  BoardCell from, to;
  if (!firstMove(from, to)) return {};
  return {from, to};
}

void GameLayer::runHintTests() {
  const int64_t now = nowSeconds();
  if (now - mLastTouchTime <= kHintIdleSeconds) return;
  // Without a move displayHint returns before it stamps mLastHintTime, so a move planted below can
  // be shown on the next call.
  if (now - mLastHintTime > kHintIdleSeconds) displayHint();
  if (getHintPoint() == BoardCell{-1, -1}) createRandomMove();
}

void GameLayer::displayHint() {
  const std::vector<BoardCell> move = getHintCombos();
  if (move.size() != 2) return;
  mLastHintTime = nowSeconds();
  GemSprite* from = getGemSprite(move[0].column, move[0].row);
  GemSprite* to = getGemSprite(move[1].column, move[1].row);
  if (!from || !to) return;
  // Both positions are read before either gem moves. The gems trade places and slide back, while
  // the grid does not change.
  const engine::Vec2 fromPosition = from->getPosition();
  const engine::Vec2 toPosition = to->getPosition();
  from->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kHintSlide, toPosition), engine::MoveTo::create(kHintSlide, fromPosition)}));
  to->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kHintSlide, fromPosition), engine::MoveTo::create(kHintSlide, toPosition)}));
}

void GameLayer::createRandomMove() {
  engine::Random& random = engine::Random::getInstance();
  for (int pick = 0; pick < kPlantPicks; ++pick) {
    // Picks from columns 0 to 3 and rows 1 to 6. After eleven misses the board stays as it is
    // until the next call.
    const int column = static_cast<int>(random.next32() & 3);
    const int row = static_cast<int>(random.next32() % 6 + 1);
    if (holdsGem(column, row)) {
      plantMoveAt({column, row});
      return;
    }
  }
}

// Gives the gem right of the cell and the one above the cell after that the cell's kind, so
// moving that upper gem down completes a line of three. Cells off the board are left out.
void GameLayer::plantMoveAt(BoardCell cell) {
  // With the cell at column 1, row 3, the gems at (2, 3) and (3, 4) take its kind; moving the
  // second down to (3, 3) fills columns 1 to 3 of row 3.
  const int kind = getGemType(cell.column, cell.row);
  setGemType(cell.column + 1, cell.row, kind);
  setGemType(cell.column + 2, cell.row + 1, kind);
}

void GameLayer::shakeSpritesRandomly(float dt) {
  (void)dt;
  if (mIsBusy) return;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      GemSprite* node = mGemSprite[c][r].get();
      // A gem with an action running is left alone, since setting its position would cut across a
      // bounce or slide.
      if (node && node->numberOfRunningActions() == 0) node->setPosition(cellCentre(c, r));
    }
  }
  engine::Random& random = engine::Random::getInstance();
  const int column = static_cast<int>(random.next32() % kColumns);
  const int row = static_cast<int>(random.next32() % kRows);
  if (GemSprite* node = mGemSprite[column][row].get()) node->showBlink();
}

void GameLayer::powerup_Shuffle() {
  // Frame updates and blinks stop until shuffleComplete, so they do not work on a half-dealt
  // board.
  mIsBoardIdle = false;
  setComboCounter(0);
  setComboCounterPrevious(0);
  mPraiseShown = false;
  mIsBusy = true;
  unscheduleUpdate();
  unschedule(&GameLayer::shakeSpritesRandomly);

  // Only cells that hold a node take part, so kinds and nodes stay paired.
  std::vector<BoardCell> cells;
  std::vector<engine::RefPtr<GemSprite>> nodes;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      GemSprite* node = mGemSprite[c][r].get();
      if (!node) continue;
      node->stopAllActions();
      node->setPosition(cellCentre(c, r));
      cells.push_back({c, r});
      // These references keep the nodes alive while the slots are overwritten one by one during
      // the deal.
      nodes.emplace_back(node);
    }
  }
  engine::Random& random = engine::Random::getInstance();
  for (size_t i = 1; i < nodes.size(); ++i) {
    // A Fisher-Yates shuffle: entry i trades with one of 0 to i, itself included, so for i = 2 the
    // pick is lrand48() % 3.
    const size_t j = static_cast<size_t>(random.lrand48()) % (i + 1);
    std::swap(nodes[i], nodes[j]);
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    const BoardCell cell = cells[i];
    GemSprite* node = nodes[i].get();
    mGemSprite[cell.column][cell.row] = node;
    // The kind is read from the node that moved in, so both grids agree after the deal.
    mGemType[cell.column][cell.row] = node->getCharId();
    node->setZOrder(40 - cell.row);
    node->runAction(engine::MoveTo::create(kShuffleDeal, cellCentre(cell)));
  }

  mPowerUpKind = -1;
  mHitKind = -1;
  mPowerUpArmed = false;
  scheduleOnce(
      kShuffleCompleteKey, [this](float) { shuffleComplete(); }, kShuffleSettle);
}

void GameLayer::shuffleComplete() {
  markShuffleHintDone();
  // Restarts what powerup_Shuffle stopped; clearing mIsBusy then lets fallingGem scan the newly
  // dealt board.
  scheduleUpdate();
  schedule(&GameLayer::shakeSpritesRandomly, 2.0f);
  mIsBusy = false;
  resetPowerUpButtons(false);
}
