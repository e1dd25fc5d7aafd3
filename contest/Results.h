#pragma once
// The rules behind the result, rank and reward screens that need no screen: the masking
// of names, the rank and winner lists read from the server's JSON, the lucky draw on the
// daily total, the player level from the monthly total and the meaning of a reward value.

#include <string>
#include <utility>
#include <vector>

// Every digit replaced by '*': names that are phone numbers show as asterisks.
std::string hideDigits(const std::string& text);

// One row of a rank or winner list; missing members keep these defaults.
struct RankEntry {
  std::string name;
  std::string objectId;
  std::string installationId;
  int friendsCount = 0;
  float dailyScore = 0;
  float monthlyScore = 0;
  int rank = 0;
  int status = 0;
};

// The records of the array `member` ("UserRanks", "YesterdayDailyWinner", ...) of the
// JSON text, at most `limit` of them. Text that is no JSON, or lacks the array, gives none.
std::vector<RankEntry> readRankEntries(const std::string& json, const std::string& member, size_t limit);

// A score as a rank row shows it: "%.0f", or with `gap`, a caret and the friend count
// when the player has at least one friend.
std::string rankScoreText(float score, int friendsCount, const std::string& gap);

// The lucky draw: the daily total as text, its last four characters, and per lucky
// number its text and whether it equals those four characters.
struct LuckyDraw {
  std::string scoreText;
  std::string lastFour;
  std::vector<std::pair<std::string, bool>> numbers;
  bool matched = false;
};
LuckyDraw drawLuckyNumbers(float dailyTotal, const std::vector<int>& luckyNumbers);
// Whether the total has the four characters a draw needs.
bool qualifiesForLuckyDraw(float dailyTotal);

// The level for a monthly total from the level table JSON ("SCORVIA_LEVEL_UP" records
// with "LEVEL_EXP" and "LEVEL_UP", by rising threshold); 1 for an empty table.
int levelForMonthlyTotal(float monthlyTotal, const std::string& levelTableJson);

// A reward value of 100 or more stands for a booster: 100 is booster 0, 200 booster 1 ...;
// -1 for a rupee amount (below 100).
int rewardBoosterIndex(float value);
