#pragma once
// The painters of the engine's own node kinds: sprites, nine-slice pictures, colour layers,
// bitmap-font and system-font labels, particles, and the clipping of widgets that clip
// (armatures and widgets show through their sprite and label children). Every drawer the
// platform makes (the desktop loop's, the headless snapshot's) starts with these.
//
// System labels are drawn with SystemFonts; they line up with their layout when the
// fonts were installed as the labels' measurer before the labels were made (the desktop
// loop does it when it opens).

#include "engine/platform/SceneDrawer.h"

namespace engine::platform {

void registerEnginePainters(SceneDrawer& drawer);

}  // namespace engine::platform
