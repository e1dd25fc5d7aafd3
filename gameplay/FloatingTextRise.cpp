#include "gameplay/FloatingTextRise.h"

#include <algorithm>

#include "engine/Node.h"

namespace {
constexpr double kEps = engine::ActionInterval::kTimeEpsilon;
constexpr float kRiseTime = 0.75f;
constexpr float kFadeTime = 1.0f;
constexpr float kHalfGrowTime = 0.5f;
constexpr float kFullGrowTime = 0.25f;
// The fade is the longest part: the whole action, and the rising branch (the move beside
// the fade), last as long as it does.
static_assert(kFadeTime >= kRiseTime && kFadeTime >= kHalfGrowTime + kFullGrowTime);
constexpr double kWhole = kFadeTime;
constexpr double kGrowth = static_cast<double>(kHalfGrowTime) + static_cast<double>(kFullGrowTime);
}  // namespace

FloatingTextRise* FloatingTextRise::create(engine::Vec2 rise, float full) {
  auto* action =
      new FloatingTextRise(MovePart(kRiseTime, rise), FadePart(kFadeTime, 0),
                           {ScalePart(kHalfGrowTime, full * 0.75f), ScalePart(kFullGrowTime, full)});
  action->autorelease();
  return action;
}

FloatingTextRise::FloatingTextRise(const MovePart& move, const FadePart& fade,
                                   const std::array<ScalePart, 2>& grows)
    : ActionInterval(kWhole), move_(move), fade_(fade), grows_(grows) {}

void FloatingTextRise::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  riseOver_ = growOver_ = false;
  riseStarted_ = false;
  grows_.start();
}

// The two branches run side by side, the rising one first. Each gets the time within it, as
// a spawn or sequence works it out from its progress; the rising branch is as long as the
// whole, so its time (and its own parts' times) is the action's.
void FloatingTextRise::update(float t) {
  const bool finishing = t >= 1.0f;
  const double time = finishing ? kWhole : std::max(0.0f, t) * kWhole;
  if (!riseOver_ && target_) {
    const bool over = finishing || time + kEps >= kWhole;
    rise(over, over ? kWhole : time);
    if (over) riseOver_ = true;
  }
  if (!growOver_ && target_) {
    const bool done = finishing || time + kEps >= kGrowth;
    grows_.update(done ? 1.0f : static_cast<float>(time / kGrowth), target_);
    if (done) growOver_ = true;
  }
}

// Rising and fading side by side, then the removal on the frame they are over.
inline void FloatingTextRise::rise(bool over, double time) {
  if (!riseStarted_) {
    move_.start(*target_);
    fade_.start(*target_);
    moveOver_ = false;
    riseStarted_ = true;
  }
  if (!moveOver_) {
    moveOver_ = over || time + kEps >= move_.length;
    move_.apply(*target_, moveOver_ ? 1.0f : static_cast<float>(time / move_.length));
  }
  if (!target_) return;
  // The fade lasts the whole branch: it ends when the branch does.
  fade_.apply(*target_, over ? 1.0f : static_cast<float>(time / kWhole));
  if (over && target_) leave();
}

// Leaving the parent stops this action.
void FloatingTextRise::leave() {
  riseStarted_ = false;
  target_->removeFromParentAndCleanup(true);
}

void FloatingTextRise::stop() {
  riseStarted_ = false;
  grows_.stop();
  ActionInterval::stop();
}
