// The board model: grids, geometry, spawning, gravity, the removal countdown, the group
// search, the line test and the full-board scan that starts cascades.

#include <cmath>
#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Random.h"
#include "engine/ui/Layout.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GemBounce.h"
#include "kit/StaticLoaders.h"

namespace {
constexpr float kCellWidth = 97.0f;
constexpr float kCellHeight = 94.0f;
constexpr int kRestingZ = 40;
constexpr int kBoardAreaZ = 40;    // above the screen's layout, below every effect
constexpr float kPlateMargin = 8;  // the board plate reaches this far beyond the cells
constexpr float kSpawnRow = 7.0f;
// spawnGems zeroes the timer of a column it fills and then steps all timers in the same call, so a
// column with room gets a gem on every fifth call.
constexpr int kSpawnInterval = 4;  // a column spawns when its timer is above this
// Rows per step, added to a gem's velocity before it moves. From rest a gem has dropped 0.03 * n *
// (n + 1) / 2 rows after n steps: 0.84 after seven, 1.08 after eight.
constexpr float kGravity = 0.03f;
constexpr float kBounce = 0.021f;
constexpr size_t kFallingCapacity = 6;
// Gem nodes kept per kind: enough for a whole board of one kind and more.
constexpr size_t kSpareGemsPerKind = 48;

bool isGemKind(int value) { return value >= 0 && value < GameLayer::kGemKinds; }
// A removal countdown rises by one each step. It ends at -1, which is neither a gem kind nor a
// countdown, so it stops by itself.
bool isCountingDown(int value) { return value <= -2; }

// Whether a cell counts down to its removal: on most frames none does. Both tests look at
// every cell, without a branch, so that they compile to a few vector steps.
bool anyCountingDown(const std::array<int32_t, GameLayer::kRows>& column) {
  uint32_t counting = 0;
  for (int32_t value : column) counting |= static_cast<uint32_t>(isCountingDown(value));
  return counting != 0;
}

bool anyCountingDown(const GameLayer::Grid& grid) {
  int32_t cells[GameLayer::kColumns * GameLayer::kRows];
  static_assert(sizeof(cells) == sizeof(grid));
  std::memcpy(cells, &grid, sizeof(cells));
  uint32_t counting = 0;
  for (int32_t value : cells) counting |= static_cast<uint32_t>(isCountingDown(value));
  return counting != 0;
}
}  // namespace

// ---- grids ------------------------------------------------------------------------------

void GameLayer::setupBoard() {
  // mGemSprite is not touched here, so nodes still on the board must go through clearBoard first,
  // as resetupBoard does.
  for (auto& column : mGemType) column.fill(kEmpty);
  mColumnFill.fill(0);
  mSpawnTimer.fill(0);
  for (auto& list : mFallingGems) {
    list = {};
    list.reserve(kFallingCapacity);
  }
}

// Hands out a spare node when the pool is its only holder, and creates one otherwise. A free spare
// that no longer matches a new gem is dropped from the pool on the way. The search runs from the
// back, so erasing entry i shifts only entries already looked at.
engine::RefPtr<GemSprite> GameLayer::makeGem(int kind) {
  if (isGemKind(kind)) {
    auto& spares = mSpareGems[kind];
    for (size_t i = spares.size(); i-- > 0;) {
      // Still held elsewhere (the selected gem, a falling record, this frame's releases).
      if (spares[i]->getReferenceCount() != 1) continue;
      engine::RefPtr<GemSprite> gem = std::move(spares[i]);
      spares.erase(spares.begin() + static_cast<std::ptrdiff_t>(i));
      if (!gem->matchesNewGem()) continue;
      gem->restoreNewGem();
      return gem;
    }
  }
  return GemSprite::createWithCharId(kind);
}

// Takes a node off the board and keeps it for makeGem if its kind has room in the pool. A
// reference held by the caller also keeps the node from being reused until the caller lets go.
void GameLayer::discardNode(GemSprite* node) {
  if (!node) return;
  node->stopAllActions();
  const int kind = node->getCharId();
  if (isGemKind(kind) && mSpareGems[kind].size() < kSpareGemsPerKind && node->matchesNewGem()) {
    mSpareGems[kind].emplace_back(node);
    node->removeFromParentAndCleanup(true);
    return;
  }
  node->removeAnimation();
  node->removeFromParentAndCleanup(true);
}

void GameLayer::clearBoard() {
  for (auto& list : mFallingGems) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) discardNode((*it)->sprite.get());
    list.clear();
  }
  for (auto& column : mGemSprite) {
    for (auto& slot : column) {
      discardNode(slot.get());
      slot.reset();
    }
  }
}

void GameLayer::resetupBoard() {
  clearBoard();
  setupBoard();
}

int GameLayer::getGemType(int column, int row) const {
  return isValidCell({column, row}) ? mGemType[column][row] : kEmpty;
}

bool GameLayer::holdsGem(int column, int row) const { return isGemKind(getGemType(column, row)); }

GemSprite* GameLayer::getGemSprite(int column, int row) const {
  return isValidCell({column, row}) ? mGemSprite[column][row].get() : nullptr;
}

// Replaces a settled gem. Cells that are off the board, empty or counting down are refused, so
// plantMoveAt can pass neighbours without checking them.
void GameLayer::setGemType(int column, int row, int kind) {
  if (!holdsGem(column, row) || !isGemKind(kind)) return;
  mGemType[column][row] = kind;
  // The slot still holds the old node here, so makeGem cannot return that same node even when the
  // kind is unchanged.
  discardNode(mGemSprite[column][row].get());
  engine::RefPtr<GemSprite> node = makeGem(kind);
  node->setOpacity(0);
  node->setPosition(cellCentre(column, row));
  getBoardArea()->addChild(node.get(), kRestingZ - row);
  mGemSprite[column][row] = node;
}

// ---- geometry ---------------------------------------------------------------------------

engine::ui::Layout* GameLayer::getBoardArea() {
  if (!mBoardArea) {
    // Everything below the plate's top edge, in the layer's own coordinates.
    mBoardArea = engine::ui::Layout::create();
    mBoardArea->setAnchorPoint({0, 0});
    mBoardArea->setPosition(0, 0);
    // Clipping at the plate's top edge lets new gems slide into view. The size is fixed at the
    // first call, so mWinSize and mBoardOrigin must be set by then.
    mBoardArea->setSize({mWinSize.width, boardTop()});
    mBoardArea->setClippingEnabled(true);
    addChild(mBoardArea, kBoardAreaZ);
  }
  return mBoardArea;
}

float GameLayer::boardTop() const {
  return mBoardOrigin.y + kRows * cellHeight() + kPlateMargin * StaticLoaders::ScaleFactor;
}

float GameLayer::cellWidth() const { return kCellWidth * StaticLoaders::ScaleFactor; }
float GameLayer::cellHeight() const { return kCellHeight * StaticLoaders::ScaleFactor; }

engine::Vec2 GameLayer::cellCentre(int column, int row) const {
  const float width = cellWidth();
  const float height = cellHeight();
  return {mBoardOrigin.x + column * width + width / 2, mBoardOrigin.y + row * height + height / 2};
}

// Rounds down rather than towards zero, so a point just left of the board gives column -1 and not
// 0: 10 units left at scale 1 is about -0.1 of a cell. The result can lie off the board and needs
// isValidCell before it indexes a grid.
BoardCell GameLayer::cellAtPoint(engine::Vec2 point) const {
  const double column = std::floor((static_cast<double>(point.x) - mBoardOrigin.x) / cellWidth());
  const double row = std::floor((static_cast<double>(point.y) - mBoardOrigin.y) / cellHeight());
  // Far-off points stay far off instead of overflowing the conversion.
  auto clampToInt = [](double v) { return static_cast<int>(std::fmax(-1e6, std::fmin(1e6, v))); };
  return {clampToInt(column), clampToInt(row)};
}

bool GameLayer::isValidPosition(engine::Vec2 point) {
  return point.x >= 0 && point.x < kColumns && point.y >= 0 && point.y < kRows;
}

bool GameLayer::areAdjacent(BoardCell a, BoardCell b) {
  const int dc = b.column - a.column;
  const int dr = b.row - a.row;
  return (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
}

// ---- board step -------------------------------------------------------------------------

void GameLayer::removeMarkedGems() {
  // One call is one countdown step: a cell at -5 goes to -4, -3 and -2 and is emptied by the
  // fourth call. Until then it still counts in mColumnFill, so no gem spawns or lands in its
  // place.
  if (!anyCountingDown(mGemType)) return;
  for (int c = 0; c < kColumns; ++c) {
    if (!anyCountingDown(mGemType[c])) continue;
    for (int r = 0; r < kRows; ++r) {
      if (!isCountingDown(mGemType[c][r])) continue;
      const bool emptiedNow = mGemType[c][r] == -2;
      ++mGemType[c][r];
      if (!emptiedNow) continue;
      --mColumnFill[c];
      // Everything above the emptied cell starts to fall in this frame.
      for (int k = r + 1; k < kRows; ++k) {
        // A countdown higher up ends early, since its cell cannot stay filled once a cell below it
        // has opened up.
        if (isCountingDown(mGemType[c][k])) {
          mGemType[c][k] = kEmpty;
          --mColumnFill[c];
        }
        if (isGemKind(mGemType[c][k])) {
          // The record takes the node before the slot lets go of it. mColumnFill drops with each
          // cell cleared: with six filled cells and cell 2 emptied, four decrements leave 2, the
          // row where the next gem lands.
          mFallingGems[c].emplace_back(
              FallingGem::createWithInfo(mGemSprite[c][k].get(), mGemType[c][k], static_cast<float>(k), 0));
          mGemType[c][k] = kEmpty;
          mGemSprite[c][k].reset();
          --mColumnFill[c];
        }
      }
    }
  }
}

int GameLayer::randomGemKind() {
  return static_cast<int>(engine::Random::getInstance().next32() % kGemKinds);
}

bool GameLayer::rollsLightning() { return engine::Random::getInstance().next32() % 10 == 5; }

void GameLayer::spawnGems() {
  for (int c = 0; c < kColumns; ++c) {
    // Falling gems count as well, so a column is not given more gems than it has rows for, which
    // landGem relies on.
    const size_t counted = static_cast<size_t>(mColumnFill[c]) + mFallingGems[c].size();
    if (counted >= static_cast<size_t>(kRows) || mSpawnTimer[c] <= kSpawnInterval) continue;
    const int kind = randomGemKind();
    engine::RefPtr<GemSprite> node = makeGem(kind);
    // The roll comes before the flag test, so a spawn draws the same number of random values
    // whether or not a lightning gem is on the board.
    if (rollsLightning() && !mIsLightningOnBoard) {
      node->makeSpecial();
      mIsLightningOnBoard = true;
    }
    node->setOpacity(0);
    node->setPosition(cellCentre(c, 0).x, mBoardOrigin.y + kRows * cellHeight());
    getBoardArea()->addChild(node.get(), kRestingZ);
    mFallingGems[c].emplace_back(FallingGem::createWithInfo(node.get(), kind, kSpawnRow, 0));
    mSpawnTimer[c] = 0;
  }
  for (auto& timer : mSpawnTimer) ++timer;
}

bool GameLayer::dropFallingGems() {
  bool falling = false;
  const float width = cellWidth();
  const float height = cellHeight();
  for (int c = 0; c < kColumns; ++c) {
    auto& list = mFallingGems[c];
    if (list.empty()) continue;
    // The same sums as cellCentre's: the column's centre and the row a gem lands in.
    const float x = mBoardOrigin.x + c * width + width / 2;
    auto landingHeight = [&] { return mBoardOrigin.y + mColumnFill[c] * height + height / 2; };
    float target = landingHeight();
    // Runs backwards, so that erasing a landed gem leaves the indices still to visit unchanged.
    for (size_t i = list.size(); i-- > 0;) {
      FallingGem* gem = list[i].get();
      gem->velocity += kGravity;
      gem->row -= gem->velocity;
      const float current = mBoardOrigin.y + gem->row * height + height / 2;
      if (current > target) {
        GemSprite* sprite = gem->sprite.get();
        sprite->setZOrder(kRestingZ - mColumnFill[c]);
        sprite->setPosition(x, current);
        sprite->setRotation(0);
      } else {
        engine::RefPtr<FallingGem> landing = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        landGem(c, landing.get());
        // landGem raised mColumnFill, so the next gem in this column stops one cell higher.
        target = landingHeight();
      }
    }
    falling = falling || !list.empty();
  }
  return falling;
}

// Settles a falling gem on top of its column: mColumnFill is both the number of filled cells and
// the index of the next free one. It must be below kRows on entry.
void GameLayer::landGem(int column, FallingGem* gem) {
  const int row = mColumnFill[column];
  GemSprite* node = gem->sprite.get();
  mGemType[column][row] = gem->kind;
  mGemSprite[column][row] = node;
  node->setPosition(cellCentre(column, row));
  ++mColumnFill[column];
  node->setZOrder(kRestingZ - row);
  // A gem can land again before its last bounce is over; that bounce moves by offsets and
  // would carry the gem away from its new cell.
  node->stopActionByTag(kBounceTag);
  const float bounce = kBounce * mWinSize.height;
  engine::Action* bounceAction = node->runAction(GemBounce::create(bounce));
  bounceAction->setTag(kBounceTag);
}

bool GameLayer::isAnythingFalling() const {
  for (const auto& list : mFallingGems) {
    if (!list.empty()) return true;
  }
  return false;
}

// ---- groups and lines -------------------------------------------------------------------

std::vector<int> GameLayer::findConnectedGems(int column, int row) const {
  std::vector<int> group;
  // Anything but a gem gives an empty group, so empty cells never join up. A lone gem gives a
  // group of one.
  if (!holdsGem(column, row)) return group;
  const int kind = mGemType[column][row];
  std::array<bool, kColumns * kRows> seen{};
  // Depth first, visiting right, left, up, then down.
  auto visit = [&](auto&& self, int c, int r) -> void {
    if (!isValidCell({c, r}) || mGemType[c][r] != kind) return;
    const int code = r * kColumns + c;
    if (seen[code]) return;
    // The mark goes in before the recursion, which would otherwise pass back and forth between two
    // equal neighbours without end.
    seen[code] = true;
    group.push_back(code);
    self(self, c + 1, r);
    self(self, c - 1, r);
    self(self, c, r + 1);
    self(self, c, r - 1);
  };
  visit(visit, column, row);
  return group;
}

bool GameLayer::checkGridPositionForValidMove(BoardCell cell) const {
  return checkGridPositionForValidMoveOnBoard(cell, mGemType);
}

bool GameLayer::sameGrid(const Grid& a, const Grid& b) {
  int32_t left[kColumns * kRows];
  int32_t right[kColumns * kRows];
  static_assert(sizeof(left) == sizeof(Grid));
  std::memcpy(left, &a, sizeof(left));
  std::memcpy(right, &b, sizeof(right));
  uint32_t differ = 0;
  for (int i = 0; i < kColumns * kRows; ++i) differ |= static_cast<uint32_t>(left[i] ^ right[i]);
  return differ == 0;
}

// Tests whether p is part of three equal cells in a straight line. The triples put p at either end
// or in the middle, across and upright, so p in a longer line is found too.
bool GameLayer::checkGridPositionForValidMoveOnBoard(BoardCell p, const Grid& grid) {
  if (!isValidCell(p)) return false;
  const int kind = grid[p.column][p.row];
  // Offsets of the two partner cells, in the order the triples are tried.
  static constexpr int kTriples[6][4] = {{1, 0, 2, 0}, {0, -1, 0, -2}, {-1, 0, -2, 0},
                                         {0, 1, 0, 2}, {-1, 0, 1, 0},  {0, -1, 0, 1}};
  for (const auto& t : kTriples) {
    const BoardCell a{p.column + t[0], p.row + t[1]};
    const BoardCell b{p.column + t[2], p.row + t[3]};
    if (isValidCell(a) && isValidCell(b) && grid[a.column][a.row] == kind && grid[b.column][b.row] == kind) {
      return true;
    }
  }
  return false;
}

void GameLayer::fallingGem() {
  // A column short of settled gems means the board is still refilling: the scan waits, and the
  // busy flag that an earlier hit left set is cleared.
  for (int fill : mColumnFill) {
    if (fill < kRows) {
      mIsBusy = false;
      return;
    }
  }
  if (mIsBusy) return;
  // A settled board is scanned once, not every frame.
  if (mQuietGridKnown && sameGrid(mQuietGrid, mGemType)) return;
  mIsBusy = true;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (checkGridPositionForValidMove({c, r})) {
        scheduleGroupRemoval({c, r});
        // Counts as a touch for runHintTests, which holds back hints for a while after it.
        mLastTouchTime = nowSeconds();
        return;
      }
    }
  }
  mIsBusy = false;
  // The board is remembered only when the scan found nothing. One changed cell makes sameGrid fail
  // and brings the scan back.
  mQuietGrid = mGemType;
  mQuietGridKnown = true;
}

// The removal runs at the start of the next frame, outside the scan.
void GameLayer::scheduleGroupRemoval(BoardCell cell) {
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0), engine::CallFunc::create([this, cell] { removeConnectedGems(cell); })}));
}
