#pragma once
// Sound through SDL2_mixer: looping background music and effects on mixer channels.
// Resource names are resolved through FileUtils. Without an audio device (or when asked
// for none) the back end is silent: every call still succeeds for files that exist.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::platform {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 16;

  // With openDevice false, or when the device cannot be opened, the back end stays silent.
  explicit SdlAudioBackend(bool openDevice = true);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool hasDevice() const { return open_; }
  // Why there is no device (empty when there is one or none was asked for).
  const std::string& deviceError() const { return deviceError_; }

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  bool playEffect(int id, const std::string& path, bool loop) override;
  void stopEffect(int id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  void preloadEffect(const std::string& path) override;

  // Whether the effect with that id is still sounding (tests and diagnostics).
  bool isEffectPlaying(int id) const;

 private:
  Mix_Chunk* chunkFor(const std::string& fullPath);
  void freeMusic();

  bool open_ = false;
  std::string deviceError_;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> effectOnChannel_;
};

}  // namespace engine::platform
