/*
 * Builds the drop-down from a button and a list that are both children of the group. A tap on the
 * button flips the list's enabled flag, which is the only record of open or closed. A finished
 * pick in the list clears the other entries and then rewrites the button's title from the entries'
 * own selected states, so no separate copy of the choice is kept.
 */
#include "social/RadioButtonGroup.h"

#include "bridge/PlatformManager.h"
#include "kit/StaticLoaders.h"
#include "social/RadioButtonItem.h"

using engine::ui::ListViewEventType;
using engine::ui::TouchEventType;

namespace {
constexpr float kTitleFontSize = 30;
}  // namespace

RadioButtonGroup* RadioButtonGroup::create() {
  auto* group = new RadioButtonGroup();
  if (!group->init()) {
    delete group;
    return nullptr;
  }
  // The caller gets an autoreleased object and must add it to a parent or retain it before the
  // pool drains.
  group->autorelease();
  return group;
}

bool RadioButtonGroup::init() {
  if (!Layout::init()) return false;
  defaultText_ = "Select Any Item";
  showButton_ = engine::ui::Button::create();
  showButton_->setTitleText(defaultText_);
  showButton_->setTitleFontSize(kTitleFontSize * StaticLoaders::ScaleFactor);
  // The button fills the group; the list opens from the group's origin.
  showButton_->setAnchorPoint({0, 0});
  addChild(showButton_, 0);

  list_ = engine::ui::ListView::create();
  list_->setSize({showButton_->getSize().width, kListHeight});
  list_->setListDirection(engine::ui::ScrollDirection::Vertical);
  list_->setGravity(engine::ui::ListViewGravity::Left);
  // Without a stencil buffer the list is clipped with a scissor rectangle instead.
  if (!PlatformManager::getInstance()->isStencilCapable()) {
    list_->setClippingType(engine::ui::ClippingType::Scissor);
  }
  // The list starts closed.
  list_->setEnabled(false);
  list_->addEventListenerListView(
      [this](engine::Ref* sender, ListViewEventType event) { selectedStateEvent(sender, event); });
  addChild(list_, 1);

  showButton_->setTouchEnabled(true);
  showButton_->addTouchEventListener(
      [this](engine::Ref* sender, TouchEventType event) { toggleGoDownCallBack(sender, event); });
  // The base version is enough here: the button already has this size and the list was given its
  // width above.
  Layout::setSize(showButton_->getSize());
  return true;
}

void RadioButtonGroup::setSize(const engine::Size& size) {
  Layout::setSize(size);
  showButton_->setSize(size);
  list_->setSize({showButton_->getSize().width, list_->getSize().height});
}

void RadioButtonGroup::setDirection(engine::ui::ScrollDirection direction) {
  list_->setListDirection(direction);
}

void RadioButtonGroup::setDefaultString(const std::string& text) {
  defaultText_ = text;
  // A chosen entry still wins, so a new default text shows at once only while nothing is chosen.
  updateShowRoomText();
}

RadioButtonItem* RadioButtonGroup::itemAt(int index) const {
  // Null for an entry of another widget type, which can be pushed as a custom item; the callers
  // skip it.
  return dynamic_cast<RadioButtonItem*>(list_->getItem(index));
}

void RadioButtonGroup::updateShowRoomText() {
  for (int i = 0; i < list_->getItemCount(); ++i) {
    RadioButtonItem* item = itemAt(i);
    if (item && item->getSelectedState()) {
      showButton_->setTitleText(item->getDescriptionText());
      return;
    }
  }
  showButton_->setTitleText(defaultText_);
}

void RadioButtonGroup::toggleGoDownCallBack(engine::Ref* sender, TouchEventType event) {
  (void)sender;
  if (event != TouchEventType::Ended) return;
  list_->setEnabled(!list_->isEnabled());
}

void RadioButtonGroup::selectedStateEvent(engine::Ref* list, ListViewEventType event) {
  (void)list;
  if (event != ListViewEventType::SelectedItemEnd) return;
  const int chosen = list_->getCurSelectedIndex();
  if (chosen < 0) return;
  // The others are cleared before the title is refreshed, because the refresh takes the first
  // selected entry. With entry 0 chosen and entry 2 picked, a title set first would still show
  // entry 0. The picked entry's own state is not written here.
  for (int i = 0; i < list_->getItemCount(); ++i) {
    if (i == chosen) continue;
    if (RadioButtonItem* item = itemAt(i)) item->setSelectedState(false);
  }
  updateShowRoomText();
}

void RadioButtonGroup::keyBackClicked() {
  if (isListOpen()) setListOpen(false);
}

void RadioButtonGroup::setItemModel() { list_->setItemModel(RadioButtonItem::create()); }
