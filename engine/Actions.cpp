/*
 * Implements the actions that change a node over time or at once, the compositions that run other
 * actions, and the eases. A run goes through startWithTarget(), which captures the node's state,
 * then step(), which turns frame time into progress for update(), and at last stop(), which lets
 * go of the target. Sequences, spawns, repeats and eases drive their children through update()
 * directly, while RepeatForever steps its child so that leftover time can be carried over. A
 * callback may stop the running action from inside update(), so the compositions check their flags
 * and target again after such calls.
 */
#include <algorithm>
#include <cmath>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

namespace engine {

namespace {
// The compositions use the same margin as ActionInterval's own done test, so a child whose end
// falls on a frame is not left for the next one by rounding.
constexpr double kEps = ActionInterval::kTimeEpsilon;
constexpr float kPi = 3.14159265358979323846f;

// Gives up the reference that came with `new`, so a caller of create() has nothing to release.
// Whoever keeps the action must retain it, as the compositions below do.
template <class T>
T* autoreleased(T* action) {
  action->autorelease();
  return action;
}

// The longest and the summed duration of a list of actions (null entries count as none).
double sumDurations(FiniteTimeAction* const* first, FiniteTimeAction* const* last) {
  // Nulls add nothing here and are skipped by the Sequence constructor too, so the total matches
  // the end of its last step.
  double total = 0;
  for (auto* a = first; a != last; ++a) total += *a ? (*a)->getDuration() : 0;
  return total;
}

// An empty list, or one of nulls, gives 0.
double maxDuration(FiniteTimeAction* const* first, FiniteTimeAction* const* last) {
  double longest = 0;
  for (auto* a = first; a != last; ++a) longest = std::max(longest, *a ? (*a)->getDuration() : 0.0);
  return longest;
}
}  // namespace

// ---- bases ------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

// A null target_ marks an action that is not running; the updates below test it before they touch
// the node. originalTarget_ is left as it was.
void Action::stop() { target_ = nullptr; }

// Resets the clock, so one action object can be run again and again, as the repeats do. Subclasses
// call this first and then read the node's starting state.
void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  setElapsed(0);
}

void ActionInterval::step(float dt) {
  setElapsed(elapsed_ + dt);
  // A finished action gets exactly 1, however far the frame overshot: a 0.5 s action at 0.4 s
  // stepped by 0.2 s gets 1, not 1.2. It also avoids dividing by a zero duration, which counts as
  // done at once.
  float t = done_ ? 1.0f : static_cast<float>(elapsed_ / duration_);
  update(std::max(0.0f, t));
}

// Clears the flag that an earlier run's step() has set.
void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

// ---- movement ---------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

// Computed from the captured start, not added to the current position, so rounding does not build
// up. Anything else that moves the node meanwhile is overwritten on the next update.
void MoveBy::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The distance is known only now, since it depends on where the node stands at the start. MoveBy
  // has just filled start_.
  delta_ = end_ - start_;
}

// The end state is written as given: start + (end - start) is not always end in floats.
void MoveTo::update(float t) {
  if (target_ && t == 1.0f) {
    target_->setPosition(end_);
  } else {
    MoveBy::update(t);
  }
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  // Position within the current jump, from 0 to 1. With 2 jumps, t = 0.25 gives 0.5, the top of
  // the first jump.
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // The parabola 4 * frac * (1 - frac) is 0 at both ends of a jump and 1 in the middle, so height_
  // is the peak above the straight path. At t = 1 frac is 0 and only the delta remains.
  float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
  target_->setPosition(start_ + Vec2(delta_.x * t, y));
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
  return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // As in MoveTo, the delta waits for the start position that the base call reads.
  delta_ = end_ - start_;
}

void JumpTo::update(float t) {
  if (target_ && t == 1.0f) {
    target_->setPosition(end_);
  } else {
    JumpBy::update(t);
  }
}

// ---- scale, rotation, opacity -------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
  return autoreleased(new ScaleTo(duration, scale, scale));
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

// Each axis has its own start and end, so a node that is stretched unevenly reaches both end
// scales together.
void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(scaleAt(startX_, endX_, t));
  target_->setScaleY(scaleAt(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
  return autoreleased(new ScaleBy(duration, scale, scale));
}
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  return autoreleased(new ScaleBy(duration, sx, sy));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // The factors stay in byX_ and byY_ because the end scale is worked out anew at every start.
  // Repeated twice with factor 2, a node at scale 1 goes to 2 and then to 4.
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float duration, float angle) {
  return autoreleased(new RotateTo(duration, angle));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Drops whole turns first, so that the difference below is taken from an angle within one turn.
  start_ = std::fmod(target->getRotation(), 360.0f);
  diff_ = end_ - start_;
  // From 350 to 10 the difference is -340, which becomes 20: the node turns on to 370 instead of
  // going back through 180.
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(t == 1.0f ? start_ + diff_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float delta) {
  return autoreleased(new RotateBy(duration, delta));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

// The angle is not wrapped, so a delta of 720 makes two full turns.
void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return autoreleased(new FadeTo(duration, opacity));
}
// Like FadeOut, this starts from the node's current opacity: a node already at 255 shows no change
// unless its opacity is lowered first.
FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(opacityAt(start_, end_, t));
}

// Its update does nothing; only the duration counts, as a gap between the steps of a sequence.
DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

Blink* Blink::create(float duration, int times) { return autoreleased(new Blink(duration, times)); }

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Remembered for both ways out: reaching the end and being stopped early.
  originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
  if (!target_) return;
  if (t >= 1.0f) {
    target_->setVisible(originalVisible_);
    return;
  }
  float slice = 1.0f / static_cast<float>(times_);
  float m = std::fmod(t, slice);
  // Each slice is hidden in its first half and visible in its second. With 2 blinks a slice is
  // 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
  target_->setVisible(m > slice / 2);
}

void Blink::stop() {
  // Must come before the base call, which clears target_.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

// ---- compositions -----------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return autoreleased(new Sequence(actions.begin(), actions.end()));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return autoreleased(new Sequence(actions.data(), actions.data() + actions.size()));
}

// Lays the actions end to end: durations 0.5, 0 and 0.5 get the starts 0, 0.5 and 0.5. Each one is
// retained until the destructor.
Sequence::Sequence(FiniteTimeAction* const* first, FiniteTimeAction* const* last)
    : ActionInterval(sumDurations(first, last)) {
  double start = 0;
  steps_.reserve(static_cast<size_t>(last - first));
  for (auto* a = first; a != last; ++a) {
    if (!*a) continue;
    (*a)->retain();
    steps_.push_back({*a, start});
    start += (*a)->getDuration();
  }
}

Sequence::~Sequence() {
  for (const Step& s : steps_) s.action->release();
}

// The children are not started here but when their turn comes, so each captures the state its
// predecessors left behind.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  next_ = 0;
  nextStarted_ = false;
}

// The running action's holder (the action manager) keeps this action, and so every
// part of it, alive through a step.
void Sequence::update(float t) {
  const bool finishing = t >= 1.0f;
  const double time = finishing ? duration_ : std::max(0.0f, t) * duration_;
  while (next_ < steps_.size() && target_) {
    const Step& step = steps_[next_];
    FiniteTimeAction* action = step.action;
    const double length = action->getDuration();
    // An ease can send progress backwards, to before the next step's start. Steps already finished
    // are not reopened.
    if (!finishing && time + kEps < step.start) break;
    if (!nextStarted_) {
      action->startWithTarget(target_);
      nextStarted_ = true;
    }
    // An action without length ends here as soon as its start is reached, so the division below
    // has a length above zero.
    if (finishing || time + kEps >= step.start + length) {
      action->update(1);
      // stop() has then already stopped the child and cleared the flag; going on would stop it
      // twice and advance a sequence that is over.
      if (!nextStarted_) return;  // a callback stopped this sequence
      action->stop();
      nextStarted_ = false;
      ++next_;
      continue;
    }
    action->update(static_cast<float>((time - step.start) / length));
    break;
  }
}

// Only the step under way needs stopping: earlier ones were stopped when they finished, later ones
// have not started. The cleared flag also tells an update() still on the call stack to return.
void Sequence::stop() {
  if (nextStarted_ && next_ < steps_.size()) {
    nextStarted_ = false;
    steps_[next_].action->stop();
  }
  ActionInterval::stop();
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return autoreleased(new Spawn(actions.begin(), actions.end()));
}
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return autoreleased(new Spawn(actions.data(), actions.data() + actions.size()));
}

Spawn::Spawn(FiniteTimeAction* const* first, FiniteTimeAction* const* last)
    : ActionInterval(maxDuration(first, last)) {
  parts_.reserve(static_cast<size_t>(last - first));
  for (auto* a = first; a != last; ++a) {
    if (!*a) continue;
    (*a)->retain();
    // Marked finished until started, so a stop() before any start leaves the parts alone.
    parts_.push_back({*a, true});
  }
}

Spawn::~Spawn() {
  for (const Part& p : parts_) p.action->release();
}

// Unlike in a sequence, all parts start now and capture the same starting state.
void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (Part& p : parts_) {
    p.finished = false;
    p.action->startWithTarget(target);
  }
}

void Spawn::update(float t) {
  const bool finishing = t >= 1.0f;
  const double time = finishing ? duration_ : std::max(0.0f, t) * duration_;
  for (size_t i = 0; i < parts_.size() && target_; ++i) {
    if (parts_[i].finished) continue;
    FiniteTimeAction* action = parts_[i].action;
    const double length = action->getDuration();
    // Shorter parts end on their own: at 0.3 s a part of 0.2 s gets 1 and is stopped, while one of
    // 0.6 s gets 0.5. A part without length is done on the first update, which keeps the division
    // clear of zero.
    const bool done = finishing || time + kEps >= length;
    action->update(done ? 1.0f : static_cast<float>(time / length));
    // The flag is read again because the part's update may have stopped the whole spawn, which
    // already stopped this part.
    if (done && !parts_[i].finished) {
      parts_[i].finished = true;
      action->stop();
    }
  }
}

void Spawn::stop() {
  for (Part& p : parts_) {
    if (!p.finished) {
      // Set before the call, so a stop() arriving from inside it does not stop the part again.
      p.finished = true;
      p.action->stop();
    }
  }
  ActionInterval::stop();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return autoreleased(new Repeat(action, times));
}

// The action must not be null, as its duration is read at once. Zero times gives duration 0 and no
// round at all.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * times), inner_(action), times_(times) {
  inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  innerRunning_ = false;
}

void Repeat::update(float t) {
  const bool finishing = t >= 1.0f;
  const double length = inner_->getDuration();
  const double time = finishing ? duration_ : std::max(0.0f, t) * duration_;
  while (completed_ < times_ && target_) {
    if (!innerRunning_) {
      // Starting anew for each round lets relative actions add up: a MoveBy goes on from where the
      // last round ended.
      inner_->startWithTarget(target_);
      innerRunning_ = true;
    }
    // Rounds are measured from the start of the whole action. With a length of 0.5 and a time of
    // 0.7, round one is finished and round two gets (0.7 - 0.5) / 0.5 = 0.4. An inner action
    // without length runs all its rounds in a single update.
    const bool roundDone = finishing || length <= 0 || time + kEps >= (completed_ + 1) * length;
    if (!roundDone) {
      inner_->update(static_cast<float>((time - completed_ * length) / length));
      return;
    }
    inner_->update(1);
    if (!innerRunning_) return;  // a callback stopped this action
    inner_->stop();
    innerRunning_ = false;
    ++completed_;
  }
}

void Repeat::stop() {
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return autoreleased(new RepeatForever(action));
}

// done_ keeps its initial false because nothing here sets it, so this runs until it is removed.
RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  // May run a callback that stops this action; the loop then ends on the null target_.
  inner_->step(dt);
  // Start the next round with the time left over, so the rounds never drift. A round too
  // short to measure runs once per frame.
  for (int rounds = 0; rounds < 1000 && target_ && inner_->isDone(); ++rounds) {
    // Has to be read before the restart, which sets the elapsed time back to 0. A 0.1 s round
    // stepped by 0.25 s leaves 0.15 s, then 0.05 s, which the third round begins with.
    const double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (over <= kEps || inner_->getDuration() <= kEps) break;
    inner_->step(static_cast<float>(over));
  }
}

void RepeatForever::stop() {
  // target_ is set only while running, so the inner action is not stopped a second time. The base
  // call then clears it.
  if (target_) inner_->stop();
  Action::stop();
}

// ---- instants ---------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn, Ref* keepAlive) {
  auto* a = new CallFunc();
  a->fn_ = std::move(fn);
  a->keepAlive_ = keepAlive;
  // Balanced by the destructor, which also serves CallFuncN and CallFuncND since they fill the
  // same keepAlive_.
  if (keepAlive) keepAlive->retain();
  return autoreleased(a);
}

CallFunc::~CallFunc() {
  if (keepAlive_) keepAlive_->release();
}

void CallFunc::update(float) {
  if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn, Ref* keepAlive) {
  auto* a = new CallFuncN();
  a->fnN_ = std::move(fn);
  a->keepAlive_ = keepAlive;
  if (keepAlive) keepAlive->retain();
  return autoreleased(a);
}

void CallFuncN::update(float) {
  if (fnN_ && target_) fnN_(target_);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data, Ref* keepAlive) {
  auto* a = new CallFuncND();
  a->fnND_ = std::move(fn);
  // Held as a plain pointer: whoever passes it must keep it valid until the call, unless
  // `keepAlive` does so.
  a->data_ = data;
  a->keepAlive_ = keepAlive;
  if (keepAlive) keepAlive->retain();
  return autoreleased(a);
}

void CallFuncND::update(float) {
  if (fnND_ && target_) fnND_(target_, data_);
}

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

Place* Place::create(Vec2 position) {
  auto* a = new Place();
  a->position_ = position;
  return autoreleased(a);
}
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* a = new RemoveSelf();
  a->cleanup_ = cleanup;
  return autoreleased(a);
}
void RemoveSelf::update(float) {
  // The removal may stop the action that is running this one, which is why Sequence checks its
  // flag after update(1).
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

// ---- eases ------------------------------------------------------------------------------

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {
  inner_->retain();
}

ActionEase::~ActionEase() { inner_->release(); }

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  // Tested before the base call clears target_, so the inner action is stopped once per run.
  if (target_) inner_->stop();
  ActionInterval::stop();
}

// The end skips the curve, so the inner action gets exactly 1 and lands on its end state without
// rounding.
void ActionEase::update(float t) { inner_->update(t >= 1.0f ? 1.0f : ease(t)); }

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return autoreleased(new EaseIn(inner, rate)); }
// With rate 2, half the time gives 0.25 of the way.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return autoreleased(new EaseOut(inner, rate)); }
// The inverse of EaseIn: with rate 2, t = 0.25 gives 0.5. The rate must not be zero.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
  return autoreleased(new EaseInOut(inner, rate));
}
// Both halves meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate_);
  return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
  return autoreleased(new EaseElasticIn(inner, period));
}
float EaseElasticIn::ease(float t) const {
  if (t <= 0 || t >= 1) return t;
  // The quarter-period shift puts the sine at -1 when t - 1 reaches 0, so the curve arrives at 1.
  // Before that it swings below 0: with period 0.3, t = 0.85 gives about -0.35.
  float s = period_ / 4;
  t -= 1;
  return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
  return autoreleased(new EaseElasticOut(inner, period));
}
float EaseElasticOut::ease(float t) const {
  if (t <= 0 || t >= 1) return t;
  float s = period_ / 4;
  // The swing shrinks as t grows and settles around 1. With period 0.3, t = 0.15 gives about 1.35,
  // an overshoot that the inner action has to accept.
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period_) + 1;
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
  return autoreleased(new EaseElasticInOut(inner, period));
}
float EaseElasticInOut::ease(float t) const {
  if (t <= 0 || t >= 1) return t;
  float s = period_ / 4;
  // Maps progress to [-1, 1]: the negative half grows like EaseElasticIn, the other settles like
  // EaseElasticOut, each at half size. At 0 both formulas give 0.5, so the halves join without a
  // jump.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period_);
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period_) * 0.5f + 1;
}

}  // namespace engine
