// The rules behind the result and reward screens: masking, rank lists from JSON, the lucky
// draw, the level table and reward values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContestRulesFixture.h"
#include "contest/Results.h"

namespace {

// Each digit becomes one asterisk, so the length and the places of letters, spaces and punctuation
// stay as they were.
TEST(ResultsRules, HideDigitsMasksDigitsOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"98450 abc", "***** abc"},
               {"98450 12345", "***** *****"},
               {"Asha", "Asha"},
               {"", ""},
               {"r2-d2!", "r*-d*!"}};
  for (const auto& c : cases) EXPECT_EQ(hideDigits(c.in), c.out) << c.in;
}

TEST(ResultsRules, LuckyDrawComparesTheLastFourCharactersAsText) {
  // One list serves all three scores. 456 is the tail of 1233456, yet it does not match, since the
  // whole text "456" is compared with "3456".
  const std::vector<int> lucky = {456, 3456, 1234};
  const LuckyDraw seven = drawLuckyNumbers(1233456, lucky);
  EXPECT_EQ(seven.scoreText, "1233456");
  EXPECT_EQ(seven.lastFour, "3456");
  ASSERT_EQ(seven.numbers.size(), 3u);
  EXPECT_FALSE(seven.numbers[0].second) << "a three-digit number never matches";
  EXPECT_TRUE(seven.numbers[1].second);
  EXPECT_FALSE(seven.numbers[2].second);
  EXPECT_TRUE(seven.matched);

  const LuckyDraw four = drawLuckyNumbers(1234, lucky);
  EXPECT_EQ(four.lastFour, "1234");
  EXPECT_TRUE(four.matched);
  EXPECT_TRUE(qualifiesForLuckyDraw(1234));

  // Fewer than four characters: no draw is offered, and nothing could match.
  const LuckyDraw three = drawLuckyNumbers(456, lucky);
  // The score text "456" equals the first lucky number, but a match needs four characters. 999.4
  // also falls short, with three digits before the point.
  EXPECT_FALSE(three.matched);
  EXPECT_FALSE(qualifiesForLuckyDraw(456));
  EXPECT_FALSE(qualifiesForLuckyDraw(999.4f));
}

TEST(ResultsRules, LevelFollowsTheFirstThresholdNotBelowTheMonthlyTotal) {
  const std::string table =
      R"({"SCORVIA_LEVEL_UP":[{"LEVEL_EXP":1000,"LEVEL_UP":1},{"LEVEL_EXP":5000,"LEVEL_UP":2}]})";
  // The level is one above the LEVEL_UP of the chosen row. 1000 still fits the first row, giving
  // 2; 1000.5 needs the 5000 row, giving 3. Totals above every threshold stay with the last row,
  // so 5001 also gives 3.
  const struct {
    float total;
    int level;
  } cases[] = {{0, 2}, {1000, 2}, {1000.5f, 3}, {5000, 3}, {5001, 3}, {1e9f, 3}};
  for (const auto& c : cases) EXPECT_EQ(levelForMonthlyTotal(c.total, table), c.level) << c.total;
  // Without a usable table the level is 1, lower than any level the table above can give, even for
  // a high total.
  for (const char* broken :
       {"", "{", R"({"SCORVIA_LEVEL_UP":[]})", R"({"OTHER":[{"LEVEL_EXP":1}]})", "[1,2]"}) {
    EXPECT_EQ(levelForMonthlyTotal(7000, broken), 1) << broken;
  }
}

TEST(ResultsRules, RankEntriesTakeDefaultsAndStopAtTheLimit) {
  const std::string json =
      R"({"UserRanks":[{"USER_NAME":"Asha","OBJECT_ID":"a1","INSTALLATION_ID":"i1","FRIENDS_COUNT":3,)"
      R"("DAILY_SCORE":152.6,"MONTHLY_SCORE":900,"USER_RANK":7,"STATUS":1},{"USER_NAME":5},{},{}]})";
  // Entries are kept even when empty: the two bare objects count towards the four, and a wrong
  // type spoils only its own field.
  const std::vector<RankEntry> all = readRankEntries(json, "UserRanks", 100);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].name, "Asha");
  EXPECT_EQ(all[0].objectId, "a1");
  EXPECT_EQ(all[0].friendsCount, 3);
  EXPECT_EQ(all[0].rank, 7);
  EXPECT_EQ(all[0].status, 1);
  EXPECT_EQ(all[1].name, "") << "a name that is no text takes the default";
  EXPECT_EQ(all[1].dailyScore, 0);
  EXPECT_EQ(readRankEntries(json, "UserRanks", 2).size(), 2u);

  // A list that is cut off, misnamed or no array gives no entries at all, not a partial list.
  for (const char* malformed :
       {"", "not json", R"({"UserRanks":{}})", R"({"Other":[{}]})", R"({"UserRanks":[)"}) {
    EXPECT_TRUE(readRankEntries(malformed, "UserRanks", 100).empty()) << malformed;
  }
}

TEST(ResultsRules, ScoreTextAddsTheFriendCountFromOneFriend) {
  // The score is rounded, 152.6 to 153. The gap is the caller's text and appears only together
  // with the count.
  EXPECT_EQ(rankScoreText(152.6f, 3, "     "), "153     ^3");
  EXPECT_EQ(rankScoreText(152.6f, 0, "     "), "153");
  EXPECT_EQ(rankScoreText(152.6f, 1, "   "), "153   ^1");
}

TEST(ResultsRules, RewardValuesFromAHundredAreBoosters) {
  // Whole hundreds less one give the index: 250 holds two hundreds, so 1. Anything below 100,
  // negatives included, gives -1 for no booster.
  EXPECT_EQ(rewardBoosterIndex(10), -1);
  EXPECT_EQ(rewardBoosterIndex(99.9f), -1);
  EXPECT_EQ(rewardBoosterIndex(100), 0);
  EXPECT_EQ(rewardBoosterIndex(250), 1);
  EXPECT_EQ(rewardBoosterIndex(-300), -1);
}

// Adds nothing to the fixture; it only gives the test below its own suite name.
class LevelAnswerTest : public testsupport::ContestRulesTest {};

// A score answer that lifts the monthly total past two thresholds sets the level two up at
// once, whatever level the server sent.
TEST_F(LevelAnswerTest, AScoreAnswerCanLiftTheLevelByTwo) {
  layer->setLevelUpSystem(
      R"({"SCORVIA_LEVEL_UP":[{"LEVEL_EXP":1000,"LEVEL_UP":1},{"LEVEL_EXP":5000,"LEVEL_UP":2},)"
      R"({"LEVEL_EXP":9000,"LEVEL_UP":3}]})");
  // At 500 the first threshold not below the total is 1000, so the level starts at 2.
  layer->setMonthlyTotalScore(500);
  layer->CheckLevelUpSystem();
  EXPECT_EQ(layer->getCurrentLevel(), 2);
  // 6000 passes 1000 and 5000 and lands on the 9000 row, so the level is 3 + 1 = 4. The level
  // check must run after the answer is stored, or the server's 9 would remain.
  layer->handleProfileAndScoreAnswer(
      46, "updateUserData", "",
      R"({"UpdatedUserScore":[{"DAILY_SCORE":"6000","MONTHLY_SCORE":"6000","USER_LEVEL":"9"}]})");
  EXPECT_EQ(layer->getCurrentLevel(), 4);
}

}  // namespace
