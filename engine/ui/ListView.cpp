/*
 * Arranges widgets in one row or column inside a scrolling container and tracks which one was
 * touched. items_ keeps the order and a reference to each item, while the inner container is their
 * parent; an item counts only while both agree. Changes to items or settings merely set dirty_,
 * and ensureLayout later runs refreshView, which sizes the container and then places the items
 * from its top or left edge. Touches pass through the scroll view first, then become selection
 * events for the listener.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(ScrollDirection::Vertical);
  return true;
}

// Any direction other than Horizontal becomes Vertical, so the layout has just two cases to
// handle.
void ListView::setListDirection(ScrollDirection direction) {
  setDirection(direction == ScrollDirection::Horizontal ? ScrollDirection::Horizontal
                                                        : ScrollDirection::Vertical);
  dirty_ = true;
}

void ListView::setGravity(ListViewGravity gravity) {
  gravity_ = gravity;
  dirty_ = true;
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  dirty_ = true;
}

// ---- items ------------------------------------------------------------------------------

void ListView::pushBackDefaultItem() { insertDefaultItem(getItemCount()); }

// Inserts a clone, so the model itself stays out of the list and can be used again. Without a
// model nothing happens.
void ListView::insertDefaultItem(int index) {
  if (model_) insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, getItemCount()); }

// A null item, or one that already has a parent, is ignored. Detached entries are dropped before
// the index is clamped, so it counts attached items only: with 3 of them, -1 inserts at the front
// and 99 at the end.
void ListView::insertCustomItem(Widget* item, int index) {
  if (!item || item->getParent()) return;
  dropForeignItems();
  const int at = std::clamp(index, 0, static_cast<int>(items_.size()));
  items_.insert(items_.begin() + at, RefPtr<Widget>(item));
  addChild(item, item->getZOrder(), item->getTag());
  dirty_ = true;
}

void ListView::removeItem(int index) {
  dropForeignItems();
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // This reference keeps the item alive between the erase and removeChild.
  RefPtr<Widget> item = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  removeChild(item.get(), true);
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    // The selection follows its item: with item 3 selected, removing item 1 makes it 2.
    --selected_;
  }
  dirty_ = true;
}

// On an empty list this passes -1, which removeItem rejects.
void ListView::removeLastItem() { removeItem(getItemCount() - 1); }

void ListView::removeAllItems() {
  std::vector<RefPtr<Widget>> old;
  // items_ is emptied before any child is removed, while the local vector holds the references
  // until the loop is done.
  old.swap(items_);
  for (auto& item : old) {
    if (item->getParent() == getInnerContainer()) removeChild(item.get(), true);
  }
  selected_ = -1;
  dirty_ = true;
}

// Items taken out of the list by other means (removeFromParent) are forgotten.
void ListView::dropForeignItems() {
  Layout* inner = getInnerContainer();
  const auto gone = std::remove_if(items_.begin(), items_.end(),
                                   [inner](const RefPtr<Widget>& w) { return w->getParent() != inner; });
  if (gone != items_.end()) {
    items_.erase(gone, items_.end());
    dirty_ = true;
  }
}

Widget* ListView::getItem(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  Widget* item = items_[static_cast<size_t>(index)].get();
  return item->getParent() == getInnerContainer() ? item : nullptr;
}

// Skips items that have left the container but are still in items_, so the result can be shorter
// than items_ until dropForeignItems runs.
std::vector<Widget*> ListView::getItems() const {
  std::vector<Widget*> out;
  for (const auto& item : items_) {
    if (item->getParent() == getInnerContainer()) out.push_back(item.get());
  }
  return out;
}

int ListView::getItemCount() const { return static_cast<int>(getItems().size()); }

int ListView::getIndex(const Widget* item) const {
  const std::vector<Widget*> items = getItems();
  auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// ---- layout -----------------------------------------------------------------------------

void ListView::onSizeChanged() {
  // The list's own size sets the container's cross dimension and the note's centre, so a resize
  // needs a new layout.
  ScrollView::onSizeChanged();
  dirty_ = true;
}

void ListView::ensureLayout() {
  if (dirty_) refreshView();
}

void ListView::setEmptyNote(Node* note) {
  if (note == emptyNote_.get()) return;
  if (emptyNote_ && emptyNote_->getParent() == this) Layout::removeChild(emptyNote_.get(), true);
  emptyNote_ = note;
  // Beside the inner container, not in it: the note stays put while the list scrolls.
  if (note && !note->getParent()) Layout::addChild(note, note->getZOrder(), note->getTag());
  dirty_ = true;
}

void ListView::refreshView() {
  dirty_ = false;
  dropForeignItems();
  // dropForeignItems may have set the flag again, but this pass already lays out the shortened
  // list.
  dirty_ = false;
  const std::vector<Widget*> items = getItems();
  const Size view = getContentSize();
  if (emptyNote_) {
    emptyNote_->setVisible(items.empty());
    emptyNote_->setPosition(view.width / 2, view.height / 2);
  }
  const bool vertical = isVertical();
  float length = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Size s = items[i]->getContentSize();
    // The absolute scale makes a mirrored item, with negative scale, take the same room as an
    // unmirrored one.
    length +=
        vertical ? s.height * std::abs(items[i]->getScaleY()) : s.width * std::abs(items[i]->getScaleX());
    if (i + 1 < items.size()) length += margin_;
  }
  setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
  // Read back so that positions follow the size the container really has, not the one requested.
  const Size inner = getInnerContainer()->getContentSize();
  float cursor = vertical ? inner.height : 0;  // top edge (vertical) or left edge of the next item
  for (Widget* item : items) {
    const float w = item->getContentSize().width * std::abs(item->getScaleX());
    const float h = item->getContentSize().height * std::abs(item->getScaleY());
    const Vec2 a = item->getAnchorPoint();
    if (vertical) {
      float left = 0;
      if (gravity_ == ListViewGravity::Right) {
        left = inner.width - w;
      } else if (gravity_ == ListViewGravity::CenterHorizontal) {
        left = (inner.width - w) / 2;
      }
      // The y axis points up, so a column is filled downwards from the top. In a container 110
      // high with margin 10, items 40 and 60 high get their bottom edges at 70 and 0. Adding
      // anchor times size turns that corner into the anchor position.
      item->setPosition({left + a.x * w, cursor - h + a.y * h});
      cursor -= h + margin_;
    } else {
      float bottom = inner.height - h;  // Top
      if (gravity_ == ListViewGravity::Bottom) {
        bottom = 0;
      } else if (gravity_ == ListViewGravity::CenterVertical) {
        bottom = (inner.height - h) / 2;
      }
      item->setPosition({cursor + a.x * w, bottom + a.y * h});
      cursor += w + margin_;
    }
  }
}

// The share of items before this one, not a measured offset: index 3 of 4 gives 75. Results are
// clamped to 0 to 100.
float ListView::itemPercent(int index) const {
  const int count = getItemCount();
  if (count <= 0) return 0;
  return std::clamp(static_cast<float>(index) * 100.0f / static_cast<float>(count), 0.0f, 100.0f);
}

void ListView::scrollToItemIndex(int index) { scrollToItemIndex(index, 0, false); }

void ListView::scrollToItemIndex(int index, float time, bool attenuated) {
  // Pending changes must be laid out first, because the percentage applies to the container's
  // current size.
  ensureLayout();
  if (getItemCount() == 0) return;
  if (isVertical()) {
    scrollToPercentVertical(itemPercent(index), time, attenuated);
  } else {
    scrollToPercentHorizontal(itemPercent(index), time, attenuated);
  }
}

// ---- selection --------------------------------------------------------------------------

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& world) {
  ScrollView::interceptTouchEvent(type, sender, world);
  if (type == TouchEventType::Began) {
    Layout* inner = getInnerContainer();
    // Climbs from the touched widget to the direct child of the container, so touching something
    // nested in an item selects that item. A sender outside the container ends at null and gives
    // -1.
    const Node* n = sender;
    while (n && n->getParent() != inner) n = n->getParent();
    const int index = n ? getIndex(dynamic_cast<const Widget*>(n)) : -1;
    if (index < 0) return;
    selected_ = index;
    report(ListViewEventType::SelectedItemStart);
  } else if (type == TouchEventType::Ended && !touchWasDrag() && selected_ >= 0) {
    report(ListViewEventType::SelectedItemEnd);
  }
}

void ListView::report(ListViewEventType type) {
  if (!listListener_) return;
  // Calling a copy lets the callback replace the list's listener without destroying the function
  // that is running.
  ListViewEventListener listener = listListener_;
  listener(this, type);
}

// ---- copies -----------------------------------------------------------------------------

void ListView::copySpecialProperties(const Widget* model) {
  ScrollView::copySpecialProperties(model);
  const auto* list = dynamic_cast<const ListView*>(model);
  if (!list) return;
  gravity_ = list->gravity_;
  margin_ = list->margin_;
  // The copy gets its own clone of the model, so changing one list's model leaves the other's
  // alone.
  if (list->model_) model_ = list->model_->clone();
  listListener_ = list->listListener_;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
  const auto* list = dynamic_cast<const ListView*>(model);
  if (!list) return;
  // Clones go through pushBackCustomItem so that they enter both items_ and the container, in the
  // same order as the source.
  for (Widget* item : list->getItems()) pushBackCustomItem(item->clone());
}

}  // namespace engine::ui
