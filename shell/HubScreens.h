#pragma once
// The shell's side of the hub and of the contest record's answers: the progress overlay and
// the play session's scene as the hub (HubScreenLink) and the record (ContestScreenLink) ask
// for them, and the message popup's hub action. The root layer installs all of them when it
// is made and takes them back when it goes.

#include <functional>

#include "contest/ContestLinks.h"
#include "engine/Scene.h"
#include "hub/HubLinks.h"

class GameLayer;

class ShellHubScreens : public HubScreenLink, public ContestScreenLink {
 public:
  void showProgress(const std::string& text) override;
  void hideProgress() override;
  void removeProgress() override { hideProgress(); }
  void leavePlaySession() override { leaveGameScene(); }
  // Pushes a new game scene over the root scene (an event game is a plain game).
  void pushGameScene(bool event) override;
  bool leaveGameScene() override;

  // What each game scene gets besides its game before it is pushed (the scripted player
  // of an autoplay run); empty adds nothing.
  using GameSceneExtras = std::function<void(engine::Scene* scene, GameLayer* game)>;
  static void setGameSceneExtras(GameSceneExtras extras);

  // Installs the hub and record links and the message popup's hub action; null takes them
  // back.
  static void install(ShellHubScreens* screens);
};
