#pragma once
// The root layer of the game. It owns the long-lived layers and holds the game-wide
// values the play session reads: the point value of a gem, the move allowances and the
// accepted challenge's settings. Those values live here as statics so they can be read
// (and tests can set them) before and while the root layer exists.
//
// Why the whole class is declared here, below the screens, while its behaviour as a layer
// is the shell's: the screens (gameplay, hub) read these statics by the class's own name,
// GamePlayScene::getNumMovedAllowed() and, once the root layer holds them, the long-lived
// layer pointers. One class keeps that one name everywhere; a statics base class in this
// folder would give the screens a second name for the same values. So this header holds
// the declaration with the layer pointers by forward declaration only, and it includes
// nothing above the engine; kit/GamePlayScene.cpp defines the values, shell/ the root
// layer's functions (launch, loading, the animations it loads).

#include "engine/Layer.h"

class GamePlayScene : public engine::Layer {
 public:
  // False from the root layer's creation until loading has finished.
  static bool gameSceneReady;

  static int getPointPerCombo() { return s_PointPerCombo; }
  static void setPointPerCombo(int value) { s_PointPerCombo = value; }
  static int getNumMovedAllowed() { return s_NumMovedAllowed; }
  static void setNumMovedAllowed(int value) { s_NumMovedAllowed = value; }
  static int getNumMovedAllowedChallenge() { return s_NumMovedAllowedChallenge; }
  static void setNumMovedAllowedChallenge(int value) { s_NumMovedAllowedChallenge = value; }
  static int getTargetScoreForChallenge() { return s_TargetScoreForChallenge; }
  static void setTargetScoreForChallenge(int value) { s_TargetScoreForChallenge = value; }
  static int getScoreMultiplierForChallenge() { return s_ScoreMultiplierForChallenge; }
  static void setScoreMultiplierForChallenge(int value) { s_ScoreMultiplierForChallenge = value; }
  static bool getIsChallengeTypeMultiplier() { return s_IsChallengeTypeMultiplier; }
  static void setIsChallengeTypeMultiplier(bool value) { s_IsChallengeTypeMultiplier = value; }

  // Loads the skeletal animations: the burst effect, the gift box and the loading animation
  // always, the seven gems only on the large layout (the small one shows still pictures).
  static void loadArmatures();

  // Start values: 10 points a gem, 5 moves, no challenge, not ready.
  static void resetGameValues();

 private:
  static int s_PointPerCombo;
  static int s_NumMovedAllowed;
  static int s_NumMovedAllowedChallenge;
  static int s_TargetScoreForChallenge;
  static int s_ScoreMultiplierForChallenge;
  static bool s_IsChallengeTypeMultiplier;
};
