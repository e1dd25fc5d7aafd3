/*
 * Keeps the pairs in one vector, in insertion order, and adds a hash index from key to vector
 * position once there are more than eight. Lookups, writes and removals all go through find, which
 * scans while index_ is empty and hashes otherwise. So a filled index must match entries_ exactly.
 * Each stored object holds one retain, given back on replacement, removal or destruction.
 */
#include "engine/Dictionary.h"

namespace engine {

Dictionary* Dictionary::create() {
  auto* d = new Dictionary();
  d->autorelease();
  return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

size_t Dictionary::find(const std::string& key) const {
  if (index_.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) return i;
    }
    return entries_.size();
  }
  auto it = index_.find(key);
  return it == index_.end() ? entries_.size() : it->second;
}

template <class Key>
void Dictionary::put(Ref* object, Key&& key) {
  if (!object) return;
  // Retained before the old object is released, so storing the same object again under its key
  // cannot destroy it.
  object->retain();
  const size_t at = find(key);
  if (at < entries_.size()) {
    Ref* old = entries_[at].second;
    entries_[at].second = object;
    old->release();
    return;
  }
  entries_.emplace_back(std::forward<Key>(key), object);
  if (!index_.empty()) {
    // The key may have been moved into the entry, so the index copies it from there. `at` is still
    // the size before the append, which is the new entry's position.
    index_.emplace(entries_.back().first, at);
  } else if (entries_.size() > kIndexedFrom) {
    rebuildIndex();
  }
}

void Dictionary::setObject(Ref* object, const std::string& key) { put(object, key); }

void Dictionary::setObject(Ref* object, std::string&& key) { put(object, std::move(key)); }

Ref* Dictionary::objectForKey(const std::string& key) const {
  const size_t at = find(key);
  return at < entries_.size() ? entries_[at].second : nullptr;
}

const std::string& Dictionary::stringForKey(const std::string& key) const {
  static const std::string kEmpty;
  auto* s = objectForKeyAs<String>(key);
  return s ? s->getString() : kEmpty;
}

void Dictionary::removeObjectForKey(const std::string& key) {
  const size_t at = find(key);
  if (at == entries_.size()) return;
  Ref* old = entries_[at].second;
  entries_.erase(entries_.begin() + static_cast<long>(at));
  // Later entries have moved down one place, so their indexed positions are stale. Going from nine
  // entries to eight leaves the index empty and find scans again.
  rebuildIndex();
  old->release();
}

void Dictionary::removeAllObjects() {
  std::vector<Entry> old;
  // The map is already empty when the releases run, so a destructor that reaches back into it
  // finds no half-released entries.
  old.swap(entries_);
  index_.clear();
  for (auto& e : old) e.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& e : entries_) keys.push_back(e.first);
  return keys;
}

void Dictionary::rebuildIndex() {
  index_.clear();
  if (entries_.size() <= kIndexedFrom) return;
  for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

}  // namespace engine
