// The game-wide values of the root layer. Its behaviour as a layer is the shell's
// (shell/GamePlayScene.cpp).

#include "kit/GamePlayScene.h"

bool GamePlayScene::gameSceneReady = false;
int GamePlayScene::s_PointPerCombo = 10;
int GamePlayScene::s_NumMovedAllowed = 5;
int GamePlayScene::s_NumMovedAllowedChallenge = 0;
int GamePlayScene::s_TargetScoreForChallenge = 0;
int GamePlayScene::s_ScoreMultiplierForChallenge = 0;
bool GamePlayScene::s_IsChallengeTypeMultiplier = false;

void GamePlayScene::resetGameValues() {
  gameSceneReady = false;
  s_PointPerCombo = 10;
  s_NumMovedAllowed = 5;
  s_NumMovedAllowedChallenge = 0;
  s_TargetScoreForChallenge = 0;
  s_ScoreMultiplierForChallenge = 0;
  s_IsChallengeTypeMultiplier = false;
}
