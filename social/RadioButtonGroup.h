#pragma once
// A drop-down single-choice list: a button that shows the chosen entry's text (or the
// default text while nothing is chosen) and, under it, a vertical list of entries that
// the button opens and closes. The list is open while it is enabled. Picking an entry
// keeps the list open; at most one entry stays chosen.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

class RadioButtonItem;

class RadioButtonGroup : public engine::ui::Layout {
 public:
  static constexpr float kListHeight = 480;

  static RadioButtonGroup* create();
  bool init() override;
  std::string getDescription() const override { return "RadioButtonGroup"; }

  // The group and its button take the size; the list keeps its height and takes the width.
  void setSize(const engine::Size& size);
  void setDirection(engine::ui::ScrollDirection direction);
  void setDefaultString(const std::string& text);
  const std::string& getDefaultString() const { return defaultText_; }
  // The button's title: the first chosen entry's text, or the default text.
  void updateShowRoomText();

  void toggleGoDownCallBack(engine::Ref* sender, engine::ui::TouchEventType event);
  void selectedStateEvent(engine::Ref* list, engine::ui::ListViewEventType event);
  // Closes the list when it is open.
  void keyBackClicked();
  bool isListOpen() const { return list_->isEnabled(); }
  void setListOpen(bool open) { list_->setEnabled(open); }

  // ---- forwarded to the list ----
  void pushBackDefaultItem() { list_->pushBackDefaultItem(); }
  void insertDefaultItem(int index) { list_->insertDefaultItem(index); }
  void pushBackCustomItem(engine::ui::Widget* item) { list_->pushBackCustomItem(item); }
  void insertCustomItem(engine::ui::Widget* item, int index) { list_->insertCustomItem(item, index); }
  void removeItem(int index) { list_->removeItem(index); }
  void removeLastItem() { list_->removeLastItem(); }
  void removeAllItems() { list_->removeAllItems(); }
  engine::ui::Widget* getItem(int index) const { return list_->getItem(index); }
  std::vector<engine::ui::Widget*> getItems() const { return list_->getItems(); }
  int getIndex(const engine::ui::Widget* item) const { return list_->getIndex(item); }
  int getCurSelectedIndex() const { return list_->getCurSelectedIndex(); }
  // New default items are RadioButtonItems.
  void setItemModel();

  engine::ui::Button* getShowButton() const { return showButton_; }
  engine::ui::ListView* getListView() const { return list_; }

 protected:
  engine::ui::Widget* createCloneInstance() const override { return create(); }

 private:
  RadioButtonItem* itemAt(int index) const;

  engine::ui::ListView* list_ = nullptr;
  engine::ui::Button* showButton_ = nullptr;
  std::string defaultText_;
};
