// The scene the game opens with: its own options, and the autoplayed games that follow one
// another until the hub screens take the hand-over.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "gameplay/GameLayer.h"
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

TEST_F(FirstSceneTest, AnAutoplayedGameEndsAndTheNextOneStarts) {
  FirstSceneOptions options;
  options.autoplay = true;
  director().runWithScene(createFirstScene(options));
  step(1, 0);
  engine::RefPtr<GameLayer> first(GameLayer::pGameLayer);
  ASSERT_TRUE(first);
  EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
  const auto& calls = engine::AudioEngine::getInstance().recording()->calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().what, "playMusic");
  EXPECT_EQ(calls.front().path, "Sounds/android/bgm.ogg");

  int frames = 0;
  while (!first->isGameOver() && frames < 60 * 120) {
    step();
    ++frames;
  }
  ASSERT_TRUE(first->isGameOver()) << "the scripted player finishes its five moves";
  EXPECT_GT(first->getLocalScore(), 0);

  // The banner (1.5 s), then three seconds on the finished board, then a fresh game.
  step(60 * 4);
  EXPECT_EQ(GameLayer::pGameLayer, first.get());
  step(60 * 1);
  ASSERT_NE(GameLayer::pGameLayer, nullptr);
  EXPECT_NE(GameLayer::pGameLayer, first.get());
  EXPECT_EQ(director().getRunningScene(), GameLayer::pGameLayer->getParent());
  EXPECT_FALSE(GameLayer::pGameLayer->isGameOver());
  EXPECT_EQ(GameLayer::pGameLayer->getMovesAllowed(), 5);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.what == "playMusic"; }), 1)
      << "the music goes on from game to game";
}

}  // namespace
