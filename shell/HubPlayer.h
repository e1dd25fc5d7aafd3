#pragma once
// The scripted player's part in the hub: it waits until the panel on show has settled and
// then presses the button a player presses to get to the next game, through the same touch
// a finger gives: play on the main panel, start on the start panel, next on the result,
// rank and lucky-draw panels and through the morning sequence. With the game's scripted
// player this makes a run loop hub -> game -> hub. Other message boxes close by themselves;
// the one that says the contest day has changed gets its "Restart" pressed once it has
// popped in, which ends the game. Added to the root scene, so it rests while a game is
// pushed over it.

#include <functional>
#include <set>

#include "engine/Node.h"

class HubPlayer : public engine::Node {
 public:
  // Frames a panel is left to settle (its switch and its buttons' pop-in) before it is
  // named and its button pressed.
  static constexpr int kSettleFrames = 100;
  // The result panel is left longer, until its rows have counted up and its rank shows,
  // and at most this long.
  static constexpr int kLongestCountFrames = 60 * 8;
  // Frames the day-change box is shown before its button is pressed (it closes by itself
  // after 3 s).
  static constexpr int kRestartFrames = 90;
  // Told of each panel the first time it has settled, before the press.
  using PanelListener = std::function<void(int panel)>;

  static HubPlayer* create(PanelListener listener);
  using engine::Node::init;
  bool init(PanelListener listener);
  void onEnter() override;
  void update(float dt) override;

  // The name of the button pressed on the panel, or null on a panel the player leaves alone.
  static const char* buttonFor(int panel);
  int getPresses() const { return presses_; }
  bool hasPressedRestart() const { return restartPressed_; }

 private:
  void lookAtPopup();

  PanelListener listener_;
  std::set<int> named_;
  int panel_ = -1;
  int frames_ = 0;
  int settledAt_ = 0;  // the frame the panel was seen settled; 0 before
  int presses_ = 0;
  int popupFrames_ = 0;
  bool restartPressed_ = false;
};
