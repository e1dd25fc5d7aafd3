#pragma once
// The UI container layer: holds widget trees under one full-screen root panel and
// feeds them touches. While it is on a running scene and touch enabled it is a
// targeted touch handler at its touch priority. A touch that begins over a widget that
// accepts it (the topmost in drawing order that is visible, enabled, touch enabled,
// hit and not clipped away) is claimed and swallowed, and its moves and end go to that
// widget; a touch over no such widget is left to the handlers behind.
//
// Each frame (its update, scheduled while it runs) the group cancels a touch whose
// widget has left the group or stopped accepting touches (hidden, disabled).

#include <map>
#include <string>

#include "engine/Layer.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class TouchGroup : public Layer {
 public:
  static TouchGroup* create();
  bool init() override;

  void addWidget(Widget* widget);
  void removeWidget(Widget* widget);
  void clear();
  Layout* getRootWidget() const { return root_; }
  Widget* getWidgetByName(const std::string& name) const { return Widget::seekWidgetByName(root_, name); }
  Widget* getWidgetByTag(int tag) const { return Widget::seekWidgetByTag(root_, tag); }
  // The widget a touch at this world point would go to, or null.
  Widget* pickWidget(const Vec2& world) const;

  void setTouchEnabled(bool enabled) override;
  void setTouchPriority(int priority) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  bool ccTouchBegan(Touch* touch) override;
  void ccTouchMoved(Touch* touch) override;
  void ccTouchEnded(Touch* touch) override;
  void ccTouchCancelled(Touch* touch) override;

 private:
  void updateRegistration();
  bool holds(const Widget* widget) const;
  bool isShown() const;

  Layout* root_ = nullptr;
  bool registered_ = false;
  struct Active {
    RefPtr<Widget> widget;
    Vec2 last;
  };
  std::map<int, Active> active_;
};

}  // namespace engine::ui
