// The start-up screens as the player sees them, drawn headless from the shipped assets: the
// loading screen at its prompt, and once it is gone the message box dimming what is behind.

#include <gtest/gtest.h>

#include "app/GameProcess.h"
#include "engine/Engine.h"
#include "engine/platform/Snapshot.h"
#include "engine/platform/SystemFonts.h"
#include "kit/GamePlayScene.h"
#include "shell/GameLoaderScene.h"
#include "shell/MessagePopup.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::platform;

namespace {

const std::string kResources = SCORVIA_RESOURCES_DIR;

int brightness(Color4B c) { return (c.r + c.g + c.b) / 3; }

class StartupPictureTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    EngineTest::SetUp();
    resetGameProcess();
    ASSERT_TRUE(SystemFonts::getInstance().installAsMeasurer());
    FileUtils::getInstance().setSearchPaths({kResources + "/", kResources + "/hd1/"});
  }
  void TearDown() override {
    director().end();
    step(1, 0);
    resetGameProcess();
    EngineTest::TearDown();
  }
  Image draw() { return renderHeadless(director().getRunningScene(), 640, 960, {640, 960}); }
};

TEST_F(StartupPictureTest, TheLoadingScreenCoversTheRootAndTheMessageBoxDimsItAfterwards) {
  director().runWithScene(GamePlayScene::scene(0));
  for (int frame = 0; frame < 60 * 7; ++frame) {
    if (GamePlayScene::m_obGameLoaderScene && GamePlayScene::m_obGameLoaderScene->isWaitingForTouch()) break;
    step();
  }
  ASSERT_NE(GamePlayScene::pMessagePopup, nullptr);
  const Image loading = draw();
  ASSERT_FALSE(loading.empty());
  // The sky at the top, the cream card at the bottom.
  EXPECT_GT(loading.pixel(320, 20).b, loading.pixel(320, 20).r + 60);
  EXPECT_GT(brightness(loading.pixel(320, 900)), 200);

  // The final touch: the title flies off and the white root layer shows.
  director().getTouchDispatcher().touchBegan(0, {320, 480});
  director().getTouchDispatcher().touchEnded(0, {320, 480});
  step(30);
  ASSERT_EQ(GamePlayScene::m_obGameLoaderScene, nullptr);
  EXPECT_EQ(brightness(draw().pixel(20, 900)), 255);

  GamePlayScene::pMessagePopup->AddLayer("Error", "Network unavailable, please try again", "Retry", 7);
  step(90);
  const Image boxed = draw();
  // Outside the box the screen is dimmed to half; the box has its own face, title and button.
  EXPECT_NEAR(brightness(boxed.pixel(20, 900)), 128, 4);
  EXPECT_NEAR(brightness(boxed.pixel(620, 40)), 128, 4);
  EXPECT_GT(std::abs(brightness(boxed.pixel(320, 330)) - 128), 30) << "the box";
  EXPECT_GT(std::abs(brightness(boxed.pixel(320, 590)) - 128), 30) << "the button";
}

}  // namespace
