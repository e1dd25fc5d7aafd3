#pragma once
// The one source of wall-clock time for game code. In real mode it reads the system
// clock; in manual mode (tests, headless runs) time starts at a given moment and moves
// only when the director advances it by each frame's dt. Local time is the system's time
// zone unless a fixed offset from UTC is set.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

class Clock {
 public:
  static Clock& getInstance();

  // Seconds since 1970-01-01 UTC, with fractions.
  double now() const;
  int64_t nowMillis() const;
  // Whole seconds.
  int64_t nowInSeconds() const;

  void useRealTime();
  void useManualTime(double startSeconds);
  bool isManual() const { return manual_; }
  void setTime(double seconds);
  void advance(double dt);

  void setFixedUtcOffset(int seconds) { utcOffset_ = seconds; }
  void useSystemTimeZone() { utcOffset_.reset(); }
  std::tm localTime(int64_t seconds) const;
  // The inverse of localTime, with out-of-range fields normalised (minute 75 is the next
  // hour's minute 15) as mktime does; tm_isdst is taken as given.
  int64_t secondsFromLocalTime(std::tm tm) const;
  // strftime over localTime; the format is the caller's own text, never outside input.
  std::string formatLocalTime(int64_t seconds, const char* format) const;

 private:
  bool manual_ = false;
  // Kept apart so that frame times add up at full precision, not at the epoch's.
  double manualStart_ = 0;
  double manualElapsed_ = 0;
  std::optional<int> utcOffset_;
};

}  // namespace engine
