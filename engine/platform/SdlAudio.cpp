#include "engine/platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"

namespace engine::platform {

namespace {
int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string resolve(const std::string& name) { return FileUtils::getInstance().fullPathForFilename(name); }

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The sound library SDL loads writes a line to standard error for every step of a failed
// device search (eight on a machine without a sound card) before SDL reports the one reason
// that matters, which the program prints itself. Its messages are switched off here.
void silenceAlsaMessages() {
  static const bool silenced = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return false;  // no ALSA, no noise; the handle stays open for SDL's own use
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (!set) return false;
    set(ignoreAlsaMessage);
    return true;
  }();
  (void)silenced;
}
}  // namespace

SdlAudioBackend::SdlAudioBackend(bool openDevice) : effectOnChannel_(kChannels, 0) {
  if (!openDevice) return;
  silenceAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    deviceError_ = SDL_GetError();
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    deviceError_ = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  freeMusic();
  for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::freeMusic() {
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
  if (!open_) return;
  Mix_HaltMusic();
  freeMusic();
  const std::string full = resolve(path);
  if (full.empty()) return;
  music_ = Mix_LoadMUS(full.c_str());
  if (music_) Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  freeMusic();
}

void SdlAudioBackend::pauseMusic() {
  if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
  if (open_) Mix_ResumeMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& fullPath) {
  auto known = chunks_.find(fullPath);
  if (known != chunks_.end()) return known->second;
  Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
  if (chunk) chunks_.emplace(fullPath, chunk);
  return chunk;
}

bool SdlAudioBackend::playEffect(int id, const std::string& path, bool loop) {
  const std::string full = resolve(path);
  if (full.empty()) return false;
  if (!open_) return true;  // silent: the effect "plays" without a device
  Mix_Chunk* chunk = chunkFor(full);
  if (!chunk) return false;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return false;
  effectOnChannel_[channel] = id;
  return true;
}

void SdlAudioBackend::stopEffect(int id) {
  if (!open_ || id <= 0) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    // A channel reused by a later effect keeps sounding: only the id's own one stops.
    if (effectOnChannel_[channel] == id) {
      Mix_HaltChannel(channel);
      effectOnChannel_[channel] = 0;
    }
  }
}

void SdlAudioBackend::stopAllEffects() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::fill(effectOnChannel_.begin(), effectOnChannel_.end(), 0);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
  if (open_) Mix_Volume(-1, mixerVolume(volume));
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
  if (!open_) return;
  const std::string full = resolve(path);
  if (!full.empty()) chunkFor(full);
}

bool SdlAudioBackend::isEffectPlaying(int id) const {
  if (!open_ || id <= 0) return false;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (effectOnChannel_[channel] == id && Mix_Playing(channel)) return true;
  }
  return false;
}

}  // namespace engine::platform
