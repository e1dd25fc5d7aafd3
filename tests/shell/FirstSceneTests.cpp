// The scene the game opens with: its own options, and the autoplayed games that follow one
// another until the hub screens take the hand-over; the start-up walked by the scripted player.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "gameplay/GameLayer.h"
#include "hub/GameUILayer.h"
#include "kit/GamePlayScene.h"
#include "shell/FirstScene.h"
#include "support/GameFixture.h"

namespace {

TEST(FirstSceneOptionsTest, TakesItsOwnFlagsAndLeavesTheRest) {
  std::vector<std::string> args = {"--headless", "--autoplay", "--frames", "9", "--preview"};
  const FirstSceneOptions options = takeFirstSceneOptions(args);
  EXPECT_TRUE(options.autoplay);
  EXPECT_TRUE(options.preview);
  EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--frames", "9"}));

  std::vector<std::string> none = {"--size", "320x480"};
  const FirstSceneOptions defaults = takeFirstSceneOptions(none);
  EXPECT_FALSE(defaults.autoplay || defaults.preview);
  EXPECT_EQ(none.size(), 2u);
}

class FirstSceneTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::FileUtils::getInstance().setSearchPaths(
        {SCORVIA_RESOURCES_DIR "/", SCORVIA_RESOURCES_DIR "/hd1/"});
  }
  void TearDown() override {
    GameLayer::setHandOverListener({});
    GameTest::TearDown();
  }
};

TEST_F(FirstSceneTest, TheScriptedPlayerPassesTheStartUpAndGamesFollowOneAnother) {
  FirstSceneOptions options;
  options.autoplay = true;
  std::vector<std::string> screens;
  options.screenShown = [&screens](const std::string& name) { screens.push_back(name); };
  director().runWithScene(createFirstScene(options));
  step(1, 0);
  ASSERT_NE(GamePlayScene::getInstance(), nullptr);
  EXPECT_EQ(GameLayer::pGameLayer, nullptr) << "the game waits for the start-up";

  // Splashes (5 s), the loading steps, half a second on the prompt, the title's flight.
  int frames = 0;
  while (!GameLayer::pGameLayer && frames < 60 * 10) {
    step();
    ++frames;
  }
  ASSERT_NE(GameLayer::pGameLayer, nullptr) << "the start-up ends on a game";
  step();
  EXPECT_GT(frames, 60 * 5);
  EXPECT_TRUE(GamePlayScene::gameSceneReady);
  EXPECT_EQ(director().getSceneCount(), 2u) << "the game is pushed over the root scene";
  EXPECT_EQ(director().getRunningScene(), GameLayer::pGameLayer->getParent());
  EXPECT_EQ(screens,
            (std::vector<std::string>{"startup-1-partner-splash", "startup-2-maker-logo", "startup-3-loading",
                                      "startup-4-touch-prompt", "startup-5-game"}));
  EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
  const auto& calls = engine::AudioEngine::getInstance().recording()->calls();

  engine::RefPtr<GameLayer> first(GameLayer::pGameLayer);
  frames = 0;
  while (!first->isGameOver() && frames < 60 * 120) {
    step();
    ++frames;
  }
  ASSERT_TRUE(first->isGameOver()) << "the scripted player finishes its five moves";
  EXPECT_GT(first->getLocalScore(), 0);

  // The banner (1.5 s), then nine seconds on the hub's result screens, then a fresh game.
  step(60 * 10);
  EXPECT_EQ(GameLayer::pGameLayer, first.get());
  step(60 * 1);
  ASSERT_NE(GameLayer::pGameLayer, nullptr);
  EXPECT_NE(GameLayer::pGameLayer, first.get());
  EXPECT_EQ(director().getRunningScene(), GameLayer::pGameLayer->getParent());
  EXPECT_EQ(director().getSceneCount(), 2u);
  EXPECT_FALSE(GameLayer::pGameLayer->isGameOver());
  EXPECT_EQ(GameLayer::pGameLayer->getMovesAllowed(), 5);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.what == "playMusic"; }), 1)
      << "the music starts after loading and goes on from game to game";
}

TEST_F(FirstSceneTest, TheServersSessionAnswerReturnsToTheRootAndTheNextGameIsPushedOverIt) {
  FirstSceneOptions options;
  options.autoplay = true;
  director().runWithScene(createFirstScene(options));
  step(1, 0);
  for (int frames = 0; !GameLayer::pGameLayer && frames < 60 * 10; ++frames) step();
  ASSERT_NE(GameLayer::pGameLayer, nullptr);
  engine::RefPtr<GameLayer> first(GameLayer::pGameLayer);
  for (int frames = 0; !first->isGameOver() && frames < 60 * 120; ++frames) step();
  ASSERT_TRUE(first->isGameOver());
  step(60 * 2);  // the banner: the score is handed over

  ASSERT_NE(GamePlayScene::pGameUILayer, nullptr);
  GamePlayScene::pGameUILayer->handleProfileAndScoreAnswer(46, "updateScoreAfterSession", "",
                                                           R"({"UpdatedUserScore":[{"DAILY_SCORE":"40"}]})");
  step();
  EXPECT_FALSE(first->isRunning()) << "the game was taken down";
  EXPECT_EQ(director().getSceneCount(), 1u);
  EXPECT_EQ(director().getRunningScene(), GamePlayScene::getInstance()->getParent());
  EXPECT_EQ(GamePlayScene::pGameUILayer->getDailyTotalScore(), 40);
  EXPECT_TRUE(GamePlayScene::pGameUILayer->isVisible());
  EXPECT_EQ(GamePlayScene::pGameUILayer->CurrentPanelId, 3) << "the hub opens on the result panel";

  // The scripted player takes the result panel's "Next": a total of two digits has no
  // lucky draw, so the ranks near the player follow.
  step(60 * 4);
  EXPECT_EQ(GamePlayScene::pGameUILayer->CurrentPanelId, 4);
  step(60 * 5);
  ASSERT_NE(GameLayer::pGameLayer, nullptr);
  EXPECT_NE(GameLayer::pGameLayer, first.get());
  EXPECT_EQ(director().getSceneCount(), 2u) << "the next game is pushed over the root scene";
  EXPECT_EQ(director().getRunningScene(), GameLayer::pGameLayer->getParent());
}

}  // namespace
