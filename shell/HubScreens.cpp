#include "shell/HubScreens.h"

#include <cstdint>
#include <utility>

#include "engine/Director.h"
#include "gameplay/GameLayer.h"
#include "hub/GameUILayer.h"
#include "kit/GamePlayScene.h"
#include "shell/CProgressLayer.h"
#include "shell/MessagePopup.h"

namespace {
constexpr float kEventPollInterval = 3.0f;

ShellHubScreens::GameSceneExtras& gameSceneExtras() {
  static ShellHubScreens::GameSceneExtras extras;
  return extras;
}
}  // namespace

void ShellHubScreens::showProgress(const std::string& text) {
  if (GamePlayScene::m_obProgressLayer) GamePlayScene::m_obProgressLayer->AddLayer(text);
}

void ShellHubScreens::hideProgress() {
  if (GamePlayScene::m_obProgressLayer) GamePlayScene::m_obProgressLayer->RemoveLayer();
}

// An event game is a plain game that polls the event's status while it runs; the record's
// UserPlayingInEvent tells it apart.
void ShellHubScreens::pushGameScene(bool event) {
  engine::Scene* scene = GameLayer::scene(false);
  if (gameSceneExtras()) gameSceneExtras()(scene, GameLayer::pGameLayer);
  engine::Director::getInstance().pushScene(scene);
  if (event && GameLayer::pGameLayer)
    GameLayer::pGameLayer->schedule(&GameLayer::chkEventStatusScheduler, kEventPollInterval);
}

bool ShellHubScreens::leaveGameScene() {
  GameLayer* game = GameLayer::pGameLayer;
  if (!game || !game->isRunning()) return false;
  engine::RefPtr<GameLayer> keep(game);
  game->RemoveLayer();
  engine::Director::getInstance().popScene();
  return true;
}

void ShellHubScreens::setGameSceneExtras(GameSceneExtras extras) { gameSceneExtras() = std::move(extras); }

void ShellHubScreens::install(ShellHubScreens* screens) {
  HubScreenLink::install(screens);
  ContestScreenLink::install(screens);
  if (!screens) {
    MessagePopup::setHubActionHandler(nullptr);
    return;
  }
  // The popup waits its quarter second itself; the action runs as a tap on a fresh button.
  MessagePopup::setHubActionHandler([](int tag) {
    if (GameUILayer* hub = GameUILayer::getInstance())
      hub->delayedButtonCallBack(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
  });
}
