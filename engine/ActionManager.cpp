#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// Emptied elements kept for the next targets: more than a busy frame starts.
constexpr size_t kSpareElements = 64;
}  // namespace

struct ActionManager::Element {
  Node* target;                  // retained while it has actions
  std::vector<Action*> actions;  // retained; null marks an action removed mid-frame
  bool paused;
  bool holes = false;  // some of `actions` are null
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  if (!target || !target->actionHolders_) return nullptr;
  Element* const* found = byTarget_.find(target);
  return found ? *found : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* element = find(target);
  if (!element) {
    target->retain();
    if (spare_.empty()) {
      elements_.push_back(std::make_unique<Element>(Element{target, {}, paused}));
    } else {
      elements_.push_back(std::move(spare_.back()));
      spare_.pop_back();
      elements_.back()->target = target;
      elements_.back()->paused = paused;
    }
    element = elements_.back().get();
    byTarget_.insert(target, element);
    ++target->actionHolders_;
  }
  if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
    return;  // already running on this target
  }
  action->retain();
  element->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::stopAndDrop(Element& element, size_t index) {
  Action* action = element.actions[index];
  if (!action) return;
  element.actions[index] = nullptr;
  element.holes = dropped_ = true;
  action->stop();
  if (action == stepping_) {
    stepping_ = nullptr;  // let go by the walk once its step has returned
  } else {
    action->release();
  }
  if (!updating_) purgeEmpty();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto& e : elements_) {
    for (size_t i = 0; i < e->actions.size(); ++i) {
      if (e->actions[i] == action) {
        stopAndDrop(*e, i);
        return;
      }
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i] && e->actions[i]->getTag() == tag) {
      stopAndDrop(*e, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  ++updating_;  // stop() may call back into us; keep the element until we are done
  for (size_t i = 0; i < e->actions.size(); ++i) stopAndDrop(*e, i);
  --updating_;
  if (!updating_) purgeEmpty();
}

void ActionManager::removeAllActions() {
  ++updating_;
  for (size_t k = 0; k < elements_.size(); ++k) {
    for (size_t i = 0; i < elements_[k]->actions.size(); ++i) stopAndDrop(*elements_[k], i);
  }
  --updating_;
  if (!updating_) purgeEmpty();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions) {
    if (a && a->getTag() == tag) return a;
  }
  return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  return static_cast<unsigned>(
      std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(const Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::purgeEmpty() {
  if (!dropped_) return;
  dropped_ = false;
  // Collect first: releasing a target may destroy nodes whose cleanup calls back into us.
  std::vector<Node*> released;
  released.swap(released_);
  // One pass: close the holes, and close up the list over the elements left empty.
  auto kept = elements_.begin();
  for (auto& e : elements_) {
    if (e->holes) {
      e->holes = false;
      e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
      if (e->actions.empty()) {
        released.push_back(e->target);
        byTarget_.erase(e->target);
        --e->target->actionHolders_;
        e->target = nullptr;
        if (spare_.size() < kSpareElements) spare_.push_back(std::move(e));
        continue;
      }
    }
    if (&*kept != &e) *kept = std::move(e);
    ++kept;
  }
  elements_.erase(kept, elements_.end());
  ++updating_;
  for (Node* n : released) n->release();
  --updating_;
  released.clear();
  released_.swap(released);
}

void ActionManager::update(float dt) {
  ++updating_;
  if (walking_++) {
    walk<true>(dt);
  } else {
    walk<false>(dt);
  }
  --walking_;
  --updating_;
  if (!updating_) purgeEmpty();
}

// The outermost walk steps each action without a reference of its own: should the step
// (or its end) drop the action, stopAndDrop leaves the manager's reference for the walk to
// let go once the step has returned. A walk started from inside a step keeps each action
// it steps with a reference of its own, and leaves the outer walk's action to that walk.
template <bool kNested>
void ActionManager::walk(float dt) {
  const size_t targetCount = elements_.size();
  for (size_t k = 0; k < targetCount; ++k) {
    // Elements are only appended during a walk, and each keeps its target alive.
    Element* e = elements_[k].get();
    if (e->paused) continue;
    const size_t actionCount = e->actions.size();
    for (size_t i = 0; i < actionCount; ++i) {
      Action* action = e->actions[i];
      if (!action) continue;
      if constexpr (kNested) {
        RefPtr<Action> keep(action);
        action->step(dt);
        if (action->isDone() && e->actions[i] == action) stopAndDrop(*e, i);
        if (e->paused) break;
      } else {
        stepping_ = action;
        action->step(dt);
        // The step may have removed the action (or every action of the target); it is
        // still alive either way.
        if (action->isDone() && e->actions[i] == action) stopAndDrop(*e, i);
        const bool dropped = stepping_ != action;
        stepping_ = nullptr;
        const bool paused = e->paused;
        if (dropped) action->release();
        if (paused) break;
      }
    }
  }
}

}  // namespace engine
