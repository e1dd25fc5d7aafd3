#include "shell/GamePlayScene.h"

#include <cstdio>

#include "gameplay/GemSprite.h"
#include "shell/CArmatureUtil.h"
#include "shell/StaticLoaders.h"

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

void GamePlayScene::loadArmatures() {
  CArmatureLoadAnims* loader = CArmatureLoadAnims::getSharedArmature();
  loader->loadArmatures(
      "Armatures/Popout_effects_forproduction_v09/Popout_effects_forproduction_v09.ExportJson");
  loader->loadArmatures("Armatures/giftbox/giftbox.ExportJson");
  loader->loadArmatures("Armatures/loading/loading.ExportJson");
  if (StaticLoaders::ScaleFactor < 1.0f) return;
  for (int kind = 0; kind < 7; ++kind) {
    char path[96];
    std::snprintf(path, sizeof(path), "Armatures/gems/%s/%s.ExportJson", gemAnimHeaders(kind),
                  gemAnimHeaders(kind));
    loader->loadArmatures(path);
  }
}
