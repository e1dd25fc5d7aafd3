#pragma once
// Parts of an action that run one after the other, for an action that owns them: the same
// progress, values and order as an engine::Sequence of the engine actions they stand for,
// frame for frame. A part is a plain value, not an action of its own (a cascade starts
// dozens of these a second): it has a `length` in seconds, `start(node)`, called when its
// turn comes, and `apply(node, t)`, which sets the node's look at its progress t.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Node.h"

// Moves by `delta` from where the node is when it starts, as engine::MoveBy.
struct MovePart {
  MovePart(float duration, engine::Vec2 by) : length(duration), delta(by) {}
  void start(const engine::Node& node) { from = node.getPosition(); }
  void apply(engine::Node& node, float t) const { node.setPosition(from + delta * t); }

  double length;
  engine::Vec2 delta;
  engine::Vec2 from;
};

// Scales to `to` from the node's scale when it starts, as engine::ScaleTo.
struct ScalePart {
  ScalePart(float duration, float scale) : length(duration), toX(scale), toY(scale) {}
  void start(const engine::Node& node) {
    fromX = node.getScaleX();
    fromY = node.getScaleY();
  }
  void apply(engine::Node& node, float t) const {
    node.setScaleX(engine::ScaleTo::scaleAt(fromX, toX, t));
    node.setScaleY(engine::ScaleTo::scaleAt(fromY, toY, t));
  }

  double length;
  float toX, toY;
  float fromX = 1, fromY = 1;
};

// Fades to `to` from the node's opacity when it starts, as engine::FadeTo.
struct FadePart {
  FadePart(float duration, uint8_t opacity) : length(duration), to(opacity) {}
  void start(const engine::Node& node) { from = node.getOpacity(); }
  void apply(engine::Node& node, float t) const { node.setOpacity(engine::FadeTo::opacityAt(from, to, t)); }

  double length;
  uint8_t to;
  uint8_t from = 255;
};

template <class Part, size_t N>
class PartsInTurn {
 public:
  explicit PartsInTurn(const std::array<Part, N>& parts) : parts_(parts) {
    for (const Part& p : parts_) length_ += p.length;
  }

  double length() const { return length_; }

  void start() {
    next_ = 0;
    nextStart_ = 0;
    nextStarted_ = false;
  }

  // Progress t of the whole run; `target` is the owner's, null once the owner stops.
  void update(float t, engine::Node* const& target) {
    const bool finishing = t >= 1.0f;
    const double time = finishing ? length_ : std::max(0.0f, t) * length_;
    while (next_ < N && target) {
      Part& part = parts_[next_];
      const double length = part.length;
      if (!finishing && time + kEps < nextStart_) return;
      if (!nextStarted_) {
        part.start(*target);
        nextStarted_ = true;
      }
      if (!finishing && time + kEps < nextStart_ + length) {
        part.apply(*target, static_cast<float>((time - nextStart_) / length));
        return;
      }
      part.apply(*target, 1);
      nextStarted_ = false;
      ++next_;
      nextStart_ += length;
    }
  }

  void stop() { nextStarted_ = false; }

 private:
  static constexpr double kEps = engine::ActionInterval::kTimeEpsilon;
  std::array<Part, N> parts_;
  double length_ = 0;
  size_t next_ = 0;
  double nextStart_ = 0;  // when the part `next_` begins
  bool nextStarted_ = false;
};
