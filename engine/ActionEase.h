/*
 * Reshapes the progress of a timed action without changing its duration. The wrapper is the action
 * that gets stepped; it passes each progress value through ease() and hands the result to the
 * inner action's update(), so the inner action keeps no time of its own. Starting and stopping are
 * passed on as well. The subclasses differ only in their curve and its parameter.
 */
#pragma once
// Eases: wrap a timed action and reshape its progress curve.

#include "engine/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_; }

 protected:
  explicit ActionEase(ActionInterval* inner);
  // Called for progress below 1 only; update() sends the end through unchanged. The result may
  // leave [0, 1].
  virtual float ease(float t) const = 0;
  // Retained from construction to destruction.
  ActionInterval* inner_;
};

// t^rate.
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* inner, float rate);

 protected:
  float ease(float t) const override;

 private:
  EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float rate_;
};

// t^(1/rate).
class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* inner, float rate);

 protected:
  float ease(float t) const override;

 private:
  EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float rate_;
};

// Speeds up as t^rate over the first half and slows down by the same curve mirrored over the
// second.
class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* inner, float rate);

 protected:
  float ease(float t) const override;

 private:
  EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float rate_;
};

// Springs: overshoot and settle with the given period (in progress units).
class EaseElastic : public ActionEase {
 public:
  float getPeriod() const { return period_; }

 protected:
  EaseElastic(ActionInterval* inner, float period) : ActionEase(inner), period_(period) {}
  // Must not be zero, as the curves divide by it.
  float period_;
};

class EaseElasticIn : public EaseElastic {
 public:
  static EaseElasticIn* create(ActionInterval* inner, float period = 0.3f);

 protected:
  float ease(float t) const override;

 private:
  using EaseElastic::EaseElastic;
};

class EaseElasticOut : public EaseElastic {
 public:
  static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);

 protected:
  float ease(float t) const override;

 private:
  using EaseElastic::EaseElastic;
};

class EaseElasticInOut : public EaseElastic {
 public:
  static EaseElasticInOut* create(ActionInterval* inner, float period = 0.3f);

 protected:
  float ease(float t) const override;

 private:
  using EaseElastic::EaseElastic;
};

}  // namespace engine
