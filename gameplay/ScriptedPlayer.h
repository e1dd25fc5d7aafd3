#pragma once
// A player that plays a game by itself through the same touches a finger would make:
// swaps found by the move finder (drags, or two taps), and power-ups bought on their
// buttons and fired on a gem. Used by tests, benchmarks and the headless desktop run.
//
// Added to the game's scene, it looks at the game every frame; when the board takes a
// touch and it has waited its thinking time, it queues its next action, which reaches the
// touch dispatcher at the start of the next frame, before the game's own step, as device
// input does.

#include <functional>

#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "gameplay/GameLayer.h"

class ScriptedPlayer : public engine::Node {
 public:
  struct Options {
    // Frames the player waits on an idle board before it acts.
    int thinkFrames = 20;
    // Save up for the power-ups in turn (shuffle, blast, hit, shuffle, ...), buy each once it
    // is affordable and fire it.
    bool usePowerUps = true;
    // Every other swap is made with two taps instead of a drag.
    bool alternateTapSwaps = true;
  };

  // Null when `game` is null.
  static ScriptedPlayer* create(GameLayer* game, const Options& options);
  static ScriptedPlayer* create(GameLayer* game) { return create(game, Options()); }
  using engine::Node::init;
  bool init(GameLayer* game, const Options& options);
  void onEnter() override;
  void update(float dt) override;

  int getSwapsMade() const { return swaps_; }
  int getPowerUpsBought() const { return bought_; }
  int getPowerUpsFired() const { return fired_; }

  // Touches at the game's cells and on widgets, delivered at once (tests use them directly).
  static void tapAt(engine::Vec2 world);
  void tapCell(BoardCell cell) const;
  void dragCell(BoardCell cell, engine::Vec2 by) const;
  void swapByDrag(BoardCell from, BoardCell to) const;
  void swapByTaps(BoardCell from, BoardCell to) const;
  static void tapWidget(const engine::ui::Widget* widget);

  // The target the player fires an armed power-up at: for a blast the gem with the most
  // neighbours, for a hit a gem of the most common kind; (-1, -1) when there is none.
  BoardCell powerUpTarget(int kind) const;
  // The power-up the player saves up for next.
  int nextPowerUp() const;

 private:
  bool boardTakesTouches() const;
  void act();
  engine::Vec2 worldOf(BoardCell cell) const;

  engine::RefPtr<GameLayer> game_;
  Options options_;
  int idleFrames_ = 0;
  bool pending_ = false;
  int swaps_ = 0;
  int bought_ = 0;
  int fired_ = 0;
};

// The order in which the player buys power-ups.
inline constexpr int kScriptedPowerUpOrder[GameLayer::kPowerUpKinds] = {GameLayer::kShuffle,
                                                                        GameLayer::kBlast, GameLayer::kHit};
