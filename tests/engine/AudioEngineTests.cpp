// The audio player's back ends: a game that nobody gave a sound back end plays into a silent
// one that keeps nothing, however long it runs; only a test's recording one keeps calls.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"

using namespace engine;

namespace {

TEST(AudioEngineTest, TheDefaultBackEndIsSilentAndKeepsNothing) {
  AudioEngine& audio = AudioEngine::getInstance();
  resetHeadless();
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio.getBackend()), nullptr);
  EXPECT_EQ(audio.recording(), nullptr);
  audio.playBackgroundMusic("Sounds/android/bgm.ogg");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.playEffect("Sounds/android/touch.ogg"), 1);
  EXPECT_EQ(audio.playEffect("Sounds/android/touch.ogg"), 2) << "silent effects still get their ids";

  audio.setBackend(std::make_unique<RecordingAudioBackend>());
  audio.playEffect("Sounds/android/win.ogg");
  ASSERT_NE(audio.recording(), nullptr);
  EXPECT_EQ(audio.recording()->playedEffects().size(), 1u);
  audio.setBackend(nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio.getBackend()), nullptr) << "taking a back end away";
  resetHeadless();
}

}  // namespace
