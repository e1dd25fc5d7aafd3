// The hub screen's switching machinery: parking and refreshing, the overlay, the button
// pop-in, showing and hiding the hub, the back key and the panel refreshes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "bridge/HostCalls.h"
#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "storage/FileUtils_Pelm.h"

namespace {

using engine::ui::Widget;

// Gives each test a fresh hub with its panels parked. Helpers read widgets by panel, count button
// sounds and say whether a panel is parked, which is the state most switching tests compare
// against.
class HubScreenTest : public testsupport::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    hub_ = makeHub();
  }
  Widget* widget(int panel, const std::string& name) {
    return Widget::seekWidgetByName(hub_->getPanel(panel), name);
  }
  std::string text(int panel, const std::string& name) { return getWidgetText(widget(panel, name)); }
  // Counts the button sound among the effects recorded so far. The record grows through a test, so
  // callers compare the counts before and after a tap.
  size_t buttonSounds() const {
    size_t count = 0;
    for (const std::string& path : engine::AudioEngine::getInstance().recording()->playedEffects()) {
      count += path == "Sounds/android/button.ogg";
    }
    return count;
  }
  // Parking means four things at once: hidden, disabled, scaled to zero and moved to y = -960,
  // while a shown panel sits at (0, 0). Checking them together catches a panel that was put away
  // halfway.
  bool isParked(const Widget* panel) const {
    return !panel->isVisible() && !panel->isEnabled() && panel->getScale() == 0 &&
           panel->getPosition().y == -960;
  }

  GameUILayer* hub_ = nullptr;
};

TEST_F(HubScreenTest, InitParksEveryPanelAfterAFifthOfASecondAndShowsNone) {
  // No frame is stepped in this test, so the parking is already done when makeHub returns.
  for (Widget* panel : hub_->PanelList) EXPECT_TRUE(isParked(panel)) << panel->getName();
  EXPECT_EQ(hub_->ShownPanel, nullptr);
  // -1 stands for no panel yet, since 0 is the main panel's id.
  EXPECT_EQ(hub_->CurrentPanelId, -1);
  EXPECT_FALSE(hub_->isVisible());
}

TEST_F(HubScreenTest, SwitchingParksTheOldPanelAndRefreshesTheNewOne) {
  hub_->setUserName("Rosalind");
  hub_->setNetRewardAmount(12.5f);
  hub_->ToggleUIPanels(11, true);
  stepSeconds(1);
  Widget* profile = hub_->getPanel(11);
  EXPECT_EQ(hub_->ShownPanel, profile);
  EXPECT_TRUE(profile->isVisible() && profile->isEnabled());
  EXPECT_EQ(profile->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(text(11, "txt_username"), "Rosalind");
  EXPECT_EQ(text(11, "txt_friend_list"), "12.50 Rs.");

  // The balance changes while the profile is on show, and the next panel must read the new value
  // when it is refreshed.
  hub_->setNetRewardAmount(99);
  hub_->ToggleUIPanels(10, true);
  stepSeconds(1);
  EXPECT_TRUE(isParked(profile));
  // Parking also shrinks the button to zero, which is where its pop-in starts the next time.
  EXPECT_EQ(widget(11, "btn_back")->getScale(), 0);
  EXPECT_EQ(hub_->PreviousPanelId, 11);
  EXPECT_EQ(hub_->CurrentPanelId, 10);
  EXPECT_EQ(text(10, "txt_balanceamount"), "99.00 Rs.");
  // Whatever the order of switches, every panel except the shown one must be parked, or two panels
  // could take touches.
  for (Widget* panel : hub_->PanelList) {
    if (panel != hub_->ShownPanel) {
      EXPECT_TRUE(isParked(panel)) << panel->getName();
    }
  }
}

TEST_F(HubScreenTest, AQuietSwitchNeitherRefreshesNorPopsTheButtonsIn) {
  // Used as a marker: a refresh of panel 3 hides "results", so its staying visible proves that
  // none ran.
  widget(3, "results")->setVisible(true);
  hub_->ToggleUIPanels(3, false);
  stepSeconds(2);
  EXPECT_TRUE(widget(3, "results")->isVisible());   // the refresh would hide it
  EXPECT_EQ(widget(3, "btn_next")->getScale(), 0);  // as parking left it
  EXPECT_EQ(hub_->getPanel(3)->getPosition(), engine::Vec2(0, 0));
  // The time is asked for by the refresh, so the count stays at 0 after the quiet switch and
  // becomes 1 after the full one.
  EXPECT_EQ(callCount(HostCalls::GetTime.info()), 0u);

  hub_->ToggleUIPanels(3, true);
  stepSeconds(2);
  EXPECT_FALSE(widget(3, "results")->isVisible());
  EXPECT_EQ(callCount(HostCalls::GetTime.info()), 1u);
  auto* next = dynamic_cast<engine::ui::Button*>(widget(3, "btn_next"));
  // The button is measured against its own default scale, and loosely, because it is already
  // breathing.
  EXPECT_NEAR(next->getScaleX(), next->getDefaultScaleX(), 0.05f);
  EXPECT_GT(next->numberOfRunningActions(), 0u);  // breathing
}

TEST_F(HubScreenTest, AnIdNoPanelHasParksThemAllAndKeepsTheShownPanel) {
  hub_->ToggleUIPanels(0, true);
  // No panel has the id 19. The old panel is parked and the id changes, but ShownPanel still
  // points to panel 0, so the two can disagree and code must not derive one from the other.
  hub_->ToggleUIPanels(19, true);
  for (Widget* panel : hub_->PanelList) EXPECT_TRUE(isParked(panel));
  EXPECT_EQ(hub_->ShownPanel, hub_->getPanel(0));
  EXPECT_EQ(hub_->CurrentPanelId, 19);
}

TEST_F(HubScreenTest, ButtonsPopInOneAfterAnotherExceptOnTheLuckyDraw) {
  hub_->ToggleUIPanels(1, true);
  // After one frame the pop-in has not begun to show, so the button is still at the zero scale
  // that parking left.
  step(1);
  auto* start = dynamic_cast<engine::ui::Button*>(widget(1, "btn_start"));
  EXPECT_EQ(start->getScale(), 0);
  stepSeconds(2);
  EXPECT_NEAR(start->getScaleX(), start->getDefaultScaleX(), 0.05f);
  EXPECT_GT(start->numberOfRunningActions(), 0u);

  // The lucky draw's button waits for the draw, which reveals it 0.1 s after it is shown.
  hub_->ToggleUIPanels(23, true);
  step(1);
  auto* next = dynamic_cast<engine::ui::Button*>(widget(23, "btn_next"));
  EXPECT_EQ(next->getScale(), 0);
  stepSeconds(2);
  EXPECT_NEAR(next->getScaleX(), next->getDefaultScaleX(), 0.05f);
}

TEST_F(HubScreenTest, AnOverlayLeavesThePanelUnderItAndTheIdsAlone) {
  hub_->ToggleUIPanels(37, true);
  stepSeconds(1);
  // An overlay becomes the shown panel, while CurrentPanelId stays at 37 and that panel remains
  // visible. That is how closing the overlay can lead back to it.
  hub_->ToggleJoingroupPanel(38);
  stepSeconds(1);
  EXPECT_EQ(hub_->ShownPanel, hub_->getPanel(38));
  EXPECT_TRUE(hub_->getPanel(37)->isVisible());
  EXPECT_TRUE(hub_->getPanel(38)->isVisible() && hub_->getPanel(38)->isEnabled());
  EXPECT_EQ(hub_->CurrentPanelId, 37);
  EXPECT_TRUE(widget(37, "btn_back")->isVisible());
  // The button beneath stays visible but stops breathing while the overlay covers it.
  EXPECT_EQ(widget(37, "btn_back")->numberOfRunningActions(), 0u);
}

TEST_F(HubScreenTest, AddLayerShowsTheHubOnTheInputAndRemoveLayerTakesItOff) {
  engine::TouchDispatcher& touches = director().getTouchDispatcher();
  engine::KeypadDispatcher& keys = director().getKeypadDispatcher();
  hub_->AddLayer(1);
  EXPECT_TRUE(hub_->isVisible());
  EXPECT_EQ(hub_->getScale(), 1);
  // The touch priority is -201 while the hub is on show and 200 once it is taken off.
  EXPECT_EQ(hub_->getTouchPriority(), -201);
  EXPECT_TRUE(hub_->isTouchEnabled() && hub_->isKeypadEnabled());
  EXPECT_TRUE(touches.hasDelegate(hub_));
  // The hub must be on top of the key delegates for the back key to reach it.
  EXPECT_EQ(keys.topDelegate(), hub_);
  EXPECT_EQ(hub_->ShownPanel, hub_->getPanel(1));

  hub_->AddLayer(0);  // already on show: nothing
  EXPECT_EQ(hub_->CurrentPanelId, 1);

  // Taking the hub off reverses the visibility, scale, priority and input set by AddLayer, but
  // ShownPanel is kept.
  hub_->RemoveLayer();
  EXPECT_FALSE(hub_->isVisible());
  EXPECT_EQ(hub_->getScale(), 0);
  EXPECT_EQ(hub_->getTouchPriority(), 200);
  EXPECT_FALSE(hub_->isTouchEnabled() || hub_->isKeypadEnabled());
  EXPECT_FALSE(touches.hasDelegate(hub_));
  EXPECT_FALSE(keys.hasDelegate(hub_));
  EXPECT_EQ(hub_->ShownPanel, hub_->getPanel(1));
}

TEST_F(HubScreenTest, ShowGameUIOpensTheRewardBoxUntilTodaysRewardIsClaimed) {
  GamePlayScene::gameSceneReady = true;  // saving waits for the end of loading
  // The claim flag decides the first panel: the reward box (18) while it is false, the main panel
  // (0) once it is true.
  hub_->setRewardClaimedForDay(false);
  hub_->showGameUI();
  EXPECT_TRUE(hub_->getHasRegistered());
  EXPECT_TRUE(hub_->isVisible());
  EXPECT_EQ(hub_->CurrentPanelId, 18);
  hub_->setRewardClaimedForDay(true);
  // The hub is already visible here. AddLayer would do nothing in that case, yet showGameUI still
  // has to switch the panel.
  hub_->showGameUI();
  EXPECT_EQ(hub_->CurrentPanelId, 0);
  // Saves are written in the background, so the test waits for them before it looks for the file.
  FileUtils_Pelm::waitForWrites();
  EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(
      engine::FileUtils::getInstance().getWritablePath() + "ScorviaGameData.dat"));
}

// The back key acts as a tap on the shown panel's back button ("btn_closePopup" on the
// three overlays that have one), with the button sound; a panel without one ignores it.
TEST_F(HubScreenTest, TheBackKeyTapsTheShownPanelsBackOrCloseButton) {
  struct Case {
    int panel;
    int after;  // the panel switched to; the same panel when the tap does nothing here
    bool tap;
  };
  // Most back buttons lead to the main panel, but panel 13 returns to 12 and panel 37 to 1. Panels
  // 16 and 21 have a button that sounds without switching here, so the sound tells them apart from
  // 3, 5, 14 and 23, which have none.
  const Case cases[] = {{1, 0, true},  {7, 0, true},    {8, 0, true},   {9, 0, true},   {10, 0, true},
                        {11, 0, true}, {12, 0, true},   {13, 12, true}, {24, 0, true},  {27, 0, true},
                        {36, 0, true}, {37, 1, true},   {16, 16, true}, {21, 21, true}, {3, 3, false},
                        {5, 5, false}, {14, 14, false}, {23, 23, false}};
  for (const Case& c : cases) {
    // Quiet switches keep the refreshes, and the host calls they make, out of this loop.
    hub_->ToggleUIPanels(c.panel, false);
    const size_t sounds = buttonSounds();
    hub_->keyBackClicked();
    EXPECT_EQ(hub_->CurrentPanelId, c.after) << "panel " << c.panel;
    EXPECT_EQ(buttonSounds() - sounds, c.tap ? 1u : 0u) << "panel " << c.panel;
  }
}

TEST_F(HubScreenTest, TheBackKeyOnAnOverlayClosesItOverThePanelUnderIt) {
  for (int overlay : {26, 40, 41}) {
    hub_->ToggleUIPanels(25, false);
    hub_->ToggleJoingroupPanel(overlay);
    ASSERT_EQ(hub_->ShownPanel, hub_->getPanel(overlay));
    // The key acts on ShownPanel, which is the overlay, so the overlay closes and panel 25 is not
    // left. ShownPanel then points to panel 25 again.
    hub_->keyBackClicked();
    EXPECT_EQ(hub_->ShownPanel, hub_->getPanel(25)) << overlay;
    EXPECT_FALSE(hub_->getPanel(overlay)->isVisible()) << overlay;
  }
}

TEST_F(HubScreenTest, TheBackKeyOnTheMainPanelAsksToQuitAndNoReturns) {
  hub_->ToggleUIPanels(0, false);
  hub_->keyBackClicked();
  EXPECT_EQ(hub_->CurrentPanelId, 5);
  EXPECT_EQ(text(5, "txt_header_quit"), "Exit Game?");
  hub_->keyBackClicked();  // the quit question has no back button
  EXPECT_EQ(hub_->CurrentPanelId, 5);
  // Tag 27 is the question's "No". The callback takes its tag in a pointer argument, and going
  // through intptr_t gives the number the width of a pointer.
  hub_->delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(27)));
  EXPECT_EQ(hub_->CurrentPanelId, 0);
}

TEST_F(HubScreenTest, TheAddFriendPanelsBackKeyReturnsWhereThePanelWasOpenedFrom) {
  // Tags 2, 15 and 33 are three different buttons that open the same panel 6. Its way back
  // therefore cannot be fixed and must come from the panel that was shown before.
  const struct {
    int from;
    int openTag;
  } cases[] = {{0, 2}, {1, 15}, {7, 33}};
  for (const auto& c : cases) {
    hub_->ToggleUIPanels(c.from, false);
    hub_->delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(c.openTag)));
    ASSERT_EQ(hub_->CurrentPanelId, 6);
    hub_->keyBackClicked();
    EXPECT_EQ(hub_->CurrentPanelId, c.from) << "opened from " << c.from;
  }
}

TEST_F(HubScreenTest, TheQuitQuestionNamesTheEventOnlyWhenOpenedFromTheEventHome) {
  hub_->ToggleUIPanels(42, false);
  // The question's text is set by the refresh, so this switch must not be quiet. The panel shown
  // before decides the wording: 42 is the event home, 43 is not.
  hub_->ToggleUIPanels(5, true);
  EXPECT_EQ(text(5, "txt_header_quit"), "Quit Event ?");
  hub_->ToggleUIPanels(43, false);
  hub_->ToggleUIPanels(5, true);
  EXPECT_EQ(text(5, "txt_header_quit"), "Exit Game?");
}

TEST_F(HubScreenTest, TheRulesListSkipsTheHeadingAndEmptyLinesAndIsBuiltOnce) {
  auto* list = dynamic_cast<engine::ui::ListView*>(widget(12, "listview_txt"));
  // "Rules" is the heading and the third line is empty, so B and D remain.
  hub_->setGameRulesText("Rules\nB\n\nD");
  hub_->ToggleUIPanels(12, true);
  ASSERT_EQ(list->getItemCount(), 2);
  EXPECT_EQ(hub_->RulesListText, "B\nD\n");
  // The progress text is shown and hidden once, around the building of the list.
  EXPECT_EQ(screens_.progress, std::vector<std::string>{"Preparing List..."});
  EXPECT_EQ(screens_.hides, 1);
  EXPECT_EQ(callCount(HostCalls::trackEvent.info()), 1u);

  // A new text alone does not rebuild a list that already has rows, so the count stays at 2. The
  // event is still tracked each time the panel opens.
  hub_->setGameRulesText("Other\nE\nF\nG");
  hub_->ToggleUIPanels(12, true);
  EXPECT_EQ(list->getItemCount(), 2);
  EXPECT_EQ(callCount(HostCalls::trackEvent.info()), 2u);

  // New rules from the server empty the list, which is then built again from them.
  ContestRecord& record = *hub_;
  EXPECT_EQ(record.getRulesListText(), "B\nD\n");
  // Clears the rows and the stored text together. The next showing then builds the list from the
  // rules set above: E, F and G without the heading "Other".
  record.clearRulesList();
  EXPECT_EQ(list->getItemCount(), 0);
  EXPECT_EQ(record.getRulesListText(), "");
  hub_->ToggleUIPanels(12, true);
  EXPECT_EQ(list->getItemCount(), 3);
  EXPECT_EQ(record.getRulesListText(), "E\nF\nG\n");
}

TEST_F(HubScreenTest, ARulesTextOfOneLineGivesAnEmptyList) {
  // The single line is taken as the heading, so nothing is left for a row.
  hub_->setGameRulesText("Only the heading");
  hub_->ToggleUIPanels(12, true);
  EXPECT_EQ(dynamic_cast<engine::ui::ListView*>(widget(12, "listview_txt"))->getItemCount(), 0);
  EXPECT_EQ(hub_->RulesListText, "");
}

TEST_F(HubScreenTest, TheMainPanelAsksForTheDailyRankUntilItIsKnown) {
  hub_->setUserName("Player One");
  hub_->setNetRewardAmount(3.456f);
  hub_->setFriendBoostPercent(5);
  // No friends gives an empty label rather than a "0".
  hub_->setFriendsCount(0);
  hub_->ToggleUIPanels(0, true);
  EXPECT_EQ(text(0, "text_userlevel"), "Loading..");
  // While the rank is unknown the label says that it is loading, and showing the panel asks the
  // host for it.
  EXPECT_EQ(callCount(HostCalls::fetchUserRanksFromServerDailyFirstTime.info()), 1u);
  EXPECT_EQ(text(0, "text_userid_number"), "Player One");
  EXPECT_EQ(text(0, "txt_balance"), "Balance 3.46 Rs.");
  EXPECT_EQ(text(0, "txt_info_1"), "5% Score increase per friend");
  EXPECT_EQ(text(0, "txt_num_friend"), "");

  // The rank is rounded for the label, 41.6 to 42. Now that it is known, the second showing must
  // not ask again, so the call count stays at 1.
  hub_->setDailyRank(41.6f);
  hub_->setFriendsCount(3);
  hub_->ToggleUIPanels(0, true);
  EXPECT_EQ(text(0, "text_userlevel"), "Rank: 42");
  EXPECT_EQ(text(0, "txt_num_friend"), "3");
  EXPECT_EQ(callCount(HostCalls::fetchUserRanksFromServerDailyFirstTime.info()), 1u);
}

// Showing the main panel refreshes its booster banner: an enabled free booster is offered,
// with its glow; a booster the player cannot have stays hidden with its glow.
TEST_F(HubScreenTest, TheMainPanelShowsTheBoostersThePlayerCanHave) {
  hub_->boosters[0]->setEnabled(true);
  hub_->boosters[0]->setDescription("Free Booster");
  hub_->setFreeBoosterUsedCount(0);
  hub_->ToggleUIPanels(0, true);
  // Seventy frames are a little over a second, enough for one run of that check.
  step(70);  // the banner's button look runs every second
  EXPECT_TRUE(widget(0, "btn_booster_1")->isVisible());
  EXPECT_TRUE(widget(0, "img_booster_glow_1")->isVisible());
  EXPECT_FALSE(widget(0, "btn_booster_2")->isVisible()) << "no free booster used yet";
  EXPECT_FALSE(widget(0, "img_booster_glow_2")->isVisible());
}

TEST_F(HubScreenTest, TheStartPanelPointsAtTheFreeBoosterOnceAndStartsTheStoreSession) {
  hub_->boosters[0]->setPendingAmount(1);
  hub_->setFreeBoosterUsedCount(0);
  hub_->setFriendBoostPercent(5);
  hub_->setMaxFriendBoosterPerc(50);
  hub_->ToggleUIPanels(1, true);
  // Shown twice on purpose: a second arrow on the button would mean that the first was not
  // noticed. The store session and the time request do run on both showings.
  hub_->ToggleUIPanels(1, true);
  int arrows = 0;
  for (engine::Node* child : widget(1, "btn_booster_1")->getChildren()) {
    // The arrows are counted by their tag, because the button has other children too.
    arrows += child->getTag() == kTagSuggestiveTutorialArrow;
  }
  EXPECT_EQ(arrows, 1);
  EXPECT_EQ(callCount(HostCalls::startTarnly.info()), 2u);
  EXPECT_EQ(callCount(HostCalls::GetTime.info()), 2u);
  EXPECT_EQ(text(1, "txt_boost_txt_1_0"), "^ 0");
  EXPECT_EQ(text(1, "txt_info_0"), "*5% Booster per friend (max 50%)");
}

TEST_F(HubScreenTest, ThePanelsThatFetchAskTheHostWithTheirWaitingTexts) {
  hub_->setDailyTotalScore(500);
  hub_->setDailyRank(11);
  hub_->ToggleUIPanels(4, true);
  const auto nearer = host_calls_.callsTo(HostCalls::fetchNearerRanksFromServer.info());
  ASSERT_EQ(nearer.size(), 1u);
  EXPECT_EQ(screens_.progress.back(), "Please wait ranks are being fetched from server...");

  hub_->ToggleUIPanels(8, true);
  EXPECT_EQ(callCount(HostCalls::fetchRanksFromServer.info()), 1u);
  // The flag works for one showing: the panel skips its fetch and lowers the flag again, so the
  // showing after that would ask the host as usual.
  GameUILayer::skipLoadingFrndList = true;
  hub_->ToggleUIPanels(8, true);
  EXPECT_EQ(callCount(HostCalls::fetchRanksFromServer.info()), 1u);
  EXPECT_FALSE(GameUILayer::skipLoadingFrndList);

  hub_->ToggleUIPanels(24, true);
  EXPECT_EQ(callCount(HostCalls::fetchMessagesFromServer.info()), 1u);

  hub_->setMessageReceipentName("Ann 98765");
  hub_->ToggleUIPanels(25, true);
  // Digits in a recipient's name are masked as they are in the rank lists.
  EXPECT_EQ(text(25, "txt_receipentName"), "Ann *****");
}

TEST_F(HubScreenTest, TheProfileShowsTheRanksItHasAndAsksForTheOthers) {
  // The flags say which ranks are known. The daily one is shown without a request; the monthly one
  // is not known, so its label is hidden and the host is asked for it once.
  hub_->DailyRankFetched = true;
  hub_->setDailyRank(7);
  hub_->MonthlyRankFetched = false;
  // The percent signs check that the contact is printed as plain text. If it were used as a
  // format, "%s" and "%n" would be read as instructions.
  hub_->setUserContact("%s%n 9876543210");
  hub_->setCurrentLevel(4);
  hub_->ToggleUIPanels(11, true);
  EXPECT_TRUE(widget(11, "txt_todayrank")->isVisible());
  EXPECT_EQ(text(11, "txt_todayrank"), "Today Rank: 7");
  EXPECT_FALSE(widget(11, "txt_monthlyrank")->isVisible());
  EXPECT_EQ(callCount(HostCalls::fetchUserRanksFromServerMonthly.info()), 1u);
  EXPECT_EQ(callCount(HostCalls::fetchUserRanksFromServerDaily.info()), 0u);
  EXPECT_EQ(text(11, "txt_phonenumber"), "Phone Number: %s%n 9876543210");
  EXPECT_EQ(text(11, "txt_level"), "Level: 4");
}

TEST_F(HubScreenTest, ADelayedButtonCallBackTapsAFreshButtonWithTheTag) {
  // Cleared first, so that the 44 below can come only from this call.
  hub_->LastButtonTag = 0;
  hub_->delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(44)));
  EXPECT_EQ(hub_->LastButtonTag, 44);
  // Takes its panel id packed into the pointer in the same way as the tag above.
  hub_->delayedTogglePanel(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(9)));
  EXPECT_EQ(hub_->CurrentPanelId, 9);
}

TEST_F(HubScreenTest, TheFriendsCheckShowsTheNewFriendCountOnTheMainPanel) {
  // Empty entries are enough, since the check looks at how many friends there are and not at their
  // data.
  for (int i = 0; i < 2; ++i) hub_->FriendsInfoList->addObject(engine::Dictionary::create());
  stepSeconds(10);
  EXPECT_EQ(hub_->getFriendsCount(), 2);
  // No panel has been shown in this test, so the label on the main panel is updated even while
  // that panel is parked.
  EXPECT_EQ(text(0, "txt_num_friend"), "2");
}

}  // namespace
