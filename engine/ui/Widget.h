#pragma once
// The base of every UI widget: a node with a size (its content size), a name and tag,
// touch handling through a touch group, a look (bright, pressed, dimmed) and lookup of
// descendants by name at any depth.
//
// What a widget shows is held by "renderer" children: plain Sprite, Scale9Sprite,
// LabelBMFont, SystemLabel or LayerColor nodes that the widget creates, keeps below its
// widget children (z kRendererZ and up) and updates as its state changes. A drawer draws
// them like any node; lookups, clones and removeAllChildren leave them alone.
//
// Touch flow (the touch group calls the onTouch... methods on the widget it picked):
// the widget's own listener hears the event first, then each widget ancestor sees it
// through interceptTouchEvent (scroll views drag, list views report selections). A touch
// that ends outside the widget, or that an ancestor took for scrolling, ends as Canceled.

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine::ui {

enum class TouchEventType { Began, Moved, Ended, Canceled };
// None: dimmed (not bright); Highlight: pressed or focused.
enum class BrightStyle { None, Normal, Highlight };

using TouchEventListener = std::function<void(Ref* sender, TouchEventType type)>;

class Widget : public Node {
 public:
  static constexpr int kRendererZ = -1000000;

  static Widget* create();
  bool init() override;
  Widget* asWidget() final { return this; }
  const Widget* asWidget() const final { return this; }

  // The widget's kind as layout files name it.
  virtual std::string getDescription() const { return "Widget"; }

  // ---- size and place ----
  void setSize(const Size& size) { setContentSize(size); }
  const Size& getSize() const { return getContentSize(); }
  void setContentSize(const Size& size) override;
  // Picture-based widgets take their picture's size while this is on (the default);
  // off, the picture stretches to the widget's size.
  void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return ignoreContentSize_; }
  // The anchor point in world space.
  Vec2 getWorldPosition() const;
  // The widget's content rectangle in world space (the box around it when rotated).
  Rect getWorldRect() const;

  // ---- input and look ----
  virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  // A disabled widget and everything below it are neither drawn nor touched (a closed
  // drop-down list, a parked panel); visibility and the active look are separate.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // What a drawer asks of each node: visible, and enabled when it is a widget. A node
  // for which this is false is skipped with its whole subtree.
  static bool isDrawn(const Node* node);
  // The node and every ancestor are drawn.
  static bool isShownOnScreen(const Node* node);
  void setBright(bool bright);
  bool isBright() const { return bright_; }
  void setFocused(bool focused);
  bool isFocused() const { return focused_; }
  // True while a touch that began on the widget is over it.
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // An ancestor took the current touch (to scroll): the press ends as Canceled.
  void cancelPress();
  BrightStyle getBrightStyle() const;

  // One listener; a new one replaces the old.
  void addTouchEventListener(TouchEventListener listener) { listener_ = std::move(listener); }
  bool hasTouchEventListener() const { return static_cast<bool>(listener_); }

  // The point (world space) is on the widget's content rectangle.
  virtual bool hitTest(const Vec2& world) const;
  // The point is inside the clipping rectangle of every clipping ancestor.
  bool isInsideClippingAncestors(const Vec2& world) const;
  // Visible and enabled up the tree, touch enabled, hit and not clipped away.
  virtual bool acceptsTouch(const Vec2& world) const;

  virtual bool onTouchBegan(const Vec2& world);
  virtual void onTouchMoved(const Vec2& world);
  virtual void onTouchEnded(const Vec2& world);
  virtual void onTouchCancelled(const Vec2& world);
  // Called on each widget ancestor for a touch on one of its descendants.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& world);
  const Vec2& getTouchStartPos() const { return touchStart_; }
  const Vec2& getTouchMovePos() const { return touchMove_; }
  const Vec2& getTouchEndPos() const { return touchEnd_; }

  // Clipping, for widgets that clip their children (layouts).
  virtual bool clipsChildren() const { return false; }
  // The world rectangle children are clipped to, already cut by clipping ancestors.
  virtual Rect getClippingRect() const { return getWorldRect(); }

  // ---- tree ----
  Widget* getWidgetParent() const;
  // Widget children in the order they were added (renderers left out).
  std::vector<Widget*> getWidgetChildren() const;
  // Depth first below this widget: direct children first, then each child's subtree.
  Widget* findWidgetByName(const std::string& name) const;
  Widget* findWidgetByTag(int tag) const;
  // The same, the root itself included; null for a null root.
  static Widget* seekWidgetByName(Widget* root, const std::string& name);
  static Widget* seekWidgetByTag(Widget* root, int tag);
  // Removes every child but the renderers.
  void removeAllChildrenWithCleanup(bool cleanup) override;
  bool isRenderer(const Node* node) const;
  // A child node as a widget child: null for renderers and plain nodes.
  Widget* widgetChild(Node* child) const;

  // A deep copy: same kind, properties, listener and widget children.
  Widget* clone() const;

 protected:
  virtual Widget* createCloneInstance() const { return create(); }
  virtual void copySpecialProperties(const Widget* model) { (void)model; }
  virtual void copyClonedWidgetChildren(const Widget* model);
  virtual void onSizeChanged() {}
  // The look changed (bright, highlighted, focused, active, selected...).
  virtual void onLookChanged() {}
  // The picture of a picture-based widget gave it a natural size.
  void adaptSizeTo(const Size& natural);
  void addRenderer(Node* renderer, int z = 0);
  void removeRenderer(Node* renderer);
  void dispatchTouchEvent(TouchEventType type);

 private:
  friend class ImageRenderer;
  void copyProperties(const Widget* model);
  void notifyAncestors(TouchEventType type, const Vec2& world);

  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool bright_ = true;
  bool focused_ = false;
  bool highlighted_ = false;
  bool pressCancelled_ = false;
  bool ignoreContentSize_ = true;
  TouchEventListener listener_;
  std::vector<Node*> renderers_;
  Vec2 touchStart_, touchMove_, touchEnd_;
};

}  // namespace engine::ui
