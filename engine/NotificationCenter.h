#pragma once
// Named notifications. Observers are called in the order they were added; one that is
// removed while a notification is being delivered is not called any more.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class NotificationCenter {
 public:
  using Callback = std::function<void(Ref* object)>;

  static NotificationCenter& getInstance();

  // A second observer with the same target and name is ignored. With `sender` set, only
  // notifications posted with that object reach the observer.
  void addObserver(const void* target, const std::string& name, Callback callback, Ref* sender = nullptr);
  void removeObserver(const void* target, const std::string& name);
  // Returns how many observers were removed.
  int removeAllObservers(const void* target);
  void removeEverything();
  bool hasObserver(const void* target, const std::string& name) const;

  void postNotification(const std::string& name, Ref* object = nullptr);
  // Posts an Integer holding the value.
  void postNotification(const std::string& name, int value);

 private:
  struct Observer;
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
