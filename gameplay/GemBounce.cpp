/*
 * Joins two opposite moves into one action: the base class turns elapsed time into progress over
 * their summed length, and `legs_` turns that progress into node positions.
 */
#include "gameplay/GemBounce.h"

GemBounce* GemBounce::create(float depth) {
  auto* bounce = new GemBounce({MovePart(0.1f, {0, -depth}), MovePart(0.2f, {0, depth})});
  bounce->autorelease();
  return bounce;
}

GemBounce::GemBounce(const std::array<MovePart, 2>& legs)
    : ActionInterval(legs[0].length + legs[1].length), legs_(legs) {}

void GemBounce::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  legs_.start();
}

void GemBounce::update(float t) { legs_.update(t, target_); }

void GemBounce::stop() {
  legs_.stop();
  ActionInterval::stop();
}
