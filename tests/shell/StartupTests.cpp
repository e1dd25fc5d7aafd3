// The start-up from launch to the end of loading: the splashes on a stepped clock, the loading
// steps and their texts, the final touch, the end of loading with its save and host request,
// the periodic tasks and the back key on every screen.

#include <gtest/gtest.h>

#include <cmath>

#include "bridge/HostCalls.h"
#include "contest/ContestLinks.h"
#include "engine/NotificationCenter.h"
#include "engine/Values.h"
#include "engine/armature/ArmatureData.h"
#include "engine/ui/LoadingBar.h"
#include "hub/GameUILayer.h"
#include "kit/GameNodes.h"
#include "kit/StaticLoaders.h"
#include "shell/CProgressLayer.h"
#include "shell/MessagePopup.h"
#include "storage/CGameDataUtil.h"
#include "storage/FileUtils_Pelm.h"
#include "tests/shell/ShellFixture.h"

namespace {

using testsupport::ShellTest;

// Drives the root scene from launch through the splashes, the loading steps and the final touch,
// and checks what is on screen, what was played and which calls reached the recording host. Time
// moves only when a test steps frames of 1/60 s, so each check belongs to a known moment. Most of
// the tests begin with launch(), and those about the prompt or later go on with runToPrompt(),
// because the hub and the popup exist only after the loading steps. Host calls made on the way are
// cleared where a test counts only what follows.
int percentOf(const engine::ui::Widget* bar) {
  auto* loading = dynamic_cast<const engine::ui::LoadingBar*>(bar);
  // A null pointer also casts to null, so a missing bar reads as -1, which none of the expected
  // percentages equals.
  return loading ? loading->getPercent() : -1;
}

// The whole stack is built at launch: the loading screen is there but hidden, and above it lie the
// maker logo and then the partner splash, in z-orders 100000, 100002 and 100003. Later steps only
// show or remove these nodes.
TEST_F(ShellTest, TheRootLayerHoldsTheLoadingScreenAndTheSplashes) {
  GamePlayScene* root = launch();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(GamePlayScene::gameSceneReady);
  EXPECT_EQ(root->getLoadCounter(), 0);
  EXPECT_EQ(root->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(root->getOpacity(), 255);
  EXPECT_EQ(GamePlayScene::getPointPerCombo(), 10);
  EXPECT_EQ(GamePlayScene::getNumMovedAllowed(), 5);

  GameLoaderScene* loader = GamePlayScene::m_obGameLoaderScene;
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(root->getChildByTag(kTagLoaderScene), loader);
  EXPECT_EQ(loader->getZOrder(), 100000);
  EXPECT_FALSE(loader->isVisible());
  for (const char* name : {"loading_bar", "img_scorvia", "img_loading_bg", "txt_current_loader"}) {
    EXPECT_NE(loader->getWidget(name), nullptr) << name;
  }

  engine::Sprite* partner = root->getPartnerSplash();
  engine::Sprite* maker = root->getMakerLogo();
  // Stops the test here if either splash is missing, since both pointers are dereferenced below.
  ASSERT_TRUE(partner && maker);
  EXPECT_EQ(partner->getZOrder(), 100003);
  EXPECT_TRUE(partner->isVisible());
  const engine::Size win = director().getWinSize();
  // Width and height are checked apart because the partner splash is stretched by its own factor
  // on each axis, while the maker logo has one scale for both.
  EXPECT_FLOAT_EQ(partner->getContentSize().width * partner->getScaleX(), win.width) << "fills the screen";
  EXPECT_FLOAT_EQ(partner->getContentSize().height * partner->getScaleY(), win.height);
  EXPECT_EQ(maker->getZOrder(), 100002);
  EXPECT_FALSE(maker->isVisible());
  EXPECT_FLOAT_EQ(maker->getScale(), 1.1f);
  EXPECT_EQ(maker->getPosition(), engine::Vec2(win.width / 2, win.height / 2));
}

// Frames add up over the test: 119 and 2 make 121, or 2.02 s, just past the first change, and 177
// and 2 more make 300, the 5 s at which the loading screen takes over. Checking close to both
// sides of a change catches a splash that leaves early as well as one that stays too long.
TEST_F(ShellTest, SplashesShowForTwoAndThreeSecondsOnTheSteppedClock) {
  GamePlayScene* root = launch();
  GameLoaderScene* loader = GamePlayScene::m_obGameLoaderScene;
  step(119);  // 1.98 s
  EXPECT_NE(root->getPartnerSplash(), nullptr);
  EXPECT_FALSE(root->getMakerLogo()->isVisible());
  EXPECT_TRUE(soundsPlayed().empty());

  step(2);  // past 2 s
  EXPECT_EQ(root->getPartnerSplash(), nullptr);
  ASSERT_NE(root->getMakerLogo(), nullptr);
  EXPECT_TRUE(root->getMakerLogo()->isVisible());
  // The list covers everything since launch, so this also shows that the partner splash was
  // silent.
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"playEffect Sounds/android/logo.ogg"});
  EXPECT_FALSE(loader->isVisible());

  step(177);  // 4.98 s
  EXPECT_NE(root->getMakerLogo(), nullptr);
  EXPECT_FALSE(loader->isVisible());
  EXPECT_EQ(root->getLoadCounter(), 0);

  step(2);  // past 5 s
  EXPECT_EQ(root->getMakerLogo(), nullptr);
  EXPECT_TRUE(loader->isVisible());
  EXPECT_EQ(soundsPlayed().size(), 1u) << "the logo sound plays once";
}

// What each loading frame has made and shown, frame by frame from the first step.
TEST_F(ShellTest, LoadingStepsRunOnePerFrameInOrderWithTheirTexts) {
  GamePlayScene* root = launch();
  GameLoaderScene* loader = GamePlayScene::m_obGameLoaderScene;
  std::vector<int> notified;
  int done = 0;
  engine::NotificationCenter& notes = engine::NotificationCenter::getInstance();
  // The observers write to local variables through references, so they must be removed before the
  // test returns. The key `this` lets one removeAllObservers() call at the end drop both.
  notes.addObserver(this, "Update Loading Bar", [&notified](engine::Ref* object) {
    auto* step = dynamic_cast<engine::Integer*>(object);
    // A notification without an Integer is recorded as -1 and so breaks the comparison with 0 to 5
    // below.
    notified.push_back(step ? step->getValue() : -1);
  });
  notes.addObserver(this, "Update Loading Bar Done", [&done](engine::Ref*) { ++done; });
  while (root->getLoadCounter() == 0 && notified.empty()) step();

  struct Expected {
    int percent;
    const char* text;
  };
  // The percentages are 100 * step / 6 with the fraction dropped: step 1 gives 16, step 4 gives 66
  // and step 5 gives 83.
  const Expected frames[] = {{0, "Checking Game Version.."}, {16, "Downloading Game Data files.."},
                             {33, "Loading Animations.."},   {50, "Initializing Basic Game Data.."},
                             {66, "Loading UI.."},           {83, "Checking Multiplayer data.."}};
  for (int s = 0; s < 6; ++s) {
    // Step 0 has already run in the waiting loop above, so the first pass checks it without
    // another frame.
    if (s > 0) step();
    SCOPED_TRACE("step " + std::to_string(s));
    // The counter holds the number of the next step, one more than the step whose text is on
    // screen.
    EXPECT_EQ(root->getLoadCounter(), s + 1);
    EXPECT_EQ(percentOf(loader->getLoadingBar()), frames[s].percent);
    EXPECT_EQ(getWidgetText(loader->getStepLabel()), frames[s].text);
    EXPECT_TRUE(loader->getLoadingBar()->isVisible());
    // What the steps have made so far.
    EXPECT_EQ(engine::ArmatureDataManager::getInstance().getArmatureData("giftbox") != nullptr, s >= 2);
    // Each comparison with `s` checks both directions: the object must be absent before its step
    // and present from that step on. The overlay layer comes with step 3, the popup and the hub
    // with step 4.
    EXPECT_EQ(GamePlayScene::m_obProgressLayer != nullptr, s >= 3);
    EXPECT_EQ(GamePlayScene::pMessagePopup != nullptr, s >= 4);
    EXPECT_EQ(GamePlayScene::pGameUILayer != nullptr, s >= 4);
    EXPECT_FALSE(loader->isWaitingForTouch());
  }
  EXPECT_EQ(notified, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(done, 0);
  EXPECT_EQ(GamePlayScene::m_obProgressLayer->getZOrder(), 1075);
  EXPECT_EQ(reinterpret_cast<engine::Node*>(GamePlayScene::pMessagePopup)->getZOrder(), kZOrderSocialMsg);
  EXPECT_EQ(reinterpret_cast<engine::Node*>(GamePlayScene::pGameUILayer)->getZOrder(), kZOrderPopups);
  EXPECT_EQ(GameUILayer::getInstance(), GamePlayScene::pGameUILayer);

  step();  // step 6: the prompt
  EXPECT_EQ(done, 1);
  EXPECT_EQ(root->getLoadCounter(), 6) << "the last step does not count on";
  EXPECT_TRUE(loader->isWaitingForTouch());
  EXPECT_EQ(getWidgetText(loader->getStepLabel()), "Touch screen to continue..");
  EXPECT_EQ(percentOf(loader->getLoadingBar()), 100);
  EXPECT_FALSE(loader->getLoadingBar()->isVisible());
  EXPECT_FALSE(loader->getBarBackground()->isVisible());
  EXPECT_EQ(loader->getStepLabel()->getColor(), engine::Color3B(46, 94, 33));
  EXPECT_FLOAT_EQ(loader->getStepLabel()->getScale(), 0.75f);
  EXPECT_EQ(loader->getStepLabel()->numberOfRunningActions(), 1u) << "the prompt blinks";

  // A second of further frames would raise `done` again if the last step were repeated.
  step(60);
  EXPECT_EQ(done, 1) << "the step driver has stopped";
  EXPECT_FALSE(GamePlayScene::gameSceneReady) << "ready only after the final touch";
  notes.removeAllObservers(this);
}

// The step numbers are posted straight to the loading screen, without running the steps
// themselves. That is why step 6 shows its table text here, while in a real run the touch prompt
// is what the label shows after the last step.
TEST_F(ShellTest, BarUpdatesShowEachStepsTextAndCompletionAtTheEnd) {
  launch();
  GameLoaderScene* loader = GamePlayScene::m_obGameLoaderScene;
  const struct {
    int step;
    int percent;
    const char* text;
  } cases[] = {{0, 0, "Checking Game Version.."},
               {3, 50, "Initializing Basic Game Data.."},
               {5, 83, "Checking Multiplayer data.."},
               {6, 100, "Loading Completed"}};
  for (const auto& c : cases) {
    engine::NotificationCenter::getInstance().postNotification("Update Loading Bar", c.step);
    EXPECT_EQ(percentOf(loader->getLoadingBar()), c.percent) << c.step;
    EXPECT_EQ(getWidgetText(loader->getStepLabel()), c.text) << c.step;
  }
  // Steps outside the table leave the screen as it is.
  for (int outside : {-1, 7, 1000}) {
    engine::NotificationCenter::getInstance().postNotification("Update Loading Bar", outside);
    // The text of the last table row, step 6, must still stand, so a number below or above the
    // table changes nothing.
    EXPECT_EQ(getWidgetText(loader->getStepLabel()), "Loading Completed") << outside;
  }
}

TEST_F(ShellTest, TapsBeforeThePromptReachTheRootLayerAndDoNothing) {
  int afterLoading = 0;
  // Set before launch, so that an end of loading brought on by any of the early taps would be
  // counted.
  GamePlayScene::setAfterLoadingHook([&afterLoading] { ++afterLoading; });
  GamePlayScene* root = launch();
  const engine::Vec2 centre(director().getWinSize().width / 2, director().getWinSize().height / 2);
  // The taps fall at frames 30, 150 and 302, that is 0.5 s, 2.5 s and 5.03 s after launch, one in
  // each phase.
  for (int frames : {30, 120, 152}) {  // partner splash, maker logo, a loading step
    step(frames);
    tapAt(centre);
  }
  // A counter that has left 0 proves that the third tap really came after the loading steps had
  // begun.
  EXPECT_NE(root->getLoadCounter(), 0);
  runToPrompt();
  ASSERT_NE(GamePlayScene::m_obGameLoaderScene, nullptr);
  EXPECT_TRUE(GamePlayScene::m_obGameLoaderScene->isWaitingForTouch());
  EXPECT_EQ(afterLoading, 0);
  EXPECT_FALSE(GamePlayScene::gameSceneReady);
}

TEST_F(ShellTest, TheFinalTouchThrowsTheTitleOffAndEndsLoadingOnce) {
  int afterLoading = 0;
  GamePlayScene::setAfterLoadingHook([&afterLoading] { ++afterLoading; });
  GamePlayScene* root = launch();
  runToPrompt();
  // The loading screen and its logo leave the scene during this test. The RefPtrs keep both alive
  // so that their parents and positions can still be read afterwards.
  engine::RefPtr<GameLoaderScene> loader(GamePlayScene::m_obGameLoaderScene);
  ASSERT_TRUE(loader && loader->isWaitingForTouch());
  engine::RefPtr<engine::ui::Widget> logo(loader->getTitleLogo());
  const engine::Size win = director().getWinSize();

  tapCentre();
  EXPECT_FALSE(loader->isWaitingForTouch());
  // The touch puts the logo at its rest position at once, and the flight then starts from there.
  EXPECT_EQ(logo->getPosition(), engine::Vec2(win.width / 2, scorviaLogoFinalPositionY));
  EXPECT_FLOAT_EQ(scorviaLogoFinalPositionY, win.height * 0.42f);
  tapCentre();  // a second touch right after
  // Six frames are 0.1 s, in which the logo sinks by 20. The next 18 frames are 0.3 s and carry it
  // up to the full window height. One more frame leaves room for what follows the flight.
  step(6);      // 0.1 s: the dip
  EXPECT_NEAR(logo->getPositionY(), scorviaLogoFinalPositionY - 20, 0.5f);
  EXPECT_FALSE(GamePlayScene::gameSceneReady);
  step(18);  // 0.3 s more: at the top, gone
  step(1);
  EXPECT_EQ(logo->getParent(), nullptr);
  EXPECT_NEAR(logo->getPositionY(), win.height, 0.5f);
  EXPECT_EQ(afterLoading, 1) << "only the first touch counts";
  EXPECT_TRUE(GamePlayScene::gameSceneReady);
  EXPECT_EQ(loader->getParent(), nullptr) << "the loading screen removes itself";
  EXPECT_EQ(GamePlayScene::m_obGameLoaderScene, nullptr);
  EXPECT_EQ(root->getChildByTag(kTagLoaderScene), nullptr);
  const auto sounds = soundsPlayed();
  ASSERT_FALSE(sounds.empty());
  // Only the last entry is compared, because the logo sound from the splash is in the same list.
  EXPECT_EQ(sounds.back(), "playMusic Sounds/android/bgm.ogg");
  EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());

  tapCentre();
  step(30);
  EXPECT_EQ(afterLoading, 1);
}

// The end of loading saves once and asks the host for a new account on a first run, or for
// the day's records when the account exists, behind the waiting overlay.
TEST_F(ShellTest, TheEndOfLoadingSavesAndAsksTheHostBehindTheOverlay) {
  for (bool accountExists : {false, true}) {
    SCOPED_TRACE(accountExists ? "account exists" : "first run");
    // Each pass needs a fresh process state, so the fixture's work is repeated inside the loop:
    // the director ends and gets a frame to do so, the game state and the director are reset, and
    // then the host transport and the search paths are set again for the new launch.
    director().end();
    step(1, 0);
    resetGameProcess();
    engine::Director::reset();
    JniHelpers::setTransport(&host);
    engine::FileUtils::getInstance().setSearchPaths(
        {SCORVIA_RESOURCES_DIR "/", SCORVIA_RESOURCES_DIR "/hd1/"});
    // A save file left by the previous pass would make the check before the touch fail.
    std::remove(CGameDataUtil::getInstance()->getSavePath().c_str());

    launch();
    runToPrompt();
    GameUILayer* hub = GamePlayScene::pGameUILayer;
    ASSERT_NE(hub, nullptr);
    // The account flag and the user's details are set at the prompt, since the hub does not exist
    // before step 4, and before the touch, since the end of loading reads them.
    hub->setUserCreatedOnParse(accountExists);
    hub->setUserName("Asha");
    hub->setUserContact("9876543210");
    EXPECT_FALSE(CGameDataUtil::getInstance()->isPlistFileExist()) << "nothing is saved before the touch";
    host.clearCalls();

    tapCentre();
    // 25 frames are 0.417 s: past the flight, but well before the overlay's own dialog opens 0.2 s
    // later.
    step(25);  // the title's 0.4 s flight
    EXPECT_TRUE(GamePlayScene::gameSceneReady);
    EXPECT_TRUE(CGameDataUtil::getInstance()->isPlistFileExist()) << "one save at once";
    if (accountExists) {
      EXPECT_EQ(callCount(HostCalls::checkInitialDataFromCloud.info()), 1u);
      EXPECT_EQ(callCount(HostCalls::saveParseUser.info()), 0u);
    } else {
      const auto calls = host.callsTo(HostCalls::saveParseUser.info());
      ASSERT_EQ(calls.size(), 1u);
      ASSERT_EQ(calls[0].arguments.size(), 15u);
      EXPECT_EQ(std::get<std::string>(calls[0].arguments[0]), "Asha");
      EXPECT_EQ(std::get<std::string>(calls[0].arguments[1]), "9876543210");
      EXPECT_EQ(std::get<std::string>(calls[0].arguments[7]), "na");
      EXPECT_EQ(callCount(HostCalls::checkInitialDataFromCloud.info()), 0u);
    }
    // The overlay closes any open dialog at once and opens its own 0.2 s later.
    EXPECT_EQ(callCount(HostCalls::hideProgressDialog.info()), 1u);
    EXPECT_EQ(callCount(HostCalls::showProgressDialog.info()), 0u);
    // 13 frames are 0.217 s, just over the overlay's 0.2 s delay.
    step(13);
    const auto shown = host.callsTo(HostCalls::showProgressDialog.info());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::get<std::string>(shown[0].arguments[0]), "Message");
    EXPECT_EQ(std::get<std::string>(shown[0].arguments[1]),
              accountExists ? "Please wait while initial records are being fetched..."
                            : "Please wait while your profile is being configured...");
    const std::vector<std::string> names = host.methodNames();
    EXPECT_EQ(names.back(), "showProgressDialog") << "the closing of the old dialog comes first";
  }
}

// No final touch is made: the contest link already works at the prompt. After the director has
// ended, the same call must no longer reach the host.
TEST_F(ShellTest, TheRootLayerGivesTheContestRecordItsOverlay) {
  launch();
  runToPrompt();
  host.clearCalls();
  ContestScreenLink::current().showProgress("Please wait while scores are being fetched...");
  ContestScreenLink::current().leavePlaySession();  // no play session: nothing to leave
  step(13);
  const auto shown = host.callsTo(HostCalls::showProgressDialog.info());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::get<std::string>(shown[0].arguments[1]), "Please wait while scores are being fetched...");
  EXPECT_EQ(director().getSceneCount(), 1u);

  ContestScreenLink::current().removeProgress();
  // Closing is given the same 13 frames as opening before the host's last call is read.
  step(13);
  EXPECT_EQ(host.methodNames().back(), "hideProgressDialog");

  director().end();
  step(1, 0);
  host.clearCalls();
  ContestScreenLink::current().showProgress("after the root layer");
  step(13);
  EXPECT_EQ(callCount(HostCalls::showProgressDialog.info()), 0u) << "the link goes with the root layer";
}

TEST_F(ShellTest, PeriodicTasksRunAtTheirIntervalsFromTheEndOfTheSteps) {
  launch();
  runToPrompt();  // the tasks start with the last step
  GameUILayer* hub = GamePlayScene::pGameUILayer;
  ASSERT_NE(hub, nullptr);
  // Two friends show that their ids travel together in one request, joined by a comma.
  for (const char* id : {"obj-a", "obj-b"}) {
    engine::Dictionary* info = engine::Dictionary::create();
    info->setObject(engine::String::create(id), "OBJECT_ID");
    info->setObject(engine::String::create("Friend"), "USER_NAME");
    hub->FriendsInfoList->addObject(info);
  }
  tapCentre();
  step(25);
  const std::string save = CGameDataUtil::getInstance()->getSavePath();
  host.clearCalls();
  // A write still pending could put the file back after the removal, so the wait has to come
  // first.
  FileUtils_Pelm::waitForWrites();  // the end of loading's save, written on the store's thread
  std::remove(save.c_str());

  // The 25 frames after the prompt count too, which gives 29.4 s. Two time requests fit an
  // interval of 10 s and two social requests one of 12 s, while the 30 s tasks are still due.
  stepSeconds(29);  // 29.4 s since the tasks started
  EXPECT_EQ(callCount(HostCalls::GetTime.info()), 2u);
  EXPECT_EQ(callCount(HostCalls::fetchSocialCenterRequestsFromParse.info()), 2u);
  EXPECT_EQ(callCount(HostCalls::fetchUserDetailsFromParse.info()), 0u);
  EXPECT_FALSE(CGameDataUtil::getInstance()->isPlistFileExist());

  stepSeconds(31);  // 60.4 s
  // At 60.4 s the same intervals give six time requests (10 to 60 s), five social requests (12 to
  // 60 s) and two friend requests (30 and 60 s).
  EXPECT_EQ(callCount(HostCalls::GetTime.info()), 6u);
  EXPECT_EQ(callCount(HostCalls::fetchSocialCenterRequestsFromParse.info()), 5u);
  const auto friends = host.callsTo(HostCalls::fetchUserDetailsFromParse.info());
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(std::get<std::string>(friends[0].arguments[0]), "obj-a,obj-b");
  EXPECT_EQ(std::get<int>(friends[0].arguments[1]), 0);
  EXPECT_TRUE(CGameDataUtil::getInstance()->isPlistFileExist()) << "saved every 30 s";
}

TEST_F(ShellTest, NoFriendsNoFriendDataRequest) {
  launch();
  runToPrompt();
  host.clearCalls();
  // 31 s passes the point at which friend data would be requested. The two social requests show
  // that the tasks do run, even without the final touch, so the zero comes from the empty friends
  // list.
  stepSeconds(31);
  EXPECT_EQ(callCount(HostCalls::fetchUserDetailsFromParse.info()), 0u);
  EXPECT_EQ(callCount(HostCalls::fetchSocialCenterRequestsFromParse.info()), 2u);
}

// The key is pressed in the same three phases as the early taps and once more at the prompt.
// Neither the director, the root layer, the popup nor the host's exit call may react.
TEST_F(ShellTest, TheBackKeyDoesNothingOnAnyStartUpScreen) {
  GamePlayScene* root = launch();
  for (int frames : {30, 120, 152}) {  // partner splash, maker logo, a loading step
    step(frames);
    director().getKeypadDispatcher().dispatchBackClicked();
  }
  runToPrompt();
  director().getKeypadDispatcher().dispatchBackClicked();
  // One frame lets a reaction put off to the next frame show itself before the checks.
  step();
  EXPECT_FALSE(director().isEnded());
  EXPECT_EQ(GamePlayScene::getInstance(), root);
  ASSERT_NE(GamePlayScene::m_obGameLoaderScene, nullptr);
  EXPECT_TRUE(GamePlayScene::m_obGameLoaderScene->isWaitingForTouch());
  EXPECT_FALSE(GamePlayScene::pMessagePopup->isVisible());
  EXPECT_EQ(callCount(HostCalls::nativeExit.info()), 0u);
}

}  // namespace
