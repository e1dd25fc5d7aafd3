#pragma once
// The life of a gem's floating "+N" text as one action: it rises by `rise` over 0.75 s and
// fades out over 1 s, then leaves its parent; meanwhile it grows to 0.75 `full` in 0.5 s,
// then to `full` in 0.25 s. Each frame sets the same values, in the same order, as
//   Spawn{Sequence{Spawn{MoveBy(0.75, rise), FadeOut(1)}, RemoveSelf},
//         Sequence{ScaleTo(0.5, 0.75 full), ScaleTo(0.25, full)}}
// (the parts are those very actions) without the composite's steps: a cascade shows eight or
// nine of these at once.

#include "engine/ActionInterval.h"
#include "gameplay/PartsInTurn.h"

class FloatingTextRise : public engine::ActionInterval {
 public:
  static FloatingTextRise* create(engine::Vec2 rise, float full);
  ~FloatingTextRise() override;
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  FloatingTextRise(engine::MoveBy* move, engine::FadeTo* fade, engine::ScaleTo* growHalf,
                   engine::ScaleTo* growFull);
  void riseAndLeave(float t);
  void riseAndFade(float t);

  // Retained parts.
  engine::MoveBy* move_;
  engine::FadeTo* fade_;
  PartsInTurn<engine::ScaleTo, 2> grows_;
  // Lengths of the composite's branches: the rise with the fade, and the growth.
  double riseLength_;
  // Progress, as the composite keeps it.
  bool riseOver_ = false;  // the rising branch, removal included
  bool growOver_ = false;
  int riseStep_ = 0;  // 0: moving and fading, 1: the removal, 2: over
  bool riseStepStarted_ = false;
  bool moveOver_ = false;
  bool fadeOver_ = false;
};
