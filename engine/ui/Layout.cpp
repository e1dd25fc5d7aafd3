/*
 * Gives a panel its colour fill, background picture and clipping rectangle. The colour is a
 * LayerColor made on demand from stored values, the picture an ImageRenderer; both follow the
 * content size through onSizeChanged(). getClippingRect() intersects the panel with its nearest
 * clipping ancestor, whose own rectangle is found the same way.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

namespace engine::ui {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init() {
  if (!Widget::init()) return false;
  setAnchorPoint({0, 0});
  ignoreContentAdaptWithSize(false);
  return true;
}

void Layout::setBackGroundColorType(BackgroundColorType type) {
  colorType_ = type;
  if (type == BackgroundColorType::None) {
    removeRenderer(colorRenderer_);
    colorRenderer_ = nullptr;
    return;
  }
  if (!colorRenderer_) {
    // Made from the stored colour and opacity, so those may be set before the type. A second call
    // with Solid keeps the present node.
    colorRenderer_ = LayerColor::create(
        Color4B(backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, backgroundOpacity_),
        getContentSize().width, getContentSize().height);
    addRenderer(colorRenderer_, 0);
  }
}

void Layout::setBackGroundColor(const Color3B& color) {
  backgroundColor_ = color;
  if (colorRenderer_) colorRenderer_->setColor(color);
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
  backgroundOpacity_ = opacity;
  if (colorRenderer_) colorRenderer_->setOpacity(opacity);
}

bool Layout::setBackGroundImage(const std::string& name) {
  const bool ok = background_.load(name);
  fitBackground();
  return ok;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
  background_.setScale9Enabled(enabled);
  fitBackground();
}

void Layout::onSizeChanged() {
  if (colorRenderer_) colorRenderer_->setContentSize(getContentSize());
  fitBackground();
}

void Layout::fitBackground() {
  const Size s = getContentSize();
  background_.fit(s, {s.width / 2, s.height / 2});
}

Rect Layout::getClippingRect() const {
  Rect r = getWorldRect();
  for (const Node* n = getParent(); n; n = n->getParent()) {
    const Widget* w = n->asWidget();
    if (!w || !w->clipsChildren()) continue;
    const Rect outer = w->getClippingRect();
    const float minX = std::max(r.getMinX(), outer.getMinX());
    const float minY = std::max(r.getMinY(), outer.getMinY());
    const float maxX = std::min(r.getMaxX(), outer.getMaxX());
    const float maxY = std::min(r.getMaxY(), outer.getMaxY());
    // A panel spanning x 0 to 100 inside one spanning 60 to 200 is cut to 60 to 100, width 40.
    // Without overlap the difference is negative and becomes 0.
    r = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    break;  // the outer rectangle is already cut by its own ancestors
  }
  return r;
}

void Layout::copySpecialProperties(const Widget* model) {
  const auto* layout = dynamic_cast<const Layout*>(model);
  if (!layout) return;
  // Colour and opacity come before the type, which may create the fill from them at once.
  setBackGroundColor(layout->backgroundColor_);
  setBackGroundColorOpacity(layout->backgroundOpacity_);
  setBackGroundColorType(layout->colorType_);
  background_.setCapInsets(layout->background_.getCapInsets());
  background_.setScale9Enabled(layout->background_.isScale9Enabled());
  setBackGroundImage(layout->background_.getName());
  clipping_ = layout->clipping_;
  clippingType_ = layout->clippingType_;
}

}  // namespace engine::ui
