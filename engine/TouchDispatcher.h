#pragma once
// Targeted touch handlers. A touch's begin is offered to the handlers in priority order
// (lower value first, registration order among equals); each handler that returns true
// claims the touch and receives its moves and end. A claiming handler that swallows stops
// the touch there. Handlers added or removed while a touch is being dispatched take effect
// once the dispatch is over; a removed handler receives nothing more.

#include <map>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace engine {

class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  virtual bool ccTouchBegan(Touch* touch) = 0;
  virtual void ccTouchMoved(Touch* touch) { (void)touch; }
  virtual void ccTouchEnded(Touch* touch) { (void)touch; }
  virtual void ccTouchCancelled(Touch* touch) { ccTouchEnded(touch); }
};

class TouchDispatcher {
 public:
  TouchDispatcher() = default;
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;
  ~TouchDispatcher();

  // Adding a handler that is already registered updates its priority and swallowing.
  // Handlers that are engine objects are retained while registered.
  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  void setPriority(int priority, TouchDelegate* delegate);
  bool hasDelegate(const TouchDelegate* delegate) const;
  size_t delegateCount() const;

  void setDispatchEvents(bool enabled) { enabled_ = enabled; }
  bool isDispatchEvents() const { return enabled_; }

  // Injection: the desktop loop and tests report fingers here, in design coordinates.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);

 private:
  struct Handler;
  enum class Phase { Moved, Ended, Cancelled };
  void dispatchFollowUp(int id, Vec2 location, Phase phase);
  void applyPending();
  void sortHandlers();

  std::vector<std::shared_ptr<Handler>> handlers_;
  std::vector<std::shared_ptr<Handler>> pendingAdds_;
  std::map<int, RefPtr<Touch>> touches_;
  int dispatching_ = 0;
  bool enabled_ = true;
  unsigned long nextOrder_ = 0;
};

}  // namespace engine
