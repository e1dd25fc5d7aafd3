#pragma once
// A hash map keyed by object pointers, for the look-ups by object that run many times a
// frame (the actions of a node, the paused targets). One flat array, open addressing with
// linear probing and erasure by shifting back, so an insert or erase allocates nothing
// and leaves no tombstones. Null is the empty key and is never stored. No iteration.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V>
class PointerMap {
  static_assert(std::is_pointer_v<K>, "keys are pointers");

 public:
  // The value stored for `key`, or null. Valid until the next insert or erase.
  V* find(K key) {
    const size_t i = locate(key);
    return i == kAbsent ? nullptr : &slots_[i].value;
  }
  const V* find(K key) const { return const_cast<PointerMap*>(this)->find(key); }
  bool contains(K key) const { return locate(key) != kAbsent; }

  // Adds `key` unless it is there already (its value then stays). False for a null key.
  bool insert(K key, V value) {
    if (!key || contains(key)) return false;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    place(key, std::move(value));
    ++count_;
    return true;
  }

  bool erase(K key) {
    size_t hole = locate(key);
    if (hole == kAbsent) return false;
    // Shift back every later entry of the run that may sit in the hole: one whose home is
    // not cyclically within (hole, j].
    for (size_t j = (hole + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
      const size_t h = home(slots_[j].key);
      const bool staysPut = hole < j ? (h > hole && h <= j) : (h > hole || h <= j);
      if (!staysPut) {
        slots_[hole] = std::move(slots_[j]);
        hole = j;
      }
    }
    slots_[hole] = Slot{};
    --count_;
    return true;
  }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() {
    for (Slot& s : slots_) s = Slot{};
    count_ = 0;
  }

 private:
  struct Slot {
    K key = nullptr;
    V value{};
  };
  static constexpr size_t kAbsent = ~size_t{0};
  static constexpr size_t kFirstSize = 16;

  // Fibonacci hashing of the address: heap pointers differ mostly in their middle bits.
  size_t home(K key) const {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  size_t locate(K key) const {
    if (!key || count_ == 0) return kAbsent;
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return i;
      if (!slots_[i].key) return kAbsent;
    }
  }

  void place(K key, V value) {
    size_t i = home(key);
    while (slots_[i].key) i = (i + 1) & mask_;
    slots_[i] = Slot{key, std::move(value)};
  }

  void grow() {
    std::vector<Slot> old(slots_.empty() ? kFirstSize : slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    shift_ = 64;
    for (size_t n = slots_.size(); n > 1; n /= 2) --shift_;
    for (Slot& s : old) {
      if (s.key) place(s.key, std::move(s.value));
    }
  }

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  size_t count_ = 0;
  size_t mask_ = 0;
  unsigned shift_ = 64;
};

}  // namespace engine
