// The hub's result panel, rank lists, winners, lucky draw and reward box on the shipped
// layout, driven by stepped frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "bridge/HostCalls.h"
#include "bridge/PlatformManager.h"
#include "engine/Dictionary.h"
#include "engine/Touch.h"
#include "engine/Values.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "kit/CArmatureUtil.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "shell/HubPlayer.h"

namespace {

using engine::ui::ListView;
using engine::ui::Widget;

// Gives each test a fresh hub, a player known as "me" and lists capped at 30 rows. The helpers
// read the panels through widget names, so the tests check what the player would see.
class HubResultsTest : public testsupport::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    hub_ = makeHub();
    PlatformManager::getInstance()->setParseObjectID("me");
    PlatformManager::getInstance()->setMaxCustomItemCount(30);
  }
  // Looks inside one panel, because names such as "btn_next" and "txt_yeterday" occur in several
  // of them.
  Widget* widget(int panel, const std::string& name) {
    return Widget::seekWidgetByName(hub_->getPanel(panel), name);
  }
  std::string text(int panel, const std::string& name) { return getWidgetText(widget(panel, name)); }
  ListView* list(int panel, const std::string& name) { return dynamic_cast<ListView*>(widget(panel, name)); }

  // The texts of each row's labels, in row order: {caption, value} or {rank, name, score}.
  static std::vector<std::string> rowTexts(const ListView* rows, size_t label) {
    std::vector<std::string> out;
    for (Widget* row : rows->getItems()) {
      std::vector<std::string> texts;
      collectTexts(row, texts);
      // A row with too few labels gives an empty text, so the result keeps one entry per row and
      // its indexes match the list's.
      out.push_back(label < texts.size() ? texts[label] : "");
    }
    return out;
  }
  // Walks the tree depth first and takes a label's text before those of its children. This order
  // is what the label index in rowTexts counts.
  static void collectTexts(engine::Node* node, std::vector<std::string>& texts) {
    for (engine::Node* child : node->getChildren()) {
      if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(child))
        texts.push_back(label->getStringValue());
      collectTexts(child, texts);
    }
  }
  // At the top, the container's upper edge meets the view's, so its y is the view height less its
  // own. With a view of 400 and a container of 1000 that is -600, and any other y means the list
  // has moved.
  static bool scrolled(const ListView* rows) {
    const float top = rows->getSize().height - rows->getInnerContainer()->getSize().height;
    return rows->getInnerContainer()->getPositionY() != top;
  }
  // Builds an answer of n rows where row own belongs to the player and -1 means nobody. USER_RANK
  // starts at 20, so a test can tell whether a list shows that rank or the row's position. Row 1
  // has the daily score 999.6, and the fraction shows where scores are rounded.
  static std::string ranks(int n, int own, bool withFriends = false) {
    std::string json = R"({"UserRanks":[)";
    for (int i = 0; i < n; ++i) {
      if (i) json += ",";
      json += R"({"USER_NAME":"98450 p)" + std::to_string(i) + R"(","OBJECT_ID":")" +
              (i == own ? std::string("me") : "o" + std::to_string(i)) + R"(","DAILY_SCORE":)" +
              std::to_string(1000 - i) + R"(.6,"MONTHLY_SCORE":)" + std::to_string(5000 - i) +
              R"(,"USER_RANK":)" + std::to_string(i + 20) + R"(,"FRIENDS_COUNT":)" +
              (withFriends ? "3" : "0") + "}";
    }
    return json + "]}";
  }
  // Sets the scores before the panel is shown. The rows do not run to their end from here: the
  // tests call ranksFetchedCallbackDaily afterwards, as the host would.
  void showResultPanel() {
    hub_->setDailyCurrentScore(200);
    hub_->setScoreAfterFriendsBoost(220);
    hub_->setFinalScoreAfterAllBoosts(220);
    hub_->setDailyTotalScore(1220);
    hub_->ToggleUIPanels(3, true);
    step(1);
  }

  GameUILayer* hub_ = nullptr;
};

// ---- the result sequence ------------------------------------------------------------------

TEST_F(HubResultsTest, TheRowsCountUpOneAfterAnotherThenTheTotalAndTheRank) {
  showResultPanel();
  hub_->ranksFetchedCallbackDaily(5);
  ListView* rows = list(3, "list_scores");
  stepSeconds(0.5);
  EXPECT_EQ(rows->getItemCount(), 1) << "the next row waits for the count before it";
  // Long enough for the whole sequence, so the checks below see its resting state.
  stepSeconds(15);
  EXPECT_EQ(rowTexts(rows, 0), (std::vector<std::string>{"Game Score:", "Friends Bonus:", "Final Score:"}));
  // The bonus reads 0% although the scores go from 200 to 220, so the row's text is not worked out
  // from those two numbers.
  EXPECT_EQ(rowTexts(rows, 1), (std::vector<std::string>{"200", "0%", "220"}));
  EXPECT_EQ(text(3, "txt_result_total_todays_score"), "Today's Score: 1220");
  EXPECT_TRUE(widget(3, "results")->isVisible());
  EXPECT_TRUE(widget(3, "txt_result_rank_number")->isVisible());
  EXPECT_EQ(text(3, "txt_result_rank_number"), "Rank: 5");
  // The button keeps breathing around its normal size, so its scale is compared with a tolerance.
  EXPECT_NEAR(widget(3, "btn_next")->getScaleX(), 1, 0.06f);
  EXPECT_EQ(callCount(HostCalls::notifyEndGamePlay.info()), 1u);
}

TEST_F(HubResultsTest, TimedAndAppliedBoostersAddTheirRowsInOrder) {
  // Type 1 gives the hourly row and type 2 the festival row. For both, the test fills the list
  // entry and raises the matching active flag.
  auto* hourly = engine::Dictionary::create();
  hourly->setObject(engine::Integer::create(1), "BoosterType");
  hourly->setObject(engine::Integer::create(20), "BoosterMultiplier");
  hub_->ActiveBoosterList->addObject(hourly);
  hub_->HourBoosterActive = true;
  auto* festival = engine::Dictionary::create();
  festival->setObject(engine::Integer::create(2), "BoosterType");
  festival->setObject(engine::Integer::create(15), "BoosterMultiplier");
  hub_->ActiveBoosterList->addObject(festival);
  hub_->FestivalBoosterActive = true;
  // Selects the booster at index 2, whose own name becomes the caption of a row after the timed
  // boosters and before the final score.
  GameUILayer::m_tSuperBoosterApplied = 2;
  const std::string superName = GameUILayer::boosters[2]->getName();
  showResultPanel();
  hub_->ranksFetchedCallbackDaily(5);
  stepSeconds(20);
  EXPECT_EQ(rowTexts(list(3, "list_scores"), 0),
            (std::vector<std::string>{"Game Score:", "Friends Bonus:", "Hourly Bonus:", "Festival Bonus:",
                                      superName, "Final Score:"}));
  // Index 2 is the hourly row, after the game score and the friends' bonus; its multiplier of 20
  // is shown as a percentage.
  EXPECT_EQ(rowTexts(list(3, "list_scores"), 1)[2], "20%");
}

TEST_F(HubResultsTest, AReachedChallengeShowsItsFactor) {
  // The factor of 3 is shown as "3x". In a reached challenge the jumper row stands where the
  // friends' bonus would be, so there are still three rows.
  GamePlayScene::setScoreMultiplierForChallenge(3);
  hub_->ChallengeTargetReached = true;
  showResultPanel();
  hub_->ranksFetchedCallbackDaily(5);
  stepSeconds(15);
  EXPECT_EQ(rowTexts(list(3, "list_scores"), 0),
            (std::vector<std::string>{"Game Score:", "Jumper Bonus:", "Final Score:"}));
  EXPECT_EQ(rowTexts(list(3, "list_scores"), 1)[1], "3x");
}

// A rank that arrives while the rows count is the one the rank label counts to; answers
// after the end change the rank but add no second set of rows.
TEST_F(HubResultsTest, RanksArrivingDuringAndAfterTheCount) {
  showResultPanel();
  hub_->ranksFetchedCallbackDaily(9);
  // One second in, the rows are still counting, so the second rank arrives in the middle of the
  // sequence.
  stepSeconds(1);
  hub_->ranksFetchedCallbackDaily(7);
  stepSeconds(15);
  EXPECT_EQ(list(3, "list_scores")->getItemCount(), 3);
  EXPECT_EQ(text(3, "txt_result_rank_number"), "Rank: 7");
  // The sequence is over by now. This answer must update the stored rank without starting the rows
  // again, so the count stays at three.
  hub_->ranksFetchedCallbackDaily(3);
  stepSeconds(5);
  EXPECT_EQ(list(3, "list_scores")->getItemCount(), 3);
  EXPECT_EQ(hub_->getDailyRank(), 3);
}

TEST_F(HubResultsTest, ANegativeRankKeepsTheRankAndShowsAQuestionMark) {
  // A known rank is needed first, to show that the failed answer of -1 changes the label but not
  // the stored value.
  hub_->setDailyRank(12);
  hub_->ToggleUIPanels(0, true);
  step(1);
  hub_->ranksFetchedCallbackDaily(-1);
  EXPECT_EQ(text(0, "text_userlevel"), "Rank: ?");
  EXPECT_EQ(hub_->getDailyRank(), 12);
  hub_->ranksFetchedCallbackDaily(4);
  EXPECT_EQ(text(0, "text_userlevel"), "Rank: 4");
}

// ---- rank lists ---------------------------------------------------------------------------

TEST_F(HubResultsTest, FullListsMarkAndScrollToThePlayersRow) {
  // With 50 entries the list stops at the cap of 30, and a player in row 1 is near enough to the
  // top to need no scrolling. Row 4 of 20 does scroll. The last case puts the player in row 35,
  // beyond the cap, so that row is not built and the list stays at the top.
  const struct {
    int entries;
    int own;
    int rows;
    bool scrolls;
  } cases[] = {{50, 1, 30, false}, {20, 4, 20, true}, {20, -1, 20, false}, {40, 35, 30, false}};
  for (const auto& c : cases) {
    // The same list is filled again for each case, so the exact counts also prove that an answer
    // replaces the old rows instead of adding to them.
    hub_->parseCallBack(40, "", "dailyRank", ranks(c.entries, c.own));
    ListView* daily = list(8, "ListView_daily");
    ASSERT_EQ(daily->getItemCount(), c.rows) << c.entries << " " << c.own;
    EXPECT_EQ(scrolled(daily), c.scrolls) << c.own;
    // The highlight is an extra child, so the own row is compared with a plain one: row 0, or row
    // 1 if the player is in row 0. Cases without a built own row are left out.
    if (c.own >= 0 && c.own < c.rows) {
      EXPECT_NE(daily->getItem(c.own)->getChildrenCount(),
                daily->getItem(c.own == 0 ? 1 : 0)->getChildrenCount())
          << "the own row has its highlight";
    }
  }
  // The daily list numbers rows by position: the first shows 1 although its USER_RANK is 20.
  EXPECT_EQ(rowTexts(list(8, "ListView_daily"), 0)[0], "1");
  // Digits are masked one by one while letters and spaces stay, so "98450 p0" becomes "***** p*".
  EXPECT_EQ(rowTexts(list(8, "ListView_daily"), 1)[0], "***** p*");
  hub_->parseCallBack(40, "", "monthlyRank", ranks(3, -1, true));
  EXPECT_EQ(rowTexts(list(8, "ListView_monthly"), 2)[0], "5000     ^3");
}

TEST_F(HubResultsTest, MalformedAnswersLeaveEmptyListsAndOtherRankTypesAreIgnored) {
  hub_->parseCallBack(40, "", "dailyRank", ranks(5, -1));
  // Nine entries of an unknown rank type must leave the five daily rows as they are.
  hub_->parseCallBack(40, "", "weeklyRank", ranks(9, -1));
  EXPECT_EQ(list(8, "ListView_daily")->getItemCount(), 5);
  // The cases cover broken JSON, a member that is no array, a root that is no object and an array
  // of three values that are no objects. The bound of 3 allows at most one row for each of those
  // values.
  for (const char* bad : {"", "{", R"({"UserRanks":5})", "[]", R"({"UserRanks":[1,"x",null]})"}) {
    hub_->parseCallBack(40, "", "dailyRank", bad);
    EXPECT_LE(list(8, "ListView_daily")->getItemCount(), 3) << bad;
  }
  // The last case above may have left rows, so this also checks that unreadable text clears the
  // list.
  hub_->parseCallBack(40, "", "dailyRank", "not json");
  EXPECT_EQ(list(8, "ListView_daily")->getItemCount(), 0);
}

TEST_F(HubResultsTest, NearerAndTopRanksFeedTheRankPoints) {
  hub_->parseCallBack(41, "", "", ranks(6, 5));
  ListView* near = list(4, "ListView_Panel5");
  EXPECT_EQ(near->getItemCount(), 6);
  EXPECT_EQ(rowTexts(near, 0)[0], "20") << "the rank comes from USER_RANK";
  ASSERT_EQ(hub_->RankPoints.size(), 6u);
  // A rank point pairs a rank with its score. Row 1 has rank 20 + 1 = 21 and score 999.6, so the
  // fraction is kept here even where a list shows a rounded number.
  EXPECT_EQ(hub_->RankPoints[1].first, 21);
  EXPECT_FLOAT_EQ(static_cast<float>(hub_->RankPoints[1].second), 999.6f);
  // This list scrolls to the player about a second after it is filled, so checking at once would
  // be too early.
  stepSeconds(1.1);
  EXPECT_TRUE(scrolled(near));

  hub_->parseCallBack(42, "", "", ranks(30, 2));
  // The top ranks go into the same list but stop at 11 rows. The rank points are replaced with
  // them, and now start at 1 rather than at the USER_RANK of 20.
  EXPECT_EQ(near->getItemCount(), 11);
  EXPECT_EQ(hub_->RankPoints.size(), 11u);
  EXPECT_EQ(hub_->RankPoints[0].first, 1);
}

TEST_F(HubResultsTest, FriendListsSkipPlaceholdersButKeepTheirPositions) {
  // Adds one friend as the host would deliver it. A "-1" in the name or the monthly score marks a
  // placeholder.
  const auto addFriend = [this](const char* name, const char* monthly) {
    auto* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(name), "USER_NAME");
    entry->setObject(engine::String::create(monthly), "MONTHLY_SCORE");
    entry->setObject(engine::String::create("x"), "OBJECT_ID");
    hub_->FriendsInfoList->addObject(entry);
  };
  addFriend("-1", "10");
  addFriend("Ravi 42", "310.7");
  addFriend("Mala", "-1");
  addFriend("Uma", "12");
  hub_->ToggleRanksListView(1);
  ListView* friends = list(8, "ListView_friends");
  // Entries 1 and 3 are placeholders, yet they still use up a number, so the two visible friends
  // are 2 and 4. The score 310.7 is rounded to 311.
  EXPECT_EQ(rowTexts(friends, 0), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(rowTexts(friends, 1), (std::vector<std::string>{"Ravi **", "Uma"}));
  EXPECT_EQ(rowTexts(friends, 2), (std::vector<std::string>{"311", "12"}));
  EXPECT_TRUE(friends->isVisible());
  EXPECT_FALSE(list(8, "ListView_daily")->isVisible());

  hub_->refreshFriendListPanel();
  // The list on panel 7 counts just the rows it builds, so the same two friends are 1 and 2 here.
  // Refreshing it also hides the friends list of panel 8.
  EXPECT_EQ(rowTexts(list(7, "ListView_69"), 0), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(list(7, "ListView_69")->isVisible());
  EXPECT_FALSE(friends->isVisible());
}

// ---- winners, lucky draw, reward box ----------------------------------------------------

TEST_F(HubResultsTest, WinnerPanelsAndLists) {
  // The amount is set first because setWinnerPanelData writes it into the text at once.
  hub_->setDailyWinnerPriceAmount(100);
  hub_->setWinnerPanelData(14, "Asha", 5123.4f, false);
  EXPECT_EQ(text(14, "txt_yeterday"), "was yesterday's winner and got 100 Rs. worth Gifts");
  EXPECT_EQ(text(14, "txt_username_point"), "5123 Points");
  EXPECT_EQ(text(14, "txt_monthlyRank"), "Day Ended");
  hub_->setMonthlyWinnerPriceAmount(500);
  // The last argument says that the player is the winner, which changes the text from a report
  // about somebody else to congratulations and a note on the reward.
  hub_->setWinnerPanelData(15, "me", 1, true);
  EXPECT_EQ(text(15, "txt_yeterday"), "Congratulations! You are the monthly Winner! Your Reward is: 500");
  EXPECT_EQ(text(15, "txt_info"), "Your reward is on the way!");

  std::string winners = ranks(20, 5, true);
  // Swaps the key in place: "UserRanks" begins at index 2, after the brace and the quote, and is 9
  // characters long.
  winners.replace(2, 9, "YesterdayDailyWinner");
  hub_->setWinnerRanksData(16, winners);
  ListView* daily = list(16, "ListView_rank");
  // Without stencil support the list begins with one extra row, so the first winner is at index 1
  // instead of 0.
  const int spacer = PlatformManager::getInstance()->isStencilCapable() ? 0 : 1;
  EXPECT_EQ(daily->getItemCount(), 20 + spacer);
  EXPECT_EQ(rowTexts(daily, 2)[spacer], "1001   ^3");
  EXPECT_TRUE(scrolled(daily));
  hub_->setWinnerRanksData(16, ranks(20, 5));  // the wrong member: no rows
  // The earlier winners are removed even though the new answer has no usable rows; what remains is
  // the extra row, if there is one.
  EXPECT_EQ(daily->getItemCount(), spacer);
}

TEST_F(HubResultsTest, TheLuckyDrawReportsAMatchAndShowsEveryNumber) {
  hub_->setUserName("Asha");
  hub_->setUserContact("9845012345");
  hub_->setLastSessionTime("2026-03-27");
  // The total 123456 ends in 3456, so the second number wins. The neighbours miss, which shows
  // that one match among several is enough.
  hub_->LuckyNumbers = {456, 3456, 7777};
  hub_->setDailyTotalScore(123456);
  hub_->ToggleUIPanels(23, true);
  step(1);
  EXPECT_EQ(text(23, "txt_username"), "Your Today's Score: 123456");
  EXPECT_EQ(text(23, "txt_matchwith"), "matches with");
  EXPECT_EQ(text(23, "txt_next"), "Submit");
  EXPECT_EQ(hub_->getIsDailyLuckyWinner(), 1);
  EXPECT_EQ(getWidgetText(Widget::seekWidgetByName(widget(23, "img_score1"), "text_userid")), "3");
  EXPECT_EQ(getWidgetText(Widget::seekWidgetByName(widget(23, "img_score4"), "text_userid")), "6");
  EXPECT_EQ(list(23, "list_luckyWinnerScores")->getItemCount(), 3);
  // The first label of a row is the number's first digit. 456 starts with 4, so a short number is
  // not filled up with a leading zero.
  EXPECT_EQ(rowTexts(list(23, "list_luckyWinnerScores"), 0), (std::vector<std::string>{"4", "3", "7"}));
  EXPECT_EQ(callCount(HostCalls::iAmALuckyWinner.info()), 1u);

  // Off by one in the last digit, so no match. The host must not be told again, and its call count
  // stays at 1.
  hub_->LuckyNumbers = {3457};
  hub_->ToggleUIPanels(23, true);
  step(1);
  EXPECT_EQ(text(23, "txt_matchwith"), "doesn't matches with");
  EXPECT_EQ(text(23, "txt_next"), "Next");
  EXPECT_EQ(callCount(HostCalls::iAmALuckyWinner.info()), 1u);
  EXPECT_EQ(hub_->getIsDailyLuckyWinner(), 1) << "a win stays for the run";
}

// Puts the reward panel on show with its three closed boxes, so that a test can set the values and
// the balance and then touch a box.
class RewardBoxTest : public HubResultsTest {
 protected:
  void SetUp() override {
    HubResultsTest::SetUp();
    CArmatureLoadAnims::getSharedArmature()->loadArmatures("Armatures/giftbox/giftbox.ExportJson");
    hub_->AddLayer(18);
    step(2);
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on three
    // boxes.
    ASSERT_EQ(hub_->RewardBoxes.size(), 3u);
  }
  // Touches the box at its position, turned from its parent's space into world space. The boxes
  // must still be listed: at() throws once the list has been emptied.
  void touchBox(size_t i) {
    CArmatureUtil* box = hub_->RewardBoxes.at(i);
    engine::Touch* touch =
        engine::Touch::create(0, box->getParent()->convertToWorldSpace(box->getPosition()));
    if (hub_->ccTouchBegan(touch)) hub_->ccTouchEnded(touch);
  }
};

TEST_F(RewardBoxTest, ABoosterValueGivesAClaimAtOnceAndASecondTouchDoesNothing) {
  // The value 250 stands for a booster rather than an amount of money. Box 2 is touched but the
  // first value is given, so the box does not decide the reward.
  hub_->DailyRewardValues = {250, 10, 5};
  hub_->setNetRewardAmount(40);
  const int pending = GameUILayer::boosters[1]->getPendingAmount();
  touchBox(2);
  EXPECT_EQ(hub_->getDailyRewardAmount(), 250);
  EXPECT_EQ(GameUILayer::boosters[1]->getPendingAmount(), pending + 1);
  // The boxes are still in the list at this moment, so this touch reaches one and has to be
  // ignored because a reward was already given.
  touchBox(0);
  stepSeconds(4);
  EXPECT_EQ(GameUILayer::boosters[1]->getPendingAmount(), pending + 1);
  EXPECT_EQ(text(18, "txt_yeterday"), "Today your reward is: a " + GameUILayer::boosters[1]->getName());
  // A booster adds no money, so the balance stays at 40.
  EXPECT_EQ(text(18, "txt_info"), "Now your balance is: 40.00 Rs.");
  EXPECT_TRUE(hub_->RewardBoxes.empty());
}

TEST_F(RewardBoxTest, ARupeeValueIsShownOnTopOfTheBalanceAndBookedOnlyByTheClaim) {
  // The first value, 10, is now an amount: the panel shows 40 + 10 = 50 while the stored balance
  // stays 40 until the claim.
  hub_->DailyRewardValues = {10, 250, 5};
  hub_->setNetRewardAmount(40);
  // Looks the hint up again on each call and treats a missing widget as a hidden one.
  auto hintShown = [&] {
    const Widget* hint = Widget::seekWidgetByName(hub_->getPanel(18), "txt_tap_hint");
    return hint && hint->isVisible();
  };
  EXPECT_TRUE(hintShown()) << "the closed boxes say what to do";
  touchBox(0);
  EXPECT_FALSE(hintShown()) << "the reward's texts take the hint's place";
  stepSeconds(4);
  EXPECT_EQ(text(18, "txt_yeterday"), "Today your reward is: 10.00 Rs.");
  EXPECT_EQ(text(18, "txt_info"), "Now your balance is: 50.00 Rs.");
  EXPECT_EQ(hub_->getNetRewardAmount(), 40);
}

// The scripted player of headless runs opens a box first, since the panel's "Next" shows only
// once a box is open, and then leads on with it.
TEST_F(RewardBoxTest, TheScriptedHubPlayerOpensABoxThenTakesNext) {
  hub_->DailyRewardValues = {10, 250, 5};
  // The player is added beside the hub, so the hub needs a parent.
  ASSERT_NE(hub_->getParent(), nullptr);
  HubPlayer* player = HubPlayer::create(nullptr);
  hub_->getParent()->addChild(player);
  // Stops as soon as the reward is claimed and gives up after 600 frames, so a stuck player fails
  // the checks below instead of hanging the test.
  for (int frame = 0; frame < 60 * 10 && !hub_->getRewardClaimedForDay(); ++frame) step(1);
  EXPECT_EQ(hub_->getDailyRewardAmount(), 10) << "the middle box";
  EXPECT_TRUE(hub_->getRewardClaimedForDay()) << "its Next claims the reward";
  // Opening the box is a touch on the hub and does not count; the one press is "Next".
  EXPECT_EQ(player->getPresses(), 1);
}

}  // namespace
