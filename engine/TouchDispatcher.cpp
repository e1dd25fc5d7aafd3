/*
 * Keeps a Touch per live finger in touches_ and routes its events to the handlers that want it.
 * touchBegan creates the Touch and records the id in each handler that accepts; moves, ends and
 * cancels share dispatchFollowUp, which calls only handlers holding that id. dispatching_ counts
 * nested dispatches: while it is above zero, new handlers wait in pendingAdds_ and removals only
 * set a mark, and the outermost dispatch settles both through applyPending.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

namespace engine {

Touch* Touch::create(int id, Vec2 location) {
  auto* t = new Touch();
  t->id_ = id;
  t->location_ = t->previous_ = t->start_ = location;
  t->autorelease();
  return t;
}

struct TouchDispatcher::Handler {
  TouchDelegate* delegate;
  Ref* object;  // the delegate as an engine object, retained; may be null
  int priority;
  bool swallows;
  unsigned long order;
  std::vector<int> claimed;
  bool removed = false;

  bool claims(int id) const { return std::find(claimed.begin(), claimed.end(), id) != claimed.end(); }
  // Drops every copy of the id, as a second begin for a live finger can have pushed it twice.
  void unclaim(int id) { claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end()); }
};

TouchDispatcher::~TouchDispatcher() {
  for (auto& h : handlers_) {
    if (h->object && !h->removed) h->object->release();
  }
  for (auto& h : pendingAdds_) {
    if (h->object && !h->removed) h->object->release();
  }
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate) return;
  for (auto* list : {&handlers_, &pendingAdds_}) {
    for (auto& h : *list) {
      // A handler marked removed does not match, so a delegate removed and added again during a
      // dispatch gets a new record with no claims and a later order.
      if (h->delegate == delegate && !h->removed) {
        h->priority = priority;
        h->swallows = swallowsTouches;
        if (!dispatching_) sortHandlers();
        return;
      }
    }
  }
  auto handler = std::make_shared<Handler>();
  handler->delegate = delegate;
  // Cross-casts to the delegate's Ref side. A delegate without one gives null and is not retained,
  // so it must be removed before it is destroyed.
  handler->object = dynamic_cast<Ref*>(delegate);
  if (handler->object) handler->object->retain();
  handler->priority = priority;
  handler->swallows = swallowsTouches;
  handler->order = nextOrder_++;
  if (dispatching_) {
    pendingAdds_.push_back(std::move(handler));
  } else {
    handlers_.push_back(std::move(handler));
    sortHandlers();
  }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  for (auto* list : {&handlers_, &pendingAdds_}) {
    for (auto& h : *list) {
      if (h->delegate == delegate && !h->removed) {
        // The mark also records that the reference is given back, so the destructor and later
        // removals skip it.
        h->removed = true;
        if (h->object) h->object->release();
      }
    }
  }
  if (!dispatching_) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
  for (auto* list : {&handlers_, &pendingAdds_}) {
    for (auto& h : *list) {
      if (!h->removed) {
        h->removed = true;
        if (h->object) h->object->release();
      }
    }
  }
  if (!dispatching_) applyPending();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
  for (auto* list : {&handlers_, &pendingAdds_}) {
    for (auto& h : *list) {
      if (h->delegate == delegate && !h->removed) h->priority = priority;
    }
  }
  if (!dispatching_) sortHandlers();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
  for (const auto* list : {&handlers_, &pendingAdds_}) {
    for (const auto& h : *list) {
      if (h->delegate == delegate && !h->removed) return true;
    }
  }
  return false;
}

size_t TouchDispatcher::delegateCount() const {
  size_t n = 0;
  for (const auto* list : {&handlers_, &pendingAdds_}) {
    n += static_cast<size_t>(
        std::count_if(list->begin(), list->end(), [](const auto& h) { return !h->removed; }));
  }
  return n;
}

void TouchDispatcher::sortHandlers() {
  std::stable_sort(handlers_.begin(), handlers_.end(), [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
}

void TouchDispatcher::applyPending() {
  handlers_.erase(
      std::remove_if(handlers_.begin(), handlers_.end(), [](const auto& h) { return h->removed; }),
      handlers_.end());
  for (auto& h : pendingAdds_) {
    if (!h->removed) handlers_.push_back(h);
  }
  pendingAdds_.clear();
  sortHandlers();
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
  if (!enabled_) return;
  RefPtr<Touch> touch(Touch::create(id, location));
  // Holds the Touch beyond this frame, when the pool drops the creating reference.
  touches_[id] = touch;
  ++dispatching_;
  std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
  for (auto& h : snapshot) {
    if (h->removed) continue;
    // The callback may remove its own delegate and so drop the retained reference; this one puts
    // off destruction to the end of the pass.
    RefPtr<Ref> keep(h->object);
    // With accepting handlers at priorities -1, 0 and 5 where only the one at 0 swallows, the
    // first two claim the touch and the third is never asked. A handler removed during its own
    // callback neither claims nor swallows.
    if (h->delegate->ccTouchBegan(touch.get()) && !h->removed) {
      h->claimed.push_back(id);
      if (h->swallows) break;
    }
  }
  --dispatching_;
  if (!dispatching_) applyPending();
}

void TouchDispatcher::dispatchFollowUp(int id, Vec2 location, Phase phase) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;  // a move or end without a begin
  RefPtr<Touch> touch = it->second;
  touch->moveTo(location);
  // Erased before the callbacks, so one that begins a new touch with this id keeps its entry; the
  // local RefPtr keeps the old Touch alive.
  if (phase != Phase::Moved) touches_.erase(it);
  if (!enabled_) return;
  ++dispatching_;
  std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
  for (auto& h : snapshot) {
    if (h->removed || !h->claims(id)) continue;
    RefPtr<Ref> keep(h->object);
    // Unclaimed before the call, so a claim made by such a nested begin is not wiped afterwards.
    if (phase != Phase::Moved) h->unclaim(id);
    switch (phase) {
      case Phase::Moved:
        h->delegate->ccTouchMoved(touch.get());
        break;
      case Phase::Ended:
        h->delegate->ccTouchEnded(touch.get());
        break;
      case Phase::Cancelled:
        h->delegate->ccTouchCancelled(touch.get());
        break;
    }
    if (h->swallows) break;
  }
  --dispatching_;
  if (!dispatching_) applyPending();
}

void TouchDispatcher::touchMoved(int id, Vec2 location) { dispatchFollowUp(id, location, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, Vec2 location) { dispatchFollowUp(id, location, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) {
  dispatchFollowUp(id, location, Phase::Cancelled);
}

}  // namespace engine
