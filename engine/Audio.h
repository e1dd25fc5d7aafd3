#pragma once
// The game's audio player: looping background music and one-shot effects. The sound
// itself is made by a back end: the platform's, a silent one (the default) or a
// recording one that tests install.
// Back ends receive resource names as the game gives them and resolve them themselves.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  // Returns false when the effect could not be played.
  virtual bool playEffect(int id, const std::string& path, bool loop) = 0;
  virtual void stopEffect(int id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual void preloadEffect(const std::string& path) { (void)path; }
};

// Makes no sound and keeps nothing; every effect counts as played.
class SilentAudioBackend : public AudioBackend {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void setMusicVolume(float) override {}
  bool playEffect(int, const std::string&, bool) override { return true; }
  void stopEffect(int) override {}
  void stopAllEffects() override {}
  void setEffectsVolume(float) override {}
};

// Keeps a log of every call, without limit: for tests, never for a running game.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Call {
    std::string what;  // "playMusic", "playEffect", "stopEffect", ...
    std::string path;
    int id = 0;
    float value = 0;
  };
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override { log("stopMusic"); }
  void pauseMusic() override { log("pauseMusic"); }
  void resumeMusic() override { log("resumeMusic"); }
  void setMusicVolume(float volume) override { log("setMusicVolume", {}, 0, volume); }
  bool playEffect(int id, const std::string& path, bool loop) override;
  void stopEffect(int id) override { log("stopEffect", {}, id); }
  void stopAllEffects() override { log("stopAllEffects"); }
  void setEffectsVolume(float volume) override { log("setEffectsVolume", {}, 0, volume); }

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> playedEffects() const;
  void clear() { calls_.clear(); }

 private:
  void log(std::string what, std::string path = {}, int id = 0, float value = 0) {
    calls_.push_back({std::move(what), std::move(path), id, value});
  }
  std::vector<Call> calls_;
};

class AudioEngine {
 public:
  static AudioEngine& getInstance();
  // Replaces the back end; null installs a silent one.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& getBackend() { return *backend_; }
  // The recording back end when it is the one installed, else null.
  RecordingAudioBackend* recording() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }
  void reset();

  // Paths are resource names ("Sounds/android/button.ogg").
  void playBackgroundMusic(const std::string& path, bool loop = true);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  // Returns the effect's id (1 or more), or -1 when it could not be played.
  int playEffect(const std::string& path, bool loop = false);
  void stopEffect(int id);
  void stopAllEffects();
  void preloadEffect(const std::string& path);
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

 private:
  AudioEngine();

  std::unique_ptr<AudioBackend> backend_;
  int nextEffectId_ = 1;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
