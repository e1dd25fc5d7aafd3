/*
 * Loads the popup's widgets once, then switches it between hidden and open. AddLayer turns input
 * on, registers the touch and key handlers and picks the panel; setHidden undoes that, and the
 * back key, the closing buttons and leaving the scene all reach it. mRegistered records whether
 * the handlers are held, so one opening is matched by one unregistering. Button events share a
 * single callback that tells them apart by tag.
 */
#include "gameplay/InGamePopup.h"

#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/sprites/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"
#include "gameplay/GameLayer.h"
#include "kit/LayoutFileName.h"
#include "kit/ScreenKit.h"

namespace {
// The widget group is put ahead of the open layer, since the layer claims each touch it is offered
// and the buttons would otherwise not get theirs.
constexpr int kGroupPriority = -2200;
constexpr int kOpenPriority = -2100;
constexpr int kClosedPriority = 2100;
constexpr uint8_t kDim = 127;
const char* const kButtonSound = "Sounds/android/button.ogg";
const char* const kSoundOn = "Sound:On";
const char* const kSoundOff = "Sound:Off";

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
}  // namespace

InGamePopup* InGamePopup::create(GameLayer* game) { return engine::createAutoreleased<InGamePopup>(game); }

bool InGamePopup::init(GameLayer* game) {
  if (!initWithColor({0, 0, 0, kDim})) return false;
  mGame = game;
  mTouchGroup = engine::ui::TouchGroup::create();
  mTouchGroup->setTouchPriority(kGroupPriority);
  addChild(mTouchGroup);
  loadLayout();
  setHidden();
  return true;
}

void InGamePopup::loadLayout() {
  mRoot = engine::ui::LayoutReader::getInstance().widgetFromJsonFile(GET_JSON("UI/inGamePopup.json"));
  // Without a layout init still succeeds: the root and panel pointers stay null, which AddLayer
  // and showPanel check for.
  if (!mRoot) return;
  mTouchGroup->addWidget(mRoot);
  mPausePanel = getWidget("Panel_popup_0_1");
  mConfirmationPanel = getWidget("Panel_confirmation");
  mSoundLabel = getWidget("text_sound");
  wireButtons(
      mRoot,
      {{"btn_resume", kResume},
       {"btn_restart", kRestart},
       {"btn_sound", kSound},
       {"btn_exit", kExit},
       {"btn_yes", kYes},
       {"btn_no", kNo}},
      [this](engine::Ref* sender, engine::ui::TouchEventType event) { ButtonCallBack(sender, event); });
}

engine::ui::Widget* InGamePopup::getWidget(const std::string& name) const {
  return engine::ui::Widget::seekWidgetByName(mRoot, name);
}

// ---- open and close ---------------------------------------------------------------------

void InGamePopup::AddLayer(bool confirm) {
  using namespace engine;
  if (isVisible()) return;
  setScale(1);
  if (mRoot) {
    // A reopening within 0.8 s of the last one would otherwise leave the earlier scale action
    // running against the new one.
    mRoot->stopAllActions();
    mRoot->setScale(0.5f);
    mRoot->runAction(EaseElasticOut::create(ScaleTo::create(0.8f, 1.0f)));
  }
  setTouchPriority(kOpenPriority);
  setTouchEnabled(true);
  setKeypadEnabled(true);
  setVisible(true);
  registerTouchHandler(kOpenPriority, true);
  registerKeypadHandler();
  mRegistered = true;
  showPanel(mPausePanel, !confirm);
  showPanel(mConfirmationPanel, confirm);
  if (!confirm) setWidgetText(mSoundLabel, audio().getBackgroundMusicVolume() != 0 ? kSoundOn : kSoundOff);
}

void InGamePopup::showPanel(engine::ui::Widget* panel, bool shown) {
  if (!panel) return;
  panel->setEnabled(shown);
  panel->setVisible(shown);
  panel->setScale(shown ? 1.0f : 0.0f);
}

void InGamePopup::setHidden() {
  setScale(0);
  setVisible(false);
  // The first call comes from init, before anything was registered, so the flag keeps it from
  // unregistering handlers that do not exist.
  if (mRegistered) {
    unregisterTouchHandler();
    unregisterKeypadHandler();
    mRegistered = false;
  }
  setTouchPriority(kClosedPriority);
  setTouchEnabled(false);
  setKeypadEnabled(false);
}

void InGamePopup::RemoveLayer() {
  setHidden();
  engine::TextureCache::getInstance().removeUnusedTextures();
}

// A popup taken off the screen with its game (quitting removes the game's nodes) must not
// keep swallowing touches and the back key.
void InGamePopup::onExit() {
  if (mRegistered) setHidden();
  engine::LayerColor::onExit();
}

bool InGamePopup::ccTouchBegan(engine::Touch* touch) {
  (void)touch;
  return true;
}

void InGamePopup::keyBackClicked() { RemoveLayer(); }

// ---- buttons ----------------------------------------------------------------------------

void InGamePopup::ButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType event) {
  auto* button = dynamic_cast<engine::ui::Widget*>(sender);
  if (event != engine::ui::TouchEventType::Ended || !button) return;
  // The game calls below may drop the popup's node along with others; this reference keeps the
  // object alive until the switch is done, as a restart still calls RemoveLayer afterwards.
  engine::RefPtr<InGamePopup> keep(this);
  audio().playEffect(kButtonSound);
  switch (button->getTag()) {
    case kResume:
    case kNo:
      RemoveLayer();
      break;
    case kRestart:
      if (mGame) mGame->GameReStart();
      RemoveLayer();
      break;
    case kSound:
      toggleSound();
      break;
    case kExit:
      // Nothing is hidden here: if leaving takes the popup off the scene, onExit releases its
      // handlers.
      if (mGame) mGame->leaveGameWithoutScore();
      break;
    case kYes:
      RemoveLayer();
      if (mGame) mGame->GameOverScreen();
      break;
    default:
      break;
  }
}

// After a tap the label names what the next tap does; on opening it names the current state.
void InGamePopup::toggleSound() {
  // The music volume doubles as the on/off state for music and effects together. A volume of 0.4
  // counts as on, and after two taps it comes back as 1, because the earlier level is not kept.
  if (audio().getBackgroundMusicVolume() != 0) {
    audio().pauseBackgroundMusic();
    audio().setBackgroundMusicVolume(0);
    setWidgetText(mSoundLabel, kSoundOn);
    audio().stopAllEffects();
    audio().setEffectsVolume(0);
  } else {
    audio().resumeBackgroundMusic();
    audio().setBackgroundMusicVolume(1);
    audio().setEffectsVolume(1);
    setWidgetText(mSoundLabel, kSoundOff);
  }
}
