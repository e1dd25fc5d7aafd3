#pragma once
// The painters of the engine's own node kinds. Every drawer the platform makes (the desktop
// loop's, the headless snapshot's) starts with these.

#include "engine/platform/SceneDrawer.h"

namespace engine::platform {

void registerEnginePainters(SceneDrawer& drawer);

}  // namespace engine::platform
