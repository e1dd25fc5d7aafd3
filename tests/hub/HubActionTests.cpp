// What the hub buttons do, tag by tag: the panel they switch to and the host calls they make,
// play start, the result panel's next button, the forms and the reward box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "bridge/HostCalls.h"
#include "bridge/PlatformManager.h"
#include "engine/Values.h"
#include "engine/ui/Button.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"

namespace {

using engine::ui::Widget;

// Sends button tags into a hub opened on panel 0 and checks the panel that results and the calls
// recorded at the host. The fixture stands in for the surroundings: host_calls_ records and
// answers host methods, popup_ and screens_ keep the messages, progress texts and games the hub
// asked for, and readEntryTexts supplies what a user would have typed. Flags and amounts on the
// hub steer where a tag leads, so they are set before the tap. A tap acts at once; the last two
// tests use the deferred entry points and step frames instead.
class HubActionTest : public testsupport::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    hub_ = makeHub();
    hub_->AddLayer(0);
    // Calls made while the hub opens are dropped, so that a test counts from its own first action.
    host_calls_.clearCalls();
  }
  // The tag travels as the value of the data pointer, not as an address. Calling the callback
  // directly skips the quarter-second wait of deferButtonCallBack().
  void tap(int tag) {
    hub_->delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
  }
  std::string text(int panel, const std::string& name) {
    return getWidgetText(Widget::seekWidgetByName(hub_->getPanel(panel), name));
  }
  std::string lastPopupText() const { return popup_.shown.empty() ? "" : popup_.shown.back().text; }
  // The lambda keeps copies of the three texts, as the hub calls it after this function has
  // returned.
  void fillForm(const std::string& name, const std::string& phone, const std::string& operatorName) {
    hub_->readEntryTexts = [=] { return GameUILayer::EntryTexts{name, phone, operatorName, "", ""}; };
  }

  GameUILayer* hub_ = nullptr;
};

// One row per tag whose effect is a panel switch, with the host calls the tap makes.
TEST_F(HubActionTest, EachNavigationTagShowsItsPanelAndMakesItsHostCalls) {
  struct Case {
    int from;
    int tag;
    int shows;
    std::vector<std::string> calls;  // host methods called by the tap and the refresh
  };
  // The calls must match completely and in order, so an extra refresh fails its row. Panel 1 shows
  // the pattern: the tags that open it make the start call, and tags 15 and 16 leave it with the
  // stop call, while tag 78 leaves it with none.
  const std::vector<Case> cases = {
      {0, 0, 11, {"fetchUserRanksFromServerDaily", "fetchUserRanksFromServerMonthly"}},
      {0, 1, 10, {}},
      {11, 45, 10, {}},
      {0, 2, 6, {}},
      {0, 4, 1, {"startTarnly", "GetTime"}},
      {4, 23, 1, {"startTarnly", "GetTime"}},
      {6, 5, 7, {}},
      {0, 6, 8, {"fetchRanksFromServer"}},
      {0, 7, 9, {}},
      {0, 8, 12, {"trackEvent"}},
      {13, 50, 12, {"trackEvent"}},
      {12, 49, 13, {}},
      {1, 15, 6, {"stopTarnly"}},
      {1, 16, 0, {"stopTarnly", "fetchUserRanksFromServerDailyFirstTime"}},
      {4, 25, 37, {}},
      {9, 40, 0, {"fetchUserRanksFromServerDailyFirstTime"}},
      {10, 44, 0, {"fetchUserRanksFromServerDailyFirstTime"}},
      {7, 33, 6, {}},
      {11, 47, 21, {}},
      {21, 53, 11, {"fetchUserRanksFromServerDaily", "fetchUserRanksFromServerMonthly"}},
      {23, 66, 4, {"fetchNearerRanksFromServerForToppers", "showFullPageAd"}},
      {5, 27, 0, {"fetchUserRanksFromServerDailyFirstTime"}},
      {37, 104, 1, {"startTarnly", "GetTime"}},
      {39, 108, 1, {"startTarnly", "GetTime"}},
      {38, 105, 37, {}},
      {39, 107, 37, {}},
      {0, 13, 24, {"fetchMessagesFromServer"}},
      {1, 78, 37, {}},
  };
  // The row's starting panel is set directly, and the record is cleared after that, so the calls
  // of arriving there are not charged to the tap.
  for (const Case& c : cases) {
    hub_->ToggleUIPanels(c.from, false);
    host_calls_.clearCalls();
    tap(c.tag);
    EXPECT_EQ(hub_->CurrentPanelId, c.shows) << "tag " << c.tag;
    EXPECT_EQ(host_calls_.methodNames(), c.calls) << "tag " << c.tag;
  }
}

// A winner list opened from panel 8 goes back to it without the server call that tag 6 makes when
// it opens the same panel.
TEST_F(HubActionTest, TheWinnerListsWakeTheRankPanelsBackButtonsWhichReturnWithoutRefetching) {
  hub_->ToggleUIPanels(8, false);
  tap(38);
  EXPECT_EQ(hub_->CurrentPanelId, 16);
  Widget* back = Widget::seekWidgetByName(hub_->getPanel(16), "btn_back");
  EXPECT_EQ(back->getTag(), 63);
  EXPECT_TRUE(back->isVisible() && back->isEnabled() && back->getScale() == 1);
  host_calls_.clearCalls();
  hub_->keyBackClicked();
  EXPECT_EQ(hub_->CurrentPanelId, 8);
  EXPECT_EQ(callCount(HostCalls::fetchRanksFromServer.info()), 0u);
  auto* daily =
      dynamic_cast<engine::ui::Button*>(Widget::seekWidgetByName(hub_->getPanel(8), "btn_ranks_daily"));
  auto* monthly =
      dynamic_cast<engine::ui::Button*>(Widget::seekWidgetByName(hub_->getPanel(8), "btn_ranks_monthly"));
  // Returning from the list behind tag 38 leaves the daily button inactive and the monthly one
  // active; tag 37 turns both round.
  EXPECT_FALSE(daily->isActive());
  EXPECT_TRUE(monthly->isActive());
  tap(37);
  EXPECT_TRUE(daily->isActive());
  EXPECT_FALSE(monthly->isActive());
}

TEST_F(HubActionTest, PlayStartTellsTheHostTakesTheHubOffTheInputAndPushesTheGame) {
  // Set on purpose: an ordinary start must clear an event flag left from an earlier game.
  hub_->setUserPlayingInEvent(true);
  hub_->ToggleUIPanels(1, false);
  tap(14);
  EXPECT_FALSE(hub_->getUserPlayingInEvent());
  EXPECT_EQ(host_calls_.methodNames(), (std::vector<std::string>{"notifyStartGamePlay", "stopTarnly"}));
  EXPECT_FALSE(hub_->isVisible());
  EXPECT_FALSE(director().getTouchDispatcher().hasDelegate(hub_));
  EXPECT_EQ(screens_.games, std::vector<bool>{false});

  // The server's answer to the score: the game goes, the host hears that play has ended,
  // the hub is back with the result panel, refreshed, and has the input again.
  host_calls_.clearCalls();
  hub_->showSessionResult();
  EXPECT_EQ(screens_.leaves, 1);
  EXPECT_EQ(host_calls_.methodNames(), (std::vector<std::string>{"notifyEndGamePlay", "GetTime"}));
  EXPECT_TRUE(hub_->isVisible());
  EXPECT_EQ(hub_->CurrentPanelId, 3);
  EXPECT_TRUE(director().getTouchDispatcher().hasDelegate(hub_));
  EXPECT_TRUE(PlatformManager::getInstance()->getOutOfPlay());

  // A second answer (or the hand-over after an answer) changes nothing.
  host_calls_.clearCalls();
  hub_->showSessionResult();
  EXPECT_EQ(screens_.leaves, 1);
  EXPECT_TRUE(host_calls_.methodNames().empty());
}

TEST_F(HubActionTest, TheResultPanelsNextOpensTheLuckyDrawFromFourDigitsOn) {
  const struct {
    float total;
    int shows;
    const char* info;
  } cases[] = {{987, 4, "Gift for Top 100"},
               {1234, 23, "Gift for Lucky winner"},
               {999.6f, 23, "Gift for Lucky winner"}};
  // The digits are counted on the rounded total: 987 has three and goes to panel 4, while 999.6
  // becomes 1000, has four and opens the draw on panel 23.
  for (const auto& c : cases) {
    hub_->setDailyTotalScore(c.total);
    hub_->ToggleUIPanels(3, false);
    tap(22);
    EXPECT_EQ(hub_->CurrentPanelId, c.shows) << c.total;
    EXPECT_EQ(text(c.shows, "text_info"), c.info) << c.total;
  }
  // A reached challenge goes before the total: 999.6 is still set and would open panel 23, yet the
  // button leads to 37.
  hub_->ChallengeTargetReached = true;
  host_calls_.clearCalls();
  tap(22);
  EXPECT_EQ(hub_->CurrentPanelId, 37);
  EXPECT_EQ(callCount(HostCalls::InitMychallengeArray.info()), 1u);
  EXPECT_EQ(screens_.progress.back(), "please wait...");
  hub_->setUserPlayingInEvent(true);
  // In an event the status decides instead: 2 leads to panel 42, while 1 and 3 lead to 43.
  for (const auto& [status, shows] : {std::pair{3, 43}, {1, 43}, {2, 42}}) {
    hub_->setEventStatus(status);
    tap(22);
    EXPECT_EQ(hub_->CurrentPanelId, shows) << status;
  }
}

TEST_F(HubActionTest, SharesLogTheirEventAndSendTheTextWithTheShareLink) {
  StaticLoaders::playStoreURL = "https://store.example/scorvia&store=tarnly";
  PlatformManager::getInstance()->setParseObjectID("obj42");
  // The store address keeps its own parameter, and the object id is added behind it as the
  // referrer.
  const std::string link = "https://store.example/scorvia&store=tarnly&referrer=obj42";
  const struct {
    int tag;
    const char* event;
    const char* text;
  } cases[] = {
      {57, "USER_CLICK_SHARE_DAILY_WINNER_WHATSAPP", "Win Recharge! Play And Win Everyday... "},
      {58, "USER_CLICK_SHARE_MONTHLY_WINNER_WHATSAPP", "Win Recharge! Play And Win Everyday... "},
      {61, "USER_CLICK_SHARE_DAILY_100_WHATSAPP", "Top 100 Winner! Your Friend is a winner... "},
      {65, "USER_CLICK_SHARE_MONTHLY_100_WHATSAPP", "Top 100 Winner! Your Friend is a winner... "},
      {55, "USER_CLICK_SHARE_DAILY_REWARD_WHATSAPP", "Daily Reward! Play And Win Everyday... "},
      {31, "USER_CLICK_SHARE_SCORVIA_LINK_TO_FRIEND_WHATSAPP",
       "Hy, Add me on 'Scorvia' and earn lots of gifts and free recharges. Download now: "},
      {21, "USER_CLICK_SHARE_RESULT_SCREEN_WHATSAPP", "Top 100 Winner! Your Friend can be a Winner... "},
  };
  for (const auto& c : cases) {
    host_calls_.clearCalls();
    tap(c.tag);
    const auto events = host_calls_.callsTo(HostCalls::trackEvent.info());
    const auto shares = host_calls_.callsTo(HostCalls::shareOnWhatsApp.info());
    ASSERT_EQ(events.size(), 1u) << c.tag;
    ASSERT_EQ(shares.size(), 1u) << c.tag;
    EXPECT_EQ(events[0].arguments[0], HostValue(std::string(c.event)));
    EXPECT_EQ(shares[0].arguments[0], HostValue(std::string(c.text) + link));
  }
  // Once a screenshot is saved, the same tag 21 goes out through another host call.
  PlatformManager::getInstance()->setIsScreenshotSaved(true);
  host_calls_.clearCalls();
  tap(21);
  ASSERT_EQ(callCount(HostCalls::shareOnWhatsAppScreenshot.info()), 1u);
  EXPECT_EQ(host_calls_.callsTo(HostCalls::shareOnWhatsAppScreenshot.info())[0].arguments[0],
            HostValue("test" + link));
}

// The number is refused when it has nine digits, equals the player's own or stands in the friend
// list; each refusal shows one popup and sends nothing. The fresh ten-digit number in the last row
// leads to the host call.
TEST_F(HubActionTest, TheFriendFormRefusesShortOwnAndKnownNumbersAndInvitesOthers) {
  hub_->setUserContact("9876543210");
  auto* friendEntry = engine::Dictionary::create();
  friendEntry->setObject(engine::String::create("9123456780"), "USER_PHONE_NUMBER");
  hub_->FriendsInfoList->addObject(friendEntry);
  const struct {
    const char* number;
    const char* title;  // empty: invited
  } cases[] = {{"912345678", "Invalid mobile number!"},
               {"9876543210", "Error"},
               {"9123456780", "Oops!"},
               {"9000000001", ""}};
  for (const auto& c : cases) {
    popup_.shown.clear();
    host_calls_.clearCalls();
    const std::string number = c.number;
    // The friend's number is the fourth text, not the second, which is the player's own phone.
    hub_->readEntryTexts = [number] { return GameUILayer::EntryTexts{"", "", "", number, ""}; };
    tap(29);
    if (std::string(c.title).empty()) {
      EXPECT_TRUE(popup_.shown.empty());
      const auto invites = host_calls_.callsTo(HostCalls::registerSocialComponentOnServer.info());
      ASSERT_EQ(invites.size(), 1u);
      EXPECT_EQ(invites[0].arguments[1], HostValue(10010));
      EXPECT_EQ(screens_.progress.back(), "Please wait while request to user: 9000000001 is being sent...");
    } else {
      ASSERT_EQ(popup_.shown.size(), 1u) << c.number;
      EXPECT_EQ(popup_.shown[0].title, c.title);
      EXPECT_EQ(callCount(HostCalls::registerSocialComponentOnServer.info()), 0u);
    }
  }
  EXPECT_EQ(lastPopupText(), "");
}

// Alice is one letter short of six, Alice1 has the length but holds a digit, and Ali ce passes:
// the space is allowed and counts toward the six characters.
TEST_F(HubActionTest, TheRegistrationChecksStoreTheFormFirstAndReportTheFirstFault) {
  const struct {
    const char* name;
    const char* phone;
    const char* op;
    const char* message;  // empty: passes
  } cases[] = {
      {"Alice", "9876543210", "Airtel", "Please enter correct name with minimum 6 characters."},
      {"Alice1", "9876543210", "Airtel", "Username should be Alphabetic only."},
      {"Ali ce", "9876543210", "Airtel", ""},
      {"Alicia", "98765", "Airtel", "Please enter correct phone no."},
      {"Alicia", "9876543210", "", "Please select an operator."},
  };
  for (const auto& c : cases) {
    popup_.shown.clear();
    host_calls_.clearCalls();
    fillForm(c.name, c.phone, c.op);
    tap(51);
    // Name and phone are stored, and setSocialInfo is called, even when the form is refused, so a
    // fault does not cost the player the typed texts.
    EXPECT_EQ(hub_->getUserName(), c.name);
    EXPECT_EQ(hub_->getUserContact(), c.phone);
    EXPECT_EQ(callCount(HostCalls::setSocialInfo.info()), 1u);
    EXPECT_EQ(lastPopupText(), c.message) << c.name;
    EXPECT_EQ(callCount(HostCalls::updateUserScores.info()), std::string(c.message).empty() ? 1u : 0u)
        << c.name;
  }
}

TEST_F(HubActionTest, ANewPlayersRegistrationGivesTheWelcomeBoostersAndSendsTheProfile) {
  hub_->setHasRegistered(false);
  // Two different starting amounts are used: booster 0 goes from 0 to 3, while booster 1 keeps its
  // 2 and gets nothing on top.
  hub_->boosters[0]->setPendingAmount(0);
  hub_->boosters[1]->setPendingAmount(2);
  hub_->setCurrentLevel(3);
  fillForm("Alicia", "9876543210", "Airtel");
  tap(51);
  EXPECT_EQ(hub_->boosters[0]->getPendingAmount(), 3);
  EXPECT_EQ(hub_->boosters[1]->getPendingAmount(), 2);
  const auto sent = host_calls_.callsTo(HostCalls::updateUserScores.info());
  ASSERT_EQ(sent.size(), 1u);
  // The arguments are checked by position, so adding one in front would shift the indexes below: 3
  // is the level, 8 the name, 11 the purpose and 17 the operator.
  EXPECT_EQ(sent[0].arguments.size(), 18u);
  EXPECT_EQ(sent[0].arguments[3], HostValue(3));
  EXPECT_EQ(sent[0].arguments[8], HostValue(std::string("Alicia")));
  EXPECT_EQ(sent[0].arguments[11], HostValue(std::string("updateUserData")));
  EXPECT_EQ(sent[0].arguments[17], HostValue(std::string("Airtel")));
  EXPECT_EQ(screens_.progress.back(), "Please wait while your details are being updated...");
}

TEST_F(HubActionTest, TheRechargeClaimNeedsTheMinimumAmount) {
  fillForm("Alicia", "9876543210", "Airtel");
  hub_->setMinimumRechargeClaim(50);
  // Half a rupee short is refused and leaves no claim pending; exactly 50 passes later, so the
  // limit itself is enough.
  hub_->setNetRewardAmount(49.5f);
  tap(43);
  EXPECT_EQ(lastPopupText(), "Not enough amount! You can claim Recharge at: 50 Rs.");
  EXPECT_FALSE(hub_->RechargeClaimPending);
  EXPECT_EQ(callCount(HostCalls::registerRechargeInfo.info()), 0u);
  hub_->setNetRewardAmount(50);
  tap(43);
  EXPECT_EQ(callCount(HostCalls::registerRechargeInfo.info()), 1u);
  // With a claim in hand the form goes to registerRechargeInfo and skips the score update that
  // plain registration makes.
  EXPECT_EQ(callCount(HostCalls::updateUserScores.info()), 0u);
  EXPECT_EQ(screens_.progress.back(), "Please wait while we save your info on cloud...");
  // A failed check leaves the claim waiting for the next submit.
  fillForm("Al", "9876543210", "Airtel");
  // The amount still suffices, so the claim is marked and then stops at the two-letter name, with
  // the mark left set.
  tap(43);
  EXPECT_TRUE(hub_->RechargeClaimPending);
}

TEST_F(HubActionTest, TheRewardBoxAddsAMoneyRewardSavesAndSendsTheScores) {
  GamePlayScene::gameSceneReady = true;
  hub_->setNetRewardAmount(2);
  // 5 is added as money, 2 + 5 = 7, whereas the 150 below stands for a booster and must leave the
  // amount at 7.
  hub_->DailyRewardValues = {5};
  tap(54);
  EXPECT_TRUE(hub_->getRewardClaimedForDay());
  EXPECT_FLOAT_EQ(hub_->getNetRewardAmount(), 7);
  const auto sent = host_calls_.callsTo(HostCalls::updateUserScores.info());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].arguments[11], HostValue(std::string("updateScoreAfterRewardClaim")));
  hub_->DailyRewardValues = {150};  // a booster, handed out by the reward box itself
  tap(54);
  EXPECT_FLOAT_EQ(hub_->getNetRewardAmount(), 7);
}

TEST_F(HubActionTest, TheMorningSequenceEndsOnTheHubOrOnRegistration) {
  // With the monthly list not yet shown, tag 60 leads on to panel 15 instead of closing the
  // sequence.
  hub_->setIsMonthlyWinnerRankShown(false);
  tap(60);
  EXPECT_EQ(hub_->CurrentPanelId, 15);
  EXPECT_TRUE(hub_->getIsDailyWinnerRankShownForDay());
  tap(59);
  EXPECT_EQ(hub_->CurrentPanelId, 17);
  EXPECT_EQ(text(17, "text_info"), "Gift for Top 100");
  // Tag 64 marks the monthly list as shown and ends the sequence, here on registration because the
  // player is not registered.
  hub_->setHasRegistered(false);
  host_calls_.clearCalls();
  tap(64);
  EXPECT_TRUE(hub_->getIsMonthlyWinnerRankShown());
  EXPECT_EQ(hub_->CurrentPanelId, 21);
  EXPECT_EQ(host_calls_.callsTo(HostCalls::trackEvent.info())[0].arguments[0],
            HostValue(std::string("USER_LOGIN_PAGE_DISPLAYED")));
  // Now tag 60 ends on the hub: the monthly list has been shown by tag 64 and the reward is
  // claimed.
  hub_->setHasRegistered(true);
  hub_->setRewardClaimedForDay(true);
  tap(60);
  EXPECT_EQ(hub_->CurrentPanelId, 0);
}

// Where the quit panel was opened from decides, so the panels are switched in pairs: 42 then 5
// must not exit, 0 then 5 must.
TEST_F(HubActionTest, TheQuitPanelsYesEndsTheGameUnlessItCameFromTheEventHome) {
  hub_->ToggleUIPanels(42, false);
  hub_->ToggleUIPanels(5, false);
  tap(26);
  EXPECT_EQ(callCount(HostCalls::nativeExit.info()), 0u);
  hub_->ToggleUIPanels(0, false);
  hub_->ToggleUIPanels(5, false);
  tap(26);
  EXPECT_EQ(callCount(HostCalls::nativeExit.info()), 1u);
}

TEST_F(HubActionTest, TheFeedbackButtonConfirmsOnlyWhenTheHostAddedTheContacts) {
  host_calls_.answer(HostCalls::AddContactsToWhatsApp.info(), HostValue(false));
  tap(123);
  EXPECT_TRUE(popup_.shown.empty());
  host_calls_.answer(HostCalls::AddContactsToWhatsApp.info(), HostValue(true));
  tap(123);
  EXPECT_EQ(lastPopupText(), "Contact List Updated Successfully!");
}

}  // namespace

namespace {

TEST_F(HubActionTest, TwoHostButtonCallsATenthApartRunAQuarterSecondAfterEachInOrder) {
  // -5 is a tag that neither call uses, so a change shows that a button ran.
  hub_->LastButtonTag = -5;
  // A quarter second is 15 frames. The first call is checked after 13 and 16 frames; the second
  // has waited 10 when the first runs and 16 at the end. The second call must neither restart nor
  // replace the first one's wait.
  hub_->deferButtonCallBack(7);
  step(6);
  hub_->deferButtonCallBack(1);
  step(7);  // 0.22 s after the first call
  EXPECT_EQ(hub_->LastButtonTag, -5);
  step(3);  // 0.27 s
  EXPECT_EQ(hub_->LastButtonTag, 7);
  EXPECT_EQ(hub_->CurrentPanelId, 9);
  step(6);  // 0.37 s, 0.27 s after the second call
  EXPECT_EQ(hub_->LastButtonTag, 1);
  EXPECT_EQ(hub_->CurrentPanelId, 10);
}

TEST_F(HubActionTest, AHostPanelSwitchWaitsAQuarterSecondAndAnimates) {
  hub_->deferTogglePanel(11);
  // 13 frames are about 0.22 s and 16 about 0.27 s, one check on either side of the wait.
  step(13);
  EXPECT_EQ(hub_->CurrentPanelId, 0);
  step(3);
  EXPECT_EQ(hub_->CurrentPanelId, 11);
  EXPECT_EQ(callCount(HostCalls::fetchUserRanksFromServerMonthly.info()), 1u);  // refreshed
}

}  // namespace
