#pragma once
// The desktop program's first scene until the game's root scene takes its place: the gem
// kinds with their lightning marks, effects and interface frames of the chosen layout,
// drawn with the platform's primitives. A tap on a gem presses it; the back key quits.

#include "engine/Scene.h"
#include "engine/platform/SceneDrawer.h"

namespace preview {

engine::Scene* createAssetPreviewScene();
void registerPreviewPainters(engine::platform::SceneDrawer& drawer);

}  // namespace preview
