#include "app/GameProcess.h"

#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/inbound/NetworkTime.h"
#include "contest/ContestLinks.h"
#include "contest/ContestRecord.h"
#include "gameplay/GameLayer.h"
#include "hub/GameUILayer.h"
#include "kit/CArmatureUtil.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"
#include "shell/MessagePopup.h"
#include "storage/CGameDataUtil.h"

void resetGameProcess() {
  // Storage and the outbound bridge.
  CGameDataUtil::destroyInstance();
  PlatformManager::destroyInstance();
  JniHelpers::clearContractFaults();
  // The shared screen pieces.
  StaticLoaders::resetSettings();
  GamePlayScene::resetGameValues();
  CArmatureLoadAnims::destroySharedArmature();
  // The contest record's statics and links.
  ContestRecord::resetStatics();
  ContestHostLink::install(nullptr);
  ContestPopupLink::install(nullptr);
  ContestScreenLink::install(nullptr);
  PlatformManager::setRankRequestHook(nullptr);
  // The screens' instances and statics; a layer still alive keeps working, it is only no
  // longer the instance.
  GameLayer::resetStatics();
  GameUILayer::m_pGameUILayer = nullptr;
  // The shell's hooks.
  MessagePopup::setHubActionHandler(nullptr);
  // The inbound bridge.
  NetworkTime::resetLastPassed();
}
