/*
 * Forwards progress requests to the root's overlay, doing nothing when there is none, and closes a
 * running play session.
 */
#include "shell/ContestScreens.h"

#include "engine/Director.h"
#include "gameplay/GameLayer.h"
#include "kit/GamePlayScene.h"
#include "shell/CProgressLayer.h"

void ShellContestScreens::showProgress(const std::string& text) {
  if (GamePlayScene::m_obProgressLayer) GamePlayScene::m_obProgressLayer->AddLayer(text);
}

void ShellContestScreens::removeProgress() {
  if (GamePlayScene::m_obProgressLayer) GamePlayScene::m_obProgressLayer->RemoveLayer();
}

void ShellContestScreens::leavePlaySession() {
  GameLayer* game = GameLayer::pGameLayer;
  if (!game || !game->isRunning()) return;
  // Holds the layer so that it outlives both RemoveLayer and the popped scene.
  engine::RefPtr<GameLayer> keep(game);
  game->RemoveLayer();
  engine::Director::getInstance().popScene();
}
