#pragma once
// Actions of one known kind run one after the other, for an action that owns them: the same
// progress, values and order as an engine::Sequence of them, frame for frame, with the
// parts' steps called directly (so each part must be exactly a Part, not a kind of it).

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/ActionInterval.h"

template <class Part, size_t N>
class PartsInTurn {
 public:
  // Retains the parts.
  explicit PartsInTurn(const std::array<Part*, N>& parts) : parts_(parts) {
    for (Part* p : parts_) {
      p->retain();
      length_ += p->getDuration();
    }
  }
  ~PartsInTurn() {
    for (Part* p : parts_) p->release();
  }
  PartsInTurn(const PartsInTurn&) = delete;
  PartsInTurn& operator=(const PartsInTurn&) = delete;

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
      Part* part = parts_[next_];
      const double length = part->getDuration();
      if (!finishing && time + kEps < nextStart_) return;
      if (!nextStarted_) {
        part->startWithTarget(target);
        nextStarted_ = true;
      }
      if (!finishing && time + kEps < nextStart_ + length) {
        part->Part::update(static_cast<float>((time - nextStart_) / length));
        return;
      }
      part->Part::update(1);
      part->stop();
      nextStarted_ = false;
      ++next_;
      nextStart_ += length;
    }
  }

  void stop() {
    if (nextStarted_ && next_ < N) {
      nextStarted_ = false;
      parts_[next_]->stop();
    }
  }

 private:
  static constexpr double kEps = engine::ActionInterval::kTimeEpsilon;
  std::array<Part*, N> parts_;
  double length_ = 0;
  size_t next_ = 0;
  double nextStart_ = 0;  // when the part `next_` begins
  bool nextStarted_ = false;
};
