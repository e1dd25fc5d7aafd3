/*
 * Turns requests to show or hide a waiting message into calls to the platform's progress dialog,
 * delayed through actions on this node. The node itself is a fully transparent layer whose hidden
 * label only stores the last non-empty text.
 */
#include "shell/CProgressLayer.h"

#include "bridge/PlatformManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "kit/GameNodes.h"

namespace {
constexpr int kLayerPriority = -2201;
constexpr int kHandlerPriority = -2200;
const char* const kDialogTitle = "Message";
}  // namespace

CProgressLayer* CProgressLayer::create() { return engine::createAutoreleased<CProgressLayer>(); }

bool CProgressLayer::init() {
  if (!initWithColor({0, 0, 0, 0})) return false;
  const engine::Size win = engine::Director::getInstance().getWinSize();
  m_pLabel = makeLabel("", "UI/whitesmall/font.fnt");
  m_pLabel->setPosition(win.width * 0.5f, win.height * 0.4f);
  m_pLabel->setWidth(win.width * 0.8f);
  m_pLabel->setVisible(false);
  addChild(m_pLabel);
  setTouchPriority(kLayerPriority);
  return true;
}

void CProgressLayer::onEnter() {
  engine::LayerColor::onEnter();
  registerTouchHandler(kHandlerPriority, false);
}

void CProgressLayer::onExit() {
  unregisterTouchHandler();
  engine::LayerColor::onExit();
}

bool CProgressLayer::ccTouchBegan(engine::Touch* touch) {
  (void)touch;
  return true;
}

void CProgressLayer::AddLayer(const std::string& text) {
  // Tests the layer's own visible flag, not whether a dialog is open.
  if (isVisible()) {
    PlatformManager::getInstance()->hideProgressDialog();
    // Queues a second hide before the show below. Both fall due after 0.2 s, hide first, so the
    // new dialog is the one that remains.
    RemoveLayer();
  }
  if (!text.empty()) m_pLabel->setString(text);
  // `text` is captured by value because the caller's string may be gone when the step runs.
  afterDelay([text] { PlatformManager::getInstance()->showProgressDialog(kDialogTitle, text); });
}

void CProgressLayer::RemoveLayer() {
  afterDelay([] { PlatformManager::getInstance()->hideProgressDialog(); });
}

void CProgressLayer::afterDelay(std::function<void()> step) {
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kDialogDelay), engine::CallFunc::create(std::move(step))}));
}
