/*
 * Keeps an ordered list of Ref pointers and owns one reference to each entry. Adding retains,
 * removing releases, and the destructor empties the list through the same path. Null objects are
 * refused on the way in, so a null from objectAtIndex means the index was out of range.
 */
#include "engine/Array.h"

#include <algorithm>

namespace engine {

Array* Array::create() { return createWithCapacity(0); }

Array* Array::createWithCapacity(size_t capacity) {
  auto* a = new Array();
  a->items_.reserve(capacity);
  a->autorelease();
  return a;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

long Array::indexOfObject(const Ref* object) const {
  auto it = std::find(items_.begin(), items_.end(), object);
  return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void Array::addObject(Ref* object) {
  if (!object) return;
  object->retain();
  items_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
  if (!other || other == this) {
    if (other == this) {
      // Appending can reallocate items_ and invalidate its iterators, so the loop walks a copy:
      // [a, b] becomes [a, b, a, b].
      std::vector<Ref*> copy = items_;
      for (Ref* o : copy) addObject(o);
    }
    return;
  }
  for (Ref* o : other->items_) addObject(o);
}

void Array::insertObject(Ref* object, size_t index) {
  if (!object) return;
  object->retain();
  // The index is clamped to the size: 9 in a list of three inserts at 3, the end.
  items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), object);
}

void Array::removeObjectAtIndex(size_t index) {
  if (index >= items_.size()) return;
  Ref* object = items_[index];
  items_.erase(items_.begin() + static_cast<long>(index));
  object->release();
}

void Array::removeObject(const Ref* object) {
  long index = indexOfObject(object);
  if (index >= 0) removeObjectAtIndex(static_cast<size_t>(index));
}

void Array::removeLastObject() {
  if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects() {
  std::vector<Ref*> old;
  // The list is already empty when the releases run, so a destructor that reaches back here finds
  // no half-released entries.
  old.swap(items_);
  for (Ref* o : old) o->release();
}

void Array::exchangeObjectsAtIndex(size_t a, size_t b) {
  if (a < items_.size() && b < items_.size()) std::swap(items_[a], items_[b]);
}

void Array::replaceObjectAtIndex(size_t index, Ref* object) {
  if (index >= items_.size() || !object) return;
  // Retaining first keeps the object alive when it replaces itself.
  object->retain();
  Ref* old = items_[index];
  items_[index] = object;
  old->release();
}

}  // namespace engine
