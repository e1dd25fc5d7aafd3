/*
 * Passes the game's sound requests to one installed back end and keeps the state that must outlast
 * it: volumes, music flags and the next effect id. The back end pointer is never left null, so
 * calls go through it unchecked. The recording back end turns calls into log entries that tests
 * read back.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace engine {

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
  // The loop flag goes in the id field here, but in the value field for playEffect.
  log("playMusic", path, loop ? 1 : 0);
}

bool RecordingAudioBackend::playEffect(int id, const std::string& path, bool loop) {
  log("playEffect", path, id, loop ? 1.0f : 0.0f);
  return true;
}

// Paths come back in call order, with repeats kept.
std::vector<std::string> RecordingAudioBackend::playedEffects() const {
  std::vector<std::string> paths;
  for (const auto& c : calls_) {
    if (c.what == "playEffect") paths.push_back(c.path);
  }
  return paths;
}

AudioEngine& AudioEngine::getInstance() {
  static AudioEngine audio;
  return audio;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  // A new back end knows nothing of earlier volume calls, so the stored levels are handed over at
  // once.
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::reset() {
  backend_ = std::make_unique<SilentAudioBackend>();
  nextEffectId_ = 1;
  musicPlaying_ = musicPaused_ = false;
  musicVolume_ = effectsVolume_ = 1.0f;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  backend_->playMusic(path, loop);
  musicPlaying_ = true;
  musicPaused_ = false;
}

void AudioEngine::stopBackgroundMusic() {
  backend_->stopMusic();
  musicPlaying_ = musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
  if (!musicPlaying_) return;
  backend_->pauseMusic();
  musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
  // Resuming needs an earlier pause; a stop clears both flags, so stopped music can't be resumed.
  if (!musicPlaying_ || !musicPaused_) return;
  backend_->resumeMusic();
  musicPaused_ = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // Out-of-range volumes are clamped before being stored: 1.5 becomes 1.0.
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setMusicVolume(musicVolume_);
}

int AudioEngine::playEffect(const std::string& path, bool loop) {
  // A failed effect still uses up its id: if effect 1 fails, the caller gets -1 and the next
  // effect is 2.
  int id = nextEffectId_++;
  return backend_->playEffect(id, path, loop) ? id : -1;
}

void AudioEngine::stopEffect(int id) {
  // Ignores the -1 of a failed playEffect, so callers can pass its result unchecked.
  if (id > 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::preloadEffect(const std::string& path) { backend_->preloadEffect(path); }

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
