#pragma once
// The loading screen: a title, a progress bar and a line of text while the root layer runs
// its loading steps, one per frame. It hears of each step through "Update Loading Bar" (its
// object the step number) and of the end through "Update Loading Bar Done"; it then asks for
// a touch, throws the title off the top, removes itself, starts the music and hands over to
// GamePlayScene::afterLoadingStuffs().

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class TouchGroup;
}

// The rest position of the title logo, set by every loading screen made: half the win
// width, and the win height * ScaleFactor * 0.42.
extern float scorviaLogoFinalPositionX;
extern float scorviaLogoFinalPositionY;

class GameLoaderScene : public engine::Layer {
 public:
  static constexpr const char* kUpdateLoadingBar = "Update Loading Bar";
  static constexpr const char* kUpdateLoadingBarDone = "Update Loading Bar Done";
  static constexpr int kStepCount = 6;

  // The text of each step, index = step (the last one is shown at 100 %).
  static const std::vector<std::string>& loadingStepStrs();

  static GameLoaderScene* create();
  ~GameLoaderScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void UpdateLoadingBar(engine::Ref* object);
  void finalStepCallBack(engine::Ref* object);
  // The final touch; the touch itself is never taken.
  bool ccTouchBegan(engine::Touch* touch) override;
  void keyBackClicked() override {}
  void selfRemoveCallBack();

  bool isWaitingForTouch() const { return m_waitingForTouch; }
  engine::ui::Widget* getWidget(const std::string& name) const;
  engine::ui::Widget* getLoadingBar() const { return m_pLoadingBar; }
  engine::ui::Widget* getTitleLogo() const { return m_pScorviaLogo; }
  engine::ui::Widget* getBarBackground() const { return m_pLoadingBg; }
  engine::ui::Widget* getStepLabel() const { return m_pCurrentLoader; }

 private:
  void setStepText(const std::string& text);

  engine::ui::TouchGroup* m_pTouchGroup = nullptr;  // owned by the node tree
  engine::ui::Widget* m_pRoot = nullptr;
  engine::ui::Widget* m_pLoadingBar = nullptr;
  engine::ui::Widget* m_pScorviaLogo = nullptr;
  engine::ui::Widget* m_pLoadingBg = nullptr;
  engine::ui::Widget* m_pCurrentLoader = nullptr;
  engine::Size m_winSize;
  bool m_waitingForTouch = false;
  bool m_registered = false;
};
