// The game-wide values of the root layer. Its behaviour as a layer is the shell's
// (shell/GamePlayScene.cpp).

#include "kit/GamePlayScene.h"

bool GamePlayScene::gameSceneReady = false;
GamePlayScene* GamePlayScene::m_pGamePlayScene = nullptr;
GameLoaderScene* GamePlayScene::m_obGameLoaderScene = nullptr;
CProgressLayer* GamePlayScene::m_obProgressLayer = nullptr;
MessagePopup* GamePlayScene::pMessagePopup = nullptr;
GameUILayer* GamePlayScene::pGameUILayer = nullptr;
std::function<void()> GamePlayScene::s_afterLoadingHook;
// The start values here are repeated in resetGameValues; a change has to be made in both places,
// or a reset brings back the old value.
int GamePlayScene::s_PointPerCombo = 10;
int GamePlayScene::s_NumMovedAllowed = 5;
int GamePlayScene::s_NumMovedAllowedChallenge = 0;
int GamePlayScene::s_TargetScoreForChallenge = 0;
int GamePlayScene::s_ScoreMultiplierForChallenge = 0;
bool GamePlayScene::s_IsChallengeTypeMultiplier = false;

// The layer pointers are only cleared: nothing is released here, so a layer still held by the node
// tree lives on but can no longer be reached through these statics.
void GamePlayScene::resetGameValues() {
  gameSceneReady = false;
  m_pGamePlayScene = nullptr;
  m_obGameLoaderScene = nullptr;
  m_obProgressLayer = nullptr;
  pMessagePopup = nullptr;
  pGameUILayer = nullptr;
  // Also destroys whatever the stored function captured.
  s_afterLoadingHook = nullptr;
  s_PointPerCombo = 10;
  s_NumMovedAllowed = 5;
  s_NumMovedAllowedChallenge = 0;
  s_TargetScoreForChallenge = 0;
  s_ScoreMultiplierForChallenge = 0;
  s_IsChallengeTypeMultiplier = false;
}
