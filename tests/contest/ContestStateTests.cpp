#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/RecordingHostTransport.h"
#include "bridge/inbound/NetworkTime.h"
#include "engine/Engine.h"
#include "support/ContestFixture.h"

namespace {

using testsupport::ContestTest;

// 2026-01-01 00:00:00 UTC, the headless engine's start time, in milliseconds.
constexpr uint64_t kNewYearMs = 1767225600000ULL;

// Uses the two keys that readFriendsFile looks for, so that a list built here can be compared with
// the file written from it.
engine::Dictionary* friendEntry(const std::string& name, const std::string& objectId) {
  engine::Dictionary* entry = engine::Dictionary::create();
  entry->setObject(engine::String::create(name), "USER_NAME");
  entry->setObject(engine::String::create(objectId), "OBJECT_ID");
  return entry;
}

TEST_F(ContestTest, CreateGivesAHiddenLayerWithPlaceholderBoostersAndAds) {
  // These two counters are static and outlive a layer. Giving them values other than -1 first
  // shows that creating a layer resets them.
  GameUILayer::m_tLuckBoosterApplied = 3;
  GameUILayer::m_tSuperBoosterApplied = 2;
  GameUILayer* layer = makeLayer();

  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(GameUILayer::getInstance(), layer);
  EXPECT_EQ(layer->getScale(), 0.0f);
  EXPECT_FALSE(layer->isVisible());
  EXPECT_EQ(layer->getTouchPriority(), 200);
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(layer->getOpacity(), 127);
  EXPECT_EQ(layer->getContentSize(), director().getWinSize()) << "the backdrop covers the screen";
  EXPECT_EQ(GameUILayer::m_tLuckBoosterApplied, -1);
  EXPECT_EQ(GameUILayer::m_tSuperBoosterApplied, -1);

  BoosterList boosters = layer->getBoosters();
  ASSERT_EQ(boosters.size(), 6u);
  for (const auto& booster : boosters) {
    EXPECT_EQ(booster->getName(), "Booster");
    EXPECT_EQ(booster->getDescription(), "Desc");
    EXPECT_FALSE(booster->getEnabled());
    EXPECT_EQ(booster->getType(), 1);
    EXPECT_EQ(booster->getMultiplier(), 2000);
    EXPECT_EQ(booster->getMaxTime(), 900);
    EXPECT_EQ(booster->getUnlockRankMin(), 0);
    EXPECT_EQ(booster->getUnlockRankMax(), INT_MAX);
    EXPECT_EQ(booster->getStartTime(), 0);
    EXPECT_EQ(booster->getRemainingTime(), 0);
    EXPECT_EQ(booster->getPendingAmount(), 0);
  }
  AdList ads = layer->getAds();
  ASSERT_EQ(ads.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(ads[i]->getEnabled());
    EXPECT_EQ(ads[i]->getType(), i);
    EXPECT_EQ(ads[i]->getUnlockSession(), 0);
  }
}

TEST_F(ContestTest, TheInstanceIsForgottenWhenTheLayerGoes) {
  GameUILayer* layer = makeLayer();
  ASSERT_EQ(GameUILayer::getInstance(), layer);
  removeLayer(layer);
  EXPECT_EQ(GameUILayer::getInstance(), nullptr);
}

// ---- contest clock ----

TEST_F(ContestTest, ClockStandsStillWhileTheNetworkTimeIsUnknown) {
  GameUILayer* layer = makeLayer();
  Booster* luck = layer->getBoosters()[0].get();
  luck->setEnabled(true);
  luck->setRemainingTime(120);
  // With the clock at 0 as well, a tick that did run would move the clock off 0, and the check
  // below would catch it.
  luck->setStartTime(0);

  stepSeconds(3);
  EXPECT_EQ(layer->getGameEntryTimer(), 0u);
  EXPECT_EQ(luck->getRemainingTime(), 120);
}

TEST_F(ContestTest, NetworkTimeStartsTheClockAndATextThatIsNoNumberStopsIt) {
  GameUILayer* layer = makeLayer();
  // The time passes through the parser and the hand-over as text, as opposed to setGameEntryTimer,
  // which the other tests use. Two ticks then add 2000 ms to the value.
  NetworkTime::passToContestClock(NetworkTime::parseMillis("1767225600000"));
  stepSeconds(2);
  EXPECT_EQ(layer->getGameEntryTimer(), 1767225602000u);
  // Text that does not parse puts the clock back to 0, which counts as unknown time. The two
  // further seconds show that it then stays at 0 and does not count up from there.
  NetworkTime::passToContestClock(NetworkTime::parseMillis("later"));
  stepSeconds(2);
  EXPECT_EQ(layer->getGameEntryTimer(), 0u);
}

TEST_F(ContestTest, ClockAdvancesASecondATickAndRunsTheBoosterTimers) {
  GameUILayer* layer = makeLayer();
  const uint64_t start = kNewYearMs;
  layer->setGameEntryTimer(start);
  BoosterList boosters = layer->getBoosters();
  struct TimerCase {
    int index;
    bool enabled;
    double remaining;
    double startTime;
    double expected;
  };
  // The time left follows from the start time and the 900 s maximum, not from counting down the
  // stored value. Booster 1 started 899 s before the clock, so after 3 s it has run 902 s and ends
  // at 0, although 50 - 3 would leave 47.
  const std::vector<TimerCase> cases = {
      {0, true, 900, static_cast<double>(start), 897},        // running: 3 s of 900 gone
      {1, true, 50, static_cast<double>(start) - 899000, 0},  // runs out, never below 0
      {2, false, 900, static_cast<double>(start), 900},       // disabled: untouched
      {3, true, 0, static_cast<double>(start), 0},            // idle: stays idle
      {4, true, 900, static_cast<double>(start), 900},        // gift boosters are never timed
  };
  for (const TimerCase& c : cases) {
    boosters[c.index]->setEnabled(c.enabled);
    boosters[c.index]->setRemainingTime(c.remaining);
    boosters[c.index]->setStartTime(c.startTime);
  }

  stepSeconds(3);
  EXPECT_EQ(layer->getGameEntryTimer(), start + 3000);
  for (const TimerCase& c : cases) {
    EXPECT_DOUBLE_EQ(boosters[c.index]->getRemainingTime(), c.expected) << "booster " << c.index;
  }
}

TEST_F(ContestTest, TimeTextsUseTheLocalTimeZone) {
  engine::Clock::getInstance().setFixedUtcOffset(5 * 3600 + 1800);
  // 12:34:56.789 UTC is 18:04:56 at UTC+5:30; 20:00 UTC on Jan 31 is already February there.
  const uint64_t midday = kNewYearMs + (12 * 3600 + 34 * 60 + 56) * 1000ULL + 789;
  // Day 31 is 30 whole days after the first, hence 30 * 86400. Adding 5:30 to 20:00 gives 01:30 on
  // the next day, which moves the date and the month together.
  const uint64_t monthEnd = kNewYearMs + (30 * 86400 + 20 * 3600) * 1000ULL;
  struct TimeCase {
    uint64_t ms;
    int mode;
    const char* expected;
  };
  // Modes 0, 1 and 2 give date with time, date, and time. Other values, negative ones included,
  // fall back to year and month. Milliseconds are cut off, not rounded: 56.789 s prints as 56.
  const std::vector<TimeCase> cases = {
      {midday, 0, "2026-01-01 18:04:56"},
      {midday, 1, "2026-01-01"},
      {midday, 2, "18:04:56"},
      {midday, 3, "2026-01"},
      {midday, -1, "2026-01"},
      {monthEnd, 0, "2026-02-01 01:30:00"},
      {monthEnd, 1, "2026-02-01"},
      {monthEnd, 9, "2026-02"},
      {0, 1, "1970-01-01"},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(GameUILayer::convertToTimeString(c.ms, c.mode), c.expected) << "mode " << c.mode;
  }
}

// ---- start-of-day rollover ----

TEST_F(ContestTest, RoomForRollWalksTheRunningSumOfWeights) {
  struct RoomCase {
    std::vector<int> weights;
    int roll;
    int room;
  };
  // The room is the first index whose running sum is greater than the roll. With {50, 50} a roll
  // of 49 is below 50 and gives room 0, while 50 is not below 50 but is below 100 and gives room
  // 1. If no sum passes the roll, the result is -1. Zero weights can never be drawn, and two
  // INT_MAX weights, whose sum does not fit an int, must still give room 0.
  const std::vector<RoomCase> cases = {
      {{50, 50}, 0, 0},      {{50, 50}, 49, 0},
      {{50, 50}, 50, 1},     {{50, 50}, 99, 1},
      {{30}, 29, 0},         {{30}, 30, -1},
      {{}, 0, -1},           {{0, 0, 100}, 0, 2},
      {{10, -5, 20}, 12, 2}, {{INT_MAX, INT_MAX}, 99, 0},
  };
  for (const RoomCase& c : cases) {
    EXPECT_EQ(GameUILayer::roomForRoll(c.roll, c.weights), c.room) << "roll " << c.roll;
  }
}

// Starts from a layer with daily and monthly values that differ from their reset values, so that a
// field which was reset and one which was left alone can be told apart. The tests pass day 13 and
// month 2 for "unchanged".
class RolloverTest : public ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    engine::Clock::getInstance().setFixedUtcOffset(5 * 3600 + 1800);
    layer = makeLayer();
    // Yesterday's state: contest day 13, month 2.
    layer->setGameEntryTimer(kNewYearMs + 20 * 3600 * 1000ULL);  // 2026-01-02 01:30 local
    layer->setDailyTotalScore(1234);
    layer->setMonthlyTotalScore(5678);
    layer->setLastSessionTime("2025-12-31");
    layer->setRewardClaimedForDay(true);
    layer->setIsDailyWinnerRankShownForDay(true);
    layer->setIsMonthlyWinnerRankShown(true);
    layer->setTodaysRoomAssigned(4);
    layer->setYesterdaysRoomAssigned(3);
    layer->setDailySessionCount(7);
    layer->setMonthlySessionCount(9);
  }
  // The roll the next draw will give, without using it up.
  int nextRoll() {
    // Seeding again after the draw rewinds the generator, so the next nextInt(100) repeats this
    // roll. It must be called right before the rollover, since another draw in between would use
    // the roll up.
    engine::Random::getInstance().seed(99);
    int roll = engine::Random::getInstance().nextInt(100);
    engine::Random::getInstance().seed(99);
    return roll;
  }
  GameUILayer* layer = nullptr;
};

TEST_F(RolloverTest, NewDayResetsTheDailyFieldsAndDrawsARoom) {
  layer->setNetRewardAmount(5);
  const std::vector<int> weights = {25, 25, 25, 25};
  // Taken before the rollover, because the rollover draws from the same generator.
  const int roll = nextRoll();
  layer->applyStartOfDayRollover(14, 2, weights);

  EXPECT_EQ(layer->getCurrentGameDay(), 14);
  EXPECT_EQ(layer->getDailyTotalScore(), 0);
  // In UTC the clock still reads January 1, so this date also shows that the day is taken in local
  // time.
  EXPECT_EQ(layer->getLastSessionTime(), "2026-01-02");
  EXPECT_FALSE(layer->getRewardClaimedForDay());
  EXPECT_FALSE(layer->getIsDailyWinnerRankShownForDay());
  // Today's old room moves here before the new draw replaces it, and the earlier value 3 is
  // dropped.
  EXPECT_EQ(layer->getYesterdaysRoomAssigned(), 4);
  // With four weights of 25 the sums are 25, 50, 75 and 100, so a roll of 60 falls in room 2,
  // which is 60 / 25.
  EXPECT_EQ(layer->getTodaysRoomAssigned(), roll / 25);
  EXPECT_EQ(layer->getDailySessionCount(), 0);
  // Booster 4 is the gift booster. A new day adds one pending gift when the net reward amount is
  // above zero, as with the 5 set here; the next test covers zero.
  EXPECT_EQ(layer->getBoosters()[4]->getPendingAmount(), 1);
  // The month is the same: the monthly side is untouched.
  EXPECT_EQ(layer->getCurrentGameMonth(), 2);
  EXPECT_TRUE(layer->getIsMonthlyWinnerRankShown());
  EXPECT_EQ(layer->getMonthlySessionCount(), 9);
  EXPECT_EQ(layer->getMonthlyTotalScore(), 5678);
}

TEST_F(RolloverTest, NewDayWithoutBalanceGrantsNoGiftAndWeightsBelowTheRollGiveNoRoom) {
  layer->setNetRewardAmount(0);
  const int roll = nextRoll();
  // A sum equal to the roll does not pass it: a roll of 40 against {40} finds no room and gives
  // -1.
  layer->applyStartOfDayRollover(14, 2, {roll});  // the weights add up to the roll exactly
  EXPECT_EQ(layer->getTodaysRoomAssigned(), -1);
  EXPECT_EQ(layer->getYesterdaysRoomAssigned(), 4);
  EXPECT_EQ(layer->getBoosters()[4]->getPendingAmount(), 0);
}

TEST_F(RolloverTest, SameDayClosesTheRewardBoxAndKeepsTheDay) {
  // The fixture starts with this flag true, so it is cleared here to make the change visible.
  layer->setRewardClaimedForDay(false);
  layer->applyStartOfDayRollover(13, 2, {100});

  EXPECT_TRUE(layer->getRewardClaimedForDay());
  // Yesterday's room is cleared even though the day did not change, while today's room stays and
  // no new one is drawn.
  EXPECT_EQ(layer->getYesterdaysRoomAssigned(), -1);
  EXPECT_EQ(layer->getTodaysRoomAssigned(), 4);
  EXPECT_EQ(layer->getDailyTotalScore(), 1234);
  EXPECT_EQ(layer->getLastSessionTime(), "2025-12-31");
  EXPECT_EQ(layer->getDailySessionCount(), 7);
  EXPECT_TRUE(layer->getIsDailyWinnerRankShownForDay());
  EXPECT_TRUE(layer->getIsMonthlyWinnerRankShown());
}

TEST_F(RolloverTest, MonthChangeAloneResetsOnlyTheMonthlyFlagAndCounter) {
  layer->applyStartOfDayRollover(13, 3, {100});

  EXPECT_EQ(layer->getCurrentGameMonth(), 3);
  EXPECT_FALSE(layer->getIsMonthlyWinnerRankShown());
  EXPECT_EQ(layer->getMonthlySessionCount(), 0);
  // The monthly score is kept across the month change; just the winner flag and the session
  // counter start over.
  EXPECT_EQ(layer->getMonthlyTotalScore(), 5678);
  EXPECT_EQ(layer->getCurrentGameDay(), 13);
  EXPECT_EQ(layer->getDailyTotalScore(), 1234);
  EXPECT_EQ(layer->getDailySessionCount(), 7);
  EXPECT_TRUE(layer->getRewardClaimedForDay());
}

// ---- friends and network checks ----

// The "FriendsInfo" list of a plain property list file, as name/object id pairs.
std::vector<std::pair<std::string, std::string>> readFriendsFile(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> friends;
  tinyxml2::XMLDocument doc;
  // A missing or unreadable file gives an empty list, so the comparison in the calling test fails
  // instead of the helper.
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return friends;
  const tinyxml2::XMLElement* dict = doc.FirstChildElement("plist")->FirstChildElement("dict");
  EXPECT_STREQ(dict->FirstChildElement("key")->GetText(), "FriendsInfo");
  const tinyxml2::XMLElement* array = dict->FirstChildElement("array");
  for (const auto* entry = array->FirstChildElement("dict"); entry;
       entry = entry->NextSiblingElement("dict")) {
    std::string name, objectId;
    // In a property list a key and its value are siblings, so the value is the element right after
    // the key. A key other than USER_NAME is taken as the object id.
    for (const auto* key = entry->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
      // GetText returns null for an empty element, which is read as an empty string below.
      const char* text = key->NextSiblingElement()->GetText();
      (std::string(key->GetText()) == "USER_NAME" ? name : objectId) = text ? text : "";
    }
    friends.emplace_back(name, objectId);
  }
  return friends;
}

TEST_F(ContestTest, FriendsCheckWritesTheFriendsFileWhenTheListGrows) {
  GameUILayer* layer = makeLayer();
  const std::string path = GameUILayer::friendsInfoFilePath();
  EXPECT_EQ(path, temp_.file("ScorviaFriendsInfo.plist"));

  stepSeconds(10);
  EXPECT_FALSE(engine::FileUtils::getInstance().isFileExist(path)) << "an empty list is not written";
  // -1 means that no list has been saved yet, which is different from a saved list of zero
  // friends.
  EXPECT_EQ(layer->getFriendsCount(), -1);

  // The markup characters and quotes must survive escaping and reading back, and the name "-1"
  // must stay ordinary text.
  layer->FriendsInfoList->addObject(friendEntry("Asha <&> \"B\"", "obj1"));
  layer->FriendsInfoList->addObject(friendEntry("-1", "obj2"));
  stepSeconds(10);
  using Friends = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(readFriendsFile(path), (Friends{{"Asha <&> \"B\"", "obj1"}, {"-1", "obj2"}}));
  EXPECT_EQ(layer->getFriendsCount(), 2);
  EXPECT_EQ(host_.cloudFriendCounts, std::vector<int>{2});

  stepSeconds(10);
  EXPECT_EQ(host_.cloudFriendCounts, std::vector<int>{2}) << "nothing new, nothing sent";

  layer->FriendsInfoList->addObject(friendEntry("Ravi", "obj3"));
  stepSeconds(10);
  EXPECT_EQ(readFriendsFile(path).size(), 3u);
  // The host is sent the new total, 3, and not the number of friends added.
  EXPECT_EQ(host_.cloudFriendCounts, (std::vector<int>{2, 3}));
}

TEST_F(ContestTest, AFailedFriendsFileWriteIsTriedAgainAtTheNextCheck) {
  GameUILayer* layer = makeLayer();
  const std::string path = GameUILayer::friendsInfoFilePath();
  // The folder is empty, so the plain remove further down can clear it and let the next write
  // succeed.
  std::filesystem::create_directory(path);  // a folder where the file should go: the write fails
  layer->FriendsInfoList->addObject(friendEntry("Asha", "obj1"));
  stepSeconds(10);
  // The count moves only after a successful write. As it is still -1, the list of one still counts
  // as grown at the next check, and that is what brings the retry.
  EXPECT_EQ(layer->getFriendsCount(), -1);
  EXPECT_TRUE(host_.cloudFriendCounts.empty()) << "no count sent for a list that was not saved";

  std::filesystem::remove(path);
  stepSeconds(10);
  EXPECT_EQ(readFriendsFile(path).size(), 1u);
  EXPECT_EQ(layer->getFriendsCount(), 1);
  EXPECT_EQ(host_.cloudFriendCounts, std::vector<int>{1});
}

TEST_F(ContestTest, FriendsCheckRunsTheNetworkCheckOnlyWhileTheHubShows) {
  GameUILayer* layer = makeLayer();
  host_.networkAvailable = false;
  // The layer is still hidden here, so being offline opens nothing.
  stepSeconds(10);
  EXPECT_TRUE(popup_.shown.empty());

  layer->setVisible(true);
  stepSeconds(10);
  ASSERT_EQ(popup_.shown.size(), 1u);
  EXPECT_EQ(popup_.shown[0].title, "Error");
  EXPECT_EQ(popup_.shown[0].text, "Network unavailable, please try again");
  EXPECT_EQ(popup_.shown[0].button, "Retry");
  EXPECT_EQ(popup_.shown[0].kind, 1);
}

TEST_F(ContestTest, NetworkCheckOpensAndClosesTheErrorPopup) {
  struct NetworkCase {
    const char* name;
    bool network;
    bool popupShowing;
    int popupKind;
    int closes;
    bool openedAtOnce;
    bool openedLater;
  };
  // Kind 1 is the network error popup. Going offline opens it at once if nothing is showing;
  // otherwise the other popup is closed first and the error follows after a delay. Coming back
  // online closes a popup of kind 1 and leaves kind 3 alone.
  const std::vector<NetworkCase> cases = {
      {"offline, no popup", false, false, 0, 0, true, false},
      {"offline over another popup", false, true, 0, 1, false, true},
      {"back online over the error popup", true, true, 1, 1, false, false},
      {"online over another popup", true, true, 3, 0, false, false},
      {"online, no popup", true, false, 0, 0, false, false},
  };
  GameUILayer* layer = makeLayer();
  for (const NetworkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The layer is shared by the cases but the popup record is not, so closes and openings are
    // counted from zero for each one.
    popup_ = testsupport::FakePopup();
    popup_.showing = c.popupShowing;
    popup_.currentKind = c.popupKind;
    host_.networkAvailable = c.network;

    layer->checkNetworkStatus(0);
    EXPECT_EQ(popup_.closes, c.closes);
    EXPECT_EQ(popup_.shown.size(), c.openedAtOnce ? 1u : 0u);
    // At 60 steps a second, 36 steps are 0.6 s and the 7 after them reach about 0.72 s, so the two
    // checks lie on either side of the 0.7 s delay. Stepping past it also keeps a delayed opening
    // from landing in the next case.
    step(36);  // 0.6 s
    EXPECT_EQ(popup_.shown.size(), c.openedAtOnce ? 1u : 0u);
    step(7);  // past 0.7 s
    EXPECT_EQ(popup_.shown.size(), (c.openedAtOnce || c.openedLater) ? 1u : 0u);
    for (const auto& shown : popup_.shown) EXPECT_EQ(shown.kind, 1);
  }
}

TEST_F(ContestTest, TheNetworkQueryGoesToTheHost) {
  GameUILayer* layer = makeLayer();
  RecordingHostTransport recording;
  recording.answer(HostCalls::isNetworkAvailable.info(), false);
  // The manager is dropped before the transport changes, so that the next use creates one with the
  // recording transport in place.
  PlatformManager::destroyInstance();
  JniHelpers::setTransport(&recording);
  // Without the fixture's host installed, the query goes through the platform bridge and reaches
  // the recording transport.
  ContestHostLink::install(nullptr);

  layer->checkNetworkStatus(0);
  EXPECT_EQ(recording.callsTo(HostCalls::isNetworkAvailable.info()).size(), 1u);
  // The recorded answer is "no network", so the popup shows that the answer was used and not
  // merely asked for.
  EXPECT_EQ(popup_.shown.size(), 1u);

  // The transport is a local object, so the bridge must let go of its address before the test
  // returns.
  JniHelpers::setTransport(nullptr);
  PlatformManager::destroyInstance();
}

}  // namespace
