#include "gameplay/FloatingTextRise.h"

#include <algorithm>

#include "engine/Node.h"

namespace {
constexpr double kEps = engine::ActionInterval::kTimeEpsilon;
constexpr float kRiseTime = 0.75f;
constexpr float kFadeTime = 1.0f;
constexpr float kHalfGrowTime = 0.5f;
constexpr float kFullGrowTime = 0.25f;

// The time within a branch of the given length, as a sequence or spawn of that length
// works it out from its progress t.
double branchTime(float t, double length) { return t >= 1.0f ? length : std::max(0.0f, t) * length; }

// One part of a spawn at the spawn's time, its update called directly (so `part` must be
// exactly a Part); true, and the part stopped, once it is over.
template <class Part>
bool stepSideBySide(Part& part, bool finishing, double time) {
  const double length = part.getDuration();
  const bool done = finishing || time + kEps >= length;
  part.Part::update(done ? 1.0f : static_cast<float>(time / length));
  if (done) part.stop();
  return done;
}
}  // namespace

FloatingTextRise* FloatingTextRise::create(engine::Vec2 rise, float full) {
  auto* action = new FloatingTextRise(
      engine::MoveBy::create(kRiseTime, rise), engine::FadeOut::create(kFadeTime),
      engine::ScaleTo::create(kHalfGrowTime, full * 0.75f), engine::ScaleTo::create(kFullGrowTime, full));
  action->autorelease();
  return action;
}

FloatingTextRise::FloatingTextRise(engine::MoveBy* move, engine::FadeTo* fade, engine::ScaleTo* growHalf,
                                   engine::ScaleTo* growFull)
    : ActionInterval(std::max(std::max(move->getDuration(), fade->getDuration()),
                              growHalf->getDuration() + growFull->getDuration())),
      move_(move),
      fade_(fade),
      grows_({growHalf, growFull}),
      riseLength_(std::max(move->getDuration(), fade->getDuration())) {
  move_->retain();
  fade_->retain();
}

FloatingTextRise::~FloatingTextRise() {
  move_->release();
  fade_->release();
}

void FloatingTextRise::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  riseOver_ = growOver_ = false;
  riseStep_ = 0;
  riseStepStarted_ = false;
  grows_.start();
}

// The two branches run side by side, the rising one first; each gets its own progress.
void FloatingTextRise::update(float t) {
  const bool finishing = t >= 1.0f;
  const double time = branchTime(t, duration_);
  if (!riseOver_ && target_) {
    const bool done = finishing || time + kEps >= riseLength_;
    riseAndLeave(done ? 1.0f : static_cast<float>(time / riseLength_));
    if (done) riseOver_ = true;
  }
  if (!growOver_ && target_) {
    const double length = grows_.length();
    const bool done = finishing || time + kEps >= length;
    grows_.update(done ? 1.0f : static_cast<float>(time / length), target_);
    if (done) growOver_ = true;
  }
}

// Rising and fading, then the removal on the frame they are over.
void FloatingTextRise::riseAndLeave(float t) {
  const bool finishing = t >= 1.0f;
  const double time = branchTime(t, riseLength_);
  if (riseStep_ == 0 && target_) {
    if (!riseStepStarted_) {
      move_->startWithTarget(target_);
      fade_->startWithTarget(target_);
      moveOver_ = fadeOver_ = false;
      riseStepStarted_ = true;
    }
    if (!finishing && time + kEps < riseLength_) {
      riseAndFade(static_cast<float>(time / riseLength_));
      return;
    }
    riseAndFade(1);
    if (!target_) return;
    riseStepStarted_ = false;
    riseStep_ = 1;
  }
  if (riseStep_ == 1 && target_) {
    riseStep_ = 2;
    // Leaving the parent stops this action.
    target_->removeFromParentAndCleanup(true);
  }
}

void FloatingTextRise::riseAndFade(float t) {
  const bool finishing = t >= 1.0f;
  const double time = branchTime(t, riseLength_);
  if (!moveOver_ && target_) moveOver_ = stepSideBySide(*move_, finishing, time);
  if (!fadeOver_ && target_) fadeOver_ = stepSideBySide(*fade_, finishing, time);
}

void FloatingTextRise::stop() {
  if (riseStepStarted_) {
    riseStepStarted_ = false;
    if (!moveOver_) move_->stop();
    if (!fadeOver_) fade_->stop();
  }
  grows_.stop();
  ActionInterval::stop();
}
