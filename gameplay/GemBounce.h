#pragma once
// A landed gem's bounce: down by `depth` in 0.1 s and back up in 0.2 s, moving by offsets,
// as Sequence{MoveBy(0.1, -depth), MoveBy(0.2, depth)} does, frame for frame. Every landing
// makes one and a cascade has a dozen running, so it is one action of its own.

#include "engine/ActionInterval.h"
#include "gameplay/PartsInTurn.h"

class GemBounce : public engine::ActionInterval {
 public:
  static GemBounce* create(float depth);
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  explicit GemBounce(const std::array<MovePart, 2>& legs);
  PartsInTurn<MovePart, 2> legs_;
};
