#pragma once
// The server's start-of-day records and its periodic day and version check as the host
// hands them over, and the number lists they carry in text form.

#include <cstddef>
#include <string>
#include <vector>

// The values of the start-of-day answer the game uses, named after their use; the number
// after each is its place in the host's argument list.
struct StartOfDayRecords {
  int status = 0;                  // 1: 48 success, 49 retry, 50 connection error
  std::string dailyWinners;        // 4: JSON "DailyWinner"
  std::string monthlyWinners;      // 5: JSON "MonthlyWinner"
  std::string schedules;           // 6
  bool maintenance = false;        // 7
  int pointsPerCombo = 0;          // 8
  std::string rewardValues;        // 9: number list
  std::string rulesText;           // 10
  std::string levelTable;          // 11
  std::string luckyNumbers;        // 12: number list
  int friendBoostPercent = 0;      // 13
  int minimumRechargeClaim = 0;    // 14
  int movesAllowed = 0;            // 15
  float serverVersion = 0;         // 19
  std::string dailyWinnerRanks;    // 20
  std::string monthlyWinnerRanks;  // 21
  int maxFriendBoostPercent = 0;   // 22
  int dailyWinnerPrize = 0;        // 23
  int monthlyWinnerPrize = 0;      // 24
  int luckyWinnerPrize = 0;        // 25
  int day = 0;                     // 26
  std::string powerUpValues;       // 27: number list
  std::string storeLink;           // 28
  std::string updateLink;          // 29
  int month = 0;                   // 30
  std::string boosters;            // 32: JSON "SCORVIA_BOOSTERS"
  int maxGroups = 0;               // 33
  std::string roomWeights;         // 34: number list of percents
  std::string ads;                 // 35: JSON "SCORVIA_ADS", may be empty

  static constexpr size_t kValueCount = 35;
  // The same answer as texts: element 0 is the status, element k value k + 1. Numbers are
  // decimal texts (a text that is no number gives 0), flags "true" or "1". An array that is
  // not exactly kValueCount long is no answer: its status is 0, so nothing is stored.
  static StartOfDayRecords fromTexts(const std::vector<std::string>& texts);
};

// The periodic check's answer (its first value is not used).
struct BasicGameData {
  float serverVersion = 0;
  bool maintenance = false;
  int friendBoostPercent = 0;
  int maxFriendBoostPercent = 0;
  int movesAllowed = 0;
  int pointsPerCombo = 0;
  int day = 0;
  int month = 0;
};

// Number lists such as "[5,10,85]": the first and last characters are dropped, whatever
// they are, and the rest is split at ","; each piece is read as a decimal number (leading
// blanks allowed, anything after the number ignored, no number at all gives 0). "[]" and
// the empty text give an empty list. A list of more than kMaxItems pieces is refused as a
// whole (empty list): no answer of the server comes near it.
namespace numberlist {
constexpr size_t kMaxItems = 1024;
// Values beyond the int range are clamped to it.
std::vector<int> ints(const std::string& text);
// Values that are not finite floats give 0.
std::vector<float> floats(const std::string& text);
}  // namespace numberlist

// Decimal texts from the host, the way the number lists read their pieces.
namespace decimaltext {
int toInt(const std::string& text);
// 0 for a text that is no number or not a finite float.
float toFloat(const std::string& text);
// A version text such as "1.10" as a number (1.1); 0 when it is none.
double toVersion(const std::string& text);
}  // namespace decimaltext
