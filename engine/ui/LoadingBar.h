#pragma once
// A progress bar: its picture is cut to the percent shown, from the left (direction
// Left, the default) or from the right. The renderer sprite's texture rectangle is the
// visible part of the picture.

#include <string>

#include "engine/sprites/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class LoadingBarDirection { Left, Right };

class LoadingBar : public Widget {
 public:
  static LoadingBar* create();
  bool init() override;
  std::string getDescription() const override { return "LoadingBar"; }

  bool loadTexture(const std::string& name);
  const std::string& getImageName() const { return imageName_; }
  // Clamped to 0..100.
  void setPercent(int percent);
  int getPercent() const { return percent_; }
  void setDirection(LoadingBarDirection direction);
  LoadingBarDirection getDirection() const { return direction_; }
  Sprite* getBarRenderer() const { return bar_; }

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override { refresh(); }

 private:
  void refresh();
  Sprite* bar_ = nullptr;
  std::string imageName_;
  Rect fullRect_;
  int percent_ = 100;
  LoadingBarDirection direction_ = LoadingBarDirection::Left;
};

}  // namespace engine::ui
