/*
 * Delivers named messages synchronously to observers in the order they registered. Posting walks a
 * copy of the list, and the entries are shared with the live list, so an observer removed halfway
 * through is still skipped through its removed flag. Observers are keyed by target and name.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

#include "engine/Values.h"

namespace engine {

struct NotificationCenter::Observer {
  const void* target;
  std::string name;
  Callback callback;
  // A filter compared by address; null accepts any object. No reference is taken.
  Ref* sender;
  bool removed = false;
};

NotificationCenter& NotificationCenter::getInstance() {
  // Never destroyed: node destructors at process exit remove their observers here.
  static auto* center = new NotificationCenter();
  return *center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback,
                                     Ref* sender) {
  // A second registration for the same target and name is dropped, even with another callback or
  // sender.
  if (hasObserver(target, name)) return;
  observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback), sender}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
  for (auto& o : observers_) {
    // Marked before erasing, because a post in progress may still hold this entry in its copy.
    if (o->target == target && o->name == name) o->removed = true;
  }
  observers_.erase(
      std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
      observers_.end());
}

int NotificationCenter::removeAllObservers(const void* target) {
  int removed = 0;
  for (auto& o : observers_) {
    if (o->target == target && !o->removed) {
      o->removed = true;
      ++removed;
    }
  }
  observers_.erase(
      std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
      observers_.end());
  return removed;
}

void NotificationCenter::removeEverything() {
  for (auto& o : observers_) o->removed = true;
  observers_.clear();
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
  return std::any_of(observers_.begin(), observers_.end(),
                     [&](const auto& o) { return o->target == target && o->name == name && !o->removed; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  // Keeps the object alive until the last callback has returned.
  RefPtr<Ref> keep(object);
  // Callbacks may add or remove observers freely. Ones added now first hear the next post.
  std::vector<std::shared_ptr<Observer>> snapshot = observers_;
  for (auto& o : snapshot) {
    if (o->removed || o->name != name) continue;
    if (o->sender && o->sender != object) continue;
    Callback callback = o->callback;
    callback(object);
  }
}

void NotificationCenter::postNotification(const std::string& name, int value) {
  postNotification(name, Integer::create(value));
}

}  // namespace engine
