#pragma once
// The modal popup over a game: a dimmed full-screen layer with two panels, the pause panel
// (resume, restart, sound, exit) and the end-game confirmation (yes, no). It is made hidden
// with its game layer and opened and closed any number of times; while open it takes every
// touch and the back key, so nothing below it hears them.

#include "engine/sprites/LayerColor.h"
#include "engine/ui/Widget.h"

class GameLayer;
namespace engine::ui {
class TouchGroup;
}

class InGamePopup : public engine::LayerColor {
 public:
  enum ButtonTag { kResume = 0, kRestart = 1, kSound = 2, kExit = 3, kYes = 4, kNo = 5 };

  // `game` is the game layer the popup belongs to (its parent).
  static InGamePopup* create(GameLayer* game);
  using engine::LayerColor::init;
  bool init(GameLayer* game);
  void onExit() override;

  // Opens the pause panel, or the confirmation when `confirm`; nothing while already open.
  void AddLayer(bool confirm);
  void RemoveLayer();
  void ButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType event);
  void keyBackClicked() override;
  // Every touch is taken while the popup is open.
  bool ccTouchBegan(engine::Touch* touch) override;

  bool isOpen() const { return isVisible(); }
  engine::ui::TouchGroup* getTouchGroup() const { return mTouchGroup; }
  engine::ui::Widget* getWidget(const std::string& name) const;
  engine::ui::Widget* getPausePanel() const { return mPausePanel; }
  engine::ui::Widget* getConfirmationPanel() const { return mConfirmationPanel; }
  engine::ui::Widget* getSoundLabel() const { return mSoundLabel; }

 private:
  void loadLayout();
  void showPanel(engine::ui::Widget* panel, bool shown);
  void toggleSound();
  void setHidden();

  GameLayer* mGame = nullptr;  // the parent
  engine::ui::TouchGroup* mTouchGroup = nullptr;
  engine::ui::Widget* mRoot = nullptr;
  engine::ui::Widget* mPausePanel = nullptr;
  engine::ui::Widget* mConfirmationPanel = nullptr;
  engine::ui::Widget* mSoundLabel = nullptr;
  bool mRegistered = false;
};
