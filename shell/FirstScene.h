#pragma once
// The scene the game opens with, on every platform entry (the desktop program and the host's
// activity alike).

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"

// The name of the first game's first frame, the last start-up screen: the board is still
// filling (the game's screens are named once they settle: "game-board", "game-over").
inline constexpr const char* kFirstGameFrameScreen = "startup-5-game";

struct FirstSceneOptions {
  bool preview = false;   // the asset preview instead of a game
  bool autoplay = false;  // the scripted player passes the start-up and plays the games
  // Told the name of each start-up screen as it first shows (StartupPlayer names them), of
  // the first game frame, of each hub panel as the scripted player first settles on it
  // ("hub-<id>-<name>"), and of the first game's screens and each message popup once they
  // have settled (ScreenWatch.h); set by the program, not an option.
  std::function<void(const std::string& name)> screenShown;
};

// Takes the first scene's own options ("--preview", "--autoplay") out of `args`.
FirstSceneOptions takeFirstSceneOptions(std::vector<std::string>& args);
std::string firstSceneUsage();

// The root scene (GamePlayScene::scene): the splashes, the loading screen and its final
// touch, then the hub, from which the player starts each game; a finished game prints its
// score and returns to the hub's result panel. With autoplay the scripted players pass
// the start-up, the hub's panels and the games.
engine::Scene* createFirstScene(const FirstSceneOptions& options);
