// The event, challenge and group buttons, and the chat's send button: the panel each tag
// shows and the host calls it makes, the event code checks and the event game, the typed
// chat line, the challenge booster claim, the group forms and the group rank tabs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "HubFixture.h"
#include "bridge/HostCalls.h"
#include "bridge/PlatformManager.h"
#include "engine/UserDefault.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "kit/GameNodes.h"

namespace {

using engine::ui::Widget;

// Tests reach the hub by button tag and then read what the test doubles recorded: host_calls_ for
// calls to the host, popup_ for popups, screens_ for progress texts, hides and pushed games.
// GoogleTest makes a new fixture object for each test, so hub state carries over between the rows
// of a case table but not between tests.
class HubTagTest : public testsupport::HubTest {
 protected:
  // Clearing the recorded calls comes last, so what building the hub and AddLayer(0) sent to the
  // host is not counted. Tests that expect no calls straight after their first tap, such as the
  // chat one, depend on this.
  void SetUp() override {
    HubTest::SetUp();
    hub_ = makeHub();
    hub_->AddLayer(0);
    host_calls_.clearCalls();
  }
  // The tag travels as the value of the void* argument, not as an address to read; intptr_t widens
  // the int to pointer size before the cast. The sender is null, so the handler runs without a
  // button node.
  void tap(int tag) {
    hub_->delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
  }
  // The search starts at the given panel, which keeps equal names apart: both panel 28 and panel
  // 29 have a btn_back, with different tags.
  Widget* widget(int panel, const std::string& name) {
    return Widget::seekWidgetByName(hub_->getPanel(panel), name);
  }
  std::string text(int panel, const std::string& name) { return getWidgetText(widget(panel, name)); }
  // A failed ASSERT returns from this helper and not from the test that called it, so the test
  // runs on with the failure recorded. The macro also requires the void return type.
  void type(int panel, const std::string& name, const std::string& typed) {
    auto* field = dynamic_cast<engine::ui::TextField*>(widget(panel, name));
    ASSERT_NE(field, nullptr) << name;
    field->setText(typed);
  }
  // Into the chat's message edit box.
  void typeMessage(const std::string& typed) {
    ASSERT_NE(hub_->ChatMessageEditBox, nullptr);
    hub_->ChatMessageEditBox->setText(typed);
  }
  // The result is null both for a missing name and for a widget of another kind. Tests that use it
  // without a check rely on the layout having a ListView under that name.
  engine::ui::ListView* list(int panel, const std::string& name) {
    return dynamic_cast<engine::ui::ListView*>(widget(panel, name));
  }
  // An empty result means that the method was not called, or was called without arguments.
  // Comparing it with a non-empty list therefore fails cleanly when the expected call is missing.
  std::vector<HostValue> argumentsOfLast(const HostMethodInfo& method) const {
    const auto calls = host_calls_.callsTo(method);
    return calls.empty() ? std::vector<HostValue>{} : calls.back().arguments;
  }
  static HostValue str(const std::string& text) { return HostValue(text); }

  GameUILayer* hub_ = nullptr;
};

// One row per tag: the panel on show afterwards (an overlay shows over the current panel,
// which stays), the host calls of the tap and of the shown panel's refresh, the progress text.
TEST_F(HubTagTest, EachEventChallengeAndGroupTagShowsItsPanelAndMakesItsHostCalls) {
  // `from` is the panel opened before the tap. `shown` and `current` differ in just two rows, the
  // overlays: tag 82 shows 30 over 29, and tag 87 shows 32 over 31.
  struct Case {
    int from;
    int tag;
    int shown;
    int current;
    std::vector<std::string> calls;
    std::string progress;
  };
  // The calls are compared as a whole list, so order and extra calls count too: tag 103 must fetch
  // the group info before it shows the ad.
  const std::vector<Case> cases = {
      // events
      {0, 3, 0, 0, {"loadEventData"}, ""},
      {42, 121, 43, 43, {}, ""},
      {42, 119, 5, 5, {}, ""},
      {43, 120, 42, 42, {}, ""},
      {43, 124, 43, 43, {"chkEventStatus"}, ""},
      // challenges
      {4, 25, 37, 37, {}, ""},
      {1, 78, 37, 37, {}, ""},
      {39, 109, 37, 37, {}, ""},
      // groups
      {0, 77, 36, 36, {"fetchlatestGroupBoard"}, "Please wait group info is being loaded..."},
      {36,
       103,
       29,
       29,
       {"fetchlatestGroupInfo", "showFullPageAd"},
       "Please wait group info is being loaded..."},
      {29, 79, 36, 36, {}, ""},
      {29, 80, 29, 29, {"fetchUserRankfromCloud"}, ""},
      {28, 76, 29, 29, {}, ""},
      {30, 86, 29, 29, {}, ""},
      {31, 90, 29, 29, {}, ""},
      {29, 82, 30, 29, {}, ""},
      {29, 84, 31, 31, {}, ""},
      {32, 94, 31, 31, {}, ""},
      {34, 97, 31, 31, {}, ""},
      {31, 87, 32, 31, {}, ""},
      {31, 88, 33, 33, {}, ""},
      {33, 100, 31, 31, {"fetchUserRankInfo"}, "Checking for today's rank..."},
      {31, 91, 31, 31, {"fetchUserRankInfo"}, "Checking for today's rank..."},
      {31, 92, 31, 31, {"fetchUserRankInfo"}, "Checking for yesterday's rank..."},
      {31, 89, 31, 31, {"trackEvent", "shareOnWhatsApp"}, ""},
      {34, 96, 31, 31, {"RemoveUserFromtheGroup"}, "Please wait we are removing user.."},
  };
  // The rows share one hub. Opening `from` may itself call the host or show progress, so both
  // records are cleared after it and before the tap.
  for (const Case& c : cases) {
    hub_->ToggleUIPanels(c.from, false);
    host_calls_.clearCalls();
    screens_.progress.clear();
    tap(c.tag);
    ASSERT_NE(hub_->ShownPanel, nullptr);
    EXPECT_EQ(hub_->ShownPanel->getTag(), c.shown) << "tag " << c.tag;
    EXPECT_EQ(hub_->CurrentPanelId, c.current) << "tag " << c.tag;
    EXPECT_EQ(host_calls_.methodNames(), c.calls) << "tag " << c.tag;
    // An empty text in the row means that no progress may be shown, not that an empty one is;
    // otherwise exactly one text is expected.
    EXPECT_EQ(screens_.progress, c.progress.empty() ? std::vector<std::string>{} : std::vector{c.progress})
        << "tag " << c.tag;
  }
}

// The checks have an order: an empty code gets its own message although it is also a wrong one,
// and the event ID is looked at once the code matches. The match is exact, so a trailing space or
// lower case is refused.
TEST_F(HubTagTest, TheEventCodeMustBeTheExactSecretAndTheEventKnownBeforeTheServerHearsIt) {
  hub_->setEventSecret("SPRING24");
  hub_->setUserName("Rosalind");
  hub_->setUserContact("9876543210");
  struct Case {
    std::string code;
    std::string eventId;
    std::string refusal;  // empty: the registration is sent
  };
  const std::vector<Case> cases = {
      {"", "E1", "Please enter event code to join this event."},
      {"SPRING24 ", "E1", "Please enter correct event code to join this event."},
      {"spring24", "E1", "Please enter correct event code to join this event."},
      {"SPRING24", "", "Something went wrong with Event Id! Please try again."},
      {"SPRING24", "E1", ""},
  };
  for (const Case& c : cases) {
    ASSERT_NE(hub_->EventCodeEditBox, nullptr);
    hub_->EventCodeEditBox->setText(c.code);
    hub_->setEventID(c.eventId);
    popup_.shown.clear();
    host_calls_.clearCalls();
    tap(118);
    if (c.refusal.empty()) {
      EXPECT_TRUE(popup_.shown.empty());
      // The arguments go as event ID, user name, contact; three different values make a swap show
      // up.
      EXPECT_EQ(argumentsOfLast(HostCalls::letMeParticipate.info()),
                (std::vector<HostValue>{str("E1"), str("Rosalind"), str("9876543210")}));
      continue;
    }
    EXPECT_TRUE(host_calls_.methodNames().empty()) << c.code;
    ASSERT_EQ(popup_.shown.size(), 1u) << c.code;
    EXPECT_EQ(popup_.shown[0].text, c.refusal);
    EXPECT_EQ(popup_.shown[0].kind, 0);
  }
}

// The same question panel has two ways out. Tag 27 returns to panel 42 and leaves the poll
// running, while tag 26 goes to panel 0 and unschedules it.
TEST_F(HubTagTest, TheQuitQuestionOfTheEventHomeStaysInTheEventOrLeavesItAndItsPoll) {
  hub_->setEventID("E1");
  hub_->schedule(&GameUILayer::chkEventStatusScheduler, 3.0f);
  hub_->ToggleUIPanels(42, false);
  tap(119);
  EXPECT_EQ(text(5, "txt_header_quit"), "Quit Event ?");
  tap(27);
  EXPECT_EQ(hub_->CurrentPanelId, 42);
  EXPECT_TRUE(hub_->isScheduled(&GameUILayer::chkEventStatusScheduler));
  host_calls_.clearCalls();
  // The interval is 180 frames long; the extra frame leaves room for the timer to fire slightly
  // late.
  step(181);  // three seconds at 60 frames
  EXPECT_EQ(argumentsOfLast(HostCalls::chkEventStatus.info()), std::vector<HostValue>{str("E1")});

  tap(119);
  tap(26);
  EXPECT_EQ(hub_->CurrentPanelId, 0);
  EXPECT_FALSE(hub_->isScheduled(&GameUILayer::chkEventStatusScheduler));
  EXPECT_EQ(callCount(HostCalls::nativeExit.info()), 0u) << "leaving the event does not end the game";
}

TEST_F(HubTagTest, AnEventGameStopsTheHubsPollTellsTheHostAndPushesAnEventGame) {
  // The poll is started by hand, so that the tap has something to stop and the later isScheduled
  // check means something.
  hub_->schedule(&GameUILayer::chkEventStatusScheduler, 3.0f);
  hub_->ToggleUIPanels(43, false);
  host_calls_.clearCalls();
  tap(122);
  EXPECT_TRUE(hub_->getUserPlayingInEvent());
  EXPECT_FALSE(hub_->isScheduled(&GameUILayer::chkEventStatusScheduler));
  EXPECT_EQ(host_calls_.methodNames(), std::vector<std::string>{"notifyStartGamePlay"});
  // The hub is hidden and also taken off the touch dispatcher, so it gets no touches while the
  // game is on top.
  EXPECT_FALSE(hub_->isVisible());
  EXPECT_FALSE(director().getTouchDispatcher().hasDelegate(hub_));
  EXPECT_EQ(screens_.games, std::vector<bool>{true});
}

TEST_F(HubTagTest, ATypedLineGoesToThePartnerOrTheGroupAndShowsAtOnceWhileOnline) {
  hub_->setMessageSenderName("Rosalind");
  hub_->setMessageReceipentName("Partner");
  hub_->setMessageToObjID("to");
  hub_->setMessageFromObjID("from");
  hub_->setMessageSenderInstallationId("mine");
  hub_->setMessageReceiverInstallationId("theirs");
  hub_->ToggleUIPanels(25, false);
  engine::ui::ListView* chat = list(25, "ListView_Chat");
  ASSERT_NE(chat, nullptr);
  // Rows put in when the panel opened would upset the counts below; from here the first sent line
  // is item 0.
  chat->removeAllItems();

  tap(69);  // nothing typed
  EXPECT_TRUE(host_calls_.methodNames().empty());

  typeMessage("Hello there");
  tap(69);
  // The names go sender first, but the object IDs go recipient first: "to" comes before "from".
  // The installation IDs are sender first again.
  EXPECT_EQ(argumentsOfLast(HostCalls::sendMessage.info()),
            (std::vector<HostValue>{str("Rosalind"), str("Partner"), str("to"), str("from"),
                                    str("Hello there"), str("mine"), str("theirs"), HostValue(999)}));
  EXPECT_EQ(hub_->getMessageText(), "Hello there");
  EXPECT_EQ(hub_->ChatMessageEditBox->getText(), "") << "the box is emptied";
  ASSERT_EQ(chat->getItems().size(), 1u);
  EXPECT_EQ(getWidgetText(Widget::seekWidgetByName(chat->getItem(0), "txt_row_left")), "Hello there");
  EXPECT_EQ(hub_->LastButtonTag, 0) << "the chat's taps keep the list it was opened from";

  // Being offline drops the row in the list but not the host call. The calls have not been cleared
  // since the first message, so the count goes from 1 to 2.
  host_.networkAvailable = false;
  typeMessage("Offline");
  tap(69);
  EXPECT_EQ(host_calls_.callsTo(HostCalls::sendMessage.info()).size(), 2u);
  EXPECT_EQ(chat->getItems().size(), 1u) << "no line without the network";

  host_.networkAvailable = true;
  hub_->setIsGroupMessage(true);
  host_calls_.clearCalls();
  typeMessage("Hi all");
  tap(69);
  EXPECT_EQ(host_calls_.methodNames(), std::vector<std::string>{"fetchGroupMembersAndSendMessage"});
  EXPECT_EQ(argumentsOfLast(HostCalls::fetchGroupMembersAndSendMessage.info()),
            (std::vector<HostValue>{str("from"), str("Hi all"), str("Rosalind")}));
  // This is still the row of "Hello there": a group line adds no row at the tap, even online.
  EXPECT_EQ(chat->getItems().size(), 1u);
}

TEST_F(HubTagTest, ASentGiftAddsItsLineToTheChatWhileOnline) {
  auto& gift = *hub_->getBoosters()[4];
  hub_->ToggleUIPanels(25, false);
  engine::ui::ListView* chat = list(25, "ListView_Chat");
  chat->removeAllItems();
  // The offline pass comes first, because a row left by an online pass would hide whether the
  // offline one added its own. The pending amount is set again in each pass, so both have one gift
  // to send.
  for (bool online : {false, true}) {
    host_.networkAvailable = online;
    gift.setPendingAmount(1);
    tap(111);
    EXPECT_EQ(chat->getItems().size(), online ? 1u : 0u) << online;
  }
  EXPECT_EQ(getWidgetText(Widget::seekWidgetByName(chat->getItem(0), "txt_row_left")),
            "Gift Booster sent successfully.");
}

TEST_F(HubTagTest, TheBoardStartsEmptyAndTheClaimGrantsTheAcceptedChallengesBoosters) {
  // A reached target and a leftover row are planted first, so the tap on tag 25 has to clear them
  // both.
  hub_->ChallengeTargetReached = true;
  list(37, "ListView_69")->pushBackDefaultItem();
  tap(25);
  EXPECT_FALSE(hub_->ChallengeTargetReached);
  EXPECT_TRUE(list(37, "ListView_69")->getItems().empty());

  GameUILayer::ChallengeOffer boosterChallenge;
  boosterChallenge.boosterId = -1;  // booster 0
  boosterChallenge.boosterCount = 2;
  GameUILayer::ChallengeOffer superChallenge;
  // An ID of 3 is used directly as the booster's index, unlike -1 above, which stands for booster
  // 0.
  superChallenge.boosterId = 3;
  superChallenge.boosterCount = 1;
  hub_->ChallengeList = {boosterChallenge, superChallenge};
  struct Case {
    int selected;
    int booster;  // -1: nothing granted
    int added;
  };
  // The list holds two offers, so index 2 is one past its end and -1 selects none; neither may
  // grant a booster.
  for (const Case& c : std::vector<Case>{{0, 0, 2}, {1, 3, 1}, {2, -1, 0}, {-1, -1, 0}}) {
    // Grants stay on the hub from row to row, so the amounts are read anew for each row and
    // compared as differences.
    std::vector<int> before;
    for (const auto& booster : hub_->getBoosters()) before.push_back(booster->getPendingAmount());
    hub_->SelectedChallengeIndex = c.selected;
    popup_.shown.clear();
    hub_->ToggleUIPanels(39, false);
    tap(109);
    EXPECT_EQ(hub_->CurrentPanelId, 37);
    for (size_t k = 0; k < before.size(); ++k) {
      // Each booster is compared, not just the rewarded one, so a grant to the wrong booster fails
      // as well. With c.booster at -1 no index matches and the amounts must all stay as they were.
      EXPECT_EQ(hub_->getBoosters()[k]->getPendingAmount(),
                before[k] + (static_cast<int>(k) == c.booster ? c.added : 0))
          << "challenge " << c.selected << " booster " << k;
    }
    if (c.booster < 0) {
      EXPECT_TRUE(popup_.shown.empty()) << "no reward, no praise";
      continue;
    }
    ASSERT_EQ(popup_.shown.size(), 1u);
    EXPECT_EQ(popup_.shown[0].title, "well done!");
    EXPECT_EQ(popup_.shown[0].text, "Booster is added in your account");
    EXPECT_EQ(popup_.shown[0].kind, 7);
  }
}

TEST_F(HubTagTest, AGroupNeedsANameAndADescriptionThatFitAndGetsTheNumberSignAndMaskedDigits) {
  struct Case {
    std::string name;
    std::string description;
    std::string sent;  // empty: nothing sent
    std::string nameLabel;
    std::string descriptionLabel;
  };
  const std::string longText(101, 'd');
  // "Tigers2024" gets a leading # and its four digits become four asterisks; "#Lions7" already has
  // the sign and gets no second one. "Sixteen letters!" is 16 characters and longText is 101, each
  // one over its limit. The last row fails on both fields and expects both labels, so the first
  // failure must not hide the second.
  const std::vector<Case> cases = {
      {"Tigers2024", "We play", "#Tigers****", "", ""},
      {"#Lions7", "We play", "#Lions*", "", ""},
      {"", "We play", "", "Please enter group name!", ""},
      {"Sixteen letters!", "We play", "", "maximum 15 char is allowed!", ""},
      {"Tigers", "", "", "", "Please enter group description!"},
      {"", longText, "", "Please enter group name!", "maximum 100 char is allowed!"},
  };
  for (const Case& c : cases) {
    hub_->ToggleUIPanels(28, false);
    // A refused row leaves its message in the label, and the row after "Sixteen letters!" expects
    // an empty name label, so both are emptied before each tap.
    setWidgetText(widget(28, "txt_validation"), "");
    setWidgetText(widget(28, "txt_validation_1"), "");
    type(28, "TextField_Name", c.name);
    type(28, "TextField_gDescr", c.description);
    host_calls_.clearCalls();
    screens_.progress.clear();
    tap(75);
    if (!c.sent.empty()) {
      EXPECT_EQ(argumentsOfLast(HostCalls::initCreategroup.info()),
                (std::vector<HostValue>{str(c.sent), str(c.description), str(""), HostValue(0)}));
      EXPECT_EQ(screens_.progress, std::vector<std::string>{"Please wait group is being created..."});
      continue;
    }
    EXPECT_TRUE(host_calls_.methodNames().empty()) << c.name;
    EXPECT_EQ(text(28, "txt_validation"), c.nameLabel) << c.name;
    EXPECT_EQ(text(28, "txt_validation_1"), c.descriptionLabel) << c.name;
  }
}

// With the limit at 2, a player in one group may open the form and a player with two may not: the
// count has to be below the limit.
TEST_F(HubTagTest, TheCreateFormOpensEmptyWhileThePlayerMayHaveOneMoreGroup) {
  PlatformManager::getInstance()->setmaxGroupVal(2);
  for (int count : {1, 2}) {
    hub_->GroupCount = count;
    hub_->ToggleUIPanels(29, false);
    // Old text and a visible validation label are planted in panel 28 while panel 29 is on show,
    // so opening the form has to reset them.
    type(28, "TextField_Name", "old name");
    widget(28, "txt_validation")->setVisible(true);
    popup_.shown.clear();
    tap(74);
    if (count == 2) {
      EXPECT_EQ(hub_->CurrentPanelId, 29);
      ASSERT_EQ(popup_.shown.size(), 1u);
      EXPECT_EQ(popup_.shown[0].title, "Group Limit exceed!");
      EXPECT_EQ(popup_.shown[0].text, "you can not create more group!");
      EXPECT_EQ(popup_.shown[0].kind, 100);
      continue;
    }
    EXPECT_TRUE(popup_.shown.empty());
    EXPECT_EQ(hub_->CurrentPanelId, 28);
    EXPECT_EQ(text(28, "TextField_Name"), "");
    EXPECT_FALSE(widget(28, "txt_validation")->isVisible());
    Widget* back = widget(28, "btn_back");
    // Tag 76 is the one that leads from panel 28 back to panel 29. The button must also be
    // visible, enabled and at full scale, or the form could not be left by it.
    EXPECT_EQ(back->getTag(), 76);
    EXPECT_TRUE(back->isVisible() && back->isEnabled() && back->getScale() == 1);
  }
}

// The back button changes meaning with the state of panel 29. Before a search it carries tag 79,
// which leaves for panel 36; after one it carries tag 80, which stays on panel 29 and fetches the
// player's groups again. A search with nothing typed must leave the tag alone.
TEST_F(HubTagTest, ASearchEmptiesTheResultsAsksTheHostAndItsBackButtonReturnsToTheGroups) {
  hub_->ToggleUIPanels(29, false);
  tap(81);  // nothing typed
  EXPECT_TRUE(host_calls_.methodNames().empty());
  EXPECT_EQ(widget(29, "btn_back")->getTag(), 79);

  list(29, "ListView_Main")->pushBackDefaultItem();
  type(29, "text_search", "tig");
  tap(81);
  EXPECT_EQ(argumentsOfLast(HostCalls::SearchGroupWithQuery.info()), std::vector<HostValue>{str("tig")});
  EXPECT_EQ(screens_.progress, std::vector<std::string>{"Searching..."});
  EXPECT_TRUE(list(29, "ListView_Main")->getItems().empty());
  EXPECT_EQ(widget(29, "btn_back")->getTag(), 80);
  const int hides = screens_.hides;
  // The device's back key must do what the button's present tag says: the panel stays 29 and the
  // fetch is made once.
  hub_->keyBackClicked();
  EXPECT_EQ(screens_.hides, hides + 1);
  EXPECT_EQ(hub_->CurrentPanelId, 29);
  EXPECT_EQ(callCount(HostCalls::fetchUserRankfromCloud.info()), 1u);
}

TEST_F(HubTagTest, TheDescriptionEditSendsUpToAHundredCharactersEscapedAndOtherwiseSaysWhy) {
  hub_->CurrentGroupId = "G7";
  struct Case {
    std::string typed;
    std::string sent;  // empty: refused with `refusal`
    std::string refusal;
  };
  // The limit is inclusive: 100 characters are sent and 101 refused. In the last row <, > and /
  // each become an asterisk, so "<b>" turns into "*b*" and "</b>" into "**b*", while %, @, # and &
  // pass unchanged.
  const std::vector<Case> cases = {
      {"", "", "Please enter something!"},
      {std::string(101, 'x'), "", "Description is to large to save!"},
      {std::string(100, 'x'), std::string(100, 'x'), ""},
      {"Win! <b>50% off</b> @home, #1 & co.", "Win! *b*50% off**b* @home, #1 & co.", ""},
  };
  for (const Case& c : cases) {
    hub_->ToggleUIPanels(33, false);
    type(33, "TextField_Edit", c.typed);
    host_calls_.clearCalls();
    popup_.shown.clear();
    tap(99);
    if (!c.sent.empty()) {
      EXPECT_TRUE(popup_.shown.empty());
      EXPECT_EQ(argumentsOfLast(HostCalls::UpdateGroupDescription.info()),
                (std::vector<HostValue>{str("G7"), str(c.sent)}));
      continue;
    }
    EXPECT_TRUE(host_calls_.methodNames().empty());
    ASSERT_EQ(popup_.shown.size(), 1u);
    EXPECT_EQ(popup_.shown[0].title, "Description Limit!");
    EXPECT_EQ(popup_.shown[0].text, c.refusal);
    EXPECT_EQ(popup_.shown[0].kind, 100) << "it stays until tapped";
    // At 60 frames a second 2 s are 120 frames, so 119 are just short of it and 121 just past.
    // Waiting it out also keeps this row's hide from landing in the next row's count.
    const int hides = screens_.hides;
    step(119);
    EXPECT_EQ(screens_.hides, hides);
    step(2);
    EXPECT_EQ(screens_.hides, hides + 1) << "the progress overlay goes 2 s later";
  }
}

// The last argument picks the day, 0 for yesterday and 1 for today. The tab on show is disabled
// and the other enabled, so a tap can only switch days.
TEST_F(HubTagTest, TheGroupRankTabsAskForTodayOrYesterdayAndSwapWhichTabTakesTaps) {
  hub_->CurrentGroupId = "G7";
  hub_->GroupRankFlag = 1;
  // The fractions show that scores are cut and not rounded: 1234.9 is sent as 1234 and 56.7 as 56.
  // Two different scores also tell which one was used: the tabs send the total, tag 100 the
  // current one.
  hub_->setDailyTotalScore(1234.9f);
  hub_->setDailyCurrentScore(56.7f);
  hub_->ToggleUIPanels(31, false);
  Widget* today = widget(31, "btn_todayRank");
  Widget* yesterday = widget(31, "btn_YesterdayRank");
  tap(92);
  EXPECT_TRUE(hub_->ShowingYesterdayRanks);
  EXPECT_TRUE(today->isEnabled());
  EXPECT_FALSE(yesterday->isEnabled());
  EXPECT_EQ(argumentsOfLast(HostCalls::fetchUserRankInfo.info()),
            (std::vector<HostValue>{str("G7"), HostValue(1234), HostValue(1), HostValue(0)}));
  tap(91);
  EXPECT_FALSE(hub_->ShowingYesterdayRanks);
  EXPECT_FALSE(today->isEnabled());
  EXPECT_TRUE(yesterday->isEnabled());
  EXPECT_EQ(argumentsOfLast(HostCalls::fetchUserRankInfo.info()),
            (std::vector<HostValue>{str("G7"), HostValue(1234), HostValue(1), HostValue(1)}));
  // Back from the description edit: today's ranks of the current score.
  hub_->ToggleUIPanels(33, false);
  tap(100);
  EXPECT_EQ(argumentsOfLast(HostCalls::fetchUserRankInfo.info()),
            (std::vector<HostValue>{str("G7"), HostValue(56), HostValue(1), HostValue(1)}));
}

TEST_F(HubTagTest, TheMyGroupsButtonCompletesTheGroupBoardHintOnceAndStoresIt) {
  // The flag is static and outlives the hub, so the test sets its starting value itself.
  PlatformManager::mIS_GBOARD_TUT_COMPLETE = false;
  hub_->ToggleUIPanels(36, false);
  tap(103);
  EXPECT_TRUE(PlatformManager::mIS_GBOARD_TUT_COMPLETE);
  // The default passed is false, so a key that was not stored fails the check too.
  EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("IS_GBOARD_TUT_COMPLETE", false));
}

// The layouts have no group name label yet; the group row tap fills it once it is there.
TEST_F(HubTagTest, TheGroupShareNamesTheGroupOfTheEditPanel) {
  auto* header = engine::ui::Text::create();
  header->setName("txt_header");
  header->setText("#Tigers");
  hub_->getPanel(33)->addChild(header);
  tap(89);
  const auto shared = argumentsOfLast(HostCalls::shareOnWhatsApp.info());
  // The size is checked before the element is read; std::get would throw if the argument were not
  // a string.
  ASSERT_EQ(shared.size(), 1u);
  const std::string text = std::get<std::string>(shared[0]);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check
  // that leaves the rest of the message open.
  EXPECT_EQ(text.rfind("Add my group #Tigers in game to get free recharge.", 0), 0u) << text;
}

}  // namespace
