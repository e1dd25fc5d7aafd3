#pragma once
// The server's time, which the host sends as a decimal text of milliseconds since
// 1970-01-01 UTC, on its way into the contest clock.

#include <cstdint>
#include <string>

namespace NetworkTime {

// The leading decimal number of the text (spaces and one '+' may come first; anything
// after the digits is ignored). A text with no number, a negative number or one beyond
// the 64-bit range gives 0, which leaves the contest clock stopped.
uint64_t parseMillis(const std::string& text);

// The one place where the network time enters the contest clock (GameEntryTimer of the
// contest record, when it exists).
void passToContestClock(uint64_t millis);

// The last value passed on.
uint64_t lastPassedMillis();
void resetLastPassed();

}  // namespace NetworkTime
