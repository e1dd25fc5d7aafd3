/*
 * Carries the behaviour widgets share: touch state, look changes, searches, renderers and cloning.
 * A touch handler updates position and highlight first, then calls the widget's own listener, then
 * passes the event to the widget ancestors, which may call cancelPress. Changes of size or look
 * end in onSizeChanged or onLookChanged, the hooks where a subclass updates what it shows.
 * Renderers are ordinary children that are also listed in renderers_, and searches, removal and
 * cloning consult that list to leave them out.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

namespace engine::ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  return true;
}

void Widget::setContentSize(const Size& size) {
  Node::setContentSize(size);
  onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  ignoreContentSize_ = ignore;
  onSizeChanged();
}

void Widget::adaptSizeTo(const Size& natural) {
  if (ignoreContentSize_) setContentSize(natural);
}

Vec2 Widget::getWorldPosition() const { return convertToWorldSpace(getAnchorPointInPoints()); }

Rect Widget::getWorldRect() const {
  return nodeToWorldTransform().applyToRect(Rect(Vec2(), getContentSize()));
}

// ---- input and look ---------------------------------------------------------------------

void Widget::setEnabled(bool enabled) { enabled_ = enabled; }

bool Widget::isDrawn(const Node* node) {
  if (!node || !node->isVisible()) return false;
  const Widget* widget = node->asWidget();
  return !widget || widget->enabled_;
}

bool Widget::isShownOnScreen(const Node* node) {
  for (const Node* n = node; n; n = n->getParent()) {
    if (!isDrawn(n)) return false;
  }
  // A null node skips the loop and counts as not shown.
  return node != nullptr;
}

void Widget::setBright(bool bright) {
  bright_ = bright;
  onLookChanged();
}

void Widget::setFocused(bool focused) {
  focused_ = focused;
  onLookChanged();
}

void Widget::setHighlighted(bool highlighted) {
  // onTouchMoved sets the highlight on every move, so this return keeps onLookChanged to real
  // changes.
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  onLookChanged();
}

BrightStyle Widget::getBrightStyle() const {
  // Not being bright wins over being pressed or focused.
  if (!bright_) return BrightStyle::None;
  return highlighted_ || focused_ ? BrightStyle::Highlight : BrightStyle::Normal;
}

bool Widget::hitTest(const Vec2& world) const {
  const AffineTransform t = nodeToWorldTransform();
  // A zero determinant has no inverse. A scale of 0 by 1, for example, gives 0 * 1 - 0 * 0 = 0.
  if (t.a * t.d - t.b * t.c == 0) return false;  // scaled to nothing
  const Vec2 local = t.inverse().apply(world);
  const Size s = getContentSize();
  // The edges count as inside: on a 100 by 40 widget the local point (100, 40) hits and (101, 40)
  // misses.
  return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

bool Widget::isInsideClippingAncestors(const Vec2& world) const {
  for (const Node* n = getParent(); n; n = n->getParent()) {
    const Widget* w = n->asWidget();
    // hitTest knows only the widget's own rectangle, so a part that lies outside a clipping panel
    // has to be ruled out here.
    if (w && w->clipsChildren() && !w->getClippingRect().containsPoint(world)) return false;
  }
  return true;
}

bool Widget::acceptsTouch(const Vec2& world) const {
  return touchEnabled_ && isShownOnScreen(this) && hitTest(world) && isInsideClippingAncestors(world);
}

bool Widget::onTouchBegan(const Vec2& world) {
  // The listener or an ancestor may drop the last reference to the widget, and its members are
  // still needed afterwards.
  RefPtr<Widget> keep(this);
  touchStart_ = touchMove_ = world;
  // Clears what an ancestor set during an earlier touch; otherwise later moves could not highlight
  // the widget again.
  pressCancelled_ = false;
  setHighlighted(true);
  dispatchTouchEvent(TouchEventType::Began);
  notifyAncestors(TouchEventType::Began, world);
  return true;
}

void Widget::onTouchMoved(const Vec2& world) {
  RefPtr<Widget> keep(this);
  touchMove_ = world;
  // After cancelPress the highlight stays off even when the finger returns, so the touch ends as
  // Canceled for the listener.
  setHighlighted(!pressCancelled_ && hitTest(world) && isInsideClippingAncestors(world));
  dispatchTouchEvent(TouchEventType::Moved);
  notifyAncestors(TouchEventType::Moved, world);
}

void Widget::onTouchEnded(const Vec2& world) {
  RefPtr<Widget> keep(this);
  touchEnd_ = world;
  // Saved before it is cleared, because it decides between Ended and Canceled. The end point
  // itself is not tested; the highlight left by the last began or moved counts.
  const bool wasHighlighted = highlighted_;
  setHighlighted(false);
  dispatchTouchEvent(wasHighlighted ? TouchEventType::Ended : TouchEventType::Canceled);
  // Ancestors get Ended even when the listener got Canceled: they follow the touch itself, not
  // whether the press counted.
  notifyAncestors(TouchEventType::Ended, world);
}

void Widget::onTouchCancelled(const Vec2& world) {
  RefPtr<Widget> keep(this);
  touchEnd_ = world;
  setHighlighted(false);
  dispatchTouchEvent(TouchEventType::Canceled);
  notifyAncestors(TouchEventType::Canceled, world);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, const Vec2&) {}

void Widget::cancelPress() {
  // The listener is not called here. It hears Canceled when the touch ends.
  pressCancelled_ = true;
  setHighlighted(false);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
  if (!listener_) return;
  TouchEventListener listener = listener_;  // the listener may replace itself
  listener(this, type);
}

void Widget::notifyAncestors(TouchEventType type, const Vec2& world) {
  // Collected first: a listener may take the widget out of the tree.
  std::vector<RefPtr<Widget>> ancestors;
  // The chain stops at the first parent that is not a widget, so widgets above a plain node do not
  // see the touch.
  for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent()) ancestors.emplace_back(w);
  for (auto& w : ancestors) w->interceptTouchEvent(type, this, world);
}

// ---- tree -------------------------------------------------------------------------------

Widget* Widget::getWidgetParent() const { return getParent() ? getParent()->asWidget() : nullptr; }

Widget* Widget::widgetChild(Node* child) const {
  Widget* w = child->asWidget();
  return w && !isRenderer(child) ? w : nullptr;
}

std::vector<Widget*> Widget::getWidgetChildren() const {
  std::vector<Widget*> out;
  for (Node* child : getChildren()) {
    if (Widget* w = widgetChild(child)) out.push_back(w);
  }
  return out;
}

// A search only reads the tree, so it walks the children in place.
Widget* Widget::findWidgetByName(const std::string& name) const {
  for (Node* child : getChildren()) {
    if (Widget* w = widgetChild(child); w && w->getName() == name) return w;
  }
  // The descent starts only after all direct children were compared. If the first child contains
  // an "ok" and the second is itself named "ok", the second is returned.
  for (Node* child : getChildren()) {
    if (Widget* w = widgetChild(child)) {
      if (Widget* found = w->findWidgetByName(name)) return found;
    }
  }
  return nullptr;
}

Widget* Widget::findWidgetByTag(int tag) const {
  for (Node* child : getChildren()) {
    if (Widget* w = widgetChild(child); w && w->getTag() == tag) return w;
  }
  for (Node* child : getChildren()) {
    // Plain nodes are not entered, so a widget below one is not found.
    if (Widget* w = widgetChild(child)) {
      if (Widget* found = w->findWidgetByTag(tag)) return found;
    }
  }
  return nullptr;
}

Widget* Widget::seekWidgetByName(Widget* root, const std::string& name) {
  if (!root) return nullptr;
  return root->getName() == name ? root : root->findWidgetByName(name);
}

Widget* Widget::seekWidgetByTag(Widget* root, int tag) {
  if (!root) return nullptr;
  return root->getTag() == tag ? root : root->findWidgetByTag(tag);
}

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
  // Works on a copy, because removeChild changes the child list during the loop.
  std::vector<Node*> old = getChildren();
  for (Node* child : old) {
    if (!isRenderer(child) && child->getParent() == this) removeChild(child, cleanup);
  }
}

bool Widget::isRenderer(const Node* node) const {
  return std::find(renderers_.begin(), renderers_.end(), node) != renderers_.end();
}

void Widget::addRenderer(Node* renderer, int z) {
  if (!renderer) return;
  renderer->setCascadeOpacityEnabled(true);
  renderer->setCascadeColorEnabled(true);
  renderers_.push_back(renderer);
  // The large negative base puts renderers below widget children with ordinary z values: z 0
  // becomes -1000000 and z 1 becomes -999999. The call names Node to go past any override of
  // addChild.
  Node::addChild(renderer, kRendererZ + z, kInvalidTag);
}

void Widget::removeRenderer(Node* renderer) {
  if (!renderer) return;
  // Taken off the list before the removal, which may destroy the node; the list holds bare
  // pointers.
  renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), renderer), renderers_.end());
  Node::removeChild(renderer, true);
}

// ---- copies -----------------------------------------------------------------------------

Widget* Widget::clone() const {
  // A subclass has to override createCloneInstance, or the copy is of its base's kind. Special
  // properties come after the general ones, so they can replace the size copied there.
  Widget* copy = createCloneInstance();
  if (!copy) return nullptr;
  copy->copyProperties(this);
  copy->copySpecialProperties(this);
  copy->copyClonedWidgetChildren(this);
  return copy;
}

void Widget::copyProperties(const Widget* model) {
  setName(model->getName());
  setTag(model->getTag());
  // Set before the size, so that onSizeChanged already sees the model's mode.
  ignoreContentSize_ = model->ignoreContentSize_;
  setAnchorPoint(model->getAnchorPoint());
  setContentSize(model->getContentSize());
  setPosition(model->getPosition());
  setScaleX(model->getScaleX());
  setScaleY(model->getScaleY());
  setRotation(model->getRotation());
  setVisible(model->isVisible());
  setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
  setColor(model->getColor());
  setOpacity(model->getOpacity());
  setCascadeColorEnabled(model->isCascadeColorEnabled());
  setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
  setZOrder(model->getZOrder());
  // Assigned directly, which leaves one onLookChanged at the end instead of one per flag. The
  // highlight is not copied, so a clone made during a press starts unpressed.
  touchEnabled_ = model->touchEnabled_;
  enabled_ = model->enabled_;
  bright_ = model->bright_;
  focused_ = model->focused_;
  listener_ = model->listener_;
  onLookChanged();
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
  // Renderers are not in this list; the copy has to create its own. Each child's clone brings its
  // own subtree along.
  for (Widget* child : model->getWidgetChildren()) {
    if (Widget* copy = child->clone()) addChild(copy, child->getZOrder(), child->getTag());
  }
}

}  // namespace engine::ui
