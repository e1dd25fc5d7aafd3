// Sound through SDL2_mixer: with SDL's dummy device the effects and music run and stop by
// id; without any device the same calls succeed silently. The game's sounds all decode.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawTestNodes.h"
#include "engine/Engine.h"
#include "engine/platform/SdlAudio.h"

using namespace engine;
using engine::platform::SdlAudioBackend;

namespace {

// Base names only; the decoding test adds the Sounds/android/ folder and the .ogg ending.
const char* const kGameSounds[] = {"bgm", "button", "combo1", "combo2", "combo3", "logo", "touch", "win"};

// Puts the resource folder on the search path, so tests can use the game's relative sound names,
// and takes the SDL backend out again before the base fixture shuts down.
class AudioTest : public testsupport::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    FileUtils::getInstance().addSearchPath(SCORVIA_RESOURCES_DIR);
  }
  void TearDown() override {
    AudioEngine::getInstance().setBackend(nullptr);
    DrawTest::TearDown();
  }
  SdlAudioBackend* install(bool openDevice) {
    auto backend = std::make_unique<SdlAudioBackend>(openDevice);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. AudioEngine
    // owns the backend from then on, so the returned pointer is good only until the next
    // setBackend call.
    SdlAudioBackend* raw = backend.get();
    AudioEngine::getInstance().setBackend(std::move(backend));
    return raw;
  }
};

TEST_F(AudioTest, EffectsStopByTheirOwnIdAndMusicFollowsItsCalls) {
  SdlAudioBackend* sdl = install(true);
  ASSERT_TRUE(sdl->hasDevice()) << sdl->deviceError();
  AudioEngine& audio = AudioEngine::getInstance();
  // Both effects are asked to loop, so a short click cannot run out by itself before the checks
  // below look at it.
  const int first = audio.playEffect("Sounds/android/button.ogg", true);
  const int second = audio.playEffect("Sounds/android/touch.ogg", true);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, first);
  EXPECT_TRUE(sdl->isEffectPlaying(first));
  EXPECT_TRUE(sdl->isEffectPlaying(second));
  // Stopping one id must leave the other effect running; stopAllEffects then ends the one that is
  // left.
  audio.stopEffect(first);
  EXPECT_FALSE(sdl->isEffectPlaying(first));
  EXPECT_TRUE(sdl->isEffectPlaying(second));
  audio.stopAllEffects();
  EXPECT_FALSE(sdl->isEffectPlaying(second));
  EXPECT_EQ(audio.playEffect("Sounds/android/no-such-sound.ogg"), -1);

  audio.setBackgroundMusicVolume(0.5f);
  // Passing -1 reads the volume without changing it. SDL2_mixer's full volume is 128, so 0.5
  // becomes 64, and the effects volume of 0.25 below becomes 32.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio.playBackgroundMusic("Sounds/android/bgm.ogg", true);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio.pauseBackgroundMusic();
  // Mix_PlayingMusic does not tell paused music from running music, so the pause is read from
  // Mix_PausedMusic.
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio.resumeBackgroundMusic();
  EXPECT_EQ(Mix_PausedMusic(), 0);
  audio.stopBackgroundMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio.setEffectsVolume(0.25f);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(AudioTest, EveryGameSoundDecodes) {
  // Mix_LoadWAV converts to the format of the open device and fails without one, so the backend
  // has to be installed first.
  ASSERT_TRUE(install(true)->hasDevice());
  for (const char* name : kGameSounds) {
    const std::string path =
        FileUtils::getInstance().fullPathForFilename(std::string("Sounds/android/") + name + ".ogg");
    ASSERT_FALSE(path.empty()) << name;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    // The chunk was loaded past the engine and belongs to this test, which has to free it.
    if (chunk) Mix_FreeChunk(chunk);
  }
}

TEST_F(AudioTest, WithoutADeviceEveryCallSucceedsSilently) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because a later setenv may invalidate the pointer from getenv. The pointer
  // is still tested for null at the end, to tell an unset variable from an empty one.
  const std::string previous = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The first pass asks for a device and fails to get it; the second does not ask. Only the first
  // may leave an error text.
  for (bool askForDevice : {true, false}) {
    SCOPED_TRACE(askForDevice ? "device unavailable" : "no device asked for");
    SdlAudioBackend* sdl = install(askForDevice);
    EXPECT_FALSE(sdl->hasDevice());
    EXPECT_EQ(sdl->deviceError().empty(), !askForDevice);
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playBackgroundMusic("Sounds/android/bgm.ogg");
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.3f);
    const int id = audio.playEffect("Sounds/android/button.ogg");
    // An existing sound still gets a positive id although nothing plays, so callers need no
    // special case for a silent machine.
    EXPECT_GT(id, 0);
    EXPECT_FALSE(sdl->isEffectPlaying(id));
    audio.stopEffect(id);
    audio.preloadEffect("Sounds/android/win.ogg");
    audio.stopAllEffects();
    audio.setEffectsVolume(0);
    audio.stopBackgroundMusic();
    // A missing file is reported as -1 with or without a device.
    EXPECT_EQ(audio.playEffect("Sounds/android/no-such-sound.ogg"), -1);
  }
  // The variable belongs to the whole process, so it is put back for later tests. The checks above
  // are all EXPECT, so a failed one still reaches this point.
  if (saved)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

// On a machine without a sound card (this one, unless it has one) the sound library's own
// search stays off standard error; the reason is kept for the program's one line.
TEST_F(AudioTest, ASoundDeviceSearchPrintsNothingItself) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  // The capture has to surround the creation of the backend, since that is when the device is
  // opened.
  testing::internal::CaptureStderr();
  SdlAudioBackend* sdl = install(true);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  // The test holds on machines with and without a card: a reason is required only when no device
  // was opened.
  if (!sdl->hasDevice()) {
    EXPECT_FALSE(sdl->deviceError().empty());
  }
  if (saved)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
