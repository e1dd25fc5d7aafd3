// The profile, score and rank operations and the status codes of the host's social
// callback that answer them.

#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <vector>

#include "ServerAnswersFixture.h"
#include "storage/CGameDataUtil.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using testsupport::ServerAnswersTest;

// The records go in as they stand, so two objects joined by a comma make a two-element array and
// an empty text makes an empty one.
std::string totals(const std::string& records) { return R"({"UpdatedUserScore":[)" + records + "]}"; }

// Feeds status codes to `record` and reads the effects from four recorders: `host` for platform
// calls, `screens` for screen events, `record.hooks` for layer steps and `popup_` for messages.
class ProfileAnswersTest : public ServerAnswersTest {
 protected:
  // The base set-up runs first, then the record gets totals and a level that are neither zero nor
  // equal, so a field that was cleared or mixed up with another shows at once.
  void SetUp() override {
    ServerAnswersTest::SetUp();
    record.setDailyTotalScore(150);
    record.setMonthlyTotalScore(900);
    record.setCurrentLevel(2);
  }
  // The second text is always passed empty. The result tells whether the code belongs to this
  // handler: true even for failure codes and damaged JSON, false for codes it leaves alone.
  bool answer(int code, const std::string& text1 = "", const std::string& text3 = "") {
    return record.handleProfileAndScoreAnswer(code, text1, "", text3);
  }
  // Looks at the latest call only. Without a call it gives an empty list, so a comparison with
  // expected arguments fails instead of reading `back()` of an empty vector.
  std::vector<HostValue> argumentsOf(const HostMethodInfo& method) const {
    const auto calls = host.callsTo(method);
    return calls.empty() ? std::vector<HostValue>{} : calls.back().arguments;
  }
};

// The wait dialog is hidden before the next cloud request goes out, and the order in `ElementsAre`
// holds that. Starting the day is no end of play, so the out-of-play flag stays false.
TEST_F(ProfileAnswersTest, UserCreatedSavesAndAsksForTheStartOfDay) {
  EXPECT_TRUE(answer(0));
  EXPECT_TRUE(record.getUserCreatedOnParse());
  EXPECT_THAT(host.methodNames(), ElementsAre("hideProgressDialog", "checkInitialDataFromCloud"));
  EXPECT_THAT(screens.events, ElementsAre("progress Please wait while initial records are being fetched..."));
  EXPECT_FALSE(PlatformManager::getInstance()->getOutOfPlay());
}

TEST_F(ProfileAnswersTest, UserNotCreatedEndsInTheExitPopup) {
  EXPECT_TRUE(answer(1));
  EXPECT_THAT(record.hooks, ElementsAre("AddLayer -1"));
  // Stops the test here if there is no popup, because the lines below index the first element.
  ASSERT_EQ(popup_.shown.size(), 1u);
  EXPECT_EQ(popup_.shown[0].title, "Connection Error!");
  EXPECT_EQ(popup_.shown[0].text, "Please Check your network and date & time settings..");
  EXPECT_EQ(popup_.shown[0].button, "Ok");
  EXPECT_EQ(popup_.shown[0].kind, 2);
  EXPECT_FALSE(record.getUserCreatedOnParse());
}

TEST_F(ProfileAnswersTest, CodesThatOnlyEndTheWait) {
  // The session tag is passed although these codes ignore it; with 45 or 46 the same tag would
  // change the screen.
  for (int code : {28, 43, 47}) {
    host.clearCalls();
    EXPECT_TRUE(answer(code, "updateScoreAfterSession"));
    EXPECT_THAT(host.methodNames(), ElementsAre("hideProgressDialog")) << code;
  }
  // Only host calls are cleared in the loop. Screen events, hooks and popups pile up over all four
  // codes, so the single overlay expected below also proves that 28, 43 and 47 showed nothing.
  EXPECT_TRUE(answer(44));
  EXPECT_THAT(screens.events, ElementsAre("progress Please wait while scores are being fetched..."));
  EXPECT_THAT(record.hooks, IsEmpty());
  EXPECT_THAT(popup_.shown, IsEmpty());
}

TEST_F(ProfileAnswersTest, FailedSessionScoreStillReturnsToTheResultsAndAsksForRanks) {
  // Both flags start true so that finding them false later proves that the two rank requests
  // cleared them.
  record.DailyRankFetched = record.MonthlyRankFetched = true;
  // A failed update is still handled. The ranks are asked for with the totals already held, 150
  // and 900, since the answer brings no new ones.
  EXPECT_TRUE(answer(45, "updateScoreAfterSession"));
  EXPECT_THAT(record.hooks, ElementsAre("AddLayer 3"));
  EXPECT_EQ(screens.events.front(), "leavePlaySession");
  EXPECT_THAT(host.methodNames(), ElementsAre("hideProgressDialog", "fetchUserRanksFromServerDaily",
                                              "fetchUserRanksFromServerMonthly"));
  // The daily request carries the total and a trailing -1, the monthly one just its total.
  EXPECT_EQ(argumentsOf(HostCalls::fetchUserRanksFromServerDaily.info()),
            (std::vector<HostValue>{150.0f, -1}));
  EXPECT_EQ(argumentsOf(HostCalls::fetchUserRanksFromServerMonthly.info()), std::vector<HostValue>{900.0f});
  EXPECT_FALSE(record.DailyRankFetched);
  EXPECT_FALSE(record.MonthlyRankFetched);
  EXPECT_EQ(record.getDailyTotalScore(), 150) << "the old totals stay";

  record.hooks.clear();
  host.clearCalls();
  // With another tag the same failure only hides the dialog; no screen is added and no rank is
  // requested.
  EXPECT_TRUE(answer(45, "updateUserData"));
  EXPECT_THAT(record.hooks, IsEmpty());
  EXPECT_THAT(host.methodNames(), ElementsAre("hideProgressDialog"));
}

TEST_F(ProfileAnswersTest, NewTotalsTakeTheLastRecordAndTruncateTheLevel) {
  // Scores arrive as quoted text. The second record overwrites the first, so 10, 20 and 1 give way
  // to 310.5, 1200 and 3, the level losing its fraction rather than rounding to 4.
  const std::string two = totals(R"({"DAILY_SCORE":"10","MONTHLY_SCORE":"20","USER_LEVEL":"1"},)"
                                 R"({"DAILY_SCORE":"310.5","MONTHLY_SCORE":"1200","USER_LEVEL":"3.9"})");
  EXPECT_TRUE(answer(46, "", two));
  EXPECT_FLOAT_EQ(record.getDailyTotalScore(), 310.5f);
  EXPECT_FLOAT_EQ(record.getMonthlyTotalScore(), 1200);
  EXPECT_EQ(record.getCurrentLevel(), 3);
  // An empty tag: the level check, no screen change, the dialog hidden.
  EXPECT_THAT(record.hooks, ElementsAre("CheckLevelUpSystem"));
  EXPECT_THAT(host.methodNames(), ElementsAre("hideProgressDialog"));
  EXPECT_THAT(screens.events, IsEmpty());
}

TEST_F(ProfileAnswersTest, NewTotalsLeadWhereTheirTagSays) {
  struct Case {
    const char* tag;
    std::vector<std::string> hooks;
    std::vector<std::string> calls;
  };
  // The tag alone picks the follow-up; an unknown one gets no more than the level check. After a
  // session, the end of play is reported before the ranks are requested and the dialog is hidden
  // last, whereas a failed update (45) hides it first.
  const Case cases[] = {
      {"updateUserData", {"CheckLevelUpSystem", "showGameUI"}, {"hideProgressDialog"}},
      {"updateScoreAfterRewardClaim", {"CheckLevelUpSystem", "showGameUI"}, {"hideProgressDialog"}},
      {"someOtherTag", {"CheckLevelUpSystem"}, {"hideProgressDialog"}},
      {"updateScoreAfterSession",
       {"CheckLevelUpSystem", "AddLayer 3"},
       {"notifyEndGamePlay", "fetchUserRanksFromServerDaily", "fetchUserRanksFromServerMonthly",
        "hideProgressDialog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The same record and host serve every row, so both logs are emptied to keep one row's effects
    // out of the next.
    record.hooks.clear();
    host.clearCalls();
    EXPECT_TRUE(answer(46, c.tag, totals(R"({"DAILY_SCORE":"500","MONTHLY_SCORE":"700","USER_LEVEL":"4"})")));
    EXPECT_EQ(record.hooks, c.hooks);
    EXPECT_EQ(host.methodNames(), c.calls);
  }
  // This works because the session row is last: the host log is cleared on each pass, so only that
  // row's calls remain. 500 is the new daily total, which shows that the totals are stored before
  // the ranks are requested.
  EXPECT_EQ(argumentsOf(HostCalls::fetchUserRanksFromServerDaily.info()),
            (std::vector<HostValue>{500.0f, -1}));
  EXPECT_TRUE(PlatformManager::getInstance()->getOutOfPlay()) << "the end of play was reported";
}

TEST_F(ProfileAnswersTest, DamagedTotalsLeaveTheFieldsAsTheyWere) {
  // Each row fails at a different depth: no JSON, a cut-off text, an object in place of the array,
  // values that are not text, text that gives no finite number, and array elements that are not
  // objects.
  const char* const damaged[] = {
      "",
      R"({"UpdatedUserScore":[{"DAILY_SCORE":"400")",   // truncated
      R"({"UpdatedUserScore":{"DAILY_SCORE":"400"}})",  // no array
      R"({"UpdatedUserScore":[{"DAILY_SCORE":400,"MONTHLY_SCORE":true,"USER_LEVEL":null}]})",
      R"({"UpdatedUserScore":[{"DAILY_SCORE":"1e999","MONTHLY_SCORE":"nan","USER_LEVEL":"x"}]})",
      R"({"UpdatedUserScore":[7,"text",[]]})",
  };
  for (const char* json : damaged) {
    SCOPED_TRACE(json);
    EXPECT_TRUE(answer(46, "", json));
    // Checked after every row on one record, so a single accepted value would also make the later
    // rows fail.
    EXPECT_EQ(record.getDailyTotalScore(), 150);
    EXPECT_EQ(record.getMonthlyTotalScore(), 900);
    EXPECT_EQ(record.getCurrentLevel(), 2);
  }
  // Records are applied field by field: the level comes from the first, the monthly total from the
  // second, and the daily total, named in neither, stays 150. A negative total is accepted as it
  // is.
  EXPECT_TRUE(answer(46, "", totals(R"({"USER_LEVEL":"1e30"},{"MONTHLY_SCORE":"-5"})")));
  EXPECT_EQ(record.getCurrentLevel(), INT_MAX) << "a huge level is held at the int range";
  EXPECT_EQ(record.getMonthlyTotalScore(), -5);
  EXPECT_EQ(record.getDailyTotalScore(), 150);
}

TEST_F(ProfileAnswersTest, RechargeAnswers) {
  record.setNetRewardAmount(120.5f);
  record.setMinimumRechargeClaim(100);
  // Code 53 takes the minimum claim off the reward: 120.5 - 100 = 20.5. Code 54 leaves the amount
  // at 20.5 and only brings its own message.
  EXPECT_TRUE(answer(53));
  EXPECT_FLOAT_EQ(record.getNetRewardAmount(), 20.5f);
  EXPECT_THAT(record.hooks, ElementsAre("ToggleUIPanels 0 animated"));
  EXPECT_TRUE(answer(54));
  EXPECT_FLOAT_EQ(record.getNetRewardAmount(), 20.5f);
  ASSERT_EQ(popup_.shown.size(), 2u);
  EXPECT_EQ(popup_.shown[0].title, "Message");
  EXPECT_EQ(popup_.shown[0].text, "Your recharge will be done very soon!");
  EXPECT_EQ(popup_.shown[1].text, "Your recharge registered due to bad network connectivity!");
  EXPECT_EQ(callCount(HostCalls::hideProgressDialog.info()), 2);
}

TEST_F(ProfileAnswersTest, OtherCodesAreLeftAlone) {
  // Mostly neighbours of handled codes, plus a negative and the largest int. The valid tag and
  // scores make sure that the code alone is the reason nothing happens.
  for (int code : {-1, 2, 29, 40, 41, 42, 48, 55, INT_MAX}) {
    EXPECT_FALSE(answer(code, "updateScoreAfterSession", totals(R"({"DAILY_SCORE":"1"})"))) << code;
  }
  EXPECT_THAT(host.calls(), IsEmpty());
  EXPECT_THAT(record.hooks, IsEmpty());
  EXPECT_EQ(record.getDailyTotalScore(), 150);
}

// ---- rank requests and answers ----

TEST_F(ProfileAnswersTest, NearerRanksAskForTheToppersFromRankTenUp) {
  // Rank 10 is the last that goes to the toppers request, which drops score and rank and passes on
  // just the final argument. From 11 on, all three values are sent.
  PlatformManager* platform = PlatformManager::getInstance();
  platform->fetchNearerRanksFromServer(500.0f, 10, -1);
  platform->fetchNearerRanksFromServer(500.0f, 11, -1);
  // Converting a float beyond the int range to int is undefined in C++, so the rank must be
  // limited first; 1e20 arrives as INT_MAX.
  platform->fetchNearerRanksFromServer(500.0f, 1e20f, -1);
  EXPECT_THAT(host.methodNames(), ElementsAre("fetchNearerRanksFromServerForToppers",
                                              "fetchNearerRanksFromServer", "fetchNearerRanksFromServer"));
  EXPECT_EQ(host.calls()[0].arguments, std::vector<HostValue>{-1});
  EXPECT_EQ(host.calls()[1].arguments, (std::vector<HostValue>{500.0f, 11, -1}));
  EXPECT_EQ(host.calls()[2].arguments, (std::vector<HostValue>{500.0f, INT_MAX, -1}));
}

TEST_F(ProfileAnswersTest, RankRequestsClearTheirFlagAndShowTheOverlay) {
  PlatformManager* platform = PlatformManager::getInstance();
  // With both flags set, the checks can show that a daily request leaves the monthly flag alone.
  record.DailyRankFetched = record.MonthlyRankFetched = true;
  platform->fetchUserRanksFromServerDailyFirstTime(-1);
  EXPECT_FALSE(record.DailyRankFetched);
  EXPECT_TRUE(record.MonthlyRankFetched);
  EXPECT_THAT(screens.events, IsEmpty()) << "the first-time request shows nothing";
  platform->fetchUserRanksFromServerMonthly(900);
  EXPECT_FALSE(record.MonthlyRankFetched);
  platform->fetchUserRanksFromServerDaily(150, -1);
  platform->fetchRanksFromServer(-1, -1);
  // Read after three further requests, so this holds the total of two overlays, not which of the
  // requests raised them.
  EXPECT_THAT(screens.events, ElementsAre("progress Please wait while Ranks are being fetched...",
                                          "progress Please wait while Ranks are being fetched..."));
  EXPECT_THAT(host.methodNames(),
              ElementsAre("fetchUserRanksFromServerDailyFirstTime", "fetchUserRanksFromServerMonthly",
                          "fetchUserRanksFromServerDaily", "fetchRanksFromServer"));
  EXPECT_EQ(host.calls()[3].arguments, (std::vector<HostValue>{-1, -1}));
}

TEST_F(ProfileAnswersTest, RankAnswersRemoveTheOverlayOnceBothAreIn) {
  // The daily answer alone leaves the overlay up because the monthly flag is still false; the
  // second answer finds both set and removes it.
  record.ranksFetchedCallbackDaily(4);
  EXPECT_EQ(record.getDailyRank(), 4);
  EXPECT_TRUE(record.DailyRankFetched);
  EXPECT_THAT(screens.events, IsEmpty());
  record.ranksFetchedCallbackMonthly(17);
  EXPECT_EQ(record.getMonthlyRank(), 17);
  EXPECT_THAT(screens.events, ElementsAre("removeProgress"));

  // No rank: nothing stored, and the overlay goes at once.
  record.DailyRankFetched = record.MonthlyRankFetched = false;
  screens.events.clear();
  record.ranksFetchedCallbackDaily(-1);
  // NaN is false in every ordered comparison, so a plain "below zero" test would let it through as
  // a rank. It has to be treated like -1.
  record.ranksFetchedCallbackMonthly(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(record.getDailyRank(), 4);
  EXPECT_EQ(record.getMonthlyRank(), 17);
  EXPECT_FALSE(record.DailyRankFetched);
  // Two entries, because each answer without a rank removes the overlay by itself and does not
  // wait for the other.
  EXPECT_THAT(screens.events, ElementsAre("removeProgress", "removeProgress"));
}

TEST_F(ProfileAnswersTest, LuckyWinnerAndRechargeClaimCarryTheirValues) {
  PlatformManager* platform = PlatformManager::getInstance();
  // The score is given as an integer but reaches the host as a float, so the expected list needs
  // 41234.0f.
  platform->iAmALuckyWinner("Asha", "9845012345", 41234, "2026-03-27");
  platform->registerRechargeInfo("Asha", "9845012345", 120.5f);
  EXPECT_EQ(argumentsOf(HostCalls::iAmALuckyWinner.info()),
            (std::vector<HostValue>{std::string("Asha"), std::string("9845012345"), 41234.0f,
                                    std::string("2026-03-27")}));
  EXPECT_EQ(argumentsOf(HostCalls::registerRechargeInfo.info()),
            (std::vector<HostValue>{std::string("Asha"), std::string("9845012345"), 120.5f}));
}

TEST_F(ProfileAnswersTest, TheRecordsOwnHostLinkSendsTheFriendCountAndTheSocialInfo) {
  // After a null install, `current()` still gives a usable link, one that passes its calls on to
  // the platform host. The friend count goes out under the host name `saveFriendInfo`.
  ContestHostLink::install(nullptr);
  ContestHostLink::current().saveFriendsInfoOnCloud(3);
  ContestHostLink::current().setSocialInfo("Asha", "9845012345", -1);
  EXPECT_EQ(argumentsOf(HostCalls::saveFriendInfo.info()), std::vector<HostValue>{3});
  EXPECT_EQ(argumentsOf(HostCalls::setSocialInfo.info()),
            (std::vector<HostValue>{std::string("Asha"), std::string("9845012345"), -1}));
}

}  // namespace
