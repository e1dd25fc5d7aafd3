#include "gameplay/GemBounce.h"

GemBounce* GemBounce::create(float depth) {
  auto* bounce =
      new GemBounce(engine::MoveBy::create(0.1f, {0, -depth}), engine::MoveBy::create(0.2f, {0, depth}));
  bounce->autorelease();
  return bounce;
}

GemBounce::GemBounce(engine::MoveBy* down, engine::MoveBy* up)
    : ActionInterval(down->getDuration() + up->getDuration()), legs_({down, up}) {}

void GemBounce::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  legs_.start();
}

void GemBounce::update(float t) { legs_.update(t, target_); }

void GemBounce::stop() {
  legs_.stop();
  ActionInterval::stop();
}
