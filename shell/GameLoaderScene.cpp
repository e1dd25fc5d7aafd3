/*
 * Shows the loading screen, follows the loading steps and hands over to the root layer after a
 * final touch. Progress arrives as notifications: one carries a step number that sets the text and
 * the bar, the other ends loading and turns the step text into a blinking prompt. Only then does a
 * touch count; it sends the logo off the screen, after which the root continues, this layer
 * removes itself and the music starts. The widgets come from a layout file, and missing ones are
 * mostly skipped.
 */
#include "shell/GameLoaderScene.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Values.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TouchGroup.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "kit/LayoutFileName.h"
#include "kit/StaticLoaders.h"

float scorviaLogoFinalPositionX = 0;
float scorviaLogoFinalPositionY = 0;

namespace {
constexpr int kLayerPriority = -2201;
constexpr int kHandlerPriority = -2200;
constexpr int kTouchGroupZ = 5;
constexpr float kLogoDip = 20;
constexpr float kLogoDipTime = 0.1f;
constexpr float kLogoFlyTime = 0.3f;
const char* const kPrompt = "Touch screen to continue..";
const char* const kMusic = "Sounds/android/bgm.ogg";
const engine::Color3B kPromptColour{46, 94, 33};

void setBarPercent(engine::ui::Widget* bar, int percent) {
  // The cast yields null for a missing widget or one of another type, and the call then does
  // nothing.
  if (auto* loading = dynamic_cast<engine::ui::LoadingBar*>(bar)) loading->setPercent(percent);
}

void setShown(engine::ui::Widget* widget, bool shown) {
  if (widget) widget->setVisible(shown);
}
}  // namespace

const std::vector<std::string>& GameLoaderScene::loadingStepStrs() {
  // Indexed by step number. UpdateLoadingBar reads up to index kStepCount, so the table needs
  // kStepCount + 1 texts.
  static const std::vector<std::string> texts{"Checking Game Version..",
                                              "Downloading Game Data files..",
                                              "Loading Animations..",
                                              "Initializing Basic Game Data..",
                                              "Loading UI..",
                                              "Checking Multiplayer data..",
                                              "Loading Completed"};
  return texts;
}

GameLoaderScene* GameLoaderScene::create() { return engine::createAutoreleased<GameLoaderScene>(); }

GameLoaderScene::~GameLoaderScene() {
  // The observers registered in init capture `this`, so they must be gone before the object is.
  engine::NotificationCenter::getInstance().removeAllObservers(this);
  // Cleared only if it still points here, so that a newer loading screen's pointer survives.
  if (GamePlayScene::m_obGameLoaderScene == this) GamePlayScene::m_obGameLoaderScene = nullptr;
}

bool GameLoaderScene::init() {
  if (!engine::Layer::init()) return false;
  m_winSize = engine::Director::getInstance().getWinSize();
  m_pTouchGroup = engine::ui::TouchGroup::create();
  m_pRoot = engine::ui::LayoutReader::getInstance().widgetFromJsonFile(GET_JSON("UI/GameLoading.json"));
  if (m_pRoot) m_pTouchGroup->addWidget(m_pRoot);

  engine::NotificationCenter& notes = engine::NotificationCenter::getInstance();
  notes.addObserver(this, kUpdateLoadingBar, [this](engine::Ref* object) { UpdateLoadingBar(object); });
  notes.addObserver(this, kUpdateLoadingBarDone, [this](engine::Ref* object) { finalStepCallBack(object); });

  m_pLoadingBar = getWidget("loading_bar");
  m_pScorviaLogo = getWidget("img_scorvia");
  m_pLoadingBg = getWidget("img_loading_bg");
  m_pCurrentLoader = getWidget("txt_current_loader");
  setBarPercent(m_pLoadingBar, 0);
  scorviaLogoFinalPositionX = m_winSize.width / 2;
  // For a 640 x 960 window at scale 1.0 this is 403.2; for 320 x 480 at 0.5 it is 100.8, so the
  // height shrinks twice over.
  scorviaLogoFinalPositionY = m_winSize.height * StaticLoaders::ScaleFactor * 0.42f;
  // Shown until the first notification arrives.
  setStepText(loadingStepStrs()[0]);
  addChild(m_pTouchGroup, kTouchGroupZ);
  setTouchPriority(kLayerPriority);
  setKeypadEnabled(true);
  return true;
}

engine::ui::Widget* GameLoaderScene::getWidget(const std::string& name) const {
  return engine::ui::Widget::seekWidgetByName(m_pRoot, name);
}

void GameLoaderScene::setStepText(const std::string& text) { setWidgetText(m_pCurrentLoader, text); }

void GameLoaderScene::onEnter() {
  engine::Layer::onEnter();
  registerTouchHandler(kHandlerPriority, true);
  registerKeypadHandler();
  m_registered = true;
}

void GameLoaderScene::onExit() {
  // Pairs each removal with a registration made in onEnter, so an exit without one removes
  // nothing.
  if (m_registered) {
    unregisterTouchHandler();
    unregisterKeypadHandler();
    m_registered = false;
  }
  engine::Layer::onExit();
}

// ---- progress -----------------------------------------------------------------------------

void GameLoaderScene::UpdateLoadingBar(engine::Ref* object) {
  auto* value = dynamic_cast<engine::Integer*>(object);
  // A null object or one that is not an Integer counts as step 0 and puts the bar back to the
  // start.
  const int step = value ? value->getValue() : 0;
  // Keeps the table index below in range; a step outside it leaves the screen as it was.
  if (step < 0 || step > kStepCount) return;
  // The fraction is dropped: with six steps, step 1 gives 16 and step 5 gives 83. Only the last
  // step reaches 100.
  const int percent = static_cast<int>(step * 100.0 / kStepCount);
  setStepText(loadingStepStrs()[static_cast<size_t>(step)]);
  setBarPercent(m_pLoadingBar, percent);
  setShown(m_pLoadingBar, true);
  if (percent >= 100) setStepText(loadingStepStrs()[kStepCount]);
}

void GameLoaderScene::finalStepCallBack(engine::Ref* object) {
  (void)object;
  setBarPercent(m_pLoadingBar, 100);
  setStepText(kPrompt);
  // The bar and its background go, leaving the label alone to carry the prompt.
  setShown(m_pLoadingBar, false);
  setShown(m_pLoadingBg, false);
  if (m_pCurrentLoader) {
    m_pCurrentLoader->setColor(kPromptColour);
    m_pCurrentLoader->setScale(StaticLoaders::FontScaleFactor * 0.75f);
    // Two blinks a second, repeated for as long as the label exists.
    m_pCurrentLoader->runAction(engine::RepeatForever::create(engine::Blink::create(1.0f, 2)));
  }
  // Opens ccTouchBegan, which ignores touches until this is set.
  m_waitingForTouch = true;
}

// ---- the final touch ------------------------------------------------------------------------

bool GameLoaderScene::ccTouchBegan(engine::Touch* touch) {
  using namespace engine;
  (void)touch;
  if (!m_waitingForTouch) return false;
  // Cleared at once, so a second touch during the logo's flight cannot start the hand-over again.
  m_waitingForTouch = false;
  if (!m_pScorviaLogo) {
    // The layer may be destroyed by the time this returns, so nothing after it may use a member.
    selfRemoveCallBack();
    return false;
  }
  ui::Widget* logo = m_pScorviaLogo;
  // Stops whatever still moves the logo, so that the flight starts from the fixed position set
  // next.
  logo->stopAllActions();
  logo->setPosition(m_winSize.width / 2, scorviaLogoFinalPositionY);
  // A dip of 20 in 0.1 s, then a rise to the top edge in 0.3 s; the hand-over follows about 0.4 s
  // after the touch.
  logo->runAction(Sequence::create({MoveBy::create(kLogoDipTime, {0, -kLogoDip}),
                                    MoveTo::create(kLogoFlyTime, {m_winSize.width / 2, m_winSize.height}),
                                    CallFunc::create(
                                        [this, logo] {
                                          // Forgotten before it is removed, so that the member
                                          // does not outlive the widget.
                                          m_pScorviaLogo = nullptr;
                                          logo->removeFromParent();
                                          selfRemoveCallBack();
                                        },
                                        this)}));
  return false;
}

void GameLoaderScene::selfRemoveCallBack() {
  // Leaving the tree can drop the last other reference; this one keeps the object alive until the
  // method ends.
  engine::RefPtr<GameLoaderScene> keep(this);
  // Runs while this screen is still in place, so the root can set up what comes next before the
  // loading screen disappears.
  if (GamePlayScene* root = GamePlayScene::getInstance()) root->afterLoadingStuffs();
  if (GamePlayScene::m_obGameLoaderScene == this) GamePlayScene::m_obGameLoaderScene = nullptr;
  removeFromParent();
  // Started last and looped, so the loading itself runs without this music.
  engine::AudioEngine::getInstance().playBackgroundMusic(kMusic, true);
}
