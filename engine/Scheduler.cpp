#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float time sums drift by a few ulps; a timer due within this margin is due now.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

struct Scheduler::UpdateEntry {
  Ref* target;
  int priority;
  unsigned long order;
  UpdateCall call;
  bool paused;
  bool dead = false;
  bool fresh = true;  // scheduled during this frame; runs from the next one
};

struct Scheduler::TimerEntry {
  Ref* target;
  std::string key;
  SchedulerFunc fn;
  double interval;
  double delay;
  unsigned repeat;
  unsigned timesExecuted = 0;
  double elapsed = 0;
  bool paused;
  bool dead = false;
  bool fresh = true;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::invoke(Ref* target, const SchedulerFunc& fn, float dt) {
  // The target may release itself from inside its callback; keep it alive until it returns.
  RefPtr<Ref> keep(target);
  SchedulerFunc copy = fn;
  copy(dt);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, UpdateCall call, bool paused) {
  for (auto& e : updates_) {
    if (e->target == target && !e->dead) {
      e->priority = priority;
      e->call = call;
      dirty_ = true;
      if (!walking_) purgeDead();
      return;
    }
  }
  countEntry(target);
  updates_.push_back(std::make_unique<UpdateEntry>(
      UpdateEntry{target, priority, nextOrder_++, call, paused || isTargetPaused(target)}));
  updates_.back()->fresh = walking_ > 0;
  fresh_ = fresh_ || walking_ > 0;
  dirty_ = true;
  if (!walking_) purgeDead();
}

void Scheduler::unscheduleUpdate(Ref* target) {
  for (auto& e : updates_) {
    if (e->target == target) e->dead = true;
  }
  dirty_ = true;
  if (!walking_) purgeDead();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
  return std::any_of(updates_.begin(), updates_.end(),
                     [&](const auto& e) { return e->target == target && !e->dead; });
}

void Scheduler::schedule(Ref* target, const std::string& key, SchedulerFunc fn, float interval,
                         unsigned repeat, float delay, bool paused) {
  for (auto& t : timers_) {
    if (t->target == target && t->key == key && !t->dead) {
      t->interval = std::max(0.0f, interval);
      return;
    }
  }
  auto entry = std::make_unique<TimerEntry>();
  entry->target = target;
  entry->key = key;
  entry->fn = std::move(fn);
  entry->interval = std::max(0.0f, interval);
  entry->delay = std::max(0.0f, delay);
  entry->repeat = repeat;
  entry->paused = paused || isTargetPaused(target);
  entry->fresh = walking_ > 0;
  fresh_ = fresh_ || walking_ > 0;
  countEntry(target);
  timers_.push_back(std::move(entry));
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
  for (auto& t : timers_) {
    if (t->target == target && t->key == key) t->dead = true;
  }
  dirty_ = true;
  if (!walking_) purgeDead();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const auto& t) { return t->target == target && t->key == key && !t->dead; });
}

bool Scheduler::mayHaveEntries(const Ref* target) const { return !target || entryCounts_.contains(target); }

void Scheduler::countEntry(const Ref* target) {
  if (unsigned* count = entryCounts_.find(target)) {
    ++*count;
  } else {
    entryCounts_.insert(target, 1);
  }
}

void Scheduler::uncountEntry(const Ref* target) {
  unsigned* count = entryCounts_.find(target);
  if (count && --*count == 0) entryCounts_.erase(target);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  pausedTargets_.erase(target);
  // Every node that goes calls this; most never scheduled anything.
  if (!mayHaveEntries(target)) return;
  bool found = false;
  for (auto& e : updates_) {
    if (e->target == target) found = e->dead = true;
  }
  for (auto& t : timers_) {
    if (t->target == target) found = t->dead = true;
  }
  if (!found) return;
  dirty_ = true;
  if (!walking_) purgeDead();
}

void Scheduler::unscheduleAll() {
  for (auto& e : updates_) e->dead = true;
  for (auto& t : timers_) t->dead = true;
  pausedTargets_.clear();
  dirty_ = true;
  if (!walking_) purgeDead();
}

void Scheduler::pauseTarget(const Ref* target) {
  pausedTargets_.insert(target, true);
  if (!mayHaveEntries(target)) return;
  for (auto& e : updates_) {
    if (e->target == target) e->paused = true;
  }
  for (auto& t : timers_) {
    if (t->target == target) t->paused = true;
  }
}

void Scheduler::resumeTarget(const Ref* target) {
  pausedTargets_.erase(target);
  if (!mayHaveEntries(target)) return;
  for (auto& e : updates_) {
    if (e->target == target) e->paused = false;
  }
  for (auto& t : timers_) {
    if (t->target == target) t->paused = false;
  }
}

bool Scheduler::isTargetPaused(const Ref* target) const { return pausedTargets_.contains(target); }

size_t Scheduler::timerCount() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

void Scheduler::purgeDead() {
  // The dead entries' functions may hold the last reference to a node, whose destructor
  // comes back here: they go only once both lists are whole again.
  std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
  std::vector<std::unique_ptr<TimerEntry>> deadTimers;
  const auto split = [](auto& list, auto& dead) {
    auto out = list.begin();
    for (auto& entry : list) {
      if (entry->dead) {
        dead.push_back(std::move(entry));
      } else {
        if (&*out != &entry) *out = std::move(entry);
        ++out;
      }
    }
    list.erase(out, list.end());
  };
  split(updates_, deadUpdates);
  split(timers_, deadTimers);
  for (auto& e : deadUpdates) uncountEntry(e->target);
  for (auto& t : deadTimers) uncountEntry(t->target);
  // Orders are unique, so a sorted list is already in its one stable order.
  const auto before = [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  };
  if (!std::is_sorted(updates_.begin(), updates_.end(), before)) {
    std::stable_sort(updates_.begin(), updates_.end(), before);
  }
  dirty_ = false;
}

void Scheduler::update(float rawDt) {
  const float dt = rawDt * timeScale_;
  if (dirty_ && !walking_) purgeDead();
  ++walking_;

  // By index: callbacks may append entries (fresh, so skipped this frame) and may grow the
  // lists, but nothing is moved or freed until the walk ends.
  const size_t updateCount = updates_.size();
  for (size_t i = 0; i < updateCount; ++i) {
    UpdateEntry& e = *updates_[i];
    if (e.dead || e.paused || e.fresh) continue;
    // The target may release itself from inside its update; keep it alive until it returns.
    RefPtr<Ref> keep(e.target);
    e.call(e.target, dt);
  }

  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    TimerEntry& t = *timers_[i];
    if (t.dead || t.paused || t.fresh) continue;
    t.elapsed += dt;
    const bool useDelay = t.timesExecuted == 0 && t.delay > 0;
    const double due = useDelay ? t.delay : t.interval;
    if (t.elapsed + kTimeEpsilon < due) continue;
    const double firedAfter = t.elapsed;
    // Carry what is left over so a fixed dt never drifts, but never owe more than one firing.
    t.elapsed = std::max(0.0, t.elapsed - due);
    t.elapsed = std::min(t.elapsed, std::max(0.0, t.interval - kTimeEpsilon));
    ++t.timesExecuted;
    if (t.repeat != kRepeatForever && t.timesExecuted > t.repeat) t.dead = dirty_ = true;
    invoke(t.target, t.fn, static_cast<float>(firedAfter));
  }

  if (fresh_) {
    for (auto& e : updates_) e->fresh = false;
    for (auto& t : timers_) t->fresh = false;
    fresh_ = false;
  }
  --walking_;
  if (dirty_ && !walking_) purgeDead();
}

}  // namespace engine
