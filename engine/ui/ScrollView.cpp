/*
 * Scrolls an inner container by changing its position inside a clipping view. Touches on the view
 * itself and those passed on through interceptTouchEvent() feed the same three handlers:
 * handleBegan() stops any motion, handleMoved() turns a long enough move into a drag, and
 * handleEnded() may start a bounce back or a glide. update() then steps that motion each frame.
 * Drags, jumps and timed motion move the container through moveInnerTo(), which also reports
 * events. Offsets run from minOffset() up to 0, where the lowest y shows the top and x 0 shows the
 * left edge.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"

namespace engine::ui {

namespace {
constexpr double kVelocityWindow = 0.1;  // seconds of moves used for the release speed
constexpr float kTimeEpsilon = 1e-5f;    // frame times summing to a duration count as reaching it
}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
  if (!Layout::init()) return false;
  setClippingEnabled(true);
  setTouchEnabled(true);
  inner_ = Layout::create();
  // Calls the Node version because this class's own addChild() would hand the container to itself.
  Node::addChild(inner_, 0, kInvalidTag);
  scheduleUpdate();
  return true;
}

void ScrollView::onEnter() {
  Layout::onEnter();
  scheduleUpdate();  // again, in case a cleanup removed it
}

// ---- inner container --------------------------------------------------------------------

void ScrollView::addChild(Node* child, int zOrder, int tag) { inner_->addChild(child, zOrder, tag); }

// The inner container itself is a direct child of the view, so children that are not inside it go
// to the base class.
void ScrollView::removeChild(Node* child, bool cleanup) {
  if (child && child->getParent() == inner_) {
    inner_->removeChild(child, cleanup);
  } else {
    Layout::removeChild(child, cleanup);
  }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size view = getContentSize();
  const Size old = inner_->getContentSize();
  const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
  // Keep the distance scrolled from the top and from the left.
  const float fromTop = inner_->getPositionY() - (view.height - old.height);
  const float fromLeft = inner_->getPositionX();
  inner_->setContentSize(fitted);
  // With a view 100 high and a container 300 high at y -150, fromTop is -150 + 200 = 50. Growing
  // to 400 gives -300 + 50 = -250, still 50 below the top.
  inner_->setPosition(clampOffset({fromLeft, (view.height - fitted.height) + fromTop}));
}

Size ScrollView::getInnerContainerSize() {
  ensureLayout();
  return inner_->getContentSize();
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // Fits the container again, since the view may have outgrown it. The test covers a size change
  // that comes before init() has made the container.
  if (inner_) setInnerContainerSize(inner_->getContentSize());
}

bool ScrollView::scrollsVertically() const {
  return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both;
}

bool ScrollView::scrollsHorizontally() const {
  return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both;
}

// A view of 100 over a container of 300 gives -200. A container no larger than the view gives 0,
// which leaves no range to scroll.
Vec2 ScrollView::minOffset() const {
  const Size view = getContentSize();
  const Size inner = inner_->getContentSize();
  return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
  const Vec2 low = minOffset();
  return {std::clamp(offset.x, low.x, 0.0f), std::clamp(offset.y, low.y, 0.0f)};
}

// An end is reported only when this move reaches it from inside the range, so pulling further past
// it does not report it again. Moving to the present position reports nothing.
void ScrollView::moveInnerTo(Vec2 offset) {
  const Vec2 before = inner_->getPosition();
  if (offset == before) return;
  inner_->setPosition(offset);
  report(ScrollViewEventType::Scrolling);
  const Vec2 low = minOffset();
  if (scrollsVertically() && offset.y <= low.y && before.y > low.y) report(ScrollViewEventType::ScrollToTop);
  if (scrollsVertically() && offset.y >= 0 && before.y < 0) report(ScrollViewEventType::ScrollToBottom);
  if (scrollsHorizontally() && offset.x >= 0 && before.x < 0) report(ScrollViewEventType::ScrollToLeft);
  if (scrollsHorizontally() && offset.x <= low.x && before.x > low.x)
    report(ScrollViewEventType::ScrollToRight);
}

void ScrollView::report(ScrollViewEventType type) {
  if (!scrollListener_) return;
  // Calls a copy, so a listener that replaces itself during the call is not destroyed while it
  // runs.
  ScrollViewEventListener listener = scrollListener_;
  listener(this, type);
}

// ---- jumps and timed scrolls ------------------------------------------------------------

void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }

void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
  ensureLayout();
  const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  // Vertical offsets run against the percentage: with a lowest offset of -200, 25 percent gives
  // -200 * 0.75 = -150.
  const Vec2 target(inner_->getPositionX(), minOffset().y * (1.0f - p));
  startAutoScroll(target, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
  ensureLayout();
  const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  const Vec2 target(minOffset().x * p, inner_->getPositionY());
  startAutoScroll(target, time, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated) {
  // Cleared before the move, because a listener called by moveInnerTo() may start a new scroll,
  // which must survive.
  motion_ = Motion::None;
  if (time <= 0) {
    moveInnerTo(target);
    return;
  }
  motion_ = Motion::Auto;
  autoStart_ = inner_->getPosition();
  autoTarget_ = target;
  autoTime_ = time;
  autoElapsed_ = 0;
  autoAttenuated_ = attenuated;
}

void ScrollView::stopMotion() { motion_ = Motion::None; }

float ScrollView::getScrollPercentVertical() {
  ensureLayout();
  const float low = minOffset().y;
  // Without a range there is nothing to divide by, and the view counts as being at the top.
  return low < 0 ? (1.0f - inner_->getPositionY() / low) * 100.0f : 0.0f;
}

float ScrollView::getScrollPercentHorizontal() {
  ensureLayout();
  const float low = minOffset().x;
  return low < 0 ? inner_->getPositionX() / low * 100.0f : 0.0f;
}

void ScrollView::update(float dt) {
  ensureLayout();
  if (motion_ == Motion::Auto) {
    autoElapsed_ += dt;
    float t = autoTime_ > 0 ? std::min(1.0f, autoElapsed_ / autoTime_) : 1.0f;
    // Cubic ease-out: at half the time, t becomes 1 - 0.125 = 0.875 of the way.
    if (autoAttenuated_) t = 1.0f - std::pow(1.0f - t, 3.0f);
    // Frame times may add up to slightly less than the duration through rounding; t is set to 1 so
    // that the scroll lands exactly on its target.
    if (autoElapsed_ + kTimeEpsilon >= autoTime_) {
      motion_ = Motion::None;
      t = 1;
    }
    moveInnerTo(autoStart_ + (autoTarget_ - autoStart_) * t);
  } else if (motion_ == Motion::Inertia) {
    const Vec2 wanted = inner_->getPosition() + velocity_ * dt;
    const Vec2 next = clampOffset(wanted);
    // The exponential makes the speed left depend on elapsed time, not on the number of frames:
    // after 0.25 seconds it is about 37 percent.
    velocity_ = velocity_ * std::exp(-kInertiaDecay * dt);
    if (next != wanted || velocity_.length() < kInertiaStopSpeed) motion_ = Motion::None;  // an end or slow
    moveInnerTo(next);
  }
}

// ---- dragging ---------------------------------------------------------------------------

bool ScrollView::onTouchBegan(const Vec2& world) {
  handleBegan(world);
  return Layout::onTouchBegan(world);
}

void ScrollView::onTouchMoved(const Vec2& world) {
  handleMoved(world, this);
  Layout::onTouchMoved(world);
}

void ScrollView::onTouchEnded(const Vec2& world) {
  handleEnded();
  Layout::onTouchEnded(world);
}

void ScrollView::onTouchCancelled(const Vec2& world) {
  handleEnded();
  Layout::onTouchCancelled(world);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& world) {
  switch (type) {
    case TouchEventType::Began:
      handleBegan(world);
      break;
    case TouchEventType::Moved:
      handleMoved(world, sender);
      break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      handleEnded();
      break;
  }
}

void ScrollView::handleBegan(const Vec2& world) {
  motion_ = Motion::None;
  tracking_ = true;
  dragging_ = false;
  // Cleared here and not in handleEnded(), so touchWasDrag() still gives the right answer after
  // the finger lifts.
  dragged_ = false;
  touchBegan_ = lastTouch_ = world;
  samples_.clear();
  samples_.push_back({Clock::getInstance().now(), world});
}

void ScrollView::handleMoved(const Vec2& world, Widget* sender) {
  if (!tracking_) return;
  if (!dragging_) {
    const Vec2 moved = world - touchBegan_;
    // Only directions that scroll count. With Both, 6 across and 6 up make 12 and pass the
    // threshold of 10.
    const float along =
        (scrollsVertically() ? std::abs(moved.y) : 0) + (scrollsHorizontally() ? std::abs(moved.x) : 0);
    if (along <= kDragThreshold) return;
    dragging_ = dragged_ = true;
    if (sender && sender != this) sender->cancelPress();
  }
  ensureLayout();
  // Moves below the threshold return before lastTouch_ is updated, so the first drag step covers
  // the whole distance since the touch began and the content catches up with the finger.
  Vec2 delta = world - lastTouch_;
  lastTouch_ = world;
  if (!scrollsVertically()) delta.y = 0;
  if (!scrollsHorizontally()) delta.x = 0;
  Vec2 next = inner_->getPosition() + delta;
  if (!bounce_) {
    next = clampOffset(next);
  } else if (clampOffset(next) != next) {
    next = inner_->getPosition() + delta * 0.5f;  // resistance past the ends
  }
  moveInnerTo(next);
  const double now = Clock::getInstance().now();
  samples_.push_back({now, world});
  // Drops old samples so the release speed reflects the latest moves, but keeps two, the fewest
  // that give a speed.
  while (samples_.size() > 2 && now - samples_.front().time > kVelocityWindow)
    samples_.erase(samples_.begin());
}

void ScrollView::handleEnded() {
  if (!tracking_) return;
  tracking_ = false;
  const bool wasDragging = dragging_;
  dragging_ = false;
  if (!wasDragging) return;
  const Vec2 here = inner_->getPosition();
  const Vec2 inside = clampOffset(here);
  // Returning from past an end comes before inertia, so no glide starts out there.
  if (inside != here) {
    startAutoScroll(inside, kBounceBackTime, true);
    return;
  }
  if (!inertia_ || samples_.size() < 2) return;
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  const double span = last.time - first.time;
  // Samples with the same clock reading would mean a division by zero.
  if (span <= 0) return;
  // A move of 30 within 0.1 seconds gives a speed of 300 per second.
  velocity_ = (last.position - first.position) * static_cast<float>(1.0 / span);
  if (!scrollsVertically()) velocity_.y = 0;
  if (!scrollsHorizontally()) velocity_.x = 0;
  if (velocity_.length() >= kInertiaStopSpeed) motion_ = Motion::Inertia;
}

// ---- copies -----------------------------------------------------------------------------

void ScrollView::copySpecialProperties(const Widget* model) {
  Layout::copySpecialProperties(model);
  const auto* view = dynamic_cast<const ScrollView*>(model);
  if (!view) return;
  direction_ = view->direction_;
  bounce_ = view->bounce_;
  inertia_ = view->inertia_;
  setInnerContainerSize(view->inner_->getContentSize());
  // Set last, because setInnerContainerSize() moves the container as well.
  inner_->setPosition(view->inner_->getPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
  const auto* view = dynamic_cast<const ScrollView*>(model);
  if (!view) return;
  // Clones the widgets inside the model's container, and addChild() puts them into this view's
  // own. A child whose clone is null is left out.
  for (Widget* child : view->inner_->getWidgetChildren()) {
    if (Widget* copy = child->clone()) addChild(copy, child->getZOrder(), child->getTag());
  }
}

}  // namespace engine::ui
