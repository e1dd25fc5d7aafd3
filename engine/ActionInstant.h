#pragma once
// Actions that happen at once: calls into game code, visibility, placement, self-removal.

#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Calls a function. When `keepAlive` is given it is retained until the action is gone,
// so the object the function belongs to outlives the call.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn, Ref* keepAlive = nullptr);
  ~CallFunc() override;
  void update(float t) override;

 protected:
  CallFunc() = default;
  std::function<void()> fn_;
  Ref* keepAlive_ = nullptr;
};

// Calls a function with the node that runs the action.
class CallFuncN : public CallFunc {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn, Ref* keepAlive = nullptr);
  void update(float t) override;

 private:
  std::function<void(Node*)> fnN_;
};

// Calls a function with the node and a data pointer given at creation.
class CallFuncND : public CallFunc {
 public:
  static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data, Ref* keepAlive = nullptr);
  void update(float t) override;

 private:
  std::function<void(Node*, void*)> fnND_;
  void* data_ = nullptr;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(Vec2 position);
  void update(float t) override;

 private:
  Vec2 position_;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

}  // namespace engine
