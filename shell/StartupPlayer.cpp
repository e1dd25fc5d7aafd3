#include "shell/StartupPlayer.h"

#include "engine/Director.h"
#include "kit/GamePlayScene.h"
#include "shell/GameLoaderScene.h"

namespace {
constexpr int kTouchId = 0;
}  // namespace

StartupPlayer* StartupPlayer::create(ScreenListener listener) {
  return engine::createAutoreleased<StartupPlayer>(std::move(listener));
}

bool StartupPlayer::init(ScreenListener listener) {
  listener_ = std::move(listener);
  return true;
}

void StartupPlayer::onEnter() {
  engine::Node::onEnter();
  scheduleUpdate();
}

const char* StartupPlayer::screenName(Screen screen) {
  switch (screen) {
    case Screen::PartnerSplash:
      return "startup-1-partner-splash";
    case Screen::MakerLogo:
      return "startup-2-maker-logo";
    case Screen::Loading:
      return "startup-3-loading";
    case Screen::TouchPrompt:
      return "startup-4-touch-prompt";
    default:
      return "";
  }
}

StartupPlayer::Screen StartupPlayer::currentScreen() const {
  GamePlayScene* root = GamePlayScene::getInstance();
  if (!root) return Screen::None;
  GameLoaderScene* loader = GamePlayScene::m_obGameLoaderScene;
  if (!loader) return Screen::Done;
  if (loader->isWaitingForTouch()) return Screen::TouchPrompt;
  // The loading screen shows its bar from the step that fills it by half, so the picture
  // shows it on its way.
  if (loader->isVisible()) return root->getLoadCounter() >= 4 ? Screen::Loading : Screen::MakerLogo;
  if (root->getPartnerSplash()) return Screen::PartnerSplash;
  if (root->getMakerLogo()) return Screen::MakerLogo;
  return Screen::None;
}

void StartupPlayer::update(float dt) {
  (void)dt;
  const Screen now = currentScreen();
  if (now > screen_) {
    screen_ = now;
    // The prompt blinks; it is named once it is lit.
    if (listener_ && now != Screen::Done && now != Screen::TouchPrompt) listener_(screenName(now));
  }
  if (now != Screen::TouchPrompt) return;
  ++promptFrames_;
  if (promptFrames_ == kPromptNamedFrame && listener_) listener_(screenName(Screen::TouchPrompt));
  if (promptFrames_ < kPromptFrames) return;
  // A tap in the middle of the screen, as a finger gives it.
  engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
  const engine::Size win = engine::Director::getInstance().getWinSize();
  const engine::Vec2 centre(win.width / 2, win.height / 2);
  touches.touchBegan(kTouchId, centre);
  touches.touchEnded(kTouchId, centre);
}
