#pragma once
// Steps the running actions of every node once per frame. Targets are stepped in the
// order they got their first action, actions in the order they were run. Actions run
// during a frame take their first step on the next frame.

#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/PointerMap.h"

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  unsigned numberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);

  void update(float dt);

 private:
  struct Element;
  Element* find(const Node* target) const;
  void stopAndDrop(Element& element, size_t index);
  void purgeEmpty();
  template <bool kNested>
  void walk(float dt);

  std::vector<std::unique_ptr<Element>> elements_;
  PointerMap<const Node*, Element*> byTarget_;   // the same elements, found by target
  std::vector<std::unique_ptr<Element>> spare_;  // emptied elements, kept with their room
  std::vector<Node*> released_;                  // room for purgeEmpty's list
  int updating_ = 0;
  int walking_ = 0;       // update() calls under way
  bool dropped_ = false;  // an action was dropped since the last purge
  // The action the outermost walk is stepping, until it is dropped.
  Action* stepping_ = nullptr;
};

}  // namespace engine
