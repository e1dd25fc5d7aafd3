#pragma once
// A game layer whose board can be written as text and whose new gems can be scripted, plus
// touch helpers that press at cells. Used by the gameplay tests and the benchmarks.
//
// Board text: 7 lines, the top row (row 6) first, 6 characters a line, spaces ignored:
//   '0'..'6'  a gem of that kind
//   'a'..'g'  a lightning gem of kind 0..6
//   '#'       a removed gem counting down (the mark it gets at removal)
//   '.'       an empty cell

#include <deque>
#include <sstream>
#include <string>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "gameplay/GameLayer.h"

class ScriptedGameLayer : public GameLayer {
 public:
  using GameLayer::discardNode;
  using GameLayer::makeGem;
  using GameLayer::projectedDailyTotal;
  // Replaces the board; each column's fill is its count of cells from the bottom that are
  // not empty. The layer is made ready for touches: idle, not busy, touches on, now as the
  // last activity.
  void setBoard(const std::string& text) {
    clearBoard();
    setupBoard();
    mIsLightningOnBoard = false;
    const std::string cells = compact(text);
    for (int row = kRows - 1; row >= 0; --row) {
      for (int column = 0; column < kColumns; ++column) {
        const size_t index = static_cast<size_t>((kRows - 1 - row) * kColumns + column);
        place(column, row, index < cells.size() ? cells[index] : '.');
      }
    }
    mIsBoardIdle = true;
    mIsBusy = false;
    mIsTouchEnabled = true;
    mIsGemSelected = false;
    mSelectedGem.reset();
    mLastTouchTime = engine::Clock::getInstance().nowInSeconds();
  }

  // The board in the same notation (no lightning letters; marks of any value are '#').
  std::string boardText() const {
    std::string text;
    for (int row = kRows - 1; row >= 0; --row) {
      for (int column = 0; column < kColumns; ++column) {
        const int v = mGemType[column][row];
        text += v >= 0 ? static_cast<char>('0' + v) : v == kEmpty ? '.' : '#';
      }
      text += '\n';
    }
    return text;
  }

  // Kinds of the next spawned gems, in spawn order (digits; letters for lightning gems).
  // Once the script runs out, kinds are random again.
  void scriptSpawns(const std::string& kinds) {
    for (char k : compact(kinds)) spawns_.push_back(k);
  }
  size_t scriptedSpawnsLeft() const { return spawns_.size(); }
  // Every column spawns on the next frame it has room.
  void makeSpawnsDue() { mSpawnTimer.fill(5); }

  void setGemCell(int column, int row, int value) { mGemType[column][row] = value; }
  void setBusy(bool busy) { mIsBusy = busy; }
  // What the start of a swap does to the move's counters.
  void beginMoveCounters() {
    setComboCounter(0);
    setComboCounterPrevious(0);
    mPraiseShown = false;
  }
  void setLastTouchTime(int64_t seconds) { mLastTouchTime = seconds; }
  int64_t getLastTouchTime() const { return mLastTouchTime; }
  int64_t getLastHintTime() const { return mLastHintTime; }
  void armPowerUp(int kind) {
    mPowerUpArmed = true;
    mPowerUpKind = kind;
  }
  const Grid& grid() const { return mGemType; }

 protected:
  int randomGemKind() override {
    scripted_ = !spawns_.empty();
    if (!scripted_) return GameLayer::randomGemKind();
    const char k = spawns_.front();
    spawns_.pop_front();
    lightning_ = k >= 'a' && k <= 'g';
    return lightning_ ? k - 'a' : k - '0';
  }
  bool rollsLightning() override { return scripted_ ? lightning_ : GameLayer::rollsLightning(); }

 private:
  static std::string compact(const std::string& text) {
    std::string out;
    for (char ch : text) {
      if (ch != ' ' && ch != '\n' && ch != '\t') out += ch;
    }
    return out;
  }

  void place(int column, int row, char ch) {
    if (ch == '.') return;
    ++mColumnFill[column];
    if (ch == '#') {
      mGemType[column][row] = kRemovalMark;
      return;
    }
    const bool lightning = ch >= 'a' && ch <= 'g';
    const int kind = lightning ? ch - 'a' : ch - '0';
    GemSprite* node = GemSprite::createWithCharId(kind);
    if (lightning) {
      node->makeSpecial();
      mIsLightningOnBoard = true;
    }
    node->setOpacity(0);
    node->setPosition(cellCentre(column, row));
    addChild(node, 40 - row);
    mGemType[column][row] = kind;
    mGemSprite[column][row] = node;
  }

  std::deque<char> spawns_;
  bool scripted_ = false;
  bool lightning_ = false;
};

// Touches at cells, through the engine's dispatcher as the device would send them.
class BoardTouches {
 public:
  explicit BoardTouches(const GameLayer* layer) : layer_(layer) {}

  void tap(int column, int row, int id = 0) const {
    const engine::Vec2 at = layer_->cellCentre(column, row);
    dispatcher().touchBegan(id, at);
    dispatcher().touchEnded(id, at);
  }
  // Presses the cell's centre, moves by (dx, dy) design units and lifts there.
  void drag(int column, int row, float dx, float dy) const {
    const engine::Vec2 at = layer_->cellCentre(column, row);
    const engine::Vec2 to{at.x + dx, at.y + dy};
    dispatcher().touchBegan(0, at);
    dispatcher().touchMoved(0, to);
    dispatcher().touchEnded(0, to);
  }
  // A swap of the cell with its neighbour in the direction (+-1, 0) or (0, +-1), by a drag
  // of one and a half cells.
  void swap(BoardCell from, BoardCell to) const {
    const float w = layer_->cellCentre(1, 0).x - layer_->cellCentre(0, 0).x;
    const float h = layer_->cellCentre(0, 1).y - layer_->cellCentre(0, 0).y;
    drag(from.column, from.row, 1.5f * w * static_cast<float>(to.column - from.column),
         1.5f * h * static_cast<float>(to.row - from.row));
  }

 private:
  static engine::TouchDispatcher& dispatcher() {
    return engine::Director::getInstance().getTouchDispatcher();
  }
  const GameLayer* layer_;
};
