#pragma once
// The server's booster schedule: one record per day with a minute booster, an hour booster
// and a festival flag, and the time texts the schedule is compared in ("%Y-%m-%d %H:%M:%S",
// local time of the contest clock).

#include <string>
#include <vector>

struct ScheduleRecord;
using ScheduleList = std::vector<ScheduleRecord>;

struct ScheduleRecord {
  // "%Y-%m-%d", the local calendar day the record is for.
  std::string date;
  int minuteStartHour = 0;
  int minuteMinutes = 0;
  int minuteMultiplier = 0;
  std::string minuteText;
  int hourStartHour = 0;
  int hourMinutes = 0;
  int hourMultiplier = 0;
  std::string hourText;
  bool festival = false;
  int festivalMultiplier = 0;
  std::string festivalText;

  // Start and end texts of the two boosters: (date, start hour, 0, 0) to (date, start hour,
  // minutes, 0); minutes above 59 are written as they are.
  std::string minuteStart() const { return timeText(minuteStartHour, 0); }
  std::string minuteEnd() const { return timeText(minuteStartHour, minuteMinutes); }
  std::string hourStart() const { return timeText(hourStartHour, 0); }
  std::string hourEnd() const { return timeText(hourStartHour, hourMinutes); }
  // The same moments in seconds since 1970, as findTimeDifference reads those texts.
  double minuteStartMoment() const { return moment(minuteStartHour, 0); }
  double minuteEndMoment() const { return moment(minuteStartHour, minuteMinutes); }
  double hourStartMoment() const { return moment(hourStartHour, 0); }
  double hourEndMoment() const { return moment(hourStartHour, hourMinutes); }

 private:
  friend ScheduleList parseGameSchedules(const std::string& json);
  std::string timeText(int hour, int minute) const;
  double moment(int hour, int minute) const;
  int year_ = 0, month_ = 0, day_ = 0;
};

// The records of the schedule JSON (array "SCORVIA_SCHEDULES"), in order. Malformed text
// gives no records. A record is left out unless its "Date" is a year-month-day date, its
// start hours lie in 0..23 and its minute counts and multipliers are whole numbers of 0 or
// more; a missing festival multiplier counts as 0. The records of the last text are kept,
// so that the same schedule checked again is not read again.
ScheduleList parseGameSchedules(const std::string& json);

// A time text in seconds since 1970, read as findTimeDifference reads it.
double localMomentOf(const std::string& text);

// a - b in seconds, both texts read as "%4d-%2d-%2d %2d:%2d:%2d" in local time with
// out-of-range fields normalised; fields a text lacks count as 0.
double findTimeDifference(const std::string& a, const std::string& b);

// A countdown text of whole seconds: "SS", "MM:SS", "HH:MM:SS", "DD Day", "DD Days" or
// "DD Day(s) HH:MM". Negative values read as 0.
std::string getTimeStamp(double seconds);
