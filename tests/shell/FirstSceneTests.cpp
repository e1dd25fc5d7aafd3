// The scene the game opens with: its own options, and the scripted players' loop through the
// start-up, the hub and the games.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Widget.h"
#include "gameplay/GameLayer.h"
#include "gameplay/InGamePopup.h"
#include "gameplay/ScriptedPlayer.h"
#include "hub/GameUILayer.h"
#include "kit/CountingLabel.h"
#include "kit/GamePlayScene.h"
#include "shell/FirstScene.h"
#include "shell/ScreenWatch.h"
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

// Whether the screen `name` has settled at the moment it is named, for the screens that
// take a while: the board with every gem in place and nothing floating over it, the end banner,
// the result panel with its rows counted up and the rank shown.
bool settledWhenNamed(const std::string& name) {
  const GameLayer* game = GameLayer::pGameLayer;
  if (name == "game-board")
    return game && game->isBoardIdle() && !game->isAnythingFalling() && !game->isFloatingTextShown();
  if (name == "game-over") return game && game->isCompletedShown();
  if (name == "hub-3-result") {
    const GameUILayer* hub = GameUILayer::getInstance();
    const auto* rank = dynamic_cast<const CountingLabel*>(
        hub ? engine::ui::Widget::seekWidgetByName(hub->ShownPanel, "txt_result_rank_number") : nullptr);
    return rank && rank->isVisible() && !rank->isCounting();
  }
  return true;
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
  // Steps frames until `done` holds or `limit` frames have passed; the frames stepped.
  template <class Done>
  int stepUntil(Done done, int limit) {
    int frames = 0;
    while (!done() && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(FirstSceneTest, TheScriptedPlayersLoopFromTheHubThroughAGameBackToTheHub) {
  FirstSceneOptions options;
  options.autoplay = true;
  std::vector<std::string> screens;
  std::vector<std::string> unsettled;
  options.screenShown = [&screens, &unsettled](const std::string& name) {
    screens.push_back(name);
    if (!settledWhenNamed(name)) unsettled.push_back(name);
  };
  director().runWithScene(createFirstScene(options));
  step(1, 0);
  ASSERT_NE(GamePlayScene::getInstance(), nullptr);

  // Splashes (5 s), the loading steps, half a second on the prompt: then the hub, with no
  // host to answer the start-of-day request, on its main panel.
  GameUILayer* hub = nullptr;
  const int toHub = stepUntil(
      [&hub] {
        hub = GameUILayer::getInstance();
        return hub && hub->isVisible();
      },
      60 * 10);
  ASSERT_TRUE(hub && hub->isVisible()) << "the start-up ends on the hub";
  EXPECT_GT(toHub, 60 * 5);
  EXPECT_TRUE(GamePlayScene::gameSceneReady);
  EXPECT_EQ(hub->CurrentPanelId, 0);
  EXPECT_EQ(GameLayer::pGameLayer, nullptr) << "no game before the player presses play";

  // Play on the main panel, start on the start panel: a game over the root scene.
  stepUntil([] { return GameLayer::pGameLayer != nullptr; }, 60 * 10);
  ASSERT_NE(GameLayer::pGameLayer, nullptr) << "the hub starts a game";
  step();
  EXPECT_EQ(director().getSceneCount(), 2u) << "the game is pushed over the root scene";
  EXPECT_EQ(director().getRunningScene(), GameLayer::pGameLayer->getParent());
  EXPECT_FALSE(hub->isVisible());
  EXPECT_EQ(hub->PreviousPanelId, 0) << "through the start panel";

  engine::RefPtr<GameLayer> first(GameLayer::pGameLayer);
  stepUntil([&first] { return first->isGameOver(); }, 60 * 120);
  ASSERT_TRUE(first->isGameOver()) << "the scripted player finishes its five moves";
  EXPECT_GT(first->getLocalScore(), 0);

  // The banner, a few seconds on the finished board, then the hub's result panel.
  stepUntil([hub] { return hub->isVisible(); }, 60 * 8);
  ASSERT_TRUE(hub->isVisible()) << "the game's end brings the hub back";
  EXPECT_EQ(hub->CurrentPanelId, 3);
  EXPECT_EQ(hub->getDailySessionCount(), 1) << "the score went to the contest record";
  step();
  EXPECT_EQ(director().getSceneCount(), 1u) << "the game's scene is gone";

  // Next on the result panel and on the rank panel, start: the second game.
  stepUntil([&first] { return GameLayer::pGameLayer && GameLayer::pGameLayer != first.get(); }, 60 * 15);
  ASSERT_NE(GameLayer::pGameLayer, first.get()) << "the player plays again";
  step();
  EXPECT_EQ(director().getRunningScene(), GameLayer::pGameLayer->getParent());
  EXPECT_EQ(GameLayer::pGameLayer->getMovesAllowed(), 5);
  EXPECT_EQ(screens,
            (std::vector<std::string>{"startup-1-partner-splash", "startup-2-maker-logo", "startup-3-loading",
                                      "startup-4-touch-prompt", "hub-0-main", "hub-1-start", "startup-5-game",
                                      "game-board", "game-over", "hub-3-result", "hub-4-near-ranks"}))
      << "each screen once, in the order met; the second game's are not named again";
  EXPECT_TRUE(unsettled.empty()) << "named before it settled: " << unsettled.front();
  const auto& calls = engine::AudioEngine::getInstance().recording()->calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.what == "playMusic"; }), 1)
      << "the music starts after loading and goes on from game to game";
}

// The pause popup of the first game is named once it has grown in, and only the first time.
TEST_F(FirstSceneTest, ThePausePopupIsNamedOnceItHasGrownIn) {
  FirstSceneOptions options;
  options.autoplay = true;
  std::vector<std::string> screens;
  bool openWhenNamed = false;
  options.screenShown = [&screens, &openWhenNamed](const std::string& name) {
    screens.push_back(name);
    const GameLayer* game = GameLayer::pGameLayer;
    if (name == "game-pause") openWhenNamed = game && game->getInGamePopup()->isOpen();
  };
  director().runWithScene(createFirstScene(options));
  step(1, 0);
  const auto named = [&screens](const char* name) {
    return std::count(screens.begin(), screens.end(), name);
  };
  stepUntil([&] { return named("game-board") > 0; }, 60 * 30);
  ASSERT_EQ(named("game-board"), 1) << "the first game's board";
  GameLayer* game = GameLayer::pGameLayer;
  ASSERT_NE(game, nullptr);

  ScriptedPlayer::tapWidget(game->getPauseButton());
  ASSERT_TRUE(game->getInGamePopup()->isOpen());
  const int frames = stepUntil([&] { return named("game-pause") > 0; }, 60 * 3);
  EXPECT_EQ(named("game-pause"), 1);
  EXPECT_TRUE(openWhenNamed);
  EXPECT_GE(frames, ScreenSettleFrames::kPopup - 1) << "it grows in for 0.8 s";

  game->getInGamePopup()->RemoveLayer();
  step(30);
  ScriptedPlayer::tapWidget(game->getPauseButton());
  step(ScreenSettleFrames::kPopup * 2);
  EXPECT_EQ(named("game-pause"), 1) << "a screen is named the first time it shows";
}

TEST_F(FirstSceneTest, TheServersSessionAnswerBringsTheHubsResultAndTheNextGameStartsFromIt) {
  FirstSceneOptions options;
  options.autoplay = true;
  director().runWithScene(createFirstScene(options));
  step(1, 0);
  for (int frames = 0; !GameLayer::pGameLayer && frames < 60 * 20; ++frames) step();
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
  EXPECT_EQ(GamePlayScene::pGameUILayer->CurrentPanelId, 3) << "the result panel";

  // The scripted player passes the result and starts the next game from the hub.
  for (int frames = 0; (!GameLayer::pGameLayer || GameLayer::pGameLayer == first.get()) && frames < 60 * 30;
       ++frames)
    step();
  ASSERT_NE(GameLayer::pGameLayer, nullptr);
  EXPECT_NE(GameLayer::pGameLayer, first.get());
  EXPECT_EQ(director().getSceneCount(), 2u) << "the next game is pushed over the root scene";
}

}  // namespace
