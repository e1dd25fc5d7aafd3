/*
 * Shows one modal message box that slides in, pops up its button, and slides out again before it
 * acts. The kind given when it opens decides whether it closes by itself and what follows: a
 * network check, a save and exit, an update prompt, free coins or a hub action. The button, the
 * back key and the timer mostly share one path, through btnOkCallBack() and actOnButton() to
 * RemoveLayer(), with afterClosed() running once the box is hidden. The same box also serves the
 * contest record through a link object installed by init().
 */
#include "shell/MessagePopup.h"

#include "bridge/PlatformManager.h"
#include "contest/ContestLinks.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TouchGroup.h"
#include "hub/GameUILayer.h"
#include "kit/GameNodes.h"
#include "kit/LayoutFileName.h"
#include "kit/StaticLoaders.h"
#include "storage/CGameDataUtil.h"

// Shared by all popups; while it is empty, a hub box just closes.
MessagePopup::HubActionHandler MessagePopup::s_hubAction;

namespace {
constexpr int kGroupPriority = -2200;
constexpr int kOpenPriority = -2100;
constexpr int kClosedPriority = 2100;
constexpr uint8_t kDim = 127;
constexpr float kElasticPeriod = 1.3f;
constexpr float kButtonStagger = 0.3f;
constexpr float kButtonGrowTime = 0.8f;
constexpr float kButtonGrowPeriod = 0.5f;
constexpr float kPulseTime = 0.8f;
// Kinds 0 to 5 press their own button after a delay; kind 6 waits for the player.
constexpr int kLastAutoClosingType = 5;
const char* const kButtonSound = "Sounds/android/button.ogg";
const char* const kRetryText = "(Retrying) Checking internet status..";
const char* const kScheduleAutoRemove = "scheduleAutoRemove";
const char* const kHubActionKey = "hubAction";

// The values are passed in as plain ints by callers, so they must keep their numbers. Kind 4 is
// the box on which HubPlayer presses "Restart"; it ends in the same save and exit as kind 2.
enum DialogKind {
  kPlain = 0,
  kNetworkRetry = 1,
  kExit = 2,
  kUpdate = 3,
  kExitToo = 4,
  kFreeBooster = 5,
  kHubAct = 6
};

// The contest record's popup calls, shown on the message popup.
class MessagePopupLink : public ContestPopupLink {
 public:
  explicit MessagePopupLink(MessagePopup* popup) : popup_(popup) {}
  bool isShowing() const override { return popup_->isVisible(); }
  int kind() const override { return popup_->getDialogType(); }
  void close() override { popup_->RemoveLayer(); }
  void show(const std::string& title, const std::string& text, const std::string& button, int kind) override {
    popup_->AddLayer(title, text, button, kind);
  }
  MessagePopup* popup() const { return popup_; }

 private:
  MessagePopup* popup_;
};

// Owned here and pointing at the popup initialised last.
MessagePopupLink* g_link = nullptr;

// Looks at direct children only; a button nested deeper in the panel would get neither the pop-up
// nor the hiding. A null panel gives an empty list.
std::vector<engine::ui::Button*> buttonsOf(engine::ui::Widget* panel) {
  std::vector<engine::ui::Button*> buttons;
  if (!panel) return buttons;
  for (engine::ui::Widget* child : panel->getWidgetChildren()) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(child)) buttons.push_back(button);
  }
  return buttons;
}
}  // namespace

MessagePopup* MessagePopup::create() { return engine::createAutoreleased<MessagePopup>(); }

MessagePopup::~MessagePopup() {
  // A popup removes the link only if it is its own; a newer popup may have replaced it. It is
  // uninstalled before it is deleted, so the contest side isn't left with a dangling pointer.
  if (g_link && g_link->popup() == this) {
    ContestPopupLink::install(nullptr);
    delete g_link;
    g_link = nullptr;
  }
}

bool MessagePopup::init() {
  if (!initWithColor({0, 0, 0, kDim})) return false;
  m_pTouchGroup = engine::ui::TouchGroup::create();
  m_pTouchGroup->setTouchPriority(kGroupPriority);
  addChild(m_pTouchGroup);
  m_pRoot = engine::ui::LayoutReader::getInstance().widgetFromJsonFile(GET_JSON("UI/NetworkErrorPopup.json"));
  if (m_pRoot) {
    m_pTouchGroup->addWidget(m_pRoot);
    m_pPanel = getWidget("Panel_popup");
    m_pTitle = getWidget("txt_msg_header");
    m_pMessage = getWidget("text_msg");
    m_pCaption = getWidget("txt_ok");
    if (engine::ui::Widget* ok = getWidget("btn_ok")) {
      ok->addTouchEventListener(
          [this](engine::Ref* sender, engine::ui::TouchEventType event) { btnOkCallBack(sender, event); });
    }
  }
  if (m_pPanel) {
    // The resting place of the closed panel is one root height away: with a root 960 high it waits
    // at (0, 960) and slides to (0, 0).
    m_hiddenY = m_pRoot->getContentSize().height;
    m_pPanel->setPosition(0, m_hiddenY);
  }
  auto* message = dynamic_cast<engine::ui::TextBMFont*>(m_pMessage);
  // The text is given the panel's width only if the layout set none.
  if (message && message->getTextWidth() <= 0 && m_pPanel)
    message->setTextWidth(m_pPanel->getContentSize().width);
  // Puts the new box in the same closed state a finished RemoveLayer() leaves.
  setHidden();
  delete g_link;
  g_link = new MessagePopupLink(this);
  ContestPopupLink::install(g_link);
  return true;
}

engine::ui::Widget* MessagePopup::getWidget(const std::string& name) const {
  return engine::ui::Widget::seekWidgetByName(m_pRoot, name);
}

// ---- open -------------------------------------------------------------------------------

void MessagePopup::AddLayer(const std::string& title, const std::string& message, int type) {
  // A caption scale of 0 leaves the caption's present scale alone.
  open(title, message, "OK", 0, type);
}

void MessagePopup::AddLayer(const std::string& title, const std::string& message, const std::string& caption,
                            int type) {
  // A caller's own caption is sized with the font factor: a factor of 1.5 gives a scale of 1.2.
  open(title, message, caption, StaticLoaders::FontScaleFactor * 0.8f, type);
}

void MessagePopup::open(const std::string& title, const std::string& message, const std::string& caption,
                        float captionScale, int type) {
  using namespace engine;
  // A message that arrives while a box is up is dropped, not queued. This includes the slide out,
  // as the box stays visible until setHidden().
  if (isVisible()) return;
  DialogType = type;
  setWidgetText(m_pTitle, title);
  setWidgetText(m_pMessage, message);
  setWidgetText(m_pCaption, caption);
  if (m_pCaption && captionScale > 0) m_pCaption->setScale(captionScale);
  setScale(1);
  if (m_pPanel) {
    // Ends any slide still running, then starts from the hidden place, so each opening looks the
    // same.
    m_pPanel->stopAllActions();
    m_pPanel->setPosition(0, m_hiddenY);
    m_pPanel->runAction(EaseElasticOut::create(MoveTo::create(kSlideTime, {0, 0}), kElasticPeriod));
  }
  showButtons();
  if (DialogType >= 0 && DialogType <= kLastAutoClosingType) {
    scheduleOnce(
        kScheduleAutoRemove, [this](float dt) { scheduleAutoRemove(dt); }, kAutoRemoveDelay);
  }
  setTouchPriority(kOpenPriority);
  setTouchEnabled(true);
  setKeypadEnabled(true);
  setVisible(true);
  // Undone by setHidden() or onExit(); m_registered records that there is something to undo.
  registerTouchHandler(kOpenPriority, true);
  registerKeypadHandler();
  m_registered = true;
}

// The buttons pop up one after another and then pulse.
void MessagePopup::showButtons() {
  using namespace engine;
  int k = 0;
  for (ui::Button* button : buttonsOf(m_pPanel)) {
    ++k;
    // Taken from the layout's default scale, since the current one may be 0 or somewhere in a
    // pulse.
    const float sx = button->getDefaultScaleX(), sy = button->getDefaultScaleY();
    button->stopAllActions();
    button->setScale(0);
    button->setVisible(true);
    // Started by a callback at the end of the pop-up because it never finishes. For a default
    // scale of 1 it swings between 1.025 x 0.96 and 1 x 1.04, 0.8 s each way. The tag lets
    // setHidden() stop it.
    auto pulse = [button, sx, sy] {
      Action* forever =
          RepeatForever::create(Sequence::create({ScaleTo::create(kPulseTime, sx + 0.025f, sy - 0.04f),
                                                  ScaleTo::create(kPulseTime, sx, sy + 0.04f)}));
      forever->setTag(kPulseTag);
      button->runAction(forever);
    };
    // The first button waits 0.3 s, the second 0.6 s, and so on; each then takes 0.8 s to grow.
    button->runAction(
        Sequence::create({DelayTime::create(k * kButtonStagger),
                          EaseElasticOut::create(ScaleTo::create(kButtonGrowTime, sx, sy), kButtonGrowPeriod),
                          CallFunc::create(pulse, button)}));
  }
}

// ---- button, back key, auto close -----------------------------------------------------------

void MessagePopup::btnOkCallBack(engine::Ref* sender, engine::ui::TouchEventType event) {
  (void)sender;
  // Only a completed press counts, and none does once the box is on its way out.
  if (event != engine::ui::TouchEventType::Ended || !isVisible() || m_closing) return;
  engine::AudioEngine::getInstance().playEffect(kButtonSound);
  if (actOnButton()) RemoveLayer();
}

// Does what the button stands for while the box is still up, and returns whether the box should
// close.
bool MessagePopup::actOnButton() {
  if (DialogType == kNetworkRetry) {
    setWidgetText(m_pMessage, kRetryText);
    // The box stays open with the retry text while the hub checks the network again.
    if (GameUILayer* hub = GameUILayer::getInstance()) hub->checkNetworkStatus(0);
    return false;
  }
  // The action runs a moment after the press, on this popup's own timer. The key keeps a second
  // one from being queued while the first is pending.
  if (DialogType == kHubAct && !isScheduled(kHubActionKey)) {
    scheduleOnce(
        kHubActionKey,
        [](float) {
          // The handler is looked up when the timer fires, so one taken back in the meantime isn't
          // called.
          if (s_hubAction) s_hubAction(kHubAction);
        },
        kHubActionDelay);
  }
  return true;
}

void MessagePopup::keyBackClicked() {
  if (!isVisible() || m_closing) return;
  // On a hub box the back key means no: it closes without the action. On the other kinds it counts
  // as the button.
  if (DialogType == kHubAct) {
    RemoveLayer();
    return;
  }
  btnOkCallBack(this, engine::ui::TouchEventType::Ended);
}

void MessagePopup::scheduleAutoRemove(float dt) {
  (void)dt;
  unschedule(kScheduleAutoRemove);
  // Running out of time equals pressing the button, so an exit box left alone also ends the game.
  if (isVisible()) btnOkCallBack(this, engine::ui::TouchEventType::Ended);
}

bool MessagePopup::ccTouchBegan(engine::Touch* touch) {
  (void)touch;
  return true;
}

// ---- close --------------------------------------------------------------------------------

// A box that is already closing stays on its way: its after-close step runs once.
void MessagePopup::RemoveLayer() {
  using namespace engine;
  if (!isVisible() || m_closing) return;
  m_closing = true;
  // Otherwise the old timer could press the button of the next box.
  unschedule(kScheduleAutoRemove);
  const int type = DialogType;
  // Hidden first, then acted on: an after-close step that opens a new box would be refused while
  // this one is still visible.
  auto closed = [this, type] {
    setHidden();
    afterClosed(type);
  };
  // Without a panel there is nothing to slide, so the box closes at once.
  if (!m_pPanel) {
    closed();
    return;
  }
  m_pPanel->stopAllActions();
  m_pPanel->runAction(
      Sequence::create({EaseElasticIn::create(MoveTo::create(kSlideTime, {0, m_hiddenY}), kElasticPeriod),
                        CallFunc::create(closed, this)}));
}

// Used by init() and at the end of each close. It must clear m_closing, or the next box could
// never be closed.
void MessagePopup::setHidden() {
  setScale(0);
  setVisible(false);
  m_closing = false;
  m_suspended = false;
  for (engine::ui::Button* button : buttonsOf(m_pPanel)) {
    button->stopActionByTag(kPulseTag);
    button->stopAllActions();
    button->setVisible(false);
  }
  // False on the call from init() and after onExit(), when no handlers are registered.
  if (m_registered) {
    unregisterTouchHandler();
    unregisterKeypadHandler();
    m_registered = false;
  }
  setTouchPriority(kClosedPriority);
  setTouchEnabled(false);
  setKeypadEnabled(false);
}

void MessagePopup::afterClosed(int type) {
  PlatformManager* platform = PlatformManager::getInstance();
  switch (type) {
    case kExit:
    case kExitToo:
      // What changed since the last timed save is kept: the process ends after this.
      CGameDataUtil::getInstance()->saveData();
      platform->exitGame();
      break;
    case kUpdate:
      platform->showUpdateAlertBox(StaticLoaders::playStoreURL);
      break;
    case kFreeBooster:
      platform->GetFreeBooster("100_C", "100 Coins");
      break;
    default:
      break;
  }
}

// Under a scene pushed over the root scene the box keeps its state but not the input; it
// takes the touches and the back key again when the root scene is back.
void MessagePopup::onExit() {
  if (m_registered) {
    unregisterTouchHandler();
    unregisterKeypadHandler();
    m_registered = false;
    // Set only for a box that held the input, so a closed one doesn't take it on re-entry.
    m_suspended = true;
  }
  engine::LayerColor::onExit();
}

void MessagePopup::onEnter() {
  engine::LayerColor::onEnter();
  if (!m_suspended) return;
  m_suspended = false;
  // The box may have been closed while its scene was covered; it must not take the input then.
  if (!isVisible()) return;
  registerTouchHandler(kOpenPriority, true);
  registerKeypadHandler();
  m_registered = true;
}
