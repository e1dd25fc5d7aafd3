#pragma once
// The scene the game opens with, on every platform entry (the desktop program and the host's
// activity alike).

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"

struct FirstSceneOptions {
  bool preview = false;   // the asset preview instead of a game
  bool autoplay = false;  // the scripted player passes the start-up and plays the games
  // Told the name of each start-up screen as it first shows, and of the first game frame
  // (StartupPlayer names them); set by the program, not an option.
  std::function<void(const std::string& name)> screenShown;
};

// Takes the first scene's own options ("--preview", "--autoplay") out of `args`.
FirstSceneOptions takeFirstSceneOptions(std::vector<std::string>& args);
std::string firstSceneUsage();

// The root scene (GamePlayScene::scene): the splashes, the loading screen and its final
// touch, then a game pushed over it. Until the hub starts the games, a finished game prints
// its score, the hub shows its result, and the next game starts a few seconds later.
engine::Scene* createFirstScene(const FirstSceneOptions& options);
