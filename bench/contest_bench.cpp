// Cost of the contest rules: one normal score submission from the raw score to the recorded
// host call (five friends, a minute and a festival booster running, the luck and a super
// booster applied), and one four-second schedule check over a schedule of 50 days, with the
// schedule text as it was at the last check and just changed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchFolder.h"
#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/RecordingHostTransport.h"
#include "contest/ContestRecord.h"
#include "engine/Engine.h"
#include "storage/CGameDataUtil.h"

namespace {

using benchsupport::benchFolder;

// 2026-03-10 10:10:00 in UTC+05:30, in contest-clock milliseconds.
constexpr uint64_t kMorningMs = 1773117600000ULL;

void resetEngine() {
  engine::HeadlessOptions options;
  options.writablePath = benchFolder();
  options.utcOffsetSeconds = 5 * 3600 + 1800;
  engine::resetHeadless(options);
  CGameDataUtil::destroyInstance();
  PlatformManager::destroyInstance();
  ContestRecord::resetStatics();
}

engine::Dictionary* entry(int type, int multiplier) {
  engine::Dictionary* dict = engine::Dictionary::create();
  dict->setObject(engine::Integer::create(type), "BoosterType");
  dict->setObject(engine::Integer::create(multiplier), "BoosterMultiplier");
  return dict;
}

void BM_UpdateScore(benchmark::State& state) {
  resetEngine();
  RecordingHostTransport host;
  JniHelpers::setTransport(&host);
  {
    ContestRecord record;
    record.initContestRecord();
    record.setFriendBoostPercent(5);
    record.setMaxFriendBoosterPerc(30);
    for (int i = 0; i < 5; ++i) {
      engine::Dictionary* friendEntry = engine::Dictionary::create();
      friendEntry->setObject(engine::String::create("friend" + std::to_string(i)), "USER_NAME");
      record.FriendsInfoList->addObject(friendEntry);
    }
    record.ActiveBoosterList->addObject(entry(0, 200));
    record.ActiveBoosterList->addObject(entry(2, 150));
    record.MinuteBoosterActive = record.FestivalBoosterActive = true;
    ContestRecord::m_tLuckBoosterApplied = 0;
    ContestRecord::m_tSuperBoosterApplied = 2;
    record.setUserName("Asha");
    record.setUserOperator("Airtel");
    int64_t sent = 0;
    for (auto _ : state) {
      record.updateScore(1234);
      sent += static_cast<int64_t>(host.callsTo(HostCalls::updateUserScores.info()).size());
      host.clearCalls();
    }
    benchmark::DoNotOptimize(record.getFinalScoreAfterAllBoosts());
    state.counters["sent"] =
        benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
  }
  JniHelpers::setTransport(nullptr);
  resetEngine();
}
BENCHMARK(BM_UpdateScore);

// 50 days from 2026-02-28 on, each with a minute and an hour booster, every fifth a festival.
std::string fiftyDaySchedule() {
  std::string json = "{\"SCORVIA_SCHEDULES\":[";
  for (int i = 0; i < 50; ++i) {
    const int month = i < 1 ? 2 : (i < 32 ? 3 : 4);
    const int day = i < 1 ? 28 : (i < 32 ? i : i - 31);
    char record[512];
    std::snprintf(
        record, sizeof(record),
        "%s{\"Date\":\"2026-%02d-%02d\",\"MinuteBoosterStartingTime\":10,\"MinuteBoosterMinutes\":30,"
        "\"MinuteBoosterScoreX\":200,\"MinuteBoosterText\":\"Minute Madness\","
        "\"HourBoosterStartingTime\":18,\"HourBoosterMinutes\":60,\"HourBoosterScoreX\":300,"
        "\"HourBoosterText\":\"Happy Hour\",\"FestivalTrue\":\"%s\",\"FestivalScoreX\":500,"
        "\"FestivalText\":\"Holi\"}",
        i ? "," : "", month, day, i % 5 == 0 ? "Yes" : "No");
    json += record;
  }
  return json + "]}";
}

void BM_ScheduleCheckFiftyDays(benchmark::State& state) {
  resetEngine();
  {
    ContestRecord record;
    record.initContestRecord();
    record.setGameEntryTimer(kMorningMs);
    record.setGameSchedules(fiftyDaySchedule());
    for (auto _ : state) {
      record.checkGameSchedules(4.0f);
      benchmark::DoNotOptimize(record.ActiveBoosterList->count());
    }
    state.counters["active"] = static_cast<double>(record.ActiveBoosterList->count());
  }
  resetEngine();
}
BENCHMARK(BM_ScheduleCheckFiftyDays);

// The same check when the schedule text has just changed, so that it is read again.
void BM_ScheduleCheckFiftyDaysNewText(benchmark::State& state) {
  resetEngine();
  {
    ContestRecord record;
    record.initContestRecord();
    record.setGameEntryTimer(kMorningMs);
    const std::string texts[2] = {fiftyDaySchedule(), fiftyDaySchedule() + " "};
    int next = 0;
    for (auto _ : state) {
      record.setGameSchedules(texts[next]);
      next = 1 - next;
      record.checkGameSchedules(4.0f);
      benchmark::DoNotOptimize(record.ActiveBoosterList->count());
    }
  }
  resetEngine();
}
BENCHMARK(BM_ScheduleCheckFiftyDaysNewText);

}  // namespace
