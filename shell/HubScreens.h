#pragma once
// The shell's side of the hub: the progress overlay and the play session's scene as the hub
// asks for them (HubScreenLink), and the message popup's hub action. The root layer
// installs both when it is made and takes them back when it goes.

#include <functional>

#include "engine/Scene.h"
#include "hub/HubLinks.h"

class GameLayer;

class ShellHubScreens : public HubScreenLink {
 public:
  void showProgress(const std::string& text) override;
  void hideProgress() override;
  // Pushes a new game scene over the root scene (an event game is a plain game).
  void pushGameScene(bool event) override;
  bool leaveGameScene() override;

  // What each game scene gets besides its game before it is pushed (the scripted player
  // of an autoplay run); empty adds nothing.
  using GameSceneExtras = std::function<void(engine::Scene* scene, GameLayer* game)>;
  static void setGameSceneExtras(GameSceneExtras extras);

  // Installs the hub link and the message popup's hub action; null takes them back.
  static void install(ShellHubScreens* screens);
};
