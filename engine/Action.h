#pragma once
// Base classes of actions: things a node does over time. An action is started on a node
// by Node::runAction, stepped once per frame by the action manager and removed when done.
// Timing is exact under a fixed dt: an action of duration d stepped by dt is done on the
// frame where the summed dt reaches d, and ends exactly on its end state.

#include "engine/BlockPool.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Actions are made and dropped by the hundred each second: their memory is recycled.
  static void* operator new(size_t bytes) { return blockpool::allocate(bytes); }
  static void operator delete(void* p, size_t bytes) noexcept { blockpool::deallocate(p, bytes); }

  virtual void startWithTarget(Node* target);
  // Called once when the action is done or removed.
  virtual void stop();
  // Asked of every running action on every frame, so it reads a flag that each kind of
  // action keeps up to date as it starts and steps.
  bool isDone() const { return done_; }
  virtual void step(float dt) = 0;

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  bool done_ = false;

 private:
  int tag_ = kInvalidTag;
};

// An action with a known duration; `update(t)` applies the state at progress t in [0, 1]
// (eases may pass values outside that range).
class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return duration_; }
  virtual void update(float t) = 0;

 protected:
  explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
  double duration_;
};

// Done once the summed frame times reach the duration.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  double getElapsed() const { return elapsed_; }

  // Margin under which a sum of frame times counts as having reached a duration.
  static constexpr double kTimeEpsilon = 1e-5;

 protected:
  explicit ActionInterval(double duration) : FiniteTimeAction(duration) { setElapsed(0); }

 private:
  void setElapsed(double elapsed) {
    elapsed_ = elapsed;
    done_ = elapsed_ + kTimeEpsilon >= duration_;
  }
  double elapsed_ = 0;
};

// Happens at once, on its first step (or when a sequence reaches it).
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}
};

}  // namespace engine
