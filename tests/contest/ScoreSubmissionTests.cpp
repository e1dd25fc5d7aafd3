/*
 * Checks how a played score turns into the score sent to the server, for normal sessions,
 * challenges and events. The tests prepare friends, boosters or challenge values, call an update
 * method on the layer, and then compare the score getters, the analytics events and the recorded
 * host calls. The layer and the recording host come from the base fixture, while SetUp supplies
 * the player values that sessionValues expects back. Boosters add their percentages to the raw
 * score, so the expected totals are plain sums. Projection and submission have to agree on the
 * same total.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ContestRulesFixture.h"
#include "kit/GamePlayScene.h"

namespace {

using testsupport::ContestRulesTest;

class ScoreSubmissionTest : public ContestRulesTest {
 protected:
  // The base SetUp runs first because the layer belongs to the base fixture. Reward, ranks,
  // booster count and room are all different numbers, so two swapped arguments in the submission
  // fail the comparison.
  void SetUp() override {
    ContestRulesTest::SetUp();
    layer->setUserName("Asha");
    layer->setUserContact("98450");
    layer->setUserOperator("Airtel");
    layer->setNetRewardAmount(12.5f);
    layer->setIsDailyLuckyWinner(1);
    layer->setDailyRank(3);
    layer->setMonthlyRank(7);
    layer->setFreeBoosterUsedCount(2);
    layer->setTodaysRoomAssigned(4);
  }

  // The 18 values of a session submission of `score`, in the host's order.
  static std::vector<HostValue> sessionValues(float score) {
    return {HostValue(score),  HostValue(score),   HostValue(0),    HostValue(0),
            HostValue(12.5f),  HostValue(1),       HostValue(1),    HostValue(0),
            HostValue("Asha"), HostValue("98450"), HostValue(1),    HostValue("updateScoreAfterSession"),
            HostValue(3.0f),   HostValue(7.0f),    HostValue(2.0f), HostValue(0.0f),
            HostValue(4),      HostValue("Airtel")};
  }
  // Takes the first argument of each recorded trackEvent call, in call order. A call without
  // arguments, or with a first argument that is not a string, throws here and fails the test.
  std::vector<std::string> analyticsEvents() const {
    std::vector<std::string> names;
    for (const auto& call : host.callsTo(HostCalls::trackEvent.info()))
      names.push_back(std::get<std::string>(call.arguments.at(0)));
    return names;
  }
  // ASSERT_EQ leaves only this helper when the count is wrong. That keeps dialogs[0] from being
  // read on an empty list, but the calling test carries on with its own checks.
  void expectSyncDialog() const {
    const auto dialogs = host.callsTo(HostCalls::showProgressDialog.info());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].arguments,
              (std::vector<HostValue>{
                  HostValue("Message"),
                  HostValue("Please wait while scores are being synchronized with server...")}));
  }
  // Friend bonus 10 %, a running minute booster of 200 % and the luck booster at 50 %.
  void setUpWorkedExample() {
    // Two of the four entries below count as friends, so the bonus is 2 x 5 % = 10 %, well under
    // the cap of 30 %.
    layer->setFriendBoostPercent(5);
    layer->setMaxFriendBoosterPerc(30);
    addFriend("Ravi");
    addFriend("-1");
    addFriend("Meena");
    layer->FriendsInfoList->addObject(engine::Dictionary::create());  // no name: not counted
    addActiveEntry(0, 200);
    layer->MinuteBoosterActive = true;
    booster(0).setMultiplier(50);
    // Index 0 picks the booster that was just given 50 %. The field is static, so it is not part
    // of the layer's own state.
    GameUILayer::m_tLuckBoosterApplied = 0;
  }
};

// The sum is 1000 raw + 100 friends + 2000 minute + 500 luck = 3600. Boosters applied on top of
// each other would give 1000 x 1.1 x 3 x 1.5 = 4950 instead.
TEST_F(ScoreSubmissionTest, WorkedExampleAddsEveryBoosterOnTheRawScoreAndSendsTheTotals) {
  setUpWorkedExample();
  EXPECT_EQ(layer->getFriendsBoostPercent(), 10);
  EXPECT_EQ(layer->getProjectedScore(1000), 3600.0f);
  EXPECT_EQ(layer->getDailySessionCount(), 0) << "the projection changes nothing";
  EXPECT_TRUE(host.calls().empty());

  layer->updateScore(1000);
  EXPECT_EQ(layer->getDailyCurrentScore(), 1000.0f);
  EXPECT_EQ(layer->getScoreAfterFriendsBoost(), 1100.0f);
  EXPECT_EQ(layer->getFinalScoreAfterAllBoosts(), 3600.0f);
  EXPECT_EQ(layer->getDailySessionCount(), 1);
  EXPECT_EQ(layer->getDailyTotalScore(), 0.0f) << "the server keeps the totals";
  EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"USER_PLAYING_WITH_FRIEND_BOOSTER_0",
                                                         "USER_PLAYING_DURING_MINUTE_BOOSTER",
                                                         "USER_PLAYING_WITH_LUCK_BOOSTER"}));
  expectSyncDialog();
  const auto sent = host.callsTo(HostCalls::updateUserScores.info());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].arguments, sessionValues(3600.0f));
  // JNI finds a method by this text, so adding, removing or retyping an argument means changing
  // the signature along with the value list.
  EXPECT_EQ(sent[0].signature,
            "(FFIIFIIILjava/lang/String;Ljava/lang/String;ILjava/lang/String;FFFFILjava/lang/String;)V");
}

TEST_F(ScoreSubmissionTest, FriendBonusCountsNamedFriendsUpToTheCap) {
  struct Case {
    int friends;
    int placeholders;
    int percent;
    int cap;
    int bonus;
    const char* event;  // the friend event of a raw score of 100
  };
  // The event number follows the capped bonus in steps of 20 points: 0 and 10 % give 0, 20 and 30
  // % give 1, and 40 % gives 2.
  const Case cases[] = {
      {7, 0, 5, 30, 30, "USER_PLAYING_WITH_FRIEND_BOOSTER_1"},  // 35 % capped at 30 %
      {2, 3, 5, 30, 10, "USER_PLAYING_WITH_FRIEND_BOOSTER_0"},  // placeholders do not count
      {8, 0, 5, 100, 40, "USER_PLAYING_WITH_FRIEND_BOOSTER_2"},
      {4, 0, 5, 100, 20, "USER_PLAYING_WITH_FRIEND_BOOSTER_1"},  // 20 % starts the next step
      {0, 1, 5, 30, 0, "USER_PLAYING_WITH_FRIEND_BOOSTER_0"},
  };
  for (const Case& c : cases) {
    layer->FriendsInfoList->removeAllObjects();
    for (int i = 0; i < c.friends; ++i) addFriend("friend" + std::to_string(i));
    for (int i = 0; i < c.placeholders; ++i) addFriend("-1");
    layer->setFriendBoostPercent(c.percent);
    layer->setMaxFriendBoosterPerc(c.cap);
    EXPECT_EQ(layer->getFriendsBoostPercent(), c.bonus) << c.friends << " friends";
    // Without this, the events of earlier rows would still be in the recorded list and the
    // comparison below would fail from the second row on.
    host.clearCalls();
    layer->updateScore(100);
    // With a raw score of 100, a bonus in percent is the same number in points: 30 % gives 130.
    EXPECT_EQ(layer->getScoreAfterFriendsBoost(), 100.0f + c.bonus) << c.friends << " friends";
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{c.event}) << c.friends << " friends";
  }
}

TEST_F(ScoreSubmissionTest, TimedBoostersAddWhileTheirKindIsActiveAndNeverCompound) {
  struct Entry {
    int type;
    int multiplier;
  };
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    bool minute, hour, festival;
    float final;
    std::vector<std::string> events;
  };
  const char* kMinute = "USER_PLAYING_DURING_MINUTE_BOOSTER";
  const char* kHour = "USER_PLAYING_DURING_HOUR_BOOSTER";
  const char* kFestival = "USER_PLAYING_DURING_FESTIVAL_BOOSTER";
  // Types 0, 1 and 2 are minute, hour and festival, and an entry counts only while the flag of its
  // own kind is on. Two minute entries give 1000 + 1000 + 500 = 2500, where compounding would give
  // 3000. An hour entry without a multiplier adds nothing to the score but still sends its event.
  const Case cases[] = {
      {"minute entry with its flag off", {{0, 200}}, false, true, true, 1000, {}},
      {"entry without a type", {{-1, 200}}, true, true, true, 1000, {}},
      {"entry without a multiplier", {{1, -1}}, false, true, false, 1000, {kHour}},
      {"two minute entries", {{0, 100}, {0, 50}}, true, false, false, 2500, {kMinute, kMinute}},
      {"hour and festival", {{1, 300}, {2, 150}}, false, true, true, 5500, {kHour, kFestival}},
      {"unknown type", {{3, 500}}, true, true, true, 1000, {}},
  };
  for (const Case& c : cases) {
    layer->ActiveBoosterList->removeAllObjects();
    for (const Entry& e : c.entries) addActiveEntry(e.type, e.multiplier);
    layer->MinuteBoosterActive = c.minute;
    layer->HourBoosterActive = c.hour;
    layer->FestivalBoosterActive = c.festival;
    EXPECT_EQ(layer->getProjectedScore(1000), c.final) << c.what;
    host.clearCalls();
    layer->updateScore(1000);
    EXPECT_EQ(layer->getFinalScoreAfterAllBoosts(), c.final) << c.what;
    // The friend event comes first and is sent even with no bonus, because the raw score is not
    // zero.
    std::vector<std::string> expected{"USER_PLAYING_WITH_FRIEND_BOOSTER_0"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(analyticsEvents(), expected) << c.what;
  }
}

TEST_F(ScoreSubmissionTest, SuperBoosterAddsItsMultiplierAndNamesItsIndex) {
  booster(0).setMultiplier(50);
  booster(2).setMultiplier(INT_MAX);
  GameUILayer::m_tLuckBoosterApplied = 0;
  GameUILayer::m_tSuperBoosterApplied = 2;
  // The product of score and percent is taken wide: no overflow for any server multiplier.
  const float expected = 100000.0f + 50000.0f + static_cast<float>(100000LL * INT_MAX) * 0.01f;
  EXPECT_EQ(layer->getProjectedScore(100000), expected);
  layer->updateScore(100000);
  EXPECT_EQ(layer->getFinalScoreAfterAllBoosts(), expected);
  EXPECT_EQ(analyticsEvents(),
            (std::vector<std::string>{"USER_PLAYING_WITH_FRIEND_BOOSTER_0", "USER_PLAYING_WITH_LUCK_BOOSTER",
                                      "USER_PLAYING_WITH_SUPER_BOOSTER_2"}));
}

// Only the friend event depends on the raw score. The running boosters still report themselves,
// the session is still counted and a submission of 0 still goes out.
TEST_F(ScoreSubmissionTest, RawScoreZeroIsStillSubmittedWithoutTheFriendEvent) {
  setUpWorkedExample();
  layer->updateScore(0);
  EXPECT_EQ(layer->getScoreAfterFriendsBoost(), 0.0f);
  EXPECT_EQ(layer->getFinalScoreAfterAllBoosts(), 0.0f);
  EXPECT_EQ(layer->getDailySessionCount(), 1);
  EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"USER_PLAYING_DURING_MINUTE_BOOSTER",
                                                         "USER_PLAYING_WITH_LUCK_BOOSTER"}));
  const auto sent = host.callsTo(HostCalls::updateUserScores.info());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].arguments, sessionValues(0.0f));
}

// The score is 700 x 3 = 2100, although the boosters of the worked example are running. The
// session count stays at 5, so a challenge uses up no session, yet it goes out through the same
// host call as one.
TEST_F(ScoreSubmissionTest, ReachedMultiplierChallengeSendsTheMultipliedScoreWithoutBoosters) {
  setUpWorkedExample();
  GamePlayScene::setScoreMultiplierForChallenge(3);
  layer->setDailySessionCount(5);
  layer->updateScoreofChallenge(700);
  EXPECT_EQ(layer->getDailyCurrentScore(), 700.0f);
  EXPECT_EQ(layer->getScoreAfterFriendsBoost(), 2100.0f);
  EXPECT_EQ(layer->getFinalScoreAfterAllBoosts(), 2100.0f);
  EXPECT_EQ(layer->getDailySessionCount(), 5);
  EXPECT_TRUE(analyticsEvents().empty());
  expectSyncDialog();
  const auto sent = host.callsTo(HostCalls::updateUserScores.info());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].arguments, sessionValues(2100.0f));
}

// An event game leaves the 1000 points as they are and uses submitEventScore in place of
// updateUserScores. Sending both would also count the event game as a session score.
TEST_F(ScoreSubmissionTest, EventGameSubmitsTheRawScoreWhileBoostersRun) {
  setUpWorkedExample();
  layer->setMyObjectIdForEvent("part-9");
  layer->setDailySessionCount(5);
  layer->updateScoreOfEvent(1000);
  EXPECT_EQ(layer->getDailyCurrentScore(), 1000.0f);
  EXPECT_EQ(layer->getScoreAfterFriendsBoost(), 1000.0f);
  EXPECT_EQ(layer->getFinalScoreAfterAllBoosts(), 1000.0f);
  EXPECT_EQ(layer->getDailySessionCount(), 5);
  EXPECT_TRUE(analyticsEvents().empty());
  expectSyncDialog();
  EXPECT_TRUE(host.callsTo(HostCalls::updateUserScores.info()).empty());
  const auto sent = host.callsTo(HostCalls::submitEventScore.info());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].arguments,
            (std::vector<HostValue>{HostValue("part-9"), HostValue(1000.0f), HostValue(1)}));
}

TEST_F(ScoreSubmissionTest, ChallengeTargetIsReachedAtTheTargetScore) {
  GamePlayScene::setTargetScoreForChallenge(500);
  // The scores lie one below, on and one above the target, which fixes the test as "at least"
  // rather than "more than". The flag on the layer has to follow the returned value.
  for (const auto& [score, reached] : {std::pair{499, false}, std::pair{500, true}, std::pair{501, true}}) {
    EXPECT_EQ(layer->IsChallengeComplete(score), reached) << score;
    EXPECT_EQ(layer->ChallengeTargetReached, reached) << score;
  }
  EXPECT_TRUE(host.calls().empty());
}

}  // namespace
