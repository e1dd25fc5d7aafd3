/*
 * Answers time queries from the system clock or from a manual start plus elapsed time. Everything
 * derives from now(), except the local-time conversions, which work on the seconds they are given.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock& Clock::getInstance() {
  static Clock clock;
  return clock;
}

double Clock::now() const {
  if (manual_) return manualStart_ + manualElapsed_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Floor rounds towards the past even before 1970: -0.0005 seconds gives -1, where a plain cast
// gives 0.
int64_t Clock::nowMillis() const { return static_cast<int64_t>(std::floor(now() * 1000.0)); }

int64_t Clock::nowInSeconds() const { return static_cast<int64_t>(std::floor(now())); }

void Clock::useRealTime() { manual_ = false; }

void Clock::useManualTime(double startSeconds) {
  manual_ = true;
  manualStart_ = startSeconds;
  manualElapsed_ = 0;
}

void Clock::setTime(double seconds) {
  manualStart_ = seconds;
  manualElapsed_ = 0;
}

void Clock::advance(double dt) {
  // Ignored in real mode; zero or negative steps are dropped, so advancing never turns time back.
  if (manual_ && dt > 0) manualElapsed_ += dt;
}

std::tm Clock::localTime(int64_t seconds) const {
  std::tm result{};
  if (utcOffset_) {
    // Shifting first lets the UTC conversion yield local fields: second 0 with offset 3600 reads
    // 01:00.
    std::time_t shifted = static_cast<std::time_t>(seconds + *utcOffset_);
    gmtime_r(&shifted, &result);
  } else {
    std::time_t t = static_cast<std::time_t>(seconds);
    localtime_r(&t, &result);
  }
  return result;
}

int64_t Clock::secondsFromLocalTime(std::tm tm) const {
  if (utcOffset_) return static_cast<int64_t>(timegm(&tm)) - *utcOffset_;
  return static_cast<int64_t>(mktime(&tm));
}

std::string Clock::formatLocalTime(int64_t seconds, const char* format) const {
  std::tm tm = localTime(seconds);
  char buffer[256];
  // Text that doesn't fit the buffer makes strftime return 0, giving an empty string.
  size_t n = std::strftime(buffer, sizeof(buffer), format, &tm);
  return std::string(buffer, n);
}

}  // namespace engine
