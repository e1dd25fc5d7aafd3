/*
 * Checks the contest layer's state in memory: what a first run starts with, and what
 * `getDataForSaving` makes of it. The record holds texts under ordered keys, with friend lists
 * added as arrays only when they have entries. Further tests cover the data files read while a
 * layer is made and the bracketed text that stands for the block list, which serves both the save
 * record and the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/BlockUserText.h"
#include "engine/FileUtils.h"
#include "hub/ContestDataFiles.h"
#include "support/ContestFixture.h"

namespace {

using testsupport::ContestTest;
using Texts = std::vector<std::string>;

// The keys of a record without friend lists, in order.
Texts recordKeysWithoutFriends() {
  // The numbering has gaps: besides the friend lists #14 to #16, the record has no #04, #23 or #31
  // to #34.
  Texts keys = {"#01", "#02", "#03", "#05", "#06", "#07", "#08", "#09", "#10", "#11", "#12", "#13",
                "#17", "#18", "#19", "#20", "#21", "#22", "#24", "#25", "#28", "#29", "#30"};
  for (int i = 0; i < 6; ++i) {
    // Booster keys are grouped by booster, not by prefix: #26_0, #27_0, #35_0, then #26_1 and so
    // on. They stand between #30 and #36, and the order counts because the whole list is compared.
    for (const char* prefix : {"#26_", "#27_", "#35_"}) keys.push_back(prefix + std::to_string(i));
  }
  for (const char* key : {"#36", "#37", "#38", "#39", "#40", "#41", "#42"}) keys.push_back(key);
  return keys;
}

TEST_F(ContestTest, FirstRunStartsFromTheContestDefaults) {
  GameUILayer* layer = makeLayer();
  // Day 13 and month 2 apply only when there is no save file; a file that lacks these keys gives 0
  // for both.
  EXPECT_EQ(layer->getCurrentGameDay(), 13);
  EXPECT_EQ(layer->getCurrentGameMonth(), 2);
  for (float score :
       {layer->getDailyTotalScore(), layer->getDailyCurrentScore(), layer->getMonthlyTotalScore(),
        layer->getNetRewardAmount(), layer->getMonthlyScore(), layer->getMonthlyRank(), layer->getDailyRank(),
        layer->getScoreAfterFriendsBoost(), layer->getLastRank(), layer->getFreeBoosterUsedCount(),
        layer->getFinalScoreAfterAllBoosts(), layer->getDailyRewardAmount()}) {
    EXPECT_EQ(score, 0.0f);
  }
  for (int count :
       {layer->getDailySessionCount(), layer->getMonthlySessionCount(), layer->getTodaysRoomAssigned(),
        layer->getYesterdaysRoomAssigned(), layer->getCurrentLevel(), layer->getIsDailyLuckyWinner()}) {
    EXPECT_EQ(count, 0);
  }
  for (bool flag :
       {layer->getRewardClaimedForDay(), layer->getUserCreatedOnParse(), layer->getHasRegistered(),
        layer->getIsDailyWinnerRankShownForDay(), layer->getIsMonthlyWinnerRankShown(),
        layer->getTutorial_freeBoosterDisplay(), layer->getTutorial_freeBoosterUsed(),
        layer->getTutorial_useShufflePowerUp(), layer->DailyRankFetched, layer->MonthlyRankFetched}) {
    EXPECT_FALSE(flag);
  }
  for (const std::string& text :
       {layer->getLastSessionTime(), layer->getCurrentSessionTime(), layer->getUserName(),
        layer->getUserContact(), layer->getUserOperator(), layer->getAppVersionLocal(), layer->getEventID(),
        layer->getGameSchedules(), layer->getGameRulesText()}) {
    EXPECT_EQ(text, "");
  }
  EXPECT_TRUE(layer->FriendsInfoList->empty());
  EXPECT_TRUE(layer->FriendObjectList->empty());
  EXPECT_TRUE(layer->SocialRequestList->empty());
  EXPECT_TRUE(layer->getBlockUserVector().empty());
  // These five start at -1, unlike the counters above, for which 0 is the start.
  EXPECT_EQ(layer->getFriendsCount(), -1);
  EXPECT_EQ(layer->getPendingPanelId(), -1);
  EXPECT_EQ(layer->getMyRankInEvent(), -1);
  EXPECT_EQ(layer->getEventStatus(), -1);
  EXPECT_EQ(layer->getEventPreviousStatus(), -1);
  EXPECT_TRUE(host_.socialInfo.empty()) << "nothing restored, nothing sent to the host";
}

TEST_F(ContestTest, SaveRecordHasItsKeysInOrderWithTheirTextFormats) {
  GameUILayer* layer = makeLayer();
  layer->setDailyTotalScore(12.5f);
  layer->setMonthlyRank(3);
  layer->setRewardClaimedForDay(true);
  layer->setCurrentGameDay(-4);
  layer->setUserName("Asha K");
  layer->getBoosters()[2]->setRemainingTime(1.25);
  // A large time must be written out in full with six decimals; an exponent form would fail the
  // text check.
  layer->getBoosters()[2]->setStartTime(1767225600123.0);
  layer->getBoosters()[5]->setPendingAmount(3);

  engine::Dictionary* record = layer->getDataForSaving();
  // Compares the order as well as the set of keys, so a key that is added, dropped or moved fails
  // here.
  EXPECT_EQ(record->allKeys(), recordKeysWithoutFriends());
  struct TextCase {
    const char* key;
    const char* text;
  };
  // Fractional values have six decimals, flags are 1 or 0, counts are plain integers with their
  // sign, and an unset text is empty but still present.
  const std::vector<TextCase> cases = {
      {"#01", "12.500000"}, {"#12", "3.000000"},   {"#07", "1"},
      {"#17", "0"},         {"#29", "-4"},         {"#09", "Asha K"},
      {"#05", ""},          {"#27_2", "1.250000"}, {"#26_2", "1767225600123.000000"},
      {"#35_5", "3"},       {"#39", ""},           {"#13", "0.000000"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(record->stringForKey(c.key), c.text) << c.key;
  // This holds for every value only because no friend list has been filled; a filled one would be
  // in the record as an array.
  for (const auto& [key, value] : *record) {
    EXPECT_NE(dynamic_cast<engine::String*>(value), nullptr) << key << " is not a text";
  }
}

TEST_F(ContestTest, SaveRecordCarriesNonEmptyFriendListsAsArrays) {
  GameUILayer* layer = makeLayer();
  layer->FriendsInfoList->addObject(engine::Dictionary::create());
  layer->SocialRequestList->addObject(engine::Dictionary::create());

  engine::Dictionary* record = layer->getDataForSaving();
  // The pointers are equal, so the record holds the layer's own list and not a copy; later changes
  // to the list show in the record too.
  EXPECT_EQ(record->objectForKey("#14"), layer->FriendsInfoList.get());
  EXPECT_EQ(record->objectForKey("#15"), nullptr);
  EXPECT_EQ(record->objectForKey("#16"), layer->SocialRequestList.get());
  Texts keys = record->allKeys();
  // Eleven keys come before #13, so it has index 11. The filled lists follow it directly, and #16
  // moves up because the empty #15 is left out.
  EXPECT_EQ((Texts(keys.begin() + 11, keys.begin() + 14)), (Texts{"#13", "#14", "#16"}));
}

TEST_F(ContestTest, InitReadsTheContestDataFilesOnce) {
  // The search path must be set before either load, as both find their files through it.
  engine::FileUtils::getInstance().setSearchPaths({std::string(SCORVIA_SOURCE_DIR) + "/resources/"});
  ContestDataFiles shipped;
  shipped.loadJSONData();
  // Guards against an empty comparison: if no file were found, both sides would have size 0 and
  // the checks below would pass.
  ASSERT_FALSE(shipped.DailyWinnerList.empty());

  // Making the layer loads the lists. Sizes equal to a single separate load show that nothing was
  // added twice.
  GameUILayer* layer = makeLayer();
  EXPECT_EQ(layer->GameStartDataList.size(), shipped.GameStartDataList.size());
  EXPECT_EQ(layer->DailyWinnerList.size(), shipped.DailyWinnerList.size());
  EXPECT_EQ(layer->DailyLuckyWinnerList.size(), shipped.DailyLuckyWinnerList.size());
  EXPECT_EQ(layer->MonthlyWinnerList.size(), shipped.MonthlyWinnerList.size());
  EXPECT_EQ(layer->MonthlyLuckyWinnerList.size(), shipped.MonthlyLuckyWinnerList.size());
}

TEST(BlockUserTextTest, ListToText) {
  // An empty list gives an empty text, not a pair of brackets, and items are joined without
  // spaces.
  EXPECT_EQ(getVector_stringToString({}), "");
  EXPECT_EQ(getVector_stringToString({"x"}), "[x]");
  EXPECT_EQ(getVector_stringToString({"x", "y"}), "[x,y]");
  EXPECT_EQ(getVector_stringToString({"a", "b", "c"}), "[a,b,c]");
}

TEST(BlockUserTextTest, TextToList) {
  struct ReadCase {
    const char* text;
    Texts items;
  };
  // The first and last characters are cut off unseen, then the rest is split at commas. "x,y" thus
  // becomes ",", whose part before the comma gives one empty item and whose end gives none. "ab"
  // leaves nothing, and texts shorter than two characters must not be cut beyond their length.
  const std::vector<ReadCase> cases = {
      {"[x,y]", {"x", "y"}},
      {"[]", {}},
      {"[x]", {"x"}},
      {"[ x ,  y z,w]", {"x", "y", "w"}},  // first word of each piece
      {"[x,,y]", {"x", "", "y"}},          // an empty piece inside gives an empty item
      {"[x, ,y]", {"x", "", "y"}},
      {"[x,]", {"x"}},  // nothing after the last comma adds nothing
      {"[,x]", {"", "x"}},
      {"x,y", {""}},  // no brackets: the ends are dropped all the same
      {"ab", {}},
      {"a", {}},
      {"", {}},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(extractVector_string(c.text), c.items) << c.text;
}

TEST_F(ContestTest, BlockListTextForTheHostFollowsTheList) {
  GameUILayer* layer = makeLayer();
  EXPECT_EQ(layer->getBlockUserString(), "");
  layer->setBlockUserVector({"x", "y"});
  EXPECT_EQ(layer->getBlockUserString(), "[x,y]");
  EXPECT_EQ(layer->getDataForSaving()->stringForKey("#39"), "[x,y]");
  // Reading the text back gives the same list, so what is saved under #39 is enough to restore it.
  EXPECT_EQ(extractVector_string(layer->getBlockUserString()), (Texts{"x", "y"}));
}

}  // namespace
