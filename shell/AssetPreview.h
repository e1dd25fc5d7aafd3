#pragma once
// A scene that shows the game's assets of the chosen layout, alive: the seven gems (skeletal
// animations on the large layout, still pictures on the small one) with and without their
// lightning marks, the burst, gift box and loading animations, the bitmap fonts, snow,
// interface frames and a few widgets. A tap on a gem presses it and letting go plays the
// burst over it; the button opens the gift box; the back key quits.

#include "engine/Scene.h"

// Loads the animation files it shows, then builds the scene.
engine::Scene* createAssetPreviewScene();
