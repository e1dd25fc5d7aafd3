#pragma once
// Widgets of the hub's panels found by name, for the contest code that fills them (texts
// by name: kit/ScreenKit.h). A name that the panel does not have (or a null panel) changes
// nothing.

#include <string>

#include "engine/ui/Widget.h"

namespace contestui {

inline engine::ui::Widget* named(engine::ui::Widget* root, const std::string& name) {
  return engine::ui::Widget::seekWidgetByName(root, name);
}

template <class T>
T* namedAs(engine::ui::Widget* root, const std::string& name) {
  return dynamic_cast<T*>(named(root, name));
}

inline void setShown(engine::ui::Widget* root, const std::string& name, bool shown) {
  if (engine::ui::Widget* widget = named(root, name)) widget->setVisible(shown);
}

// A panel is on show while it is visible and not parked (disabled).
inline bool isOnShow(const engine::ui::Widget* panel) {
  return panel && panel->isVisible() && panel->isEnabled();
}

}  // namespace contestui
