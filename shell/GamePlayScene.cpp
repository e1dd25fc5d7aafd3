// The root layer's own behaviour; its game-wide values are in kit/GamePlayScene.cpp.

#include "kit/GamePlayScene.h"

#include <cstdio>

#include "gameplay/GemSprite.h"
#include "kit/CArmatureUtil.h"
#include "kit/StaticLoaders.h"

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
