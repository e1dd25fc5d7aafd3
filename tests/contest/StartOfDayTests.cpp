// The start-of-day records, the periodic check and the number lists they carry.

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ServerAnswersFixture.h"
#include "contest/StartOfDay.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using testsupport::ServerAnswersTest;

// An answer with every value set, each to something the record does not start with.
StartOfDayRecords fullAnswer() {
  StartOfDayRecords r;
  r.status = 48;
  // The raw string pieces join into one JSON text. Ravi's OBJECT_ID is the id that SetUp gives the
  // player, so his entry is the one reported as "me".
  r.dailyWinners = R"({"DailyWinner":[{"OBJECT_ID":"o1","USER_NAME":"Asha","DAILY_SCORE":900},)"
                   R"({"OBJECT_ID":"me01","USER_NAME":"Ravi","DAILY_SCORE":800}]})";
  r.monthlyWinners = R"({"MonthlyWinner":[{"OBJECT_ID":"o3","USER_NAME":"Mira","DAILY_SCORE":12000}]})";
  r.schedules = R"({"SCORVIA_SCHEDULES":[]})";
  r.pointsPerCombo = 12;
  r.rewardValues = "[5,10,85]";
  r.rulesText = "Rules\nPlay five moves";
  r.levelTable = R"({"SCORVIA_LEVEL_UP":[{"LEVEL_UP":1,"LEVEL_EXP":100}]})";
  r.luckyNumbers = "[1234,5678]";
  r.friendBoostPercent = 7;
  r.minimumRechargeClaim = 100;
  r.movesAllowed = 6;
  // The same as the installed "1.0" that SetUp lets the host report, so a start with this answer
  // shows no update popup.
  r.serverVersion = 1.0f;
  r.dailyWinnerRanks = "daily-ranks";
  r.monthlyWinnerRanks = "monthly-ranks";
  r.maxFriendBoostPercent = 35;
  r.dailyWinnerPrize = 500;
  r.monthlyWinnerPrize = 5000;
  r.luckyWinnerPrize = 50;
  r.day = 27;
  r.powerUpValues = "[3,4,5]";
  r.storeLink = "https://store.example/scorvia?id=1";
  r.updateLink = "https://update.example/scorvia";
  r.month = 3;
  // The second booster leaves out DESCRIPTION, TYPE, TIME and the rank limits on purpose, to show
  // which defaults a partial entry gets.
  r.boosters = R"({"SCORVIA_BOOSTERS":[{"NAME":"Luck","DESCRIPTION":"After a video","ENABLED":1,"TYPE":4,)"
               R"("MULTIPLIER":2000,"UNLK_RNK_MIN":1,"UNLK_RNK_MAX":50,"TIME":600},)"
               R"({"NAME":"Super","ENABLED":0,"MULTIPLIER":300}]})";
  r.maxGroups = 4;
  // All the weight lies on index 1, so a weighted roll has only one possible result and the test
  // needs no fixed random seed.
  r.roomWeights = "[0,100]";
  r.ads = R"({"SCORVIA_ADS":[{"ENABLED":0,"SESSION":3},{"ENABLED":1,"SESSION":5}]})";
  return r;
}

class StartOfDayTest : public ServerAnswersTest {
 protected:
  // The base SetUp destroys and recreates the PlatformManager, so the player id has to be set
  // after it; set earlier, it would be lost with the old instance.
  void SetUp() override {
    ServerAnswersTest::SetUp();
    PlatformManager::getInstance()->setParseObjectID("me01");
    host.answer(HostCalls::getAppVersionPackage.info(), std::string("1.0"));
  }
};

TEST_F(StartOfDayTest, SuccessStoresEveryValueInItsPlace) {
  record.fetchInitialRecordsCallBack(fullAnswer());
  PlatformManager* platform = PlatformManager::getInstance();

  // The store link gets a "&store=tarnly" suffix, while the update link is kept as it came.
  EXPECT_EQ(StaticLoaders::playStoreURL, "https://store.example/scorvia?id=1&store=tarnly");
  EXPECT_EQ(StaticLoaders::updateGameURL, "https://update.example/scorvia");
  EXPECT_TRUE(platform->getOutOfPlay());
  EXPECT_EQ(GamePlayScene::getPointPerCombo(), 12);
  EXPECT_EQ(GamePlayScene::getNumMovedAllowed(), 6);
  EXPECT_EQ(platform->getmaxGroupVal(), 4);
  EXPECT_EQ(record.getMaxFriendBoosterPerc(), 35);
  EXPECT_EQ(record.getDailyWinnerPriceAmount(), 500);
  EXPECT_EQ(record.getMonthlyWinnerPriceAmount(), 5000);
  EXPECT_EQ(record.getLuckyWinnerPriceAmount(), 50);

  const BoosterList boosters = record.getBoosters();
  EXPECT_EQ(boosters[0]->getName(), "Luck");
  EXPECT_EQ(boosters[0]->getDescription(), "After a video");
  EXPECT_TRUE(boosters[0]->getEnabled());
  EXPECT_EQ(boosters[0]->getType(), 4);
  EXPECT_EQ(boosters[0]->getMultiplier(), 2000);
  EXPECT_EQ(boosters[0]->getUnlockRankMin(), 1);
  EXPECT_EQ(boosters[0]->getUnlockRankMax(), 50);
  EXPECT_EQ(boosters[0]->getMaxTime(), 600);
  // Missing members take their defaults; records beyond the answer keep their values.
  EXPECT_EQ(boosters[1]->getName(), "Super");
  EXPECT_EQ(boosters[1]->getDescription(), "");
  EXPECT_EQ(boosters[1]->getType(), 0);
  EXPECT_EQ(boosters[1]->getMaxTime(), 0);
  // The answer lists two boosters, so the third one keeps the name and multiplier it had before.
  EXPECT_EQ(boosters[2]->getName(), "Booster");
  EXPECT_EQ(boosters[2]->getMultiplier(), 2000);

  const AdList ads = record.getAds();
  EXPECT_FALSE(ads[0]->getEnabled());
  EXPECT_EQ(ads[0]->getUnlockSession(), 3);
  EXPECT_TRUE(ads[1]->getEnabled());
  EXPECT_EQ(ads[1]->getUnlockSession(), 5);
  EXPECT_EQ(ads[1]->getType(), 1) << "the placement type is not the server's";
  EXPECT_TRUE(ads[2]->getEnabled());
  // The false sent here matches the first ad entry and the true below matches the second, so each
  // network is told the state of its own placement.
  EXPECT_EQ(host.callsTo(HostCalls::setPOKKTVideoEnable.info())[0].arguments, std::vector<HostValue>{false});
  EXPECT_EQ(host.callsTo(HostCalls::setADColonyVideoEnable.info())[0].arguments,
            std::vector<HostValue>{true});

  // The values are shuffled when stored, so a sorted copy is compared. Sorting the copy leaves the
  // record's own order alone.
  std::vector<float> rewards = record.DailyRewardValues;
  std::sort(rewards.begin(), rewards.end());
  EXPECT_THAT(rewards, ElementsAre(5.0f, 10.0f, 85.0f)) << "shuffled, not changed";
  EXPECT_EQ(record.getGameSchedules(), R"({"SCORVIA_SCHEDULES":[]})");
  EXPECT_EQ(record.getLevelUpSystem(), fullAnswer().levelTable);
  EXPECT_EQ(record.getGameRulesText(), "Rules\nPlay five moves");
  EXPECT_THAT(record.LuckyNumbers, ElementsAre(1234, 5678));
  ASSERT_EQ(record.PowerUpValues.size(), 3u);
  EXPECT_EQ(record.PowerUpValues[2]->getPowerUpValue(), 5);
  EXPECT_EQ(record.getFriendBoostPercent(), 7);
  EXPECT_EQ(record.getMinimumRechargeClaim(), 100);
  EXPECT_EQ(record.getAppVersionLocal(), "1.0");

  // The rollover with day 27, month 3 and every roll landing in room 1.
  EXPECT_EQ(record.getCurrentGameDay(), 27);
  EXPECT_EQ(record.getCurrentGameMonth(), 3);
  EXPECT_EQ(record.getTodaysRoomAssigned(), 1);

  // ElementsAre also checks the order. The multiplier texts are the percentages divided by 100, so
  // 2000 becomes "20x" and 300 becomes "3x". The first screen, AddLayer 14, comes last, after the
  // winner panels have their data.
  EXPECT_THAT(record.hooks, ElementsAre("multiplier 0 20x", "multiplier 1 3x", "winner 14 Asha 900",
                                        "winner 14 Ravi 800 me", "winner 15 Mira 12000",
                                        "winnerList 16 daily-ranks", "winnerList 17 monthly-ranks",
                                        "CheckLevelUpSystem", "clearRulesList", "AddLayer 14"));
  EXPECT_THAT(callsBesidesDialog(), ElementsAre("setPOKKTVideoEnable", "setADColonyVideoEnable",
                                                "getAppVersionPackage", "getPendingBoosterGifts"));
  // The progress dialog is hidden as the very last host call, so it covers the whole start,
  // including the request for pending gifts.
  EXPECT_EQ(host.methodNames().back(), "hideProgressDialog");
  EXPECT_THAT(popup_.shown, IsEmpty());

  // Clearing the calls first makes the counts below those of the timer alone. The second step of
  // 10 seconds shows that the check repeats and is not a single delayed call.
  host.clearCalls();
  stepSeconds(10);
  EXPECT_EQ(callCount(HostCalls::checkBasicDataFromCloud.info()), 1) << "the periodic check every 10 s";
  stepSeconds(10);
  EXPECT_EQ(callCount(HostCalls::checkBasicDataFromCloud.info()), 2);
}

TEST_F(StartOfDayTest, AnswersOtherThanSuccessStoreNothingButTheLinks) {
  struct Case {
    const char* name;
    int status;
    bool maintenance;
    std::vector<std::string> hooks;
    std::vector<std::string> calls;  // besides hiding the host dialog
    std::vector<std::string> screens;
    std::string popup;  // title and kind
  };
  // Maintenance is tested before the status: with 49 it shows the popup and sends no new request,
  // while 49 without maintenance asks for the initial data again. An unknown status does no more
  // than hide the host dialog.
  const Case cases[] = {
      {"retry",
       49,
       false,
       {},
       {"checkInitialDataFromCloud"},
       {"progress (Retrying) Please wait while initial records are being fetched..."},
       ""},
      {"connection error", 50, false, {"AddLayer -1"}, {}, {}, "Connection Error! 2"},
      {"maintenance", 48, true, {"AddLayer -1"}, {}, {}, "Maintenance Break! 2"},
      {"maintenance before retry", 49, true, {"AddLayer -1"}, {}, {}, "Maintenance Break! 2"},
      {"unknown status", 7, false, {}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One record serves all rows, so everything written down by the previous row is cleared. The
    // stored values are deliberately not reset: a value that slips in during one row also fails
    // the rows after it.
    record.hooks.clear();
    screens.events.clear();
    popup_.shown.clear();
    host.clearCalls();
    StartOfDayRecords answer = fullAnswer();
    answer.status = c.status;
    answer.maintenance = c.maintenance;
    record.fetchInitialRecordsCallBack(answer);

    EXPECT_EQ(record.hooks, c.hooks);
    EXPECT_EQ(callsBesidesDialog(), c.calls);
    EXPECT_EQ(callCount(HostCalls::hideProgressDialog.info()), 1);
    EXPECT_EQ(screens.events, c.screens);
    if (c.popup.empty()) {
      EXPECT_THAT(popup_.shown, IsEmpty());
    } else {
      // ASSERT_EQ ends the test here, since the lines below read shown[0] and need an entry to be
      // there.
      ASSERT_EQ(popup_.shown.size(), 1u);
      EXPECT_EQ(popup_.shown[0].title + " " + std::to_string(popup_.shown[0].kind), c.popup);
      EXPECT_EQ(popup_.shown[0].button, "Exit");
    }
    // The links are stored for every status, ahead of the branches that end in an "Exit" popup or
    // a retry.
    EXPECT_EQ(StaticLoaders::playStoreURL, "https://store.example/scorvia?id=1&store=tarnly");
    EXPECT_EQ(record.getFriendBoostPercent(), 0);
    // The record keeps the day it had before, 13, and does not take the 27 of the answer.
    EXPECT_EQ(record.getCurrentGameDay(), 13);
    EXPECT_THAT(record.LuckyNumbers, IsEmpty());
    EXPECT_THAT(record.PowerUpValues, IsEmpty());
    EXPECT_EQ(record.getBoosters()[0]->getName(), "Booster");
    EXPECT_FALSE(PlatformManager::getInstance()->getOutOfPlay());
  }
  // The timer belongs to a successful start. None of the rows was one, so no check may be sent
  // even after a full period.
  stepSeconds(10);
  EXPECT_EQ(callCount(HostCalls::checkBasicDataFromCloud.info()), 0) << "no periodic check without a start";
}

TEST_F(StartOfDayTest, NewerServerVersionShowsTheUpdatePopupInsteadOfTheFirstScreen) {
  // Compared part by part, 1.10 would be later than 1.2 and no popup would appear. Read as a
  // number it is 1.1, which is below 1.2.
  host.answer(HostCalls::getAppVersionPackage.info(), std::string("1.10"));
  StartOfDayRecords answer = fullAnswer();
  answer.serverVersion = 1.2f;  // 1.2 is above 1.10 read as a number
  record.fetchInitialRecordsCallBack(answer);

  ASSERT_EQ(popup_.shown.size(), 1u);
  EXPECT_EQ(popup_.shown[0].title, "Hurray!");
  EXPECT_EQ(popup_.shown[0].text, "New Version in available. You need to update the game inorder to play");
  EXPECT_EQ(popup_.shown[0].button, "Updatae Now");
  EXPECT_EQ(popup_.shown[0].kind, 3);
  // AddLayer -1 takes the place of the first screen, so it has to be the last hook and AddLayer 14
  // must not occur at all.
  EXPECT_EQ(record.hooks.back(), "AddLayer -1");
  EXPECT_EQ(std::count(record.hooks.begin(), record.hooks.end(), "AddLayer 14"), 0);
  EXPECT_EQ(callCount(HostCalls::getPendingBoosterGifts.info()), 1) << "the start goes on behind the popup";
}

// With the full answer the first network is told false. Here it is told true, which can only come
// from the placements the record already had.
TEST_F(StartOfDayTest, EmptyAdListKeepsThePlacementsAndStillTellsTheVideoNetworks) {
  StartOfDayRecords answer = fullAnswer();
  answer.ads = "";
  record.fetchInitialRecordsCallBack(answer);

  for (const auto& ad : record.getAds()) EXPECT_TRUE(ad->getEnabled());
  EXPECT_EQ(host.callsTo(HostCalls::setPOKKTVideoEnable.info())[0].arguments, std::vector<HostValue>{true});
  EXPECT_EQ(host.callsTo(HostCalls::setADColonyVideoEnable.info())[0].arguments,
            std::vector<HostValue>{true});
}

TEST_F(StartOfDayTest, FirstScreenFollowsWhatThePlayerHasSeen) {
  struct Case {
    bool dailyShown, monthlyShown, registered;
    const char* userOperator;
    const char* expected;
  };
  // The checks run in a fixed order: daily winners not yet seen lead to layer 14, then monthly
  // winners to 15. After both, a registered player with an operator goes to the game, and a
  // missing registration or operator leads to layer 21.
  const Case cases[] = {
      {false, false, true, "Airtel", "AddLayer 14"}, {true, false, true, "Airtel", "AddLayer 15"},
      {true, true, true, "Airtel", "showGameUI"},    {true, true, true, "", "AddLayer 21"},
      {true, true, false, "Airtel", "AddLayer 21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    record.hooks.clear();
    host.clearCalls();
    // The same day and month again, so the rollover keeps the flags.
    record.setCurrentGameDay(27);
    record.setCurrentGameMonth(3);
    record.setIsDailyWinnerRankShownForDay(c.dailyShown);
    record.setIsMonthlyWinnerRankShown(c.monthlyShown);
    record.setHasRegistered(c.registered);
    record.setUserOperator(c.userOperator);
    record.fetchInitialRecordsCallBack(fullAnswer());
    EXPECT_EQ(record.hooks.back(), c.expected);
    const bool registration = std::string(c.expected) == "AddLayer 21";
    const auto events = host.callsTo(HostCalls::trackEvent.info());
    // The analytics event belongs to the registration screen alone, so the other rows must record
    // no trackEvent call.
    ASSERT_EQ(events.size(), registration ? 1u : 0u);
    if (registration) {
      EXPECT_EQ(events[0].arguments, std::vector<HostValue>{std::string("USER_LOGIN_PAGE_DISPLAYED")});
    }
  }
}

// The store link ends after 190 + 9 = 199 bytes, in the middle of the added suffix. The update
// link is 300 bytes long and a cut at 299 would split the last character, so both of its bytes go
// and 298 remain.
TEST_F(StartOfDayTest, LinksAreCutToTheirBuffersOnACharacterBoundary) {
  StartOfDayRecords answer = fullAnswer();
  answer.storeLink = std::string(190, 'a');
  answer.updateLink = std::string(298, 'b') + "\xC3\xA9";  // a two-byte character across the limit
  record.fetchInitialRecordsCallBack(answer);
  EXPECT_EQ(StaticLoaders::playStoreURL, std::string(190, 'a') + "&store=ta");
  EXPECT_EQ(StaticLoaders::updateGameURL, std::string(298, 'b'));
}

TEST_F(StartOfDayTest, WinnerIsNotThePlayerWhenNeitherHasAnObjectId) {
  PlatformManager::getInstance()->setParseObjectID("");
  StartOfDayRecords answer = fullAnswer();
  answer.dailyWinners = R"({"DailyWinner":[{"USER_NAME":"Asha","DAILY_SCORE":900}]})";
  record.fetchInitialRecordsCallBack(answer);
  // Two multiplier texts come before the first winner, hence index 2. The text must not end in "
  // me": two missing ids are no match, or every entry without an id would be shown as the player.
  EXPECT_EQ(record.hooks[2], "winner 14 Asha 900");
}

// ---- the periodic check ----

class BasicGameDataTest : public StartOfDayTest {
 protected:
  void SetUp() override {
    StartOfDayTest::SetUp();
    // Day, month and version agree with sameDay(), so a test changes only the one value it is
    // about.
    record.setCurrentGameDay(27);
    record.setCurrentGameMonth(3);
    record.setAppVersionLocal("1.10");
    host.clearCalls();
  }
  static BasicGameData sameDay() {
    BasicGameData d;
    // The local "1.10" reads as 1.1, but 1.1f widened to double is about 1.10000002. A plain
    // comparison in double would take the same version for a newer one, and the tests that expect
    // no update popup would fail.
    d.serverVersion = 1.1f;
    d.friendBoostPercent = 9;
    d.maxFriendBoostPercent = 45;
    d.movesAllowed = 8;
    d.pointsPerCombo = 15;
    d.day = 27;
    d.month = 3;
    return d;
  }
};

TEST_F(BasicGameDataTest, ValuesOfTheSameDayAreApplied) {
  record.fetchBasicGameDataCallBack(sameDay());
  EXPECT_EQ(GamePlayScene::getPointPerCombo(), 15);
  EXPECT_EQ(GamePlayScene::getNumMovedAllowed(), 8);
  EXPECT_EQ(record.getFriendBoostPercent(), 9);
  EXPECT_EQ(record.getMaxFriendBoosterPerc(), 45);
  EXPECT_THAT(screens.events, ElementsAre("removeProgress"));
  EXPECT_THAT(popup_.shown, IsEmpty());
  EXPECT_THAT(record.hooks, IsEmpty());
}

// Any difference counts, not just a later day: 1/4 has a lower day number than 27/3 and still asks
// for a restart. Unlike maintenance or a newer version, the popup does not stop the values from
// being applied.
TEST_F(BasicGameDataTest, NewDayOrMonthAsksForARestartAndStillAppliesTheValues) {
  struct Case {
    int day, month;
  };
  for (const Case& c : {Case{28, 3}, Case{27, 4}, Case{1, 4}}) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month));
    popup_.shown.clear();
    BasicGameData d = sameDay();
    d.day = c.day;
    d.month = c.month;
    record.fetchBasicGameDataCallBack(d);
    ASSERT_EQ(popup_.shown.size(), 1u);
    EXPECT_EQ(popup_.shown[0].title, "Day Updated!");
    EXPECT_EQ(popup_.shown[0].text, "Please Restart the Game.");
    EXPECT_EQ(popup_.shown[0].button, "Restart");
    EXPECT_EQ(popup_.shown[0].kind, 4);
    EXPECT_EQ(record.getFriendBoostPercent(), 9);
  }
}

TEST_F(BasicGameDataTest, MaintenanceAndNewerVersionStopBeforeTheValues) {
  BasicGameData maintenance = sameDay();
  maintenance.maintenance = true;
  maintenance.day = 28;  // not even the new day is told
  record.fetchBasicGameDataCallBack(maintenance);
  BasicGameData newer = sameDay();
  newer.serverVersion = 1.2f;
  // The second answer is of the same day with version 1.2 against the local 1.1, so only the
  // version can stop it.
  record.fetchBasicGameDataCallBack(newer);

  ASSERT_EQ(popup_.shown.size(), 2u);
  EXPECT_EQ(popup_.shown[0].title + " " + std::to_string(popup_.shown[0].kind), "Maintenance Break! 2");
  EXPECT_EQ(popup_.shown[1].title + " " + std::to_string(popup_.shown[1].kind), "Hurray! 3");
  EXPECT_THAT(record.hooks, ElementsAre("AddLayer -1", "AddLayer -1"));
  EXPECT_EQ(callCount(HostCalls::hideProgressDialog.info()), 2);
  // Both answers carried a boost of 9 %, so 0 shows that each of them was left before its values
  // were stored.
  EXPECT_EQ(record.getFriendBoostPercent(), 0);
  EXPECT_THAT(screens.events, IsEmpty());
}

// Even version 99 brings no popup when there is no local version to compare it with, and the
// values are applied as usual.
TEST_F(BasicGameDataTest, NoVersionTestWithoutALocalVersion) {
  record.setAppVersionLocal("");
  BasicGameData newer = sameDay();
  newer.serverVersion = 99;
  record.fetchBasicGameDataCallBack(newer);
  EXPECT_THAT(popup_.shown, IsEmpty());
  EXPECT_EQ(record.getFriendBoostPercent(), 9);
}

// The start replaces day 13 with 27 and the local version "1.10" with the host's "1.0". The later
// answer therefore has to carry 1.0: the 1.1 of sameDay() would count as newer and bring up the
// update popup instead of the new day.
TEST_F(BasicGameDataTest, PeriodicCheckAfterAStartNoticesTheNewDay) {
  record.setCurrentGameDay(13);
  record.fetchInitialRecordsCallBack(fullAnswer());
  ASSERT_EQ(record.getCurrentGameDay(), 27);
  stepSeconds(10);
  ASSERT_EQ(callCount(HostCalls::checkBasicDataFromCloud.info()), 1);
  BasicGameData tomorrow = sameDay();
  tomorrow.day = 28;
  tomorrow.serverVersion = 1.0f;  // the version the start found installed
  // The host only records the request, so the test hands the answer to the callback itself.
  record.fetchBasicGameDataCallBack(tomorrow);
  ASSERT_EQ(popup_.shown.size(), 1u);
  EXPECT_EQ(popup_.shown[0].title, "Day Updated!");
}

// ---- number lists and the answer as texts ----

TEST(NumberListTest, IntListsDropTheEndsAndReadEachPiece) {
  struct Case {
    const char* text;
    std::vector<int> expected;
  };
  // A piece is read up to its first unreadable character, so "12abc" gives 12 and "x" gives 0. An
  // empty piece between two commas counts as 0, but an empty list gives no piece at all. Numbers
  // too large for an int stop at its limits.
  const Case cases[] = {
      {"[5,10,85]", {5, 10, 85}},
      {"[]", {}},
      {"", {}},
      {"]", {}},
      {"(7)", {7}},  // the ends are dropped whatever they are
      {"[ 3, -4,+2]", {3, -4, 2}},
      {"[12abc,x,]", {12, 0}},  // a comma at the end opens no piece
      {"[5,,6]", {5, 0, 6}},
      {"[99999999999,-99999999999]", {INT_MAX, INT_MIN}},
      {"5,10,85", {0, 10, 8}},  // dropping the ends leaves ",10,8"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(numberlist::ints(c.text), c.expected);
  }
}

TEST(NumberListTest, FloatListsGiveZeroForWhatIsNoFiniteFloat) {
  EXPECT_THAT(numberlist::floats("[1.5, 2.25,abc]"), ElementsAre(1.5f, 2.25f, 0.0f));
  // 1e39 fits a double but is above the largest float, about 3.4e38, so it becomes 0 just like the
  // texts for infinity and "nan".
  EXPECT_THAT(numberlist::floats("[1e999,nan,-inf,1e39]"), ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(NumberListTest, AListTooLongForAnyAnswerIsRefusedWhole) {
  // The commas alone would make a million zero entries out of a short answer's worth of text, so
  // the limit counts pieces and not just readable numbers.
  EXPECT_THAT(numberlist::ints("[" + std::string(1000000, ',') + "]"), IsEmpty());
  std::string longest = "[";
  for (size_t i = 0; i < numberlist::kMaxItems; ++i) longest += "1,";
  // The comma at the end opens no piece, so this list holds exactly kMaxItems numbers. One more
  // "1" goes over the limit, and the result is then empty, not cut to the allowed length.
  EXPECT_EQ(numberlist::ints(longest + "]").size(), numberlist::kMaxItems);
  EXPECT_THAT(numberlist::ints(longest + "1]"), IsEmpty());
}

TEST(NumberListTest, VersionTextsReadAsNumbers) {
  // As numbers "1.10" and "1.1" are equal, so a version with a trailing zero does not count as
  // newer. Text that is no finite number reads as 0.
  EXPECT_DOUBLE_EQ(decimaltext::toVersion("1.10"), 1.1);
  EXPECT_DOUBLE_EQ(decimaltext::toVersion(""), 0);
  EXPECT_DOUBLE_EQ(decimaltext::toVersion("v2"), 0);
  EXPECT_DOUBLE_EQ(decimaltext::toVersion("1e999"), 0);
}

TEST(StartOfDayTextsTest, ThirtyFiveTextsCarryTheAnswerAndAnyOtherCountNone) {
  // Each text has a fixed position, and the ones left empty here stand for values that were not
  // sent. Position 34 is the last, so filling it checks that the end of the list is read as well.
  std::vector<std::string> texts(StartOfDayRecords::kValueCount);
  texts[0] = "48";
  texts[6] = "true";
  texts[7] = "12";
  texts[18] = "1.5";
  texts[25] = "27";
  texts[27] = "https://store.example";
  texts[29] = "x";
  texts[34] = R"({"SCORVIA_ADS":[]})";
  const StartOfDayRecords r = StartOfDayRecords::fromTexts(texts);
  EXPECT_EQ(r.status, 48);
  EXPECT_TRUE(r.maintenance);
  EXPECT_EQ(r.pointsPerCombo, 12);
  EXPECT_FLOAT_EQ(r.serverVersion, 1.5f);
  EXPECT_EQ(r.day, 27);
  EXPECT_EQ(r.storeLink, "https://store.example");
  EXPECT_EQ(r.month, 0) << "a text that is no number";
  EXPECT_EQ(r.ads, R"({"SCORVIA_ADS":[]})");
  // A list of the wrong length is not read at all, so its "true" has no effect.
  EXPECT_FALSE(StartOfDayRecords::fromTexts({"1", "true"}).maintenance);
  texts[6] = "1";
  EXPECT_TRUE(StartOfDayRecords::fromTexts(texts).maintenance);
  texts[6] = "yes";
  EXPECT_FALSE(StartOfDayRecords::fromTexts(texts).maintenance);

  for (size_t count : {size_t{0}, size_t{34}, size_t{36}}) {
    // Every text is "48", so a reader that took the first value despite the wrong count would
    // return status 48, the success status, and not 0.
    std::vector<std::string> wrong(count, "48");
    EXPECT_EQ(StartOfDayRecords::fromTexts(wrong).status, 0) << count << " texts";
  }
}

}  // namespace
