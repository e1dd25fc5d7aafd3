/*
 * Draws progress by showing part of one sprite frame, cut to the percent and scaled as if the full
 * picture filled the widget. Changes of texture, percent, direction and size all end in refresh(),
 * which works from the uncut fullRect_, so cuts never add up.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

bool LoadingBar::init() {
  if (!Widget::init()) return false;
  bar_ = Sprite::create();
  addRenderer(bar_, 0);
  return true;
}

bool LoadingBar::loadTexture(const std::string& name) {
  imageName_ = name;
  SpriteFrame* frame = name.empty() ? nullptr : SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (!frame) {
    bar_->setTexture(nullptr, Rect());
    fullRect_ = Rect();
    refresh();
    // An empty name is a request to clear and succeeds; an unknown name clears the bar too but
    // returns false.
    return name.empty();
  }
  bar_->setDisplayFrame(frame);
  fullRect_ = frame->getRect();
  adaptSizeTo(fullRect_.size);
  refresh();
  return true;
}

void LoadingBar::setPercent(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  refresh();
}

void LoadingBar::setDirection(LoadingBarDirection direction) {
  direction_ = direction;
  refresh();
}

void LoadingBar::refresh() {
  if (!bar_) return;
  const Size s = getContentSize();
  const float fraction = static_cast<float>(percent_) / 100.0f;
  Rect shown = fullRect_;
  shown.size.width = fullRect_.size.width * fraction;
  // For a picture 200 wide at x 10 and 25 percent, the cut starts at 210 - 50 = 160.
  if (direction_ == LoadingBarDirection::Right) shown.origin.x = fullRect_.getMaxX() - shown.size.width;
  bar_->setTexture(bar_->getTexture(), shown);
  // Scaled by the full width, not the cut one, or every percent would fill the widget.
  const float sx = fullRect_.size.width > 0 ? s.width / fullRect_.size.width : 1.0f;
  const float sy = fullRect_.size.height > 0 ? s.height / fullRect_.size.height : 1.0f;
  bar_->setScaleX(sx);
  bar_->setScaleY(sy);
  if (direction_ == LoadingBarDirection::Left) {
    bar_->setAnchorPoint({0, 0.5f});
    bar_->setPosition({0, s.height / 2});
  } else {
    bar_->setAnchorPoint({1, 0.5f});
    bar_->setPosition({s.width, s.height / 2});
  }
}

void LoadingBar::copySpecialProperties(const Widget* model) {
  const auto* bar = dynamic_cast<const LoadingBar*>(model);
  if (!bar) return;
  direction_ = bar->direction_;
  percent_ = bar->percent_;
  loadTexture(bar->imageName_);
}

}  // namespace engine::ui
