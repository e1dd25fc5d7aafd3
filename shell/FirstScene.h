#pragma once
// The scene the game opens with, on every platform entry (the desktop program and the host's
// activity alike).

#include <string>
#include <vector>

#include "engine/Scene.h"

struct FirstSceneOptions {
  bool preview = false;   // the asset preview instead of a game
  bool autoplay = false;  // the scripted player plays the games
};

// Takes the first scene's own options ("--preview", "--autoplay") out of `args`.
FirstSceneOptions takeFirstSceneOptions(std::vector<std::string>& args);
std::string firstSceneUsage();

// A game (GameLayer::scene(false)) with the game's music playing. Until the hub screens
// exist, a finished game prints its score and the next game starts a few seconds later.
engine::Scene* createFirstScene(const FirstSceneOptions& options);
