// The contest clock, its time texts, the personal booster timers and the start-of-day
// rollover of the contest record.

#include <algorithm>
#include <cstdint>

#include "contest/ContestRecord.h"
#include "engine/Clock.h"
#include "engine/Random.h"

namespace {
constexpr int kTimedBoosterCount = 4;
constexpr int kDailyGiftBooster = 4;
constexpr int kRoomRollRange = 100;
}  // namespace

void ContestRecord::updateGameTimers(float dt) {
  (void)dt;
  // Zero means the clock is not known yet, so nothing ticks.
  if (getGameEntryTimer() == 0) return;
  // One second in milliseconds whatever dt says, so the clock is right only if this is called once
  // a second.
  setGameEntryTimer(getGameEntryTimer() + 1000);
  updateBoosterTimes();
}

std::string ContestRecord::convertToTimeString(uint64_t milliseconds, int mode) {
  const char* format = "%Y-%m";
  if (mode == 0) {
    format = "%Y-%m-%d %X";
  } else if (mode == 1) {
    format = "%Y-%m-%d";
  } else if (mode == 2) {
    format = "%X";
  }
  auto seconds = static_cast<int64_t>(milliseconds / 1000);
  return engine::Clock::getInstance().formatLocalTime(seconds, format);
}

// Derives the time left from the start moment instead of subtracting ticks. With a MaxTime of 900
// seconds and a start 300000 ms ago, 600 seconds remain.
void ContestRecord::updateBoosterTimes() {
  BoosterList list = getBoosters();
  const auto now = static_cast<double>(getGameEntryTimer());
  for (int i = 0; i < kTimedBoosterCount && i < static_cast<int>(list.size()); ++i) {
    Booster* booster = list[i].get();
    if (!booster->getEnabled() || booster->getRemainingTime() <= 0) continue;
    double left = booster->getMaxTime() - (now - booster->getStartTime()) / 1000.0;
    // Held at 0, which makes the next tick skip the booster as finished.
    booster->setRemainingTime(std::max(0.0, left));
  }
}

// With weights 50, 30 and 20 the running sums are 50, 80 and 100: roll 49 gives room 0, roll 50
// gives room 1 and roll 80 gives room 2.
int ContestRecord::roomForRoll(int roll, const std::vector<int>& roomWeights) {
  // Wide enough that no list of int weights can overflow it.
  int64_t runningSum = 0;
  for (size_t j = 0; j < roomWeights.size(); ++j) {
    runningSum += roomWeights[j];
    if (roll < runningSum) return static_cast<int>(j);
  }
  return -1;
}

void ContestRecord::applyStartOfDayRollover(int day, int month, const std::vector<int>& roomWeights) {
  // Stays -1 on a repeated start of the same day; a new day replaces it below.
  setYesterdaysRoomAssigned(-1);
  if (day == getCurrentGameDay()) {
    // A start on a day already seen offers no reward box.
    setRewardClaimedForDay(true);
  } else {
    setCurrentGameDay(day);
    setDailyTotalScore(0);
    setLastSessionTime(convertToTimeString(getGameEntryTimer(), 1));
    setRewardClaimedForDay(false);
    setIsDailyWinnerRankShownForDay(false);
    BoosterList list = getBoosters();
    if (getNetRewardAmount() > 0 && list.size() > kDailyGiftBooster)
      list[kDailyGiftBooster]->setPendingAmount(1);
    int roll = engine::Random::getInstance().nextInt(kRoomRollRange);
    // Must come before the next line, which overwrites today's room.
    setYesterdaysRoomAssigned(getTodaysRoomAssigned());
    setTodaysRoomAssigned(roomForRoll(roll, roomWeights));
    setDailySessionCount(0);
  }
  // Checked apart from the day, so a new month with the same day number still resets the monthly
  // fields.
  if (month != getCurrentGameMonth()) {
    setCurrentGameMonth(month);
    setIsMonthlyWinnerRankShown(false);
    setMonthlySessionCount(0);
  }
}
