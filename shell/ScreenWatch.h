#pragma once
// Names the screens of a run that no scripted player waits on, once each has settled, so
// that a run with pictures keeps one of each: the first game's board, its pause popup and
// its end, and every message popup (by its title). Works with or without the scripted
// players; each screen is named once per run.

#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine
class GameLayer;

using ScreenListener = std::function<void(const std::string& name)>;

// Frames each screen is left before it is named (the capture is of the next frame).
struct ScreenSettleFrames {
  // The board takes touches, nothing falls and no score or praise floats over it.
  static constexpr int kBoard = 10;
  // "Completed!" has dropped in and stands at its full size.
  static constexpr int kGameOver = 54;
  // The popup has slid in and its buttons have grown.
  static constexpr int kPopup = 72;
};

// The first game's screens: "game-board", "game-pause", "game-over".
void watchGameScreens(engine::Scene* scene, GameLayer* game, const ScreenListener& named);
// "popup-<title>" for each message popup over the root layer `root`.
void watchPopups(engine::Node* root, const ScreenListener& named);

// "popup-" and the title in lower-case letters and digits, words joined by '-', at most 40
// characters ("Day Updated!" -> "popup-day-updated"); "popup-message" for a title with none.
std::string popupScreenName(const std::string& title);
