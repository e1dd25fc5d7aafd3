// Playing from the hub: the booster buttons, the chat panel's own buttons, the host's
// button and panel entry points, and the hub coming back when a game is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "HubFixture.h"
#include "bridge/HostCalls.h"
#include "bridge/PlatformManager.h"
#include "bridge/inbound/NativeEntryPoints.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "gameplay/GameLayer.h"
#include "hub/HubButtons.h"
#include "hub/HubPanels.h"
#include "kit/GameNodes.h"
#include "kit/StaticLoaders.h"

namespace {

using engine::ui::Widget;

class HubPlayTest : public testsupport::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    hub_ = makeHub();
    hub_->AddLayer(0);
    host_calls_.clearCalls();
  }
  void TearDown() override {
    GameLayer::resetStatics();
    HubTest::TearDown();
  }
  void tap(int tag) {
    hub_->delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
  }
  Widget* widget(int panel, const std::string& name) {
    return Widget::seekWidgetByName(hub_->getPanel(panel), name);
  }
  std::string text(int panel, const std::string& name) { return getWidgetText(widget(panel, name)); }
  Booster& booster(int index) { return *hub_->getBoosters()[index]; }
  std::vector<std::string> popupTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : popup_.shown) texts.push_back(shown.text);
    return texts;
  }

  GameUILayer* hub_ = nullptr;
};

// One row per booster button: what is held, whether the host has a video, and what follows.
TEST_F(HubPlayTest, EachBoosterButtonSpendsAHeldBoosterEarnsTheLuckBoosterByVideoOrStartsAtOnce) {
  struct Case {
    int tag;
    int index;
    int held;
    bool video;
    int heldAfter;
    std::vector<std::string> calls;  // host calls of the tap
    bool started;                    // a second later
  };
  const std::vector<Case> cases = {
      {9, 0, 2, true, 1, {}, true},
      {17, 0, 1, false, 0, {}, true},
      {9, 0, 0, true, 0, {"isAdVideoAvailable", "playAdVideo"}, false},
      {17, 0, 0, false, 0, {"isAdVideoAvailable"}, true},
      {10, 1, 1, true, 0, {}, true},
      {18, 1, 0, true, 0, {}, true},
      {11, 2, 0, false, 0, {}, true},
      {19, 2, 3, false, 2, {}, true},
      {12, 3, 0, true, 0, {}, true},
      {20, 3, 1, false, 0, {}, true},
  };
  for (size_t n = 0; n < hub_->getBoosters().size(); ++n) booster(n).setName("Booster " + std::to_string(n));
  for (const Case& c : cases) {
    booster(c.index).setPendingAmount(c.held);
    booster(c.index).setRemainingTime(0);
    host_calls_.answer(HostCalls::isAdVideoAvailable.info(), HostValue(c.video));
    host_calls_.clearCalls();
    popup_.shown.clear();
    tap(c.tag);
    EXPECT_EQ(booster(c.index).getPendingAmount(), c.heldAfter) << "tag " << c.tag;
    EXPECT_EQ(host_calls_.methodNames(), c.calls) << "tag " << c.tag;
    EXPECT_TRUE(popup_.shown.empty()) << "tag " << c.tag << ": the start waits a second";
    stepSeconds(1);
    const std::string hurray = c.index == 0 ? "You have received a Luck Score Booster"
                                            : "You have received a Booster " + std::to_string(c.index) + ".";
    EXPECT_EQ(popupTexts(), c.started ? std::vector<std::string>{hurray} : std::vector<std::string>{})
        << "tag " << c.tag;
    EXPECT_EQ(booster(c.index).getRemainingTime() > 0, c.started) << "tag " << c.tag;
  }
}

TEST_F(HubPlayTest, SpendingTheLuckBoosterTakesTheTutorialArrowOffTheStartPanel) {
  booster(0).setPendingAmount(1);
  hub_->setFreeBoosterUsedCount(0);
  hub_->ToggleUIPanels(1, true);
  Widget* first = widget(1, "btn_booster_1");
  ASSERT_NE(first->getChildByTag(kTagSuggestiveTutorialArrow), nullptr);
  tap(17);
  EXPECT_EQ(first->getChildByTag(kTagSuggestiveTutorialArrow), nullptr);
  EXPECT_EQ(booster(0).getPendingAmount(), 0);
}

TEST_F(HubPlayTest, TheChatButtonsAskAboutBlockingOfferTheRightGiftReloadAndLeave) {
  hub_->setMessageToObjID("partner");
  // The block question names what the tap would do.
  for (bool blocked : {false, true}) {
    hub_->setBlockUserVector(blocked ? TextList{"someone", "partner"} : TextList{});
    hub_->ToggleUIPanels(25, false);
    tap(70);
    EXPECT_EQ(hub_->ShownPanel, hub_->getPanel(26));
    EXPECT_EQ(hub_->CurrentPanelId, 25) << "an overlay over the chat";
    EXPECT_EQ(text(26, "text_description"),
              blocked ? "Do you want to unblock this user?" : "Do you want to block this user?");
    EXPECT_EQ(text(26, "txt_block"), blocked ? "Unblock" : "Block");
  }

  // The gift: the send overlay while a daily gift booster is held, else the offer.
  booster(4).setMultiplier(300);
  booster(5).setMultiplier(1200);
  for (int held : {1, 0}) {
    booster(4).setPendingAmount(held);
    hub_->ToggleUIPanels(25, false);
    tap(110);
    EXPECT_EQ(hub_->ShownPanel, hub_->getPanel(held ? 40 : 41)) << held;
    EXPECT_EQ(hub_->CurrentPanelId, 25);
  }
  EXPECT_EQ(text(40, "txt_header"), "3x Booster");
  EXPECT_EQ(text(40, "text_description"), "Do you want to send gift?");
  EXPECT_EQ(text(41, "text_description"), "12x");
  EXPECT_EQ(text(41, "text_boosterMultiplier"), "3x");
  EXPECT_EQ(text(41, "txt_buy"), "Send Gift");
  auto* icon = dynamic_cast<engine::ui::ImageView*>(widget(41, "img_giftIcon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getImageName(), "clock_minute.png");
  tap(115);
  EXPECT_EQ(hub_->ShownPanel, hub_->getPanel(25)) << "closing the overlay returns to the chat";

  // Opened from the inbox: reload asks for the history again, back returns to the inbox.
  tap(13);
  hub_->ToggleUIPanels(25, false);
  auto* chat = dynamic_cast<engine::ui::ListView*>(widget(25, "ListView_Chat"));
  chat->pushBackCustomItem(engine::ui::Layout::create());
  host_calls_.clearCalls();
  screens_.progress.clear();
  tap(116);
  EXPECT_EQ(hub_->CurrentPanelId, 25);
  EXPECT_EQ(hub_->getPendingPanelId(), -1);
  EXPECT_EQ(chat->getItems().size(), 0u);
  EXPECT_EQ(screens_.progress, std::vector<std::string>{"Please wait while we retrieve your chat data..."});
  ASSERT_EQ(host_calls_.callsTo(HostCalls::fetchChatHistoryFromDB.info()).size(), 1u);
  EXPECT_EQ(host_calls_.callsTo(HostCalls::fetchChatHistoryFromDB.info())[0].arguments,
            std::vector<HostValue>{HostValue(std::string("partner"))});
  chat->pushBackCustomItem(engine::ui::Layout::create());
  tap(68);
  EXPECT_EQ(chat->getItems().size(), 0u);
  EXPECT_EQ(hub_->CurrentPanelId, 24);
  EXPECT_EQ(hub_->LastButtonTag, 13);
}

TEST_F(HubPlayTest, BlockingLeavesTheChatAndUnblockingOpensItAgain) {
  hub_->setMessageToObjID("partner");
  tap(13);  // the chat was opened from the inbox
  hub_->ToggleUIPanels(25, false);
  tap(70);
  host_calls_.clearCalls();
  tap(72);
  EXPECT_EQ(hub_->getBlockUserVector(), TextList{"partner"});
  EXPECT_EQ(host_calls_.callsTo(HostCalls::updateBlockUserList.info()).size(), 1u);
  EXPECT_EQ(hub_->CurrentPanelId, 24) << "back to the inbox";

  hub_->ToggleUIPanels(25, false);
  tap(70);
  host_calls_.clearCalls();
  tap(72);
  EXPECT_TRUE(hub_->getBlockUserVector().empty());
  EXPECT_EQ(host_calls_.methodNames(),
            (std::vector<std::string>{"updateBlockUserList", "fetchChatHistoryFromDB"}));
  EXPECT_EQ(hub_->CurrentPanelId, 25) << "the chat again";
}

TEST_F(HubPlayTest, AGiftGoesToTheChatPartnerWithThePersonalBoosterOfItsType) {
  hub_->setMessageSenderName("Rosalind");
  hub_->setMessageReceipentName("Partner");
  hub_->setMessageToObjID("to");
  hub_->setMessageFromObjID("from");
  hub_->setMessageSenderInstallationId("mine");
  hub_->setMessageReceiverInstallationId("theirs");
  for (int k = 0; k < 4; ++k) booster(k).setType(k == 0 || k == 2 ? 7 : 1);
  booster(4).setType(7);
  booster(4).setMultiplier(300);
  booster(4).setName("Gift Booster");
  booster(5).setType(9);
  booster(5).setMultiplier(500);
  const auto sent = [this] { return host_calls_.callsTo(HostCalls::sendGiftBoosters.info()); };

  // The daily gift booster: nothing while none is held.
  booster(4).setPendingAmount(0);
  hub_->ToggleUIPanels(25, false);
  tap(111);
  EXPECT_TRUE(sent().empty());
  booster(4).setPendingAmount(1);
  tap(111);
  ASSERT_EQ(sent().size(), 1u);
  const std::vector<HostValue> expected = {
      HostValue(std::string("Rosalind")),
      HostValue(std::string("Partner")),
      HostValue(std::string("to")),
      HostValue(std::string("from")),
      HostValue(std::string("Congrats!! Rosalind has sent 3x gift booster to you.")),
      HostValue(std::string("mine")),
      HostValue(std::string("theirs")),
      HostValue(2)};  // the last personal booster of type 7
  EXPECT_EQ(sent()[0].arguments, expected);
  EXPECT_EQ(booster(4).getPendingAmount(), 0);
  ASSERT_FALSE(popup_.shown.empty());
  EXPECT_EQ(popup_.shown.back().text, "Gift Booster sent successfully!");
  EXPECT_EQ(hub_->CurrentPanelId, 25);

  // The offered gift booster, from its overlay's button or the popup's action; without the
  // network it stays.
  host_.networkAvailable = false;
  booster(5).setPendingAmount(1);
  host_calls_.clearCalls();
  tap(113);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].arguments[4],
            HostValue(std::string("Congrats!! Rosalind has sent 5x gift booster to you.")));
  EXPECT_EQ(sent()[0].arguments[7], HostValue(-1)) << "no personal booster of type 9";
  EXPECT_EQ(booster(5).getPendingAmount(), 1);
  host_.networkAvailable = true;
  tap(114);
  EXPECT_EQ(booster(5).getPendingAmount(), 0);
}

// A finger (or the mouse in a window) at a button's place on its panel reaches that button:
// no other widget covers it. The booster buttons are shown as the booster banner shows them,
// the event home shows one of its two sub-panels at a time, as the event screens do; idle
// buttons (tag -1) and the pressed rank tab, which is inactive, take no taps.
TEST_F(HubPlayTest, EveryButtonTakesATapAtItsPlaceOnItsPanelInBothLayouts) {
  const std::vector<int> skipped = {26};  // the quit panel's yes ends the director
  engine::TouchDispatcher& touches = director().getTouchDispatcher();
  for (const char* layout : {"hd1", "sd"}) {
    SCOPED_TRACE(layout);
    if (std::string(layout) == "sd") {
      removeLayer(hub_);
      useLayout("sd");
      hub_ = makeHub();
    }
    int tapped = 0;
    for (const HubPanel& panel : hubPanels()) {
      for (const NamedTag& button : panel.buttons) {
        if (std::find(skipped.begin(), skipped.end(), button.tag) != skipped.end()) continue;
        if (button.tag == kTagLeaveGroupConfirm || button.tag == kTagAcceptChallenge) continue;
        hub_->AddLayer(panel.id);
        hub_->ToggleUIPanels(panel.id, true);
        stepSeconds(2);
        Widget* target = widget(panel.id, button.name);
        ASSERT_NE(target, nullptr) << button.name;
        const int tag = target->getTag();
        auto* asButton = dynamic_cast<engine::ui::Button*>(target);
        if (tag < 0 || (asButton && !asButton->isActive())) continue;
        target->setVisible(true);
        if (target->getScale() == 0) target->setScale(1);  // the lucky draw's next, before the draw
        // The event screens open one sub-panel (both start disabled at scale 0).
        for (const auto& [name, shown] : {std::pair<const char*, bool>{"panel_join", button.tag != 121},
                                          std::pair<const char*, bool>{"panel_enter", button.tag == 121}}) {
          Widget* part = widget(kPanelEventHome, name);
          if (!part) continue;
          part->setVisible(shown);
          part->setEnabled(shown);
          part->setScale(shown ? 1.0f : 0.0f);
        }
        hub_->LastButtonTag = -7;
        const engine::Vec2 at = target->getWorldPosition();
        touches.touchBegan(0, at);
        touches.touchEnded(0, at);
        const int expected = HubButtonTable::keepsLastButtonTag(tag) ? -7 : tag;
        EXPECT_EQ(hub_->LastButtonTag, expected) << panel.name << " " << button.name;
        ++tapped;
      }
    }
    EXPECT_GT(tapped, 110);
  }
}

// The host's two entry points defer by a quarter second each, in call order.
TEST_F(HubPlayTest, TheHostsButtonAndPanelCallsRunAQuarterSecondAfterEachInOrder) {
  hub_->LastButtonTag = -5;
  Java_com_quillo_social_ParseManager_ButtonCallBack(nullptr, nullptr, 7);
  step(6);
  Java_com_quillo_social_ParseManager_ButtonCallBack(nullptr, nullptr, 1);
  step(6);  // 0.2 s after the first call
  EXPECT_EQ(hub_->LastButtonTag, -5);
  step(4);  // 0.27 s
  EXPECT_EQ(hub_->LastButtonTag, 7);
  EXPECT_EQ(hub_->CurrentPanelId, 9);
  step(6);  // 0.27 s after the second call
  EXPECT_EQ(hub_->LastButtonTag, 1);
  EXPECT_EQ(hub_->CurrentPanelId, 10);

  Java_com_quillo_social_ParseManager_TogglePanel(nullptr, nullptr, 11);
  step(14);
  EXPECT_EQ(hub_->CurrentPanelId, 10);
  step(3);
  EXPECT_EQ(hub_->CurrentPanelId, 11);
  EXPECT_EQ(callCount(HostCalls::fetchUserRanksFromServerMonthly.info()), 1u) << "animated, so refreshed";
}

// Leaving a game without a score (the pause panel's exit) brings the hub back on the panel
// of that kind of game.
TEST_F(HubPlayTest, LeavingAGameBringsTheHubBackOnItsStartChallengeOrEventPanel) {
  const struct {
    bool challenge;
    bool event;
    int panel;
  } cases[] = {{false, false, 1}, {true, false, 37}, {false, true, 43}};
  for (const auto& c : cases) {
    hub_->setUserPlayingInEvent(c.event);
    hub_->RemoveLayer();
    director().pushScene(GameLayer::scene(c.challenge));
    step(2);
    ASSERT_NE(GameLayer::pGameLayer, nullptr);
    host_calls_.clearCalls();
    GameLayer::pGameLayer->leaveGameWithoutScore();
    step(2);
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_TRUE(hub_->isVisible()) << c.panel;
    EXPECT_EQ(hub_->CurrentPanelId, c.panel);
    EXPECT_EQ(callCount(HostCalls::notifyEndGamePlay.info()), 1u) << c.panel;
  }
}

}  // namespace
