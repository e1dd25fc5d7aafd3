/*
 * Claims a new touch for the topmost accepting widget and forwards the later events of that touch
 * to it. Between began and ended or cancelled, active_ holds the widget and its last position by
 * touch ID, and its reference keeps the widget alive even outside the tree. Registration with the
 * dispatcher follows touch enabled and running together, while update and onExit cancel touches
 * that cannot finish normally.
 */
#include "engine/ui/TouchGroup.h"

#include "engine/Director.h"

namespace engine::ui {

namespace {

Widget* pickIn(Node* node, const Vec2& world) {
  if (!Widget::isDrawn(node)) return nullptr;
  Widget* widget = node->asWidget();
  const std::vector<Node*> children = node->getSortedChildren();
  // Walks the drawing order backwards and tries the children before the node itself, so what is
  // drawn on top wins. Plain nodes are searched but never returned.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // A renderer is part of its widget's picture, so a touch on it is left to the widget's own
    // test below.
    if (widget && widget->isRenderer(*it)) continue;
    if (Widget* found = pickIn(*it, world)) return found;
  }
  return widget && widget->acceptsTouch(world) ? widget : nullptr;
}

}  // namespace

TouchGroup* TouchGroup::create() { return createAutoreleased<TouchGroup>(); }

bool TouchGroup::init() {
  if (!Layer::init()) return false;
  root_ = Layout::create();
  root_->setContentSize(getContentSize());
  addChild(root_);
  Layer::setTouchEnabled(true);
  return true;
}

void TouchGroup::addWidget(Widget* widget) {
  if (widget) root_->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget) {
  if (widget) root_->removeChild(widget, true);
}

void TouchGroup::clear() { root_->removeAllChildren(); }

Widget* TouchGroup::pickWidget(const Vec2& world) const { return pickIn(root_, world); }

void TouchGroup::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  updateRegistration();
}

void TouchGroup::setTouchPriority(int priority) {
  Layer::setTouchPriority(priority);
  if (registered_) Director::getInstance().getTouchDispatcher().setPriority(priority, this);
}

void TouchGroup::onEnter() {
  Layer::onEnter();
  updateRegistration();
  scheduleUpdate();
}

void TouchGroup::onExit() {
  Layer::onExit();
  updateRegistration();
  std::map<int, Active> active;
  // Emptied before the callbacks, so a listener that reaches back into the group cannot disturb
  // this loop or get a second cancel.
  active.swap(active_);
  for (auto& [id, touch] : active) touch.widget->onTouchCancelled(touch.last);
}

void TouchGroup::updateRegistration() {
  TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
  const bool wanted = isTouchEnabled() && isRunning();
  // Comparing with registered_ makes repeated calls harmless: the delegate is added or removed
  // only when the wanted state changes.
  if (wanted && !registered_) touches.addTargetedDelegate(this, getTouchPriority(), true);
  if (!wanted && registered_) touches.removeDelegate(this);
  registered_ = wanted;
}

bool TouchGroup::isShown() const { return Widget::isShownOnScreen(this); }

bool TouchGroup::holds(const Widget* widget) const {
  for (const Node* n = widget; n; n = n->getParent()) {
    if (n == root_) return true;
  }
  return false;
}

bool TouchGroup::ccTouchBegan(Touch* touch) {
  if (!isTouchEnabled() || !isShown() || active_.count(touch->getID())) return false;
  const Vec2 world = touch->getLocation();
  Widget* widget = pickWidget(world);
  if (!widget) return false;
  // Recorded before the widget hears of it, so that if its listener takes the group off screen,
  // onExit finds the touch and cancels it.
  active_[touch->getID()] = {widget, world};
  widget->onTouchBegan(world);
  return true;
}

void TouchGroup::ccTouchMoved(Touch* touch) {
  auto it = active_.find(touch->getID());
  if (it == active_.end()) return;
  RefPtr<Widget> widget = it->second.widget;
  it->second.last = touch->getLocation();
  widget->onTouchMoved(touch->getLocation());
}

void TouchGroup::ccTouchEnded(Touch* touch) {
  auto it = active_.find(touch->getID());
  if (it == active_.end()) return;
  RefPtr<Widget> widget = it->second.widget;
  // Erased before the callback; otherwise a listener that closes the screen would make onExit
  // cancel a touch that has already ended.
  active_.erase(it);
  widget->onTouchEnded(touch->getLocation());
}

void TouchGroup::ccTouchCancelled(Touch* touch) {
  auto it = active_.find(touch->getID());
  if (it == active_.end()) return;
  RefPtr<Widget> widget = it->second.widget;
  active_.erase(it);
  widget->onTouchCancelled(touch->getLocation());
}

void TouchGroup::update(float) {
  // Lost touches are gathered first and cancelled after the loop, since a listener may change
  // active_ and invalidate the iterator.
  std::vector<std::pair<RefPtr<Widget>, Vec2>> lost;
  for (auto it = active_.begin(); it != active_.end();) {
    Widget* w = it->second.widget.get();
    if (holds(w) && Widget::isShownOnScreen(w)) {
      ++it;
      continue;
    }
    lost.emplace_back(it->second.widget, it->second.last);
    it = active_.erase(it);
  }
  for (auto& [widget, last] : lost) widget->onTouchCancelled(last);
}

}  // namespace engine::ui
