#pragma once
// The life of a gem's floating "+N" text as one action: it rises by `rise` over 0.75 s and
// fades out over 1 s, then leaves its parent; meanwhile it grows to 0.75 `full` in 0.5 s,
// then to `full` in 0.25 s. Each frame sets the same values, in the same order, as
//   Spawn{Sequence{Spawn{MoveBy(0.75, rise), FadeOut(1)}, RemoveSelf},
//         Sequence{ScaleTo(0.5, 0.75 full), ScaleTo(0.25, full)}}
// without the composite's steps or its actions: a cascade shows eight or nine of these at
// once and starts a new one for every gem.

#include "engine/ActionInterval.h"
#include "gameplay/PartsInTurn.h"

class FloatingTextRise : public engine::ActionInterval {
 public:
  static FloatingTextRise* create(engine::Vec2 rise, float full);
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  FloatingTextRise(const MovePart& move, const FadePart& fade, const std::array<ScalePart, 2>& grows);
  void rise(bool over, double time);
  void leave();

  MovePart move_;
  FadePart fade_;
  PartsInTurn<ScalePart, 2> grows_;
  // Progress, as the composite keeps it.
  bool riseOver_ = false;  // the rising branch, removal included
  bool growOver_ = false;
  bool riseStarted_ = false;
  bool moveOver_ = false;
};
