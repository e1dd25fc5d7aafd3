/*
 * Keeps a stack of key handlers and sends each key press to the last one alone. Registration holds
 * one reference on handlers that are also Ref objects, and removal gives it back.
 */
#include "engine/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

namespace {
// Handlers that are not Ref objects are not counted, so they must be removed before they die.
void retainDelegate(KeypadDelegate* d) {
  if (auto* r = dynamic_cast<Ref*>(d)) r->retain();
}
void releaseDelegate(KeypadDelegate* d) {
  if (auto* r = dynamic_cast<Ref*>(d)) r->release();
}
}  // namespace

KeypadDispatcher::~KeypadDispatcher() { removeAllDelegates(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (!delegate) return;
  auto it = std::find(delegates_.begin(), delegates_.end(), delegate);
  if (it != delegates_.end()) {
    // Moving an entry takes no second reference, so one removal still balances it.
    delegates_.erase(it);
    delegates_.push_back(delegate);
    return;
  }
  retainDelegate(delegate);
  delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  auto it = std::find(delegates_.begin(), delegates_.end(), delegate);
  if (it == delegates_.end()) return;
  delegates_.erase(it);
  releaseDelegate(delegate);
}

void KeypadDispatcher::removeAllDelegates() {
  // The list is already empty when destructors run, so they may call back here.
  std::vector<KeypadDelegate*> old;
  old.swap(delegates_);
  for (KeypadDelegate* d : old) releaseDelegate(d);
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
  return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void KeypadDispatcher::dispatchBackClicked() {
  KeypadDelegate* top = topDelegate();
  if (!top) return;
  // The handler may unregister itself during the call and lose its last reference.
  RefPtr<Ref> keep(dynamic_cast<Ref*>(top));
  top->keyBackClicked();
}

void KeypadDispatcher::dispatchMenuClicked() {
  KeypadDelegate* top = topDelegate();
  if (!top) return;
  RefPtr<Ref> keep(dynamic_cast<Ref*>(top));
  top->keyMenuClicked();
}

}  // namespace engine
