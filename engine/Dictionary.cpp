#include "engine/Dictionary.h"

namespace engine {

Dictionary* Dictionary::create() {
  auto* d = new Dictionary();
  d->autorelease();
  return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

void Dictionary::setObject(Ref* object, const std::string& key) {
  if (!object) return;
  object->retain();
  auto it = index_.find(key);
  if (it != index_.end()) {
    Ref* old = entries_[it->second].second;
    entries_[it->second].second = object;
    old->release();
    return;
  }
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, object);
}

Ref* Dictionary::objectForKey(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : entries_[it->second].second;
}

const std::string& Dictionary::stringForKey(const std::string& key) const {
  static const std::string kEmpty;
  auto* s = objectForKeyAs<String>(key);
  return s ? s->getString() : kEmpty;
}

void Dictionary::removeObjectForKey(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return;
  Ref* old = entries_[it->second].second;
  entries_.erase(entries_.begin() + static_cast<long>(it->second));
  rebuildIndex();
  old->release();
}

void Dictionary::removeAllObjects() {
  std::vector<Entry> old;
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
  for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

}  // namespace engine
