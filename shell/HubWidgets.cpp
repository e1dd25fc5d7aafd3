/*
 * Lets the hub use the social screens' radio button list as its operator picker without knowing
 * that class: an adapter forwards each picker call to a RadioButtonGroup, and the installed maker
 * builds a new group and adapter on request.
 */
#include "shell/HubWidgets.h"

#include "engine/Ref.h"
#include "hub/OperatorPicker.h"
#include "social/RadioButtonGroup.h"
#include "social/RadioButtonItem.h"

namespace {

class RadioOperatorPicker : public OperatorPicker {
 public:
  explicit RadioOperatorPicker(RadioButtonGroup* group) : group_(group) {}

  engine::ui::Widget* getWidget() const override { return group_.get(); }
  engine::ui::Button* getShowButton() const override { return group_->getShowButton(); }
  engine::ui::ListView* getListView() const override { return group_->getListView(); }
  void setSize(const engine::Size& size) override { group_->setSize(size); }
  void setDefaultText(const std::string& text) override { group_->setDefaultString(text); }
  // Each entry becomes a row of its own; if the row can't be made, the entry is left out and the
  // list stays as it was.
  void addEntry(const std::string& text, float width) override {
    RadioButtonItem* item = RadioButtonItem::create();
    if (!item) return;
    item->setDescriptionText(text);
    item->setRowWidth(width);
    group_->pushBackCustomItem(item);
  }
  void toggle(engine::Ref* sender, engine::ui::TouchEventType event) override {
    group_->toggleGoDownCallBack(sender, event);
  }
  bool isOpen() const override { return group_->isListOpen(); }
  void setOpen(bool open) override { group_->setListOpen(open); }

 private:
  // Holds a reference, so the group lives at least as long as the picker.
  engine::RefPtr<RadioButtonGroup> group_;
};

}  // namespace

void installHubWidgets() {
  OperatorPicker::setMaker([]() -> std::unique_ptr<OperatorPicker> {
    RadioButtonGroup* group = RadioButtonGroup::create();
    if (!group) return nullptr;
    return std::make_unique<RadioOperatorPicker>(group);
  });
}
