#pragma once
// An ordered list of retained objects.

#include <vector>

#include "engine/Ref.h"

namespace engine {

class Array : public Ref {
 public:
  static Array* create();
  static Array* createWithCapacity(size_t capacity);
  ~Array() override;

  size_t count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Null when the index is out of range.
  Ref* objectAtIndex(size_t index) const;
  template <class T>
  T* objectAtIndexAs(size_t index) const {
    return dynamic_cast<T*>(objectAtIndex(index));
  }
  Ref* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
  bool containsObject(const Ref* object) const;
  // The position of the object, or -1.
  long indexOfObject(const Ref* object) const;

  void addObject(Ref* object);
  void addObjectsFromArray(const Array* other);
  // Inserts before `index`; an index past the end appends.
  void insertObject(Ref* object, size_t index);
  void removeObjectAtIndex(size_t index);
  void removeObject(const Ref* object);
  void removeLastObject();
  void removeAllObjects();
  void exchangeObjectsAtIndex(size_t a, size_t b);
  void replaceObjectAtIndex(size_t index, Ref* object);

  std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
  std::vector<Ref*>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<Ref*> items_;
};

}  // namespace engine
