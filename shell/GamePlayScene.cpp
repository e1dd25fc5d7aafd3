// The root layer: launch to hub. The splashes, the loading steps one per frame, the
// long-lived layers it makes and keeps, the end of loading and the periodic tasks. Its
// game-wide values are in kit/GamePlayScene.cpp.

#include "kit/GamePlayScene.h"

#include <cstdio>

#include "bridge/PlatformManager.h"
#include "engine/Audio.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "gameplay/GemSprite.h"
#include "hub/GameUILayer.h"
#include "kit/CArmatureUtil.h"
#include "kit/GameNodes.h"
#include "kit/StaticLoaders.h"
#include "shell/CProgressLayer.h"
#include "shell/ContestScreens.h"
#include "shell/GameLoaderScene.h"
#include "shell/MessagePopup.h"
#include "storage/CGameDataUtil.h"

namespace {
// The stacking order is partner splash over maker logo over loading screen, so taking the top one
// away uncovers the next.
constexpr int kLoaderZ = 100000;
constexpr int kMakerLogoZ = 100002;
constexpr int kPartnerSplashZ = 100003;
constexpr float kMakerLogoScale = 1.1f;
constexpr float kPartnerSplashTime = 2.0f;
constexpr float kMakerLogoTime = 3.0f;
constexpr int kRootTouchPriority = 4;
constexpr int kProgressLayerZOffset = 1000;

// Repeat intervals of the periodic tasks, in seconds.
constexpr float kSaveInterval = 30;
constexpr float kNetworkTimeInterval = 10;
constexpr float kSocialRequestsInterval = 11;
constexpr float kFriendsDataInterval = 30;

const char* const kLogoSound = "Sounds/android/logo.ogg";
const char* const kFetchingRecordsText = "Please wait while initial records are being fetched...";
const char* const kConfiguringProfileText = "Please wait while your profile is being configured...";

// Lives as long as the program, so it outlasts each root layer whose init() installs it.
ShellContestScreens g_contestScreens;
}  // namespace

// The scene is returned even when the layer can't be made; it is then empty.
engine::Scene* GamePlayScene::scene(int unused) {
  (void)unused;
  engine::Scene* scene = engine::Scene::create();
  if (GamePlayScene* layer = create()) scene->addChild(layer);
  return scene;
}

GamePlayScene* GamePlayScene::create() { return engine::createAutoreleased<GamePlayScene>(); }

// Only the layer that is the current root clears the shared pointers and the contest link. If a
// newer layer has already put itself in m_pGamePlayScene, the old one must leave them alone, or it
// would wipe the new layer's screens.
GamePlayScene::~GamePlayScene() {
  if (m_pGamePlayScene != this) return;
  m_pGamePlayScene = nullptr;
  ContestScreenLink::install(nullptr);
  m_obGameLoaderScene = nullptr;
  m_obProgressLayer = nullptr;
  pMessagePopup = nullptr;
  pGameUILayer = nullptr;
}

bool GamePlayScene::init() {
  // Stays false through the splashes and the loading steps; afterLoadingStuffs() sets it.
  gameSceneReady = false;
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
  m_pGamePlayScene = this;
  ContestScreenLink::install(&g_contestScreens);
  // A new root layer starts its loading again from step 0.
  LoadCounter = 0;

  m_obGameLoaderScene = GameLoaderScene::create();
  if (m_obGameLoaderScene) {
    addChild(m_obGameLoaderScene, kLoaderZ, kTagLoaderScene);
    // Kept hidden until removeQuilloLogo(), when both splashes are over.
    m_obGameLoaderScene->setVisible(false);
  }

  const engine::Vec2 centre(visible.width / 2, visible.height / 2);
  m_pQuilloLogo = makePicture("quillo_logo.png");
  m_pQuilloLogo->setScale(kMakerLogoScale);
  m_pQuilloLogo->setPosition(centre);
  m_pQuilloLogo->setVisible(false);
  addChild(m_pQuilloLogo, kMakerLogoZ);

  m_pTarnlyLogo = makePicture("tarnly-2.jpg");
  const engine::Size picture = m_pTarnlyLogo->getContentSize();
  // The picture is stretched to fill the visible area, each axis on its own, so its proportions
  // may change. A picture without a size would divide by zero and keeps its scale instead.
  if (picture.width > 0 && picture.height > 0) {
    m_pTarnlyLogo->setScaleX(visible.width / picture.width);
    m_pTarnlyLogo->setScaleY(visible.height / picture.height);
  }
  m_pTarnlyLogo->setPosition(centre);
  addChild(m_pTarnlyLogo, kPartnerSplashZ);

  // Starts the launch chain: after 2 s removeTarnlyLogo() shows the maker logo, 3 s later
  // removeQuilloLogo() shows the loading screen, and from then on DoLoadingStuff() runs each
  // frame. Loading therefore begins about 5 s after launch.
  scheduleOnce(&GamePlayScene::removeTarnlyLogo, kPartnerSplashTime);
  _initialize();
  return true;
}

void GamePlayScene::_initialize() {
  setPointPerCombo(10);
  setNumMovedAllowed(5);
}

// Registered before the children enter, so that every screen above registers later and
// hears the back key first.
void GamePlayScene::onEnter() {
  registerTouchHandler(kRootTouchPriority, false);
  registerKeypadHandler();
  m_touchRegistered = true;
  engine::LayerColor::onEnter();
}

void GamePlayScene::onExit() {
  // The flag pairs each unregistering with the registering done in onEnter().
  if (m_touchRegistered) {
    unregisterTouchHandler();
    unregisterKeypadHandler();
    m_touchRegistered = false;
  }
  engine::LayerColor::onExit();
}

bool GamePlayScene::ccTouchBegan(engine::Touch* touch) {
  (void)touch;
  return true;
}

// ---- splashes -----------------------------------------------------------------------------

void GamePlayScene::removeTarnlyLogo(float dt) {
  (void)dt;
  unschedule(&GamePlayScene::removeTarnlyLogo);
  if (m_pQuilloLogo) m_pQuilloLogo->setVisible(true);
  engine::AudioEngine::getInstance().playEffect(kLogoSound);
  if (m_pTarnlyLogo) {
    m_pTarnlyLogo->removeFromParent();
    // The parent owned the picture, so the pointer is cleared along with the removal and the null
    // check above holds.
    m_pTarnlyLogo = nullptr;
  }
  scheduleOnce(&GamePlayScene::removeQuilloLogo, kMakerLogoTime);
}

void GamePlayScene::removeQuilloLogo(float dt) {
  (void)dt;
  unschedule(&GamePlayScene::removeQuilloLogo);
  if (m_obGameLoaderScene) m_obGameLoaderScene->setVisible(true);
  if (m_pQuilloLogo) {
    m_pQuilloLogo->removeFromParent();
    m_pQuilloLogo = nullptr;
  }
  // Scheduled without an interval, so one loading step runs per frame and the bar can be redrawn
  // in between.
  schedule(&GamePlayScene::DoLoadingStuff);
}

// ---- loading steps ------------------------------------------------------------------------

void GamePlayScene::DoLoadingStuff(float dt) {
  (void)dt;
  // Steps 2, 3, 4 and 6 do work; 0, 1 and 5 only move the bar.
  const int step = getLoadCounter();
  switch (step) {
    case 2:
      loadArmatures();
      break;
    case 3:
      // Must exist before afterLoadingStuffs(), which shows its waiting text on it. A null layer
      // is tolerated there and the text is skipped.
      m_obProgressLayer = CProgressLayer::create();
      if (m_obProgressLayer) addChild(m_obProgressLayer, StaticLoaders::maxMapZOrder + kProgressLayerZOffset);
      break;
    case 4:
      // Made before the hub: the popup's init() installs the contest record's popup link, so that
      // link is in place while the hub is being built.
      pMessagePopup = MessagePopup::create();
      if (pMessagePopup) addChild(pMessagePopup, kZOrderSocialMsg);
      pGameUILayer = GameUILayer::create();
      if (pGameUILayer) addChild(pGameUILayer, kZOrderPopups);
      break;
    case 6:
      // The last step stops the per-frame loading, so "done" is posted once. The periodic tasks
      // start here, before the player's final touch, and can run while the loading screen still
      // waits for it.
      unschedule(&GamePlayScene::DoLoadingStuff);
      startPeriodicTasks();
      break;
    default:
      break;
  }
  engine::NotificationCenter& notes = engine::NotificationCenter::getInstance();
  // With kStepCount at 6, steps 0 to 5 post their number and advance the counter, while step 6
  // posts the end and leaves the counter at 6. The work of a step is finished before its number is
  // posted.
  if (step > GameLoaderScene::kStepCount - 1) {
    notes.postNotification(GameLoaderScene::kUpdateLoadingBarDone);
  } else {
    notes.postNotification(GameLoaderScene::kUpdateLoadingBar, step);
    setLoadCounter(step + 1);
  }
}

void GamePlayScene::loadArmatures() {
  CArmatureLoadAnims* loader = CArmatureLoadAnims::getSharedArmature();
  loader->loadArmatures(
      "Armatures/Popout_effects_forproduction_v09/Popout_effects_forproduction_v09.ExportJson");
  loader->loadArmatures("Armatures/giftbox/giftbox.ExportJson");
  loader->loadArmatures("Armatures/loading/loading.ExportJson");
  // Below a scale factor of 1 the gem animations aren't loaded, so code that plays them must cope
  // with their absence.
  if (StaticLoaders::ScaleFactor < 1.0f) return;
  // One animation for each gem kind, 0 to 6. The kind's name serves as both folder and file name;
  // the fixed part of the path takes 27 characters, so the 96-byte buffer holds names of up to 34
  // characters and snprintf cuts off longer ones.
  for (int kind = 0; kind < 7; ++kind) {
    char path[96];
    std::snprintf(path, sizeof(path), "Armatures/gems/%s/%s.ExportJson", gemAnimHeaders(kind),
                  gemAnimHeaders(kind));
    loader->loadArmatures(path);
  }
}

// ---- end of loading -----------------------------------------------------------------------

void GamePlayScene::afterLoadingStuffs() {
  gameSceneReady = true;
  saveDataToCloud(0);
  PlatformManager* platform = PlatformManager::getInstance();
  if (pGameUILayer && pGameUILayer->getUserCreatedOnParse()) {
    platform->checkInitialDataFromCloud();
    if (m_obProgressLayer) m_obProgressLayer->AddLayer(kFetchingRecordsText);
  } else {
    // Without a hub the user is created with an empty name and contact.
    const std::string name = pGameUILayer ? pGameUILayer->getUserName() : std::string();
    const std::string contact = pGameUILayer ? pGameUILayer->getUserContact() : std::string();
    platform->createParseUser(name, contact);
    if (m_obProgressLayer) m_obProgressLayer->AddLayer(kConfiguringProfileText);
  }
  // Runs last, when the game is marked ready and the platform request has been made.
  if (s_afterLoadingHook) s_afterLoadingHook();
}

// ---- periodic tasks -----------------------------------------------------------------------

void GamePlayScene::startPeriodicTasks() {
  schedule(&GamePlayScene::saveDataToCloud, kSaveInterval);
  schedule(&GamePlayScene::checkNetworkTimeScheduler, kNetworkTimeInterval);
  schedule(&GamePlayScene::fetchServerRequestsFromParse, kSocialRequestsInterval);
  schedule(&GamePlayScene::updateExistingSocialFriendsData, kFriendsDataInterval);
}

// The elapsed time is ignored, which lets afterLoadingStuffs() call this directly with 0 for a
// save outside the timer.
void GamePlayScene::saveDataToCloud(float dt) {
  (void)dt;
  CGameDataUtil::getInstance()->saveData();
}

void GamePlayScene::checkNetworkTimeScheduler(float dt) {
  (void)dt;
  PlatformManager::getInstance()->checkNetworkTime();
}

void GamePlayScene::fetchServerRequestsFromParse(float dt) {
  (void)dt;
  PlatformManager::getInstance()->checkSocialCenterRequests();
}

void GamePlayScene::updateExistingSocialFriendsData(float dt) {
  (void)dt;
  // Collects the ids afresh on each run, so friends added or removed since the last one are taken
  // into account. Entries that aren't dictionaries are skipped, and without a hub the platform
  // gets an empty list.
  std::vector<std::string> ids;
  if (pGameUILayer) {
    for (engine::Ref* entry : *pGameUILayer->FriendsInfoList) {
      if (auto* info = dynamic_cast<engine::Dictionary*>(entry))
        ids.push_back(info->stringForKey("OBJECT_ID"));
    }
  }
  PlatformManager::getInstance()->updateExistingSocialFriendsData(ids);
}
