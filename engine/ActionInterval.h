#pragma once
// Actions that take time: movement, jumps, scaling, rotation, fades, delays, blinks and
// the compositions (sequence, spawn, repeat, repeat forever).

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, Vec2 delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
  Vec2 delta_;
  Vec2 start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, Vec2 position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
  Vec2 end_;
};

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
  Vec2 delta_;
  Vec2 start_;
  float height_;
  int jumps_;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, Vec2 position, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  JumpTo(float duration, Vec2 position, float height, int jumps)
      : JumpBy(duration, {}, height, jumps), end_(position) {}
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  // One axis's scale at progress t: the end scale itself at the end.
  static float scaleAt(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

 protected:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float endX_, endY_;
  float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
  float byX_, byY_;
};

// Turns the shorter way to the angle (degrees, clockwise).
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float duration, float angle) : ActionInterval(duration), end_(angle) {}
  float end_;
  float start_ = 0;
  float diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy(float duration, float delta) : ActionInterval(duration), delta_(delta) {}
  float delta_;
  float start_ = 0;
};

// Fades from the opacity the node has when the action starts.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  // The opacity at progress t, rounded to the nearest, halves away from zero, within
  // [0, 255], as lround and a clamp give it, without the library call (an infinite or NaN
  // value gives 0 there too).
  static uint8_t opacityAt(uint8_t from, uint8_t to, float t) {
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    if (!std::isfinite(value) || value <= 0) return 0;
    if (value >= 255) return 255;
    return static_cast<uint8_t>(static_cast<double>(value) + 0.5);
  }

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
  uint8_t end_;
  uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float) override {}

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Toggles visibility `times` times over the duration; restores the visibility it found.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Blink(float duration, int times) : ActionInterval(duration), times_(times < 1 ? 1 : times) {}
  int times_;
  bool originalVisible_ = true;
};

// Runs its actions one after the other; instant actions run in order within the frame
// their turn comes.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  struct Step {
    FiniteTimeAction* action;  // retained
    double start;
  };
  Sequence(FiniteTimeAction* const* first, FiniteTimeAction* const* last);
  std::vector<Step, PoolAllocator<Step>> steps_;
  size_t next_ = 0;  // first action not yet finished
  bool nextStarted_ = false;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  struct Part {
    FiniteTimeAction* action;  // retained
    bool finished;
  };
  Spawn(FiniteTimeAction* const* first, FiniteTimeAction* const* last);
  std::vector<Part, PoolAllocator<Part>> parts_;
};

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Repeat(FiniteTimeAction* action, unsigned times);
  FiniteTimeAction* inner_;
  unsigned times_;
  unsigned completed_ = 0;
  bool innerRunning_ = false;
};

class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;

 private:
  explicit RepeatForever(ActionInterval* action);  // never done
  ActionInterval* inner_;
};

}  // namespace engine
