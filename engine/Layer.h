#pragma once
// A full-screen node that can take touches and device keys. Enabling touches or keys only
// records the wish and the priority; the screen registers itself with the dispatchers
// explicitly (addTargetedDelegate, addDelegate) where it wants to take input.

#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  static Layer* create();
  bool init() override;

  bool ccTouchBegan(Touch* touch) override {
    (void)touch;
    return false;
  }

  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  int getTouchPriority() const { return touchPriority_; }
  virtual void setTouchPriority(int priority) { touchPriority_ = priority; }
  bool isKeypadEnabled() const { return keypadEnabled_; }
  virtual void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }

  // Shorthands for the registrations screens make.
  void registerTouchHandler(int priority, bool swallows);
  void unregisterTouchHandler();
  void registerKeypadHandler();
  void unregisterKeypadHandler();

 private:
  bool touchEnabled_ = false;
  int touchPriority_ = 0;
  bool keypadEnabled_ = false;
};

}  // namespace engine
