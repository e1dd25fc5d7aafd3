#pragma once
// The device keys. The back key goes to the handler registered last that is still
// registered: the screen on top (a popup over the hub, the pause popup over the board).

#include <vector>

#include "engine/Ref.h"

namespace engine {

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
 public:
  KeypadDispatcher() = default;
  KeypadDispatcher(const KeypadDispatcher&) = delete;
  KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;
  ~KeypadDispatcher();

  // Adding a registered handler again moves it to the top.
  void addDelegate(KeypadDelegate* delegate);
  void removeDelegate(KeypadDelegate* delegate);
  void removeAllDelegates();
  bool hasDelegate(const KeypadDelegate* delegate) const;
  KeypadDelegate* topDelegate() const { return delegates_.empty() ? nullptr : delegates_.back(); }

  void dispatchBackClicked();
  void dispatchMenuClicked();

 private:
  std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
