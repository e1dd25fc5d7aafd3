/*
 * Turns scores and JSON texts into the rows, texts, levels and indexes that the contest screens
 * use. The list and level functions load their JSON into the one shared reader and then read it by
 * index, so nothing else may load that reader in between. Score texts all come from formatScore(),
 * so rank rows and the lucky draw see the same rounding. CheckLevelUpSystem() alone stores a
 * result in the contest record.
 */
#include "contest/Results.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "contest/ContestRecord.h"
#include "storage/CJSONFileReader.h"

namespace {

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

std::string formatScore(float value) {
  char text[64];
  // Rounds to a whole number, so 999.6 becomes "1000" and has the four characters for a draw. The
  // largest float has 39 digits and fits the buffer.
  std::snprintf(text, sizeof(text), "%.0f", static_cast<double>(finiteOr(value, 0)));
  return text;
}

}  // namespace

std::string hideDigits(const std::string& text) {
  std::string masked = text;
  for (char& c : masked) {
    if (c >= '0' && c <= '9') c = '*';
  }
  return masked;
}

std::vector<RankEntry> readRankEntries(const std::string& json, const std::string& member, size_t limit) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromString(json, member);
  std::vector<RankEntry> entries;
  const int length = reader->getLength();
  for (int i = 0; i < length && entries.size() < limit; ++i) {
    RankEntry e;
    e.name = reader->getStringVal("USER_NAME", i, "");
    e.objectId = reader->getStringVal("OBJECT_ID", i, "");
    e.installationId = reader->getStringVal("INSTALLATION_ID", i, "");
    e.friendsCount = reader->getIntVal("FRIENDS_COUNT", i, 0);
    e.dailyScore = finiteOr(reader->getFloatVal("DAILY_SCORE", i, 0), 0);
    e.monthlyScore = finiteOr(reader->getFloatVal("MONTHLY_SCORE", i, 0), 0);
    e.rank = reader->getIntVal("USER_RANK", i, 0);
    e.status = reader->getIntVal("STATUS", i, 0);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string rankScoreText(float score, int friendsCount, const std::string& gap) {
  std::string text = formatScore(score);
  if (friendsCount >= 1) text += gap + "^" + std::to_string(friendsCount);
  return text;
}

LuckyDraw drawLuckyNumbers(float dailyTotal, const std::vector<int>& luckyNumbers) {
  LuckyDraw draw;
  draw.scoreText = formatScore(dailyTotal);
  draw.lastFour =
      draw.scoreText.size() >= 4 ? draw.scoreText.substr(draw.scoreText.size() - 4) : draw.scoreText;
  for (int number : luckyNumbers) {
    std::string text = std::to_string(number);
    // The length test keeps a total of 42, whose lastFour is just "42", from matching the lucky
    // number 42.
    const bool match = draw.scoreText.size() >= 4 && text == draw.lastFour;
    draw.matched = draw.matched || match;
    draw.numbers.emplace_back(std::move(text), match);
  }
  return draw;
}

bool qualifiesForLuckyDraw(float dailyTotal) { return formatScore(dailyTotal).size() >= 4; }

int levelForMonthlyTotal(float monthlyTotal, const std::string& levelTableJson) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromString(levelTableJson, "SCORVIA_LEVEL_UP");
  const int n = reader->getLength();
  if (n <= 0) return 1;
  // Stops at the largest int, where adding 1 would overflow.
  const auto levelAfter = [](int levelUp) {
    return levelUp >= std::numeric_limits<int>::max() ? levelUp : levelUp + 1;
  };
  const float highest = reader->getFloatVal("LEVEL_EXP", n - 1, 0);
  // With rows (LEVEL_EXP 100, LEVEL_UP 1) and (500, 2), a total of 100 gives level 2, 101 gives 3,
  // and 501 also gives 3 from the last row.
  if (monthlyTotal > highest) return levelAfter(reader->getIntVal("LEVEL_UP", n - 1, 0));
  for (int i = 0; i < n; ++i) {
    if (monthlyTotal <= reader->getFloatVal("LEVEL_EXP", i, 0))
      return levelAfter(reader->getIntVal("LEVEL_UP", i, 0));
  }
  // Reached only when a NaN makes the comparisons fail.
  return 1;
}

int rewardBoosterIndex(float value) {
  // Written as a negation so that NaN gives -1 too; the upper limit keeps the cast within int. 250
  // gives 2 - 1 = 1.
  if (!(value >= 100) || value > 1e6f) return -1;
  return static_cast<int>(value) / 100 - 1;
}

void ContestRecord::CheckLevelUpSystem() {
  setCurrentLevel(levelForMonthlyTotal(getMonthlyTotalScore(), getLevelUpSystem()));
}
