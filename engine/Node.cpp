/*
 * Implements the tree, its transforms and its life cycle. A parent holds one reference on each
 * child, while the child's parent pointer is a plain back link cleared on detaching. Entering and
 * leaving run down the tree through running_, which also decides whether new actions and timers
 * start paused. Actions, timers and observers live in shared managers keyed by the node's address,
 * so the node has to withdraw from them before it dies. Hooks may run game code that changes the
 * tree, so the walks that call them use copies.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// One counter for all nodes: a later arrival has the higher number and sorts after siblings of
// equal z.
unsigned long g_nextArrival = 1;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

void callUpdate(Ref* node, float dt) { static_cast<Node*>(node)->update(dt); }
}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

Node::~Node() {
  // The managers know this node by its address, so it withdraws first; otherwise they could call
  // into a destroyed object.
  Director& director = Director::getInstance();
  director.getScheduler().unscheduleAllForTarget(this);
  director.getActionManager().removeAllActionsFromTarget(this);
  NotificationCenter::getInstance().removeAllObservers(this);
  for (Node* child : children_) {
    // A child referenced elsewhere outlives this node, so its back link is cleared before the
    // reference is dropped. No onExit or cleanup is called on children here.
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  if (userObject_) userObject_->release();
}

// ---- tree -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
  // A child that already has a parent is ignored, not moved: detach it first. A null child and the
  // node itself are refused too.
  if (!child || child == this || child->parent_) return;
  child->retain();
  child->zOrder_ = zOrder;
  child->tag_ = tag;
  child->arrival_ = g_nextArrival++;
  child->parent_ = this;
  children_.push_back(child);
  // Under a running parent the child enters at once. Otherwise it waits for the parent's onEnter.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

std::vector<Node*> Node::getSortedChildren() const {
  std::vector<Node*> sorted = children_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  return sorted;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_) {
    if (c->tag_ == tag) return c;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

// Looks at all direct children before going deeper, so a direct child wins over a grandchild of
// the same name under an earlier sibling.
Node* Node::findDescendantByName(const std::string& name) const {
  for (Node* c : children_) {
    if (c->name_ == name) return c;
  }
  for (Node* c : children_) {
    if (Node* found = c->findDescendantByName(name)) return found;
  }
  return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Detaching edits children_ and may run game code, so the loop uses a copy. The parent check
  // skips children that such code has already detached; the code must not destroy siblings still
  // waiting in this copy, which holds no references.
  std::vector<Node*> old = children_;
  for (Node* child : old) {
    if (child->parent_ == this) detachChild(child, cleanup);
  }
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keeps the child alive to the end, even if a hook drops the other references to it.
  RefPtr<Node> keep(child);
  if (child->running_) {
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // onExit or cleanup may have run game code that already detached the child.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->parent_ != this || child->zOrder_ == zOrder) return;
  child->zOrder_ = zOrder;
  // The new arrival number puts the child in front of siblings with the same z. Its place in
  // children_ stays the same; getSortedChildren works out the drawing order.
  child->arrival_ = g_nextArrival++;
}

void Node::changeZOrder(int zOrder) {
  if (parent_) {
    parent_->reorderChild(this, zOrder);
  } else {
    zOrder_ = zOrder;
  }
}

void Node::setUserObject(Ref* object) {
  // Retaining before releasing keeps the object alive when the same one is set again.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

// ---- geometry ---------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
  const Vec2 anchor = getAnchorPointInPoints();
  Vec2 translate = position_;
  // Adding the anchor offset here cancels the one subtracted below at scale 1 without rotation, so
  // the position then marks the lower-left corner.
  if (ignoreAnchorForPosition_) translate += anchor;
  const float radians = -rotation_ * kDegToRad;  // clockwise on screen
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  AffineTransform t;
  t.a = c * scaleX_;
  t.b = s * scaleX_;
  t.c = -s * scaleY_;
  t.d = c * scaleY_;
  // Pivot on the anchor: translate(pos) * rotate * scale * translate(-anchor).
  t.tx = translate.x - (t.a * anchor.x + t.c * anchor.y);
  // Example without rotation: anchor y 20, y scale 2 and position y 100 give ty = 100 - 40 = 60.
  // The anchor then lands at 2 * 20 + 60 = 100, exactly on the position.
  t.ty = translate.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Climbs to the root. Each parent's transform is applied after what has been gathered so far, so
  // the order of concat matters.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::boundingBox() const { return nodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_)); }

uint8_t Node::getDisplayedOpacity() const {
  unsigned value = getOpacity();
  // The flag is read on the lower node of each pair, and the climb stops at the first node without
  // it. Division rounds down: 128 under a parent of 128 gives 16384 / 255 = 64.
  for (const Node* n = this; n->cascadeOpacity_ && n->parent_; n = n->parent_) {
    value = value * n->parent_->getOpacity() / 255;
  }
  return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
  Color3B c = getColor();
  for (const Node* n = this; n->cascadeColor_ && n->parent_; n = n->parent_) {
    const Color3B& p = n->parent_->getColor();
    c = {static_cast<uint8_t>(c.r * p.r / 255), static_cast<uint8_t>(c.g * p.g / 255),
         static_cast<uint8_t>(c.b * p.b / 255)};
  }
  return c;
}

// ---- life cycle -------------------------------------------------------------------------

// Calls `fn` on the children as they are now, each kept alive through its call: the calls
// may add or remove children. Small families are copied on the stack.
template <class F>
void Node::forEachChildAsNow(F&& fn) {
  constexpr size_t kOnStack = 16;
  Node* onStack[kOnStack];
  std::vector<Node*> onHeap;
  const size_t count = children_.size();
  Node** kids = onStack;
  // Exactly 16 children still fit on the stack; the 17th moves the copy to the heap.
  if (count > kOnStack) {
    onHeap = children_;
    kids = onHeap.data();
  } else {
    std::copy(children_.begin(), children_.end(), onStack);
  }
  for (size_t i = 0; i < count; ++i) {
    RefPtr<Node> keep(kids[i]);
    fn(kids[i]);
  }
}

void Node::onEnter() {
  // Set before the walk, so that a child added by a hook meanwhile is entered by addChild. The
  // running_ test below keeps a child that has already entered from entering twice.
  running_ = true;
  forEachChildAsNow([this](Node* child) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  });
  resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
  forEachChildAsNow([this](Node* child) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  });
}

void Node::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children leave, so a child added by their hooks is not entered under a node
  // on its way out.
  running_ = false;
  forEachChildAsNow([this](Node* child) {
    if (child->parent_ == this && child->running_) child->onExit();
  });
}

// Does not detach anything or change running_; it works on nodes outside a running scene as well.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  forEachChildAsNow([](Node* child) { child->cleanup(); });
}

// ---- actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  // Passing !running_ lets an action be started before the node is on stage: onEnter resumes the
  // node's actions later.
  Director::getInstance().getActionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance().getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) {
  Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const {
  return Director::getInstance().getActionManager().numberOfRunningActionsInTarget(this);
}

// ---- scheduling -------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
  // Timers follow the same rule as actions and wait for onEnter while the node is not running.
  Director::getInstance().getScheduler().scheduleUpdate(this, priority, &callUpdate, !running_);
}

void Node::unscheduleUpdate() { Director::getInstance().getScheduler().unscheduleUpdate(this); }

void Node::schedule(const std::string& key, SchedulerFunc fn, float interval, unsigned repeat, float delay) {
  Director::getInstance().getScheduler().schedule(this, key, std::move(fn), interval, repeat, delay,
                                                  !running_);
}

void Node::unschedule(const std::string& key) {
  Director::getInstance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
  return Director::getInstance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
  Director::getInstance().getScheduler().pauseTarget(this);
  Director::getInstance().getActionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  Director::getInstance().getScheduler().resumeTarget(this);
  Director::getInstance().getActionManager().resumeTarget(this);
}

}  // namespace engine
