#pragma once
// Frame callbacks and timers. Order within a frame is fixed: per-frame updates by
// priority (lower first, registration order among equals), then timers in the order they
// were scheduled. Anything may be scheduled or unscheduled from inside a callback; new
// entries first run on the next frame, removed ones never run again.

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PointerMap.h"
#include "engine/Ref.h"

namespace engine {

using SchedulerFunc = std::function<void(float)>;
// A target's own per-frame update, called without a function object in between.
using UpdateCall = void (*)(Ref* target, float dt);

class Scheduler {
 public:
  // Repeat count meaning "until unscheduled". A timer with repeat n runs n + 1 times.
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;
  // Priority of engine-internal updates such as the action manager; they run first.
  static constexpr int kPrioritySystem = INT_MIN;

  Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // One update per target; scheduling again only changes the priority.
  void scheduleUpdate(Ref* target, int priority, UpdateCall call, bool paused);
  void unscheduleUpdate(Ref* target);
  bool isUpdateScheduled(const Ref* target) const;

  // A timer fires when `interval` seconds have passed since it last fired (every frame for
  // 0); its first firing waits `delay` instead when delay > 0. The callback receives the
  // time since the timer last fired (or was scheduled). Scheduling a key that is already
  // scheduled on the target only changes its interval.
  void schedule(Ref* target, const std::string& key, SchedulerFunc fn, float interval, unsigned repeat,
                float delay, bool paused);
  void scheduleOnce(Ref* target, const std::string& key, SchedulerFunc fn, float delay, bool paused) {
    schedule(target, key, std::move(fn), 0, 0, delay, paused);
  }
  void unschedule(const Ref* target, const std::string& key);
  bool isScheduled(const Ref* target, const std::string& key) const;
  void unscheduleAllForTarget(const Ref* target);
  void unscheduleAll();

  void pauseTarget(const Ref* target);
  void resumeTarget(const Ref* target);
  bool isTargetPaused(const Ref* target) const;

  // Scales the dt passed to every callback.
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  void update(float dt);

  size_t timerCount() const;

 private:
  struct UpdateEntry;
  struct TimerEntry;
  void purgeDead();
  // Whether any entry, live or dead, may name the target: false lets the per-node calls
  // of scene changes skip the lists.
  bool mayHaveEntries(const Ref* target) const;
  void countEntry(const Ref* target);
  void uncountEntry(const Ref* target);
  static void invoke(Ref* target, const SchedulerFunc& fn, float dt);

  std::vector<std::unique_ptr<UpdateEntry>> updates_;
  std::vector<std::unique_ptr<TimerEntry>> timers_;
  // A whole scene's nodes pause at once, and every node leaving the scene pauses.
  PointerMap<const Ref*, bool> pausedTargets_;
  PointerMap<const Ref*, unsigned> entryCounts_;  // entries in both lists, per target (but null)
  float timeScale_ = 1.0f;
  // Frames being walked (more than one only when a callback steps the scheduler itself).
  // While any walk runs, entries are only marked, appended or changed in place, never
  // moved or freed, so a walk by index sees every entry it started with.
  int walking_ = 0;
  bool dirty_ = false;
  bool fresh_ = false;  // some entries were scheduled during this frame
  unsigned long nextOrder_ = 0;
};

}  // namespace engine
