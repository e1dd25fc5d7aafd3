/*
 * Turns the host's texts into typed values: single decimal numbers, number lists and the whole
 * start-of-day record. The list readers cut a text into pieces and pass each one through the same
 * decimaltext functions that fromTexts uses for single values, so both read numbers alike.
 * Malformed input is not reported; it ends as zero, a clamped number, an empty list or a default
 * record.
 */
#include "contest/StartOfDay.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The pieces between the commas of the list's inside; a comma at the very end opens no
// further piece. Empty when there are more than `limit` pieces.
std::vector<std::string> pieces(const std::string& text, size_t limit) {
  std::vector<std::string> out;
  // A shorter text has no two end characters to drop, and size() - 2 would wrap around.
  if (text.size() < 2) return out;
  const std::string inside = text.substr(1, text.size() - 2);
  size_t start = 0;
  while (start < inside.size()) {
    size_t comma = inside.find(',', start);
    if (comma == std::string::npos) comma = inside.size();
    // Tested before adding, so exactly `limit` pieces pass and one more empties the result.
    if (out.size() == limit) return {};
    out.push_back(inside.substr(start, comma - start));
    // After the last piece this lies beyond the end, which ends the loop. In "[5,,7]" the empty
    // middle piece is kept and later reads as 0.
    start = comma + 1;
  }
  return out;
}

template <class T, class Convert>
std::vector<T> convertAll(const std::string& text, Convert convert) {
  std::vector<T> out;
  for (const std::string& piece : pieces(text, numberlist::kMaxItems)) out.push_back(convert(piece));
  return out;
}

}  // namespace

namespace decimaltext {

int toInt(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // strtoll stops at the long long limits itself, so even an overlong text is clamped here:
  // "3000000000" gives INT_MAX.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float toFloat(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  // Tested while still a double, because converting a value outside the float range is undefined.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0;
  return static_cast<float>(value);
}

double toVersion(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

}  // namespace decimaltext

namespace numberlist {

std::vector<int> ints(const std::string& text) { return convertAll<int>(text, decimaltext::toInt); }

std::vector<float> floats(const std::string& text) { return convertAll<float>(text, decimaltext::toFloat); }

}  // namespace numberlist

namespace {
bool toFlag(const std::string& text) { return text == "true" || text == "1"; }
}  // namespace

StartOfDayRecords StartOfDayRecords::fromTexts(const std::vector<std::string>& t) {
  StartOfDayRecords r;
  // The fixed indexes below rely on this exact size.
  if (t.size() != kValueCount) return r;
  using decimaltext::toFloat;
  using decimaltext::toInt;
  // t[k] is value k + 1 of the answer.
  r.status = toInt(t[0]);
  r.dailyWinners = t[3];
  r.monthlyWinners = t[4];
  r.schedules = t[5];
  r.maintenance = toFlag(t[6]);
  r.pointsPerCombo = toInt(t[7]);
  r.rewardValues = t[8];
  r.rulesText = t[9];
  r.levelTable = t[10];
  r.luckyNumbers = t[11];
  r.friendBoostPercent = toInt(t[12]);
  r.minimumRechargeClaim = toInt(t[13]);
  r.movesAllowed = toInt(t[14]);
  // Values 2, 3, 16 to 18 and 31 of the answer are not read.
  r.serverVersion = toFloat(t[18]);
  r.dailyWinnerRanks = t[19];
  r.monthlyWinnerRanks = t[20];
  r.maxFriendBoostPercent = toInt(t[21]);
  r.dailyWinnerPrize = toInt(t[22]);
  r.monthlyWinnerPrize = toInt(t[23]);
  r.luckyWinnerPrize = toInt(t[24]);
  r.day = toInt(t[25]);
  r.powerUpValues = t[26];
  r.storeLink = t[27];
  r.updateLink = t[28];
  r.month = toInt(t[29]);
  r.boosters = t[31];
  r.maxGroups = toInt(t[32]);
  r.roomWeights = t[33];
  r.ads = t[34];
  return r;
}
