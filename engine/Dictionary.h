#pragma once
// A string-keyed map of retained objects that keeps keys in insertion order. Replacing
// the object of an existing key keeps that key's place.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Values.h"

namespace engine {

class Dictionary : public Ref {
 public:
  static Dictionary* create();
  ~Dictionary() override;

  size_t count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void setObject(Ref* object, const std::string& key);
  void setObject(Ref* object, std::string&& key);
  // Room for `entries` entries in all, so that filling up to that many moves nothing.
  void reserve(size_t entries) { entries_.reserve(entries); }
  // Null when the key is absent.
  Ref* objectForKey(const std::string& key) const;
  template <class T>
  T* objectForKeyAs(const std::string& key) const {
    return dynamic_cast<T*>(objectForKey(key));
  }
  // The text stored under the key; an empty text when absent or not a text.
  const std::string& stringForKey(const std::string& key) const;
  void removeObjectForKey(const std::string& key);
  void removeAllObjects();

  std::vector<std::string> allKeys() const;
  const std::string& keyAtIndex(size_t index) const { return entries_.at(index).first; }
  Ref* objectAtIndex(size_t index) const { return entries_.at(index).second; }

  using Entry = std::pair<std::string, Ref*>;
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  // Small dictionaries (most of them) are searched in order; the index exists only once a
  // dictionary holds more than this many entries.
  static constexpr size_t kIndexedFrom = 8;
  // The entry's place, or entries_.size() when the key is absent.
  size_t find(const std::string& key) const;
  void rebuildIndex();
  template <class Key>
  void put(Ref* object, Key&& key);

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace engine
