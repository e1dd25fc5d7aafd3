/*
 * Reads the host's decimal time text and hands the number to the contest record's clock,
 * remembering the last number handed over.
 */
#include "bridge/inbound/NetworkTime.h"

#include <cctype>
#include <limits>

#include "contest/ContestRecord.h"

namespace NetworkTime {

namespace {
uint64_t g_lastPassed = 0;
}  // namespace

uint64_t parseMillis(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  uint64_t value = 0;
  size_t digits = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
    auto digit = static_cast<uint64_t>(text[i] - '0');
    // Tests before multiplying, so value never wraps. With value 1844674407370955161 the digit 5
    // still fits and gives the maximum, while 6 returns 0.
    if (value > (kMax - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  return digits > 0 ? value : 0;
}

// The value is remembered even when there is no record to receive it.
void passToContestClock(uint64_t millis) {
  g_lastPassed = millis;
  if (ContestRecord* record = ContestRecord::getInstance()) record->setGameEntryTimer(millis);
}

uint64_t lastPassedMillis() { return g_lastPassed; }

void resetLastPassed() { g_lastPassed = 0; }

}  // namespace NetworkTime
