#pragma once
// Everything the game uses from the engine core, and the reset that tests start from.

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/Values.h"
#include "engine/armature/Armature.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/RenderTexture.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/TextureCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/UI.h"

namespace engine {

struct HeadlessOptions {
  std::string writablePath;         // empty: keep the default
  double startTime = 1767225600.0;  // 2026-01-01 00:00:00 UTC
  uint64_t seed = 1;
  int utcOffsetSeconds = 0;
};

// Puts every engine singleton back to a known state: no scenes, schedules, actions,
// handlers or observers; manual clock at the start time with a fixed time zone; seeded
// random source; silent audio; default files and user defaults re-read from disk;
// no textures, frames, fonts, animation data, layout factories or keyboard receiver; no
// off-screen drawer and the approximate system-font metrics.
void resetHeadless(const HeadlessOptions& options = {});

}  // namespace engine
