// The launch: the layout chosen from the frame size, and the application going to the
// background and back.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "kit/StaticLoaders.h"
#include "shell/AppDelegate.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

using LaunchTest = testsupport::GameTest;

// Each case is a complete launch on one frame size, after which the director, the loaders and the
// search paths are read back. Heights 480 and 481 sit on either side of the switch: 320x480 gets
// the sd folder at scale 0.5, 320x481 gets hd1 at 1.0. The 640x480 case shows that a wider frame
// alone does not change the choice.
TEST_F(LaunchTest, TheFrameHeightChoosesTheLayout) {
  struct Case {
    Size frame;
    Size design;
    const char* folder;
    float scale;
  };
  const Case cases[] = {
      {{320, 480}, {320, 480}, "sd", 0.5f},    {{640, 480}, {320, 480}, "sd", 0.5f},
      {{320, 481}, {640, 960}, "hd1", 1.0f},   {{640, 960}, {640, 960}, "hd1", 1.0f},
      {{1536, 2048}, {640, 960}, "hd1", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    // The cases share one process, so engine and game state are put back before each launch.
    engine::resetHeadless({temp_.path()});
    resetGameProcess();
    FileUtils::getInstance().setSearchPaths({"/res/"});
    director().setFrameSize(c.frame);
    // No case expects 3, so the check for 1.0 passes only if the launch writes the factor itself.
    StaticLoaders::FontScaleFactor = 3;
    AppDelegate app([] { return Scene::create(); });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director().getWinSize(), c.design);
    EXPECT_EQ(StaticLoaders::ScaleFactor, c.scale);
    EXPECT_EQ(StaticLoaders::FontScaleFactor, 1.0f);
    // The layout's folder goes after the base path, which keeps its place at the front.
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths(),
              (std::vector<std::string>{"/res/", std::string("/res/") + c.folder + "/"}));
    EXPECT_EQ(director().getAnimationInterval(), 1.0 / 60);
    step(1, 0);
    EXPECT_NE(director().getRunningScene(), nullptr);
  }
}

TEST_F(LaunchTest, BackgroundPausesTheDirectorAndMusicAndALaunchWithoutSceneFails) {
  AppDelegate app([] { return Scene::create(); });
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  AudioEngine::getInstance().playBackgroundMusic("Sounds/android/bgm.ogg");
  app.applicationDidEnterBackground();
  EXPECT_TRUE(director().isPaused());
  EXPECT_FALSE(AudioEngine::getInstance().isBackgroundMusicPlaying());
  app.applicationWillEnterForeground();
  EXPECT_FALSE(director().isPaused());
  EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());

  // The factory's null scene has to come back as a failed launch.
  AppDelegate nothing([]() -> Scene* { return nullptr; });
  EXPECT_FALSE(nothing.applicationDidFinishLaunching());
}

}  // namespace
