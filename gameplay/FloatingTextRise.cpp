#include "gameplay/FloatingTextRise.h"

#include <algorithm>

#include "engine/Node.h"

namespace {
constexpr double kEps = engine::ActionInterval::kTimeEpsilon;
constexpr float kRiseTime = 0.75f;
constexpr float kFadeTime = 1.0f;
constexpr float kHalfGrowTime = 0.5f;
constexpr float kFullGrowTime = 0.25f;
// The fade is the longest part, so the rising branch (the move beside the fade) lasts as
// long as the whole action and runs on the action's own time: the composite's progress of
// that branch, worked out from the action's, gives back the same time in seconds.
static_assert(kFadeTime >= kRiseTime && kFadeTime >= kHalfGrowTime + kFullGrowTime);

// The time within a branch of the given length, as a sequence or spawn of that length
// works it out from its progress t.
double branchTime(float t, double length) { return t >= 1.0f ? length : std::max(0.0f, t) * length; }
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
    : ActionInterval(fade.length), move_(move), fade_(fade), grows_(grows) {}

void FloatingTextRise::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  riseOver_ = growOver_ = false;
  riseStarted_ = false;
  grows_.start();
}

// The two branches run side by side, the rising one first; each gets its own progress.
void FloatingTextRise::update(float t) {
  const bool finishing = t >= 1.0f;
  const double time = branchTime(t, duration_);
  if (!riseOver_ && target_) {
    const bool over = finishing || time + kEps >= duration_;
    riseAndLeave(over, over ? duration_ : time);
    if (over) riseOver_ = true;
  }
  if (!growOver_ && target_) {
    const double length = grows_.length();
    const bool done = finishing || time + kEps >= length;
    grows_.update(done ? 1.0f : static_cast<float>(time / length), target_);
    if (done) growOver_ = true;
  }
}

// Rising and fading side by side, then the removal on the frame they are over.
void FloatingTextRise::riseAndLeave(bool over, double time) {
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
  fade_.apply(*target_, over ? 1.0f : static_cast<float>(time / fade_.length));
  if (!over || !target_) return;
  riseStarted_ = false;
  // Leaving the parent stops this action.
  target_->removeFromParentAndCleanup(true);
}

void FloatingTextRise::stop() {
  riseStarted_ = false;
  grows_.stop();
  ActionInterval::stop();
}
