#pragma once
// One entry of the booster catalogue. The catalogue's index is the booster's identity;
// the start-of-day records fill the descriptive fields and the contest logic runs the timers.

#include <string>

#include "engine/Property.h"
#include "engine/Ref.h"

class Booster : public engine::Ref {
 public:
  // An empty record: texts empty, numbers 0, disabled.
  static Booster* create();

  ENGINE_PROPERTY(std::string, Name)
  ENGINE_PROPERTY(std::string, Description)
  ENGINE_PROPERTY(bool, Enabled, false)
  ENGINE_PROPERTY(int, Type, 0)
  // Rank range within which the booster is unlocked.
  ENGINE_PROPERTY(int, UnlockRankMin, 0)
  ENGINE_PROPERTY(int, UnlockRankMax, 0)
  // Score bonus in percent of the raw session score.
  ENGINE_PROPERTY(int, Multiplier, 0)
  // Claims waiting.
  ENGINE_PROPERTY(int, PendingAmount, 0)
  // Running time in seconds.
  ENGINE_PROPERTY(int, MaxTime, 0)
  // Seconds left while running.
  ENGINE_PROPERTY(double, RemainingTime, 0)
  // Contest-clock milliseconds at activation.
  ENGINE_PROPERTY(double, StartTime, 0)
};
