#pragma once
// A clipping panel that shows part of a larger inner container and scrolls it: by
// dragging (a drag that starts on a child cancels the child's press once it passes
// kDragThreshold), with inertia after the finger lifts, with bounce past the ends, and
// by the jump/scroll calls. Children added to a scroll view go into its inner container.
//
// Percentages: vertically 0 shows the top of the inner container and 100 its bottom;
// horizontally 0 shows its left edge and 100 its right edge. The inner container is at
// least as large as the view. Motion is stepped by the node's per-frame update, so it
// follows the frames' dt exactly.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

enum class ScrollDirection { None, Vertical, Horizontal, Both };
enum class ScrollViewEventType { ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight, Scrolling };
using ScrollViewEventListener = std::function<void(Ref* sender, ScrollViewEventType type)>;

class ScrollView : public Layout {
 public:
  static constexpr float kDragThreshold = 10.0f;
  static constexpr float kBounceBackTime = 0.3f;
  // Inertia: speed lost per second as a factor (velocity *= exp(-kInertiaDecay * dt)).
  static constexpr float kInertiaDecay = 4.0f;
  static constexpr float kInertiaStopSpeed = 5.0f;

  static ScrollView* create();
  bool init() override;
  void onEnter() override;
  std::string getDescription() const override { return "ScrollView"; }

  Layout* getInnerContainer() const { return inner_; }
  void setInnerContainerSize(const Size& size);
  Size getInnerContainerSize();
  void setDirection(ScrollDirection direction) { direction_ = direction; }
  ScrollDirection getDirection() const { return direction_; }
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
  bool isInertiaScrollEnabled() const { return inertia_; }

  using Node::addChild;
  void addChild(Node* child, int zOrder, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  void jumpToTop() { jumpToPercentVertical(0); }
  void jumpToBottom() { jumpToPercentVertical(100); }
  void jumpToLeft() { jumpToPercentHorizontal(0); }
  void jumpToRight() { jumpToPercentHorizontal(100); }
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  // Attenuated motion slows down towards the end (cubic ease-out); a time of 0 jumps.
  void scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
  void scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
  void scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
  void scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }
  void scrollToPercentVertical(float percent, float time, bool attenuated);
  void scrollToPercentHorizontal(float percent, float time, bool attenuated);
  void stopMotion();

  float getScrollPercentVertical();
  float getScrollPercentHorizontal();
  bool isAutoScrolling() const { return motion_ == Motion::Auto; }
  bool isMovingByInertia() const { return motion_ == Motion::Inertia; }
  bool isDragging() const { return dragging_; }

  void addEventListenerScrollView(ScrollViewEventListener listener) { scrollListener_ = std::move(listener); }

  bool onTouchBegan(const Vec2& world) override;
  void onTouchMoved(const Vec2& world) override;
  void onTouchEnded(const Vec2& world) override;
  void onTouchCancelled(const Vec2& world) override;
  void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& world) override;
  void update(float dt) override;

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;
  void onSizeChanged() override;
  // Brings the inner container up to date before it is measured or moved.
  virtual void ensureLayout() {}
  // True when the current touch turned into a drag.
  bool touchWasDrag() const { return dragged_; }

 private:
  enum class Motion { None, Auto, Inertia };
  bool scrollsVertically() const;
  bool scrollsHorizontally() const;
  Vec2 minOffset() const;
  Vec2 clampOffset(Vec2 offset) const;
  void moveInnerTo(Vec2 offset);
  void startAutoScroll(Vec2 target, float time, bool attenuated);
  void handleBegan(const Vec2& world);
  void handleMoved(const Vec2& world, Widget* sender);
  void handleEnded();
  void report(ScrollViewEventType type);

  Layout* inner_ = nullptr;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = false;
  bool inertia_ = true;

  bool tracking_ = false;
  bool dragging_ = false;
  bool dragged_ = false;
  Vec2 touchBegan_;
  Vec2 lastTouch_;
  struct Sample {
    double time;
    Vec2 position;
  };
  std::vector<Sample> samples_;

  Motion motion_ = Motion::None;
  Vec2 autoStart_, autoTarget_;
  float autoTime_ = 0;
  float autoElapsed_ = 0;
  bool autoAttenuated_ = false;
  Vec2 velocity_;

  ScrollViewEventListener scrollListener_;
};

}  // namespace engine::ui
