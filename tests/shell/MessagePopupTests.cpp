// The message box and the waiting overlay: each dialog type's button, back key and auto
// close; one message at a time; the contest record's popup calls; the overlay's host dialog.

#include <gtest/gtest.h>

#include "bridge/HostCalls.h"
#include "contest/ContestLinks.h"
#include "engine/ui/Button.h"
#include "gameplay/ScriptedPlayer.h"
#include "hub/GameUILayer.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"
#include "shell/CProgressLayer.h"
#include "shell/HubPlayer.h"
#include "shell/MessagePopup.h"
#include "storage/CGameDataUtil.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Puts one hidden MessagePopup into a running scene for each test. The scene holds the box as its
// child, so popup_ is a plain pointer that is good only while the box stays in that scene; a test
// that removes the box or replaces the scene must also reset popup_. Time moves only when a test
// steps it, which is why the waits below can sit just before or just after a deadline.
class MessagePopupTest : public testsupport::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    scene_ = runScene();
    popup_ = MessagePopup::create();
    ASSERT_NE(popup_, nullptr);
    scene_->addChild(popup_, kZOrderSocialMsg);
    // One frame is stepped so that the scene is running before a test opens the box.
    step(1, 0);
  }
  void TearDown() override {
    // The scene reference is dropped here, ahead of the base class's teardown, and not left until
    // the fixture object is destroyed.
    popup_ = nullptr;
    scene_ = nullptr;
    ShellTest::TearDown();
  }
  std::string messageText() const { return getWidgetText(popup_->getWidget("text_msg")); }
  // Waits until the button has grown in, then taps it as a finger would.
  void tapOk() {
    // The button starts at scale 0 and begins to grow only after 0.3 s, so an earlier tap could
    // miss it.
    stepSeconds(1.2);
    ScriptedPlayer::tapWidget(popup_->getWidget("btn_ok"));
  }
  // Covers the closing animation. A type's action is checked after this wait, not straight after
  // the tap.
  void waitForClose() { stepSeconds(0.7); }

  engine::RefPtr<engine::Scene> scene_;
  MessagePopup* popup_ = nullptr;
};

TEST_F(MessagePopupTest, StartsHiddenAndOpensWithItsTextsSlidingIn) {
  EXPECT_FALSE(popup_->isVisible());
  EXPECT_FLOAT_EQ(popup_->getScale(), 0);
  EXPECT_EQ(popup_->getTouchPriority(), 2100);
  ASSERT_NE(popup_->getPanel(), nullptr);
  const float hiddenY = popup_->getPanel()->getPositionY();
  EXPECT_GT(hiddenY, 0) << "the panel waits above the screen";

  popup_->AddLayer("Hurray!", "New Version in available.", "Updatae Now", 0);
  EXPECT_TRUE(popup_->isVisible());
  // Lower priorities are asked first, so the sign change moves the box from behind ordinary
  // listeners at 0 to in front of them.
  EXPECT_EQ(popup_->getTouchPriority(), -2100);
  EXPECT_EQ(getWidgetText(popup_->getWidget("txt_msg_header")), "Hurray!");
  EXPECT_EQ(messageText(), "New Version in available.");
  EXPECT_EQ(getWidgetText(popup_->getWidget("txt_ok")), "Updatae Now");
  EXPECT_FLOAT_EQ(popup_->getWidget("txt_ok")->getScale(), 0.8f);
  auto* ok = dynamic_cast<engine::ui::Button*>(popup_->getWidget("btn_ok"));
  ASSERT_NE(ok, nullptr);
  EXPECT_FLOAT_EQ(ok->getScale(), 0) << "the button grows in after 0.3 s";
  stepSeconds(0.65);
  EXPECT_NEAR(popup_->getPanel()->getPositionY(), 0, 0.5f);
  stepSeconds(0.6);
  // 0.65 s and 0.6 s make 1.25 s since opening, enough for the growth to finish and the pulse to
  // start.
  EXPECT_NE(ok->getActionByTag(MessagePopup::kPulseTag), nullptr) << "then pulses";

  // Every touch stays with the open box; nothing behind it hears one.
  int behind = 0;
  struct Behind : engine::TouchDelegate {
    int* count;
    bool ccTouchBegan(engine::Touch*) override { return ++*count, true; }
  } listener;
  listener.count = &behind;
  // This listener at priority 0 claims and swallows any touch it is offered, so a count of 0 means
  // that the box at -2100 took the touch first.
  director().getTouchDispatcher().addTargetedDelegate(&listener, 0, true);
  tapAt({5, 5});
  EXPECT_EQ(behind, 0);
  // The dispatcher must let go of the listener before it leaves the stack.
  director().getTouchDispatcher().removeDelegate(&listener);
}

// A message that arrives while the box is open or still closing is discarded, not queued: neither
// its text nor its type replaces the first one's, and the box stays hidden once it has closed.
// Only a call made after that opens it again, as "third" does.
TEST_F(MessagePopupTest, ASecondMessageWhileOneIsOpenIsDropped) {
  popup_->AddLayer("Error", "first", 7);
  popup_->AddLayer("Error", "second", 0);
  EXPECT_EQ(messageText(), "first");
  EXPECT_EQ(popup_->getDialogType(), 7);
  EXPECT_EQ(getWidgetText(popup_->getWidget("txt_ok")), "OK");
  tapOk();
  EXPECT_TRUE(popup_->isClosing());
  // The close has started but not finished, which still counts as busy.
  popup_->AddLayer("Error", "while closing", 0);
  waitForClose();
  EXPECT_FALSE(popup_->isVisible());
  popup_->AddLayer("Error", "third", 0);
  EXPECT_EQ(messageText(), "third");
}

// What closing does, per type: by the button, and by itself after 3 s where the type does.
TEST_F(MessagePopupTest, EachTypeClosesAndActsAsItsTableSays) {
  // Both values feed the type 3 case, where the host receives the store URL with "&referrer=obj42"
  // appended.
  StaticLoaders::playStoreURL = "https://store.example/scorvia?id=1";
  PlatformManager::getInstance()->setParseObjectID("obj42");
  const struct {
    int type;
    bool autoCloses;
    const char* hostCall;  // after the close; empty: none
  } cases[] = {{0, true, ""},           {2, true, "nativeExit"},     {3, true, "displayAlertForUpdate"},
               {4, true, "nativeExit"}, {5, true, "GetFreeBooster"}, {7, false, ""},
               {25, false, ""}};
  // All passes go through the same fixture, so each one must end with the box closed; otherwise
  // the next AddLayer would be dropped and the case would test the previous message.
  for (bool byButton : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("type " + std::to_string(c.type) + (byButton ? " button" : " auto"));
      host.clearCalls();
      popup_->AddLayer("Title", "Message", c.type);
      if (byButton) {
        tapOk();
      } else {
        // Just past the 3 s limit, so a type that closes by itself has started to do so.
        stepSeconds(3.05);
      }
      waitForClose();
      const bool closed = byButton || c.autoCloses;
      EXPECT_EQ(!popup_->isVisible(), closed);
      const std::vector<std::string> names = host.methodNames();
      if (closed && *c.hostCall) {
        // Comparing the whole list also proves that the action ran once and that nothing else
        // reached the host.
        ASSERT_EQ(names, std::vector<std::string>{c.hostCall});
      } else {
        EXPECT_TRUE(names.empty());
      }
      if (closed && c.type == 3) {
        const auto alert = host.callsTo(HostCalls::displayAlertForUpdate.info());
        EXPECT_EQ(std::get<std::string>(alert[0].arguments[0]),
                  "New Update is Available! Please update Scorvia through Play Store.");
        EXPECT_EQ(std::get<std::string>(alert[0].arguments[1]),
                  "https://store.example/scorvia?id=1&referrer=obj42");
      }
      if (closed && c.type == 5) {
        const auto booster = host.callsTo(HostCalls::GetFreeBooster.info());
        EXPECT_EQ(std::get<std::string>(booster[0].arguments[0]), "100_C");
        EXPECT_EQ(std::get<std::string>(booster[0].arguments[1]), "100 Coins");
      }
      if (closed && (c.type == 2 || c.type == 4)) {
        step(1, 0);
        EXPECT_TRUE(director().isEnded()) << "exit ends the director";
        // The exit has ended the director, so the remaining cases need a new one, with the
        // recording host attached again and a new scene and box.
        engine::Director::reset();
        JniHelpers::setTransport(&host);
        scene_ = runScene();
        popup_ = MessagePopup::create();
        scene_->addChild(popup_, kZOrderSocialMsg);
        step(1, 0);
      }
      if (!closed) {
        // Types 7 and 25 are still open after the timed pass and have to be closed by hand before
        // the next case.
        popup_->RemoveLayer();
        waitForClose();
      }
    }
  }
}

// The scripted player of headless runs presses "Restart" on the day-change box well before it
// would close by itself, which saves and exits the game; other boxes it leaves to close on
// their own.
TEST_F(MessagePopupTest, TheScriptedHubPlayerPressesRestartOnTheDayChangeBoxOnly) {
  // Captured by reference and read whenever the provider is called, so a later change to it shows
  // at which point the record was taken.
  std::string dailyTotal = "0";
  CGameDataUtil::getInstance()->setSaveRecordProvider(
      [&dailyTotal] {
        engine::Dictionary* record = engine::Dictionary::create();
        record->setObject(engine::String::create(dailyTotal), "#01");
        return record;
      },
      [] { return true; });
  // This pointer is static and outlives the test, so it is cleared again further down.
  GamePlayScene::pMessagePopup = popup_;
  HubPlayer* player = HubPlayer::create(nullptr);
  scene_->addChild(player);
  step(1, 0);

  popup_->AddLayer("Hurray!", "You have received a Luck Score Booster", ":)", 0);
  stepSeconds(2);
  EXPECT_TRUE(popup_->isVisible()) << "a plain box is not pressed";
  EXPECT_FALSE(player->hasPressedRestart());
  // Together with the 2 s above this makes 3.05 s, so the plain box closes on its own clock.
  stepSeconds(1.05);
  waitForClose();
  ASSERT_FALSE(popup_->isVisible());

  host.clearCalls();
  popup_->AddLayer("Day Updated!", "Please Restart the Game.", "Restart", 4);
  // 1.6 s is well short of the 3 s limit, so a box that is closing by now can only have been
  // pressed.
  stepSeconds(1.6);
  EXPECT_TRUE(player->hasPressedRestart());
  EXPECT_TRUE(popup_->isClosing()) << "closing by the press, not by the clock";
  // Changed after the press but before the close has finished. Finding 840 in the saved record,
  // and not 0, proves that the save happens at the end of the close.
  dailyTotal = "840";
  waitForClose();
  EXPECT_EQ(host.methodNames(), std::vector<std::string>{"nativeExit"});
  step(1, 0);
  EXPECT_TRUE(director().isEnded());
  GamePlayScene::pMessagePopup = nullptr;
  engine::Dictionary* saved = CGameDataUtil::getInstance()->getUpdatedDictionary();
  engine::Dictionary* record =
      saved ? saved->objectForKeyAs<engine::Dictionary>(CGameDataUtil::kRecordKey) : nullptr;
  ASSERT_NE(record, nullptr) << "saved on the way out";
  EXPECT_EQ(record->stringForKey("#01"), "840");
}

TEST_F(MessagePopupTest, TheBackKeyActsAsTheButton) {
  popup_->AddLayer("Title", "Message", 5);
  // The button has not begun to grow at 0.2 s, so the back key does not have to wait for it.
  stepSeconds(0.2);
  director().getKeypadDispatcher().dispatchBackClicked();
  // The second press lands while the box is closing and must not ask for the booster again.
  director().getKeypadDispatcher().dispatchBackClicked();
  waitForClose();
  EXPECT_FALSE(popup_->isVisible());
  EXPECT_EQ(callCount(HostCalls::GetFreeBooster.info()), 1u) << "a box on its way out acts once";
  director().getKeypadDispatcher().dispatchBackClicked();
  EXPECT_EQ(callCount(HostCalls::GetFreeBooster.info()), 1u) << "a closed box hears no back key";
}

// Pushing a scene takes the box's own scene off the screen without closing the box. Its key
// handling and its 3 s clock both stop until the scene returns, after which one back press closes
// it and runs the action once.
TEST_F(MessagePopupTest, AnOpenBoxWaitsUnderAPushedSceneAndTakesInputWhenBack) {
  popup_->AddLayer("Title", "Message", 5);
  director().pushScene(engine::Scene::create());
  step(1, 0);
  EXPECT_TRUE(popup_->isVisible());
  director().getKeypadDispatcher().dispatchBackClicked();
  // Longer than the 3 s limit, so a clock that kept running would have closed the box here.
  stepSeconds(4);
  EXPECT_TRUE(popup_->isVisible()) << "no back key and no clock while covered";
  EXPECT_EQ(callCount(HostCalls::GetFreeBooster.info()), 0u);

  director().popScene();
  step(1, 0);
  director().getKeypadDispatcher().dispatchBackClicked();
  waitForClose();
  EXPECT_FALSE(popup_->isVisible());
  EXPECT_EQ(callCount(HostCalls::GetFreeBooster.info()), 1u);
}

// Unlike type 5, where back and button do the same, type 6 tells them apart: the button passes tag
// 114 to the hub action handler, while the back key closes the box without calling it.
TEST_F(MessagePopupTest, TypeSixRunsTheHubActionFromTheButtonOnly) {
  std::vector<int> actions;
  MessagePopup::setHubActionHandler([&actions](int tag) { actions.push_back(tag); });
  popup_->AddLayer("Challenge", "Accept?", 6);
  stepSeconds(3.5);
  EXPECT_TRUE(popup_->isVisible()) << "type 6 does not close by itself";
  director().getKeypadDispatcher().dispatchBackClicked();
  waitForClose();
  EXPECT_FALSE(popup_->isVisible());
  // With the 0.7 s of waitForClose this is far beyond the action's quarter second delay, so an
  // action set off by the back key would have arrived.
  stepSeconds(0.5);
  EXPECT_TRUE(actions.empty()) << "the back key only closes";

  popup_->AddLayer("Challenge", "Accept?", 6);
  tapOk();
  // The checks at 0.2 s and 0.3 s after the tap bracket the 0.25 s delay.
  stepSeconds(0.2);
  EXPECT_TRUE(actions.empty());
  stepSeconds(0.1);
  EXPECT_EQ(actions, std::vector<int>{114});
  waitForClose();
  EXPECT_FALSE(popup_->isVisible());
}

// Type 1 is the one whose timeout and button do not close the box. After 3 s it swaps its message
// for the retry text and stays; this first part runs before the test has created a hub.
TEST_F(MessagePopupTest, TypeOneRetriesTheNetworkCheckAndStaysOpen) {
  popup_->AddLayer("Error", "Network unavailable, please try again", "Retry", 1);
  stepSeconds(3.05);
  EXPECT_TRUE(popup_->isVisible());
  EXPECT_EQ(messageText(), "(Retrying) Checking internet status..");
  stepSeconds(4);
  EXPECT_TRUE(popup_->isVisible()) << "it retries by itself once";

  // With the hub there, the retry asks the host about the network again.
  GameUILayer* hub = GameUILayer::create();
  scene_->addChild(hub);
  host.clearCalls();
  tapOk();
  // tapOk waits 1.2 s before it taps, so a count of one also shows that the box made no request of
  // its own in that time.
  EXPECT_EQ(callCount(HostCalls::isNetworkAvailable.info()), 1u);
}

// The hub's network check shows its message on this box once it exists.
TEST_F(MessagePopupTest, TheContestRecordsPopupCallsShowOnTheBox) {
  // The link reports the state of the box, so it is not showing while the box exists but is
  // hidden. Afterwards the hub opens the box, and the test reads its type and closes it through
  // the link.
  ContestPopupLink& link = ContestPopupLink::current();
  EXPECT_FALSE(link.isShowing());
  GameUILayer* hub = GameUILayer::create();
  scene_->addChild(hub);
  hub->checkNetworkStatus(0);  // the recording host answers no network
  EXPECT_TRUE(popup_->isVisible());
  EXPECT_TRUE(link.isShowing());
  EXPECT_EQ(link.kind(), 1);
  EXPECT_EQ(messageText(), "Network unavailable, please try again");
  EXPECT_EQ(getWidgetText(popup_->getWidget("txt_ok")), "Retry");
  link.close();
  waitForClose();
  EXPECT_FALSE(popup_->isVisible());

  popup_->removeFromParent();
  // The scene gave up its hold on the box, so the plain pointer must not be used again.
  popup_ = nullptr;
  step(1, 0);
  // Looked up afresh, because the earlier reference was taken while the box was still there.
  EXPECT_FALSE(ContestPopupLink::current().isShowing()) << "a box that is gone is no longer the link";
}

// AddLayer hides the old dialog at once but shows the new one a little later. Two calls in a row
// therefore give two hides first and then two shows, and the order of the shows decides which text
// remains.
TEST_F(MessagePopupTest, TheOverlayOpensTheHostDialogAfterClosingTheOldOne) {
  CProgressLayer* overlay = CProgressLayer::create();
  scene_->addChild(overlay, 1075);
  step(1, 0);
  // Brought into being before the calls are cleared, so that anything its creation sends is not
  // counted.
  PlatformManager::getInstance();
  host.clearCalls();
  overlay->AddLayer("first");
  overlay->AddLayer("second");
  EXPECT_EQ(host.methodNames(), (std::vector<std::string>{"hideProgressDialog", "hideProgressDialog"}));
  stepSeconds(0.25);
  const auto shown = host.callsTo(HostCalls::showProgressDialog.info());
  ASSERT_EQ(shown.size(), 2u);
  const std::vector<std::string> names = host.methodNames();
  EXPECT_EQ(names.back(), "showProgressDialog");
  EXPECT_EQ(std::get<std::string>(host.calls().back().arguments[1]), "second")
      << "the newest dialog stays open";
  EXPECT_EQ(overlay->getText(), "second");

  host.clearCalls();
  overlay->RemoveLayer();
  // Removing is delayed as well: the host hears nothing until the 0.25 s have been stepped.
  EXPECT_TRUE(host.calls().empty());
  stepSeconds(0.25);
  EXPECT_EQ(host.methodNames(), std::vector<std::string>{"hideProgressDialog"});

  // It takes touches without keeping them from the screens below.
  int below = 0;
  struct Below : engine::TouchDelegate {
    int* count;
    bool ccTouchBegan(engine::Touch*) override { return ++*count, true; }
  } listener;
  listener.count = &below;
  // The same kind of listener as the one behind the message box, but here the touch gets through
  // and the count is 1.
  director().getTouchDispatcher().addTargetedDelegate(&listener, 0, true);
  tapAt({5, 5});
  EXPECT_EQ(below, 1);
  director().getTouchDispatcher().removeDelegate(&listener);
}

}  // namespace
