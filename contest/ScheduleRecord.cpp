/*
 * Turns the schedule JSON into day records and does the time arithmetic around them.
 * parseGameSchedules reads the array through the shared JSON reader, drops the entries isUsable
 * refuses and splits the date of the others into year_, month_ and day_. Those three numbers are
 * what moment hands to the engine clock, while timeText works from the date text itself.
 * localMomentOf takes the opposite way, from a text to seconds, and findTimeDifference subtracts
 * two such readings. getTimeStamp stands apart and needs only a number of seconds.
 */
#include "contest/ScheduleRecord.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/Clock.h"
#include "storage/CJSONFileReader.h"

namespace {
constexpr const char* kScheduleArray = "SCORVIA_SCHEDULES";
constexpr int64_t kSecondsPerDay = 86400;
// Being negative, this fallback fails both isHour and isCount, so an absent number rejects the
// record without a separate presence check.
constexpr int kMissing = INT_MIN;
// Far beyond any countdown; keeps the conversion to whole seconds defined.
constexpr double kLongestCountdown = 1e15;

// "YYYY-MM-DD" with a month of 1..12 and a day of 1..31.
bool isCalendarDate(const std::string& text) {
  // The length is tested first, so the fixed indexes used below stay inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  const int month = (text[5] - '0') * 10 + (text[6] - '0');
  const int day = (text[8] - '0') * 10 + (text[9] - '0');
  // The day limit is 31 for every month, so "2023-02-30" passes here.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// A day the schedule can be run by: a calendar date, start hours of the day, and minute
// counts and multipliers that are whole numbers (a missing one, a text or a number beyond
// the int range is none).
bool isUsable(const ScheduleRecord& record) {
  const auto isHour = [](int hour) { return hour >= 0 && hour <= 23; };
  const auto isCount = [](int value) { return value >= 0; };
  return isCalendarDate(record.date) && isHour(record.minuteStartHour) && isHour(record.hourStartHour) &&
         isCount(record.minuteMinutes) && isCount(record.hourMinutes) && isCount(record.minuteMultiplier) &&
         isCount(record.hourMultiplier);
}

double localMoment(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = 0;
  return static_cast<double>(engine::Clock::getInstance().secondsFromLocalTime(tm));
}
}  // namespace

double localMomentOf(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
  return localMoment(year, month, day, hour, minute, second);
}

// Relies on the date parts filled in by parseGameSchedules; a record built by hand still has zeros
// there. Minutes may exceed 59, as in hour 22 with 90 minutes, which stands for 23:30.
double ScheduleRecord::moment(int hour, int minute) const {
  return localMoment(year_, month_, day_, hour, minute, 0);
}

std::string ScheduleRecord::timeText(int hour, int minute) const {
  char text[64];
  std::snprintf(text, sizeof(text), "%s %02d:%02d:%02d", date.c_str(), hour, minute, 0);
  return text;
}

ScheduleList parseGameSchedules(const std::string& json) {
  // The text and its list are replaced together after a full parse, so lastList belongs to
  // lastText. Callers get a copy and can change it without touching the kept one.
  static std::string lastText;
  static ScheduleList lastList;
  if (json == lastText) return lastList;
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromString(json, kScheduleArray);
  ScheduleList list;
  const int count = reader->getLength();
  for (int i = 0; i < count; ++i) {
    const auto number = [reader, i](const char* name) { return reader->getIntVal(name, i, kMissing); };
    const auto text = [reader, i](const char* name) {
      return std::string(reader->getStringVal(name, i, ""));
    };
    ScheduleRecord record;
    record.date = text("Date");
    record.minuteStartHour = number("MinuteBoosterStartingTime");
    record.minuteMinutes = number("MinuteBoosterMinutes");
    record.minuteMultiplier = number("MinuteBoosterScoreX");
    record.minuteText = text("MinuteBoosterText");
    record.hourStartHour = number("HourBoosterStartingTime");
    record.hourMinutes = number("HourBoosterMinutes");
    record.hourMultiplier = number("HourBoosterScoreX");
    record.hourText = text("HourBoosterText");
    record.festival = text("FestivalTrue") == "Yes";
    // An absent value arrives as kMissing and is raised to 0 here, which is why isUsable does not
    // look at the festival multiplier.
    record.festivalMultiplier = std::max(0, number("FestivalScoreX"));
    record.festivalText = text("FestivalText");
    if (!isUsable(record)) continue;
    // Runs after isUsable, so the text is known to hold all three numbers and each field is
    // assigned.
    std::sscanf(record.date.c_str(), "%4d-%2d-%2d", &record.year_, &record.month_, &record.day_);
    list.push_back(std::move(record));
  }
  lastText = json;
  lastList = list;
  return list;
}

double findTimeDifference(const std::string& a, const std::string& b) {
  return localMomentOf(a) - localMomentOf(b);
}

std::string getTimeStamp(double seconds) {
  // Whole days are counted directly rather than read off a calendar day-of-month, so a
  // countdown of a month or more keeps its days, and a countdown that has run past 0
  // reads 00 instead of a day of 1969.
  const int64_t total = seconds > 0 && seconds < kLongestCountdown ? static_cast<int64_t>(seconds) : 0;
  // For 93784 seconds this gives 1 day, 2 hours, 3 minutes and 4 seconds, written as "01 Day
  // 02:03"; seconds are dropped once a day is shown.
  const int64_t days = total / kSecondsPerDay;
  const int hours = static_cast<int>(total % kSecondsPerDay / 3600);
  const int minutes = static_cast<int>(total % 3600 / 60);
  const int secs = static_cast<int>(total % 60);
  char text[200];
  if (days == 0 && hours == 0 && minutes == 0) {
    std::snprintf(text, sizeof(text), "%02d", secs);
  } else if (days == 0 && hours == 0) {
    std::snprintf(text, sizeof(text), "%02d:%02d", minutes, secs);
  } else if (days == 0) {
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", hours, minutes, secs);
  } else {
    const char* word = days == 1 ? "Day" : "Days";
    if (hours == 0 && minutes == 0) {
      std::snprintf(text, sizeof(text), "%02lld %s", static_cast<long long>(days), word);
    } else {
      std::snprintf(text, sizeof(text), "%02lld %s %02d:%02d", static_cast<long long>(days), word, hours,
                    minutes);
    }
  }
  return text;
}
