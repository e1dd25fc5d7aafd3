// What the root layer connects the hub to: the progress overlay, the message popup's hub
// action and the play session's scene.

#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/HostCalls.h"
#include "gameplay/GameLayer.h"
#include "gameplay/ScriptedPlayer.h"
#include "hub/GameUILayer.h"
#include "hub/HubLinks.h"
#include "shell/MessagePopup.h"
#include "tests/shell/ShellFixture.h"

namespace {

using HubConnectionTest = testsupport::ShellTest;

TEST_F(HubConnectionTest, TheRootLayerConnectsTheHubToTheOverlayThePopupAndTheGame) {
  launch();
  runToPrompt();
  GameUILayer* hub = GameUILayer::getInstance();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(GamePlayScene::pMessagePopup, nullptr);

  // The hub's waiting text opens the host's progress dialog.
  host.clearCalls();
  HubScreenLink::current().showProgress("Please wait while we retrieve your messages...");
  stepSeconds(0.3);
  const auto dialogs = host.callsTo(HostCalls::showProgressDialog.info());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].arguments[1],
            HostValue(std::string("Please wait while we retrieve your messages...")));

  // A type 6 popup's button runs the hub's action 114 a quarter second later: a hub tap,
  // with the button sound (114 keeps the last button tag).
  const auto buttonSounds = [this] {
    const auto sounds = soundsPlayed();
    return std::count(sounds.begin(), sounds.end(), "playEffect Sounds/android/button.ogg");
  };
  GamePlayScene::pMessagePopup->AddLayer("Challenge", "Accept?", 6);
  stepSeconds(1.2);
  ScriptedPlayer::tapWidget(GamePlayScene::pMessagePopup->getWidget("btn_ok"));
  const auto afterTap = buttonSounds();
  stepSeconds(0.2);
  EXPECT_EQ(buttonSounds(), afterTap);
  stepSeconds(0.1);
  EXPECT_EQ(buttonSounds(), afterTap + 1);

  // The play session's scene goes over the root scene and comes off it again.
  EXPECT_FALSE(HubScreenLink::current().leaveGameScene()) << "no game yet";
  HubScreenLink::current().pushGameScene(false);
  step(2);
  ASSERT_NE(GameLayer::pGameLayer, nullptr);
  EXPECT_FALSE(GameLayer::mbIsChallenge);
  EXPECT_EQ(director().getSceneCount(), 2u);
  EXPECT_EQ(director().getRunningScene(), GameLayer::pGameLayer->getParent());
  EXPECT_TRUE(HubScreenLink::current().leaveGameScene());
  step(2);
  EXPECT_EQ(director().getSceneCount(), 1u);
  EXPECT_EQ(director().getRunningScene(), GamePlayScene::getInstance()->getParent());

  // Back from a game through the score's answer, the hub hears the back key first.
  hub->RemoveLayer();
  HubScreenLink::current().pushGameScene(false);
  step(2);
  hub->showSessionResult();
  step(2);
  EXPECT_EQ(director().getSceneCount(), 1u);
  ASSERT_TRUE(hub->isVisible());
  hub->ToggleUIPanels(1, false);
  director().getKeypadDispatcher().dispatchBackClicked();
  EXPECT_EQ(hub->CurrentPanelId, 0) << "the start panel's back button";
  GameLayer::resetStatics();
}

// The event game asks for the event's status every 3 s while it runs; a normal game does not.
TEST_F(HubConnectionTest, AnEventGamePollsTheEventsStatus) {
  launch();
  runToPrompt();
  GameUILayer* hub = GameUILayer::getInstance();
  ASSERT_NE(hub, nullptr);
  hub->setEventID("E1");
  for (bool event : {false, true}) {
    hub->RemoveLayer();
    HubScreenLink::current().pushGameScene(event);
    step(2);
    ASSERT_NE(GameLayer::pGameLayer, nullptr);
    EXPECT_EQ(GameLayer::pGameLayer->isScheduled(&GameLayer::chkEventStatusScheduler), event);
    host.clearCalls();
    stepSeconds(3.1);
    EXPECT_EQ(host.callsTo(HostCalls::chkEventStatus.info()).size(), event ? 1u : 0u) << event;
    EXPECT_TRUE(HubScreenLink::current().leaveGameScene());
    step(2);
  }
  GameLayer::resetStatics();
}

}  // namespace
