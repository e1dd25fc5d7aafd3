#pragma once
// The scene the game opens with, on every platform entry (the desktop program and the host's
// activity alike).

#include "engine/Scene.h"

engine::Scene* createFirstScene();
