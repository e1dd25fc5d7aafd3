// The booster schedule from the server's text: the active set at a contest-clock moment
// picked by the first four bytes, the banner built from it, the boosted score and the
// countdown text. The active flags must match the entries, and the boosted score must
// stay a number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "contest/ContestRecord.h"
#include "contest/ScheduleRecord.h"
#include "engine/Ref.h"
#include "engine/Values.h"

namespace {
// 2026-03-10 00:00 UTC; the moments fall within 48 days of it.
constexpr uint64_t kBaseSeconds = 1773100800ULL;

void startOnce() {
  static const bool started = [] {
    fuzzsupport::startEngine();
    engine::Clock::getInstance().setFixedUtcOffset(5 * 3600 + 1800);
    return true;
  }();
  (void)started;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t offset = 0;
  std::memcpy(&offset, data, sizeof offset);
  startOnce();
  ContestRecord contest;
  contest.initContestRecord();
  contest.setGameEntryTimer((kBaseSeconds + offset % (48u * 86400u)) * 1000);
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);

  contest.updateGameSchedules(text, false);
  bool types[3] = {false, false, false};
  for (engine::Ref* item : *contest.ActiveBoosterList) {
    int type = -1;
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    if (!entry || !ContestRecord::readBoosterEntryInteger(*entry, "BoosterType", type) || type < 0 ||
        type > 2)
      __builtin_trap();
    types[type] = true;
  }
  if (types[0] != contest.MinuteBoosterActive || types[1] != contest.HourBoosterActive ||
      types[2] != contest.FestivalBoosterActive)
    __builtin_trap();

  contest.updateBoosterGUIForMainPanel();
  if (!std::isfinite(contest.getProjectedScore(1000))) __builtin_trap();
  if (getTimeStamp(contest.BoosterCountdown).size() > 32) __builtin_trap();
  for (const ScheduleRecord& day : parseGameSchedules(text)) {
    if (findTimeDifference(day.minuteEnd(), day.minuteStart()) < 0) __builtin_trap();
  }
  engine::AutoreleasePool::getInstance().drain();
  return 0;
}
