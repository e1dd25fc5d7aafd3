#pragma once
// The one message box of the game: a title, a message and one button on a panel that slides
// in from above the screen. Its dialog type decides what the button does and what follows
// once the box has closed:
//   0, 7 and above  close, nothing after
//   1               retry the network check, the box stays open
//   2, 4            close, then exit the game
//   3               close, then the host's update alert
//   5               close, then the free booster offer
//   6               the button runs the hub's action 114 0.25 s later and closes; the back
//                   key only closes
// Types 0 to 5 act as if the button were tapped 3 s after opening. Only one message shows
// at a time: a second one while the box is open (or closing) is dropped.

#include <functional>
#include <string>

#include "engine/sprites/LayerColor.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class TouchGroup;
}

class MessagePopup : public engine::LayerColor {
 public:
  static constexpr float kAutoRemoveDelay = 3.0f;
  static constexpr float kSlideTime = 0.6f;
  static constexpr float kHubActionDelay = 0.25f;
  static constexpr int kHubAction = 114;
  static constexpr int kPulseTag = 12345;

  // Runs a hub button action by its tag; set by the hub, empty until then.
  using HubActionHandler = std::function<void(int tag)>;
  static void setHubActionHandler(HubActionHandler handler) { s_hubAction = std::move(handler); }

  static MessagePopup* create();
  ~MessagePopup() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void AddLayer(const std::string& title, const std::string& message, int type);
  // The caption is scaled to FontScaleFactor * 0.8.
  void AddLayer(const std::string& title, const std::string& message, const std::string& caption, int type);
  void RemoveLayer();

  void btnOkCallBack(engine::Ref* sender, engine::ui::TouchEventType event);
  void keyBackClicked() override;
  void scheduleAutoRemove(float dt);
  // Every touch is taken while the box is open.
  bool ccTouchBegan(engine::Touch* touch) override;

  int getDialogType() const { return DialogType; }
  void setDialogType(int value) { DialogType = value; }
  bool isClosing() const { return m_closing; }
  engine::ui::Widget* getWidget(const std::string& name) const;
  engine::ui::Widget* getPanel() const { return m_pPanel; }

 private:
  void open(const std::string& title, const std::string& message, const std::string& caption,
            float captionScale, int type);
  void showButtons();
  // What the button (or the auto close) does for the type; false when the box stays open.
  bool actOnButton();
  void setHidden();
  void afterClosed(int type);

  engine::ui::TouchGroup* m_pTouchGroup = nullptr;  // owned by the node tree
  engine::ui::Widget* m_pRoot = nullptr;
  engine::ui::Widget* m_pPanel = nullptr;
  engine::ui::Widget* m_pTitle = nullptr;
  engine::ui::Widget* m_pMessage = nullptr;
  engine::ui::Widget* m_pCaption = nullptr;
  float m_hiddenY = 0;
  int DialogType = 0;
  bool m_closing = false;
  bool m_registered = false;
  bool m_suspended = false;  // open, with its input off while its scene is covered

  static HubActionHandler s_hubAction;
};
