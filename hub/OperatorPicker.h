#pragma once
// The registration panel's operator list as the hub drives it: a drop-down single-choice
// list whose button shows the chosen operator. The control itself is one of the social
// screens' widgets, above the hub; the layer above installs the maker before the hub is
// built. Without a maker the panel has no list and the form reads no operator.

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

class OperatorPicker {
 public:
  virtual ~OperatorPicker() = default;

  // The whole control, to place on a panel.
  virtual engine::ui::Widget* getWidget() const = 0;
  virtual engine::ui::Button* getShowButton() const = 0;
  virtual engine::ui::ListView* getListView() const = 0;
  // The control and its button take the size; the list takes the width.
  virtual void setSize(const engine::Size& size) = 0;
  // The button's title while nothing is chosen.
  virtual void setDefaultText(const std::string& text) = 0;
  // Appends an entry showing `text`, `width` wide.
  virtual void addEntry(const std::string& text, float width) = 0;
  // What a touch on the button does: on release the list opens or closes.
  virtual void toggle(engine::Ref* sender, engine::ui::TouchEventType event) = 0;
  virtual bool isOpen() const = 0;
  virtual void setOpen(bool open) = 0;

  using Maker = std::function<std::unique_ptr<OperatorPicker>()>;
  // Null removes the maker.
  static void setMaker(Maker maker);
  // A new control, or null without a maker.
  static std::unique_ptr<OperatorPicker> make();
};
