#pragma once
// The root layer of the game. It owns the long-lived layers and holds the game-wide
// values the play session reads: the point value of a gem, the move allowances and the
// accepted challenge's settings. Those values live here as statics so they can be read
// (and tests can set them) before and while the root layer exists.
//
// Why the whole class is declared here, below the screens, while its behaviour as a layer
// is the shell's: the screens (gameplay, hub) read these statics by the class's own name,
// GamePlayScene::getNumMovedAllowed() and, once the root layer holds them, the long-lived
// layer pointers. One class keeps that one name everywhere; a statics base class in this
// folder would give the screens a second name for the same values. So this header holds
// the declaration with the layer pointers by forward declaration only, and it includes
// nothing above the engine; kit/GamePlayScene.cpp defines the values, shell/ the root
// layer's functions (launch, loading, the animations it loads).

#include <functional>

#include "engine/Scene.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Sprite.h"

class GameLoaderScene;
class CProgressLayer;
class MessagePopup;
class GameUILayer;

class GamePlayScene : public engine::LayerColor {
 public:
  // False from the root layer's creation until loading has finished.
  static bool gameSceneReady;

  // The long-lived layers, children of the root layer; null until made (the loading
  // screen by init, the others by the loading steps) and after the root layer is gone.
  static GamePlayScene* m_pGamePlayScene;
  static GameLoaderScene* m_obGameLoaderScene;
  static CProgressLayer* m_obProgressLayer;
  static MessagePopup* pMessagePopup;
  static GameUILayer* pGameUILayer;

  // ---- the root layer (shell/GamePlayScene.cpp) ----
  // The first scene, holding the root layer (the argument is not used).
  static engine::Scene* scene(int unused);
  static GamePlayScene* create();
  static GamePlayScene* getInstance() { return m_pGamePlayScene; }
  ~GamePlayScene() override;
  bool init() override;
  void _initialize();
  void onEnter() override;
  void onExit() override;

  // The splash timeline and the loading steps, one per frame.
  void removeTarnlyLogo(float dt);
  void removeQuilloLogo(float dt);
  void DoLoadingStuff(float dt);
  // Called once the loading screen has been dismissed.
  void afterLoadingStuffs();

  // The periodic tasks, scheduled when loading ends.
  void saveDataToCloud(float dt);
  void checkNetworkTimeScheduler(float dt);
  void fetchServerRequestsFromParse(float dt);
  void updateExistingSocialFriendsData(float dt);

  // Every touch reaches the root layer last and does nothing; so does the back key.
  bool ccTouchBegan(engine::Touch* touch) override;
  void keyBackClicked() override {}

  int getLoadCounter() const { return LoadCounter; }
  void setLoadCounter(int value) { LoadCounter = value; }
  engine::Sprite* getMakerLogo() const { return m_pQuilloLogo; }
  engine::Sprite* getPartnerSplash() const { return m_pTarnlyLogo; }

  // What runs after afterLoadingStuffs has asked the host for the day's records: until the
  // hub screen shows itself from the host's answer, the program opens a game here. Empty:
  // nothing. Stays set until replaced.
  static void setAfterLoadingHook(std::function<void()> hook) { s_afterLoadingHook = std::move(hook); }

  static int getPointPerCombo() { return s_PointPerCombo; }
  static void setPointPerCombo(int value) { s_PointPerCombo = value; }
  static int getNumMovedAllowed() { return s_NumMovedAllowed; }
  static void setNumMovedAllowed(int value) { s_NumMovedAllowed = value; }
  static int getNumMovedAllowedChallenge() { return s_NumMovedAllowedChallenge; }
  static void setNumMovedAllowedChallenge(int value) { s_NumMovedAllowedChallenge = value; }
  static int getTargetScoreForChallenge() { return s_TargetScoreForChallenge; }
  static void setTargetScoreForChallenge(int value) { s_TargetScoreForChallenge = value; }
  static int getScoreMultiplierForChallenge() { return s_ScoreMultiplierForChallenge; }
  static void setScoreMultiplierForChallenge(int value) { s_ScoreMultiplierForChallenge = value; }
  static bool getIsChallengeTypeMultiplier() { return s_IsChallengeTypeMultiplier; }
  static void setIsChallengeTypeMultiplier(bool value) { s_IsChallengeTypeMultiplier = value; }

  // Loads the skeletal animations: the burst effect, the gift box and the loading animation
  // always, the seven gems only on the large layout (the small one shows still pictures).
  static void loadArmatures();

  // Start values: 10 points a gem, 5 moves, no challenge, not ready, no root layer nor
  // long-lived layers, no after-loading hook.
  static void resetGameValues();

 private:
  void startPeriodicTasks();

  engine::Sprite* m_pQuilloLogo = nullptr;  // maker logo; owned by the node tree
  engine::Sprite* m_pTarnlyLogo = nullptr;  // partner splash
  int LoadCounter = 0;
  bool m_touchRegistered = false;
  static std::function<void()> s_afterLoadingHook;

  static int s_PointPerCombo;
  static int s_NumMovedAllowed;
  static int s_NumMovedAllowedChallenge;
  static int s_TargetScoreForChallenge;
  static int s_ScoreMultiplierForChallenge;
  static bool s_IsChallengeTypeMultiplier;
};
