#include "shell/HubPlayer.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "hub/GameUILayer.h"
#include "hub/HubPanels.h"
#include "kit/CArmatureUtil.h"
#include "kit/CountingLabel.h"
#include "kit/GamePlayScene.h"
#include "shell/MessagePopup.h"

namespace {
constexpr int kTouchId = 0;
// The capture of a named panel is of the frame after the naming; the press waits for it.
constexpr int kPressDelay = 2;
// The message box's kind that asks for a restart: a new contest day or month.
constexpr int kRestartPopup = 4;

bool popupOpen() { return GamePlayScene::pMessagePopup && GamePlayScene::pMessagePopup->isVisible(); }

// The result panel counts its rows up one after another and shows the rank last; the
// other panels are still once they have sprung in.
bool countsDone(engine::ui::Widget* panel) {
  if (!panel || panel->getTag() != kPanelResult) return true;
  const engine::ui::Widget* rank = engine::ui::Widget::seekWidgetByName(panel, "txt_result_rank_number");
  if (!rank) return true;
  const auto* counting = dynamic_cast<const CountingLabel*>(rank);
  return rank->isVisible() && !(counting && counting->isCounting());
}
}  // namespace

HubPlayer* HubPlayer::create(PanelListener listener) {
  return engine::createAutoreleased<HubPlayer>(std::move(listener));
}

bool HubPlayer::init(PanelListener listener) {
  listener_ = std::move(listener);
  return true;
}

void HubPlayer::onEnter() {
  engine::Node::onEnter();
  scheduleUpdate();
}

const char* HubPlayer::buttonFor(int panel) {
  switch (panel) {
    case kPanelMain:
      return "btn_play_now";
    case kPanelStart:
      return "btn_start";
    case kPanelResult:
    case kPanelNearRanks:
    case kPanelLuckyDraw:
    case kPanelDailyWinner:
    case kPanelMonthlyWinner:
    case kPanelDailyRank:
    case kPanelMonthlyRank:
    case kPanelDailyReward:
      return "btn_next";
    default:
      return nullptr;
  }
}

void HubPlayer::lookAtPopup() {
  MessagePopup* popup = GamePlayScene::pMessagePopup;
  if (popup->getDialogType() != kRestartPopup || popup->isClosing() || restartPressed_) return;
  if (++popupFrames_ < kRestartFrames) return;
  engine::ui::Widget* button = popup->getWidget("btn_ok");
  if (!button || !button->isVisible() || button->getScale() <= 0) return;
  std::printf("Scorvia: the contest day has changed, pressing Restart\n");
  std::fflush(stdout);
  restartPressed_ = true;
  const engine::Vec2 at = button->getWorldPosition();
  engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
  touches.touchBegan(kTouchId, at);
  touches.touchEnded(kTouchId, at);
}

void HubPlayer::update(float dt) {
  (void)dt;
  if (popupOpen()) {
    frames_ = 0;
    lookAtPopup();
    return;
  }
  popupFrames_ = 0;
  GameUILayer* hub = GameUILayer::getInstance();
  if (!hub || !hub->isVisible() || !hub->ShownPanel) {
    frames_ = 0;
    settledAt_ = 0;
    return;
  }
  const int panel = hub->ShownPanel->getTag();
  if (panel != panel_) {
    panel_ = panel;
    frames_ = 0;
    settledAt_ = 0;
  }
  ++frames_;
  if (frames_ < kSettleFrames) return;
  if (settledAt_ == 0) {
    if (frames_ < kLongestCountFrames && !countsDone(hub->ShownPanel)) return;
    settledAt_ = frames_;
    if (listener_ && named_.insert(panel).second) listener_(panel);
  }
  if (frames_ < settledAt_ + kPressDelay) return;
  frames_ = 0;
  settledAt_ = 0;
  engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
  // The reward box shows its "Next" once a box is opened: the middle one is tapped first.
  if (panel == kPanelDailyReward && hub->getDailyRewardAmount() == 0 && hub->RewardBoxes.size() > 1) {
    engine::Node* box = hub->RewardBoxes[1];
    if (box && box->getParent()) {
      const engine::Vec2 at = box->getParent()->convertToWorldSpace(box->getPosition());
      touches.touchBegan(kTouchId, at);
      touches.touchEnded(kTouchId, at);
      return;
    }
  }
  const char* name = buttonFor(panel);
  engine::ui::Widget* button = name ? engine::ui::Widget::seekWidgetByName(hub->ShownPanel, name) : nullptr;
  // A button still out of sight (the lucky draw's before the draw) is tried again later.
  if (!button || !button->isVisible() || button->getScale() <= 0) return;
  const engine::Vec2 at = button->getWorldPosition();
  touches.touchBegan(kTouchId, at);
  touches.touchEnded(kTouchId, at);
  ++presses_;
}
