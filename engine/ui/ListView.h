#pragma once
// A scroll view that lays its items out in one line: top to bottom (vertical) or left
// to right (horizontal), `itemsMargin` apart, each placed across the line by the
// gravity. Items are widgets; the item model is a widget that the "default item" calls
// clone. The layout is redone at the next refreshView() or frame after a change, and
// before any scrolling call measures the list.
//
// Selection: a touch that begins on an item (or inside one) makes it the current
// selection and reports SelectedItemStart; when that touch ends without having become
// a drag, SelectedItemEnd follows (after the item's own handlers).

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

enum class ListViewGravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
enum class ListViewEventType { SelectedItemStart, SelectedItemEnd };
using ListViewEventListener = std::function<void(Ref* sender, ListViewEventType type)>;

class ListView : public ScrollView {
 public:
  static ListView* create();
  bool init() override;
  std::string getDescription() const override { return "ListView"; }

  // Vertical or Horizontal; anything else is taken as Vertical.
  void setListDirection(ScrollDirection direction);
  void setGravity(ListViewGravity gravity);
  ListViewGravity getGravity() const { return gravity_; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }

  void setItemModel(Widget* model) { model_ = model; }
  Widget* getItemModel() const { return model_.get(); }
  // Clones of the item model; nothing happens without one.
  void pushBackDefaultItem();
  void insertDefaultItem(int index);
  void pushBackCustomItem(Widget* item);
  // An index past the end appends; a negative one inserts first.
  void insertCustomItem(Widget* item, int index);
  void removeItem(int index);
  void removeLastItem();
  void removeAllItems();

  Widget* getItem(int index) const;
  std::vector<Widget*> getItems() const;
  int getItemCount() const;
  // The index of the last item, -1 when empty.
  int getLastIndex() const { return getItemCount() - 1; }
  // The item's index, or -1.
  int getIndex(const Widget* item) const;
  int getCurSelectedIndex() const { return selected_; }

  // A node shown in the middle of the list while it holds no item, such as a text that
  // says why it is empty; null removes it. It does not scroll and is not an item.
  void setEmptyNote(Node* note);
  Node* getEmptyNote() const { return emptyNote_.get(); }

  void refreshView();
  void requestRefreshView() { dirty_ = true; }
  bool isRefreshPending() const { return dirty_; }

  // Jumps (index / item count) of the way down (or across) the scroll range: index 0
  // shows the start, index == item count (or more) the end.
  void scrollToItemIndex(int index);
  void scrollToItemIndex(int index, float time, bool attenuated);

  void addEventListenerListView(ListViewEventListener listener) { listListener_ = std::move(listener); }
  void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& world) override;

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;
  void onSizeChanged() override;
  void ensureLayout() override;

 private:
  bool isVertical() const { return getDirection() != ScrollDirection::Horizontal; }
  void dropForeignItems();
  float itemPercent(int index) const;
  void report(ListViewEventType type);

  std::vector<RefPtr<Widget>> items_;
  RefPtr<Widget> model_;
  ListViewGravity gravity_ = ListViewGravity::CenterHorizontal;
  float margin_ = 0;
  int selected_ = -1;
  bool dirty_ = false;
  ListViewEventListener listListener_;
  RefPtr<Node> emptyNote_;
};

}  // namespace engine::ui
