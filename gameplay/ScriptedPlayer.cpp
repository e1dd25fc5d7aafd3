/*
 * Plays by polling: update counts consecutive frames on which the board is ready, then queues one
 * act call on the game thread. act makes one choice per turn, in a fixed order: fire an armed
 * power-up, buy the next one, or swap a hinted pair. Each choice ends as touch events sent to the
 * dispatcher at world positions. The counters both report progress and steer later choices.
 */
#include "gameplay/ScriptedPlayer.h"

#include <array>

#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "gameplay/InGamePopup.h"

namespace {
engine::TouchDispatcher& touches() { return engine::Director::getInstance().getTouchDispatcher(); }
constexpr float kDragCells = 1.5f;
}  // namespace

ScriptedPlayer* ScriptedPlayer::create(GameLayer* game, const Options& options) {
  return engine::createAutoreleased<ScriptedPlayer>(game, options);
}

bool ScriptedPlayer::init(GameLayer* game, const Options& options) {
  if (!game) return false;
  game_ = game;
  options_ = options;
  return true;
}

void ScriptedPlayer::onEnter() {
  engine::Node::onEnter();
  scheduleUpdate();
}

// ---- deciding ---------------------------------------------------------------------------

bool ScriptedPlayer::boardTakesTouches() const {
  const GameLayer& game = *game_;
  const InGamePopup* popup = game.getInGamePopup();
  return game.isRunning() && game.isVisible() && !game.isGameOver() && game.isTouchActive() &&
         game.isBoardIdle() && !game.isBusy() && game.getMovesAllowed() > 0 && !(popup && popup->isOpen());
}

void ScriptedPlayer::update(float dt) {
  (void)dt;
  // One unready frame restarts the wait, and a queued action blocks a second one until it has run.
  if (pending_ || !boardTakesTouches()) {
    idleFrames_ = 0;
    return;
  }
  // With thinkFrames at 20, nineteen ready frames return here and the twentieth queues the action.
  if (++idleFrames_ < options_.thinkFrames) return;
  idleFrames_ = 0;
  pending_ = true;
  // Holds the player alive until the queued call runs, even if its node is removed meanwhile.
  engine::RefPtr<ScriptedPlayer> self(this);
  engine::Director::getInstance().runOnGameThread([self] {
    self->pending_ = false;
    // The board may have changed between queueing and running, so it is checked again.
    if (self->boardTakesTouches()) self->act();
  });
}

void ScriptedPlayer::act() {
  GameLayer& game = *game_;
  if (game.isPowerUpArmed()) {
    const BoardCell target = powerUpTarget(game.getPowerUpKind());
    if (target.column < 0) return;
    tapCell(target);
    ++fired_;
    return;
  }
  if (options_.usePowerUps) {
    const int kind = nextPowerUp();
    engine::ui::Button* button = game.getPowerUpButton(kind);
    if (button && button->isActive() && button->isTouchEnabled()) {
      tapWidget(button);
      ++bought_;
      // A shuffle needs no target cell, so its button tap counts as both bought and fired; the
      // others count as fired once a cell is tapped.
      if (kind == GameLayer::kShuffle) ++fired_;
      return;
    }
  }
  const std::vector<BoardCell> move = game.getHintCombos();
  if (move.size() != 2) return;  // the game plants a move soon
  // An even count drags and an odd one taps, so the first swap is a drag.
  if (options_.alternateTapSwaps && swaps_ % 2 == 1) {
    swapByTaps(move[0], move[1]);
  } else {
    swapByDrag(move[0], move[1]);
  }
  ++swaps_;
}

int ScriptedPlayer::nextPowerUp() const { return kScriptedPowerUpOrder[bought_ % GameLayer::kPowerUpKinds]; }

BoardCell ScriptedPlayer::powerUpTarget(int kind) const {
  const GameLayer& game = *game_;
  BoardCell best;
  // Starts below the lowest possible score so the first gem found is taken; on an empty board
  // `best` keeps its default.
  int bestScore = -1;
  std::array<int, GameLayer::kGemKinds> counts{};
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    for (int r = 0; r < GameLayer::kRows; ++r) {
      if (const GemSprite* gem = game.getGemSprite(c, r)) ++counts[gem->getCharId() % GameLayer::kGemKinds];
    }
  }
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    for (int r = 0; r < GameLayer::kRows; ++r) {
      const GemSprite* gem = game.getGemSprite(c, r);
      if (!gem) continue;
      int score = 0;
      if (kind == GameLayer::kHit) {
        score = counts[gem->getCharId() % GameLayer::kGemKinds];
      } else {
        // Scores the valid cells in the 3 by 3 block, centre included and gems not required: 9
        // when all are valid, 4 in a corner.
        for (int dc = -1; dc <= 1; ++dc) {
          for (int dr = -1; dr <= 1; ++dr) score += GameLayer::isValidCell({c + dc, r + dr});
        }
      }
      // On a tie the earlier cell stays, in column then row order.
      if (score > bestScore) {
        bestScore = score;
        best = {c, r};
      }
    }
  }
  return best;
}

// ---- touching ---------------------------------------------------------------------------

engine::Vec2 ScriptedPlayer::worldOf(BoardCell cell) const {
  return game_->convertToWorldSpace(game_->cellCentre(cell));
}

void ScriptedPlayer::tapAt(engine::Vec2 world) {
  touches().touchBegan(0, world);
  touches().touchEnded(0, world);
}

void ScriptedPlayer::tapCell(BoardCell cell) const { tapAt(worldOf(cell)); }

void ScriptedPlayer::dragCell(BoardCell cell, engine::Vec2 by) const {
  const engine::Vec2 at = worldOf(cell);
  const engine::Vec2 to{at.x + by.x, at.y + by.y};
  touches().touchBegan(0, at);
  touches().touchMoved(0, to);
  touches().touchEnded(0, to);
}

void ScriptedPlayer::swapByDrag(BoardCell from, BoardCell to) const {
  const engine::Vec2 a = worldOf(from);
  const engine::Vec2 b = worldOf(to);
  // With centres 80 apart the finger ends 120 away, half a cell beyond the neighbour's centre.
  dragCell(from, {kDragCells * (b.x - a.x), kDragCells * (b.y - a.y)});
}

void ScriptedPlayer::swapByTaps(BoardCell from, BoardCell to) const {
  tapCell(from);
  tapCell(to);
}

void ScriptedPlayer::tapWidget(const engine::ui::Widget* widget) {
  if (widget) tapAt(widget->getWorldPosition());
}
