#pragma once
// The scene graph node: children ordered by z (insertion order among equal z), geometry,
// colour and opacity, life-cycle hooks, and the node's actions and schedules.

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class Touch;
namespace ui {
class Widget;
}

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  // Prefer create(): it runs init() and hands the node to the autorelease pool.
  Node();
  virtual bool init() { return true; }
  ~Node() override;

  // ---- tree ----
  // The node as a UI widget, or null: the tree walks of the UI ask this of every node, and
  // it costs far less than a dynamic_cast.
  virtual ui::Widget* asWidget() { return nullptr; }
  virtual const ui::Widget* asWidget() const { return nullptr; }
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  Node* getParent() const { return parent_; }
  // Children in the order they were added.
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  // Children in drawing order: by z, then by arrival.
  std::vector<Node*> getSortedChildren() const;
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Depth-first search below this node (not the node itself).
  Node* findDescendantByName(const std::string& name) const;

  // Without a parent these do nothing. Cleanup stops the node's actions and schedules,
  // and those of its subtree.
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int zOrder);

  int getZOrder() const { return zOrder_; }
  // Through the parent, so the drawing order follows. Game code often sets the z a node
  // already has: that costs only a compare.
  void setZOrder(int zOrder) {
    if (zOrder != zOrder_) changeZOrder(zOrder);
  }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  void* getUserData() const { return userData_; }
  void setUserData(void* data) { userData_ = data; }
  Ref* getUserObject() const { return userObject_; }
  void setUserObject(Ref* object);

  // ---- geometry ----
  const Vec2& getPosition() const { return position_; }
  virtual void setPosition(const Vec2& position) { position_ = position; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  virtual void setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
  Vec2 getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
  }
  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& size) { contentSize_ = size; }
  // When set, the position places the node's lower-left corner, not its anchor (scenes
  // and layers work this way); scaling and rotation still pivot on the anchor.
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }

  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The x scale; meaningful when both are equal.
  float getScale() const { return scaleX_; }
  virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
  virtual void setScaleX(float scale) { scaleX_ = scale; }
  virtual void setScaleY(float scale) { scaleY_ = scale; }
  // Degrees, clockwise.
  float getRotation() const { return rotation_; }
  virtual void setRotation(float degrees) { rotation_ = degrees; }
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }

  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, measured from the anchor point instead of the lower-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The node's rectangle in its parent's space.
  Rect boundingBox() const;

  // ---- colour ----
  virtual const Color3B& getColor() const { return color_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  virtual uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  // With cascading on, the parent's displayed opacity (colour) multiplies this node's.
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // ---- life cycle ----
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops the actions and schedules of the node and its subtree.
  virtual void cleanup();

  // ---- actions ----
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  unsigned numberOfRunningActions() const;

  // ---- scheduling ----
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }

  // Member-function timers: `schedule(&GameLayer::step, 2.0f)`.
  template <class T>
  void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                float delay = 0) {
    T* self = static_cast<T*>(this);
    schedule(
        selectorKey(selector), [self, selector](float dt) { (self->*selector)(dt); }, interval, repeat,
        delay);
  }
  template <class T>
  void scheduleOnce(void (T::*selector)(float), float delay) {
    schedule(selector, 0, 0, delay);
  }
  template <class T>
  void unschedule(void (T::*selector)(float)) {
    unschedule(selectorKey(selector));
  }
  template <class T>
  bool isScheduled(void (T::*selector)(float)) const {
    return isScheduled(selectorKey(selector));
  }
  // Named timers for callbacks that are not member functions.
  void schedule(const std::string& key, SchedulerFunc fn, float interval = 0,
                unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
  void scheduleOnce(const std::string& key, SchedulerFunc fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay);
  }
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllSelectors();
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  template <class T>
  static std::string selectorKey(void (T::*selector)(float)) {
    std::string key = typeid(T).name();
    key.push_back('#');
    char bytes[sizeof(selector)];
    std::memcpy(bytes, &selector, sizeof(selector));
    key.append(bytes, sizeof(bytes));
    return key;
  }

 protected:
  void detachChild(Node* child, bool cleanup);

 private:
  template <class F>
  void forEachChildAsNow(F&& fn);
  void changeZOrder(int zOrder);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int zOrder_ = 0;
  unsigned long arrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  void* userData_ = nullptr;
  Ref* userObject_ = nullptr;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  bool ignoreAnchorForPosition_ = false;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;

  Color3B color_;
  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;

  bool running_ = false;
  // Action managers that hold actions of this node: most nodes have none, and the manager
  // is asked about every node that enters, leaves or goes.
  friend class ActionManager;
  unsigned actionHolders_ = 0;
};

}  // namespace engine
