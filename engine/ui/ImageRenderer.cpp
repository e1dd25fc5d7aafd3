/*
 * Makes and replaces the one node that draws a widget's picture. load() looks the frame up,
 * rebuild() makes a plain or nine-sliced sprite from it and hands it to the owner, and fit()
 * places and stretches it. Size, centre, zoom and visibility are stored even without a node, so
 * one built later takes them over.
 */
#include "engine/ui/ImageRenderer.h"

#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

bool ImageRenderer::load(const std::string& name) {
  clear();
  if (name.empty()) return true;
  name_ = name;
  frame_ = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (!frame_) return false;
  natural_ = frame_->getOriginalSize();
  rebuild();
  return true;
}

void ImageRenderer::clear() {
  if (node_) owner_.removeRenderer(node_);
  node_ = nullptr;
  nine_ = nullptr;
  frame_.reset();
  name_.clear();
  natural_ = Size();
}

void ImageRenderer::setScale9Enabled(bool enabled) {
  if (scale9_ == enabled) return;
  scale9_ = enabled;
  rebuild();
}

void ImageRenderer::setCapInsets(const Rect& insets) {
  capInsets_ = insets;
  if (nine_) nine_->setCapInsets(insets);
}

void ImageRenderer::rebuild() {
  if (node_) owner_.removeRenderer(node_);
  node_ = nullptr;
  nine_ = nullptr;
  if (!frame_) return;
  if (scale9_) {
    nine_ = Scale9Sprite::createWithSpriteFrame(frame_.get(), capInsets_);
    node_ = nine_;
  } else {
    node_ = Sprite::createWithSpriteFrame(frame_.get());
  }
  if (!node_) return;
  node_->setVisible(visible_);
  owner_.addRenderer(node_, z_);
  fit(size_, centre_, zoom_);
}

void ImageRenderer::fit(const Size& size, const Vec2& centre, float zoom) {
  size_ = size;
  centre_ = centre;
  zoom_ = zoom;
  if (!node_) return;
  node_->setPosition(centre);
  if (nine_) {
    nine_->setPreferredSize(size);
    nine_->setScale(zoom);
    return;
  }
  // A picture 50 wide fitted to 100 at zoom 1.1 gets scale 2.2. A natural side of 0 counts as
  // ratio 1, which avoids dividing by zero.
  const float sx = natural_.width > 0 ? size.width / natural_.width : 1.0f;
  const float sy = natural_.height > 0 ? size.height / natural_.height : 1.0f;
  node_->setScaleX(sx * zoom);
  node_->setScaleY(sy * zoom);
}

void ImageRenderer::setVisible(bool visible) {
  visible_ = visible;
  if (node_) node_->setVisible(visible);
}

}  // namespace engine::ui
