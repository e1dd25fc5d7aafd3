/*
 * Turns one texture rectangle and a centre rectangle into up to nine source and destination pairs
 * that fill the node's content size. The factories taking a picture or frame funnel into
 * createWithSpriteFrame, whose init step stores the insets and copies the texture and rectangle
 * out of the frame. getSlices works from that state afresh on each call, so a change of insets,
 * frame or size needs no invalidation.
 */
#include "engine/sprites/Scale9Sprite.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  return createWithSpriteFrameName(file, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
  return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) return nullptr;
  auto* sprite = new Scale9Sprite();
  if (!sprite->initWithSpriteFrame(frame, capInsets)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool Scale9Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!init()) return false;
  capInsets_ = capInsets;
  setSpriteFrame(frame);
  return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  texture_ = frame->getTexture();
  textureRect_ = frame->getRect();
  // A side of zero or less counts as no size yet, so the picture's size is taken; otherwise
  // swapping frames leaves the layout alone.
  if (getContentSize().width <= 0 || getContentSize().height <= 0) setContentSize(textureRect_.size);
}

Rect Scale9Sprite::getEffectiveCapInsets() const {
  const Size original = textureRect_.size;
  // One empty side is enough to drop both to thirds: a 30 by 60 picture then gives origin (10, 20)
  // and size 10 by 20.
  if (capInsets_.size.width <= 0 || capInsets_.size.height <= 0) {
    return {original.width / 3, original.height / 3, original.width / 3, original.height / 3};
  }
  // Keep the centre inside the picture.
  Rect r = capInsets_;
  r.origin.x = std::clamp(r.origin.x, 0.0f, original.width);
  r.origin.y = std::clamp(r.origin.y, 0.0f, original.height);
  // Needs the origin clamped first, so that the upper bound cannot be negative. In a picture 30
  // wide, an inset at 20 with width 25 is cut to 10.
  r.size.width = std::clamp(r.size.width, 0.0f, original.width - r.origin.x);
  r.size.height = std::clamp(r.size.height, 0.0f, original.height - r.origin.y);
  return r;
}

namespace {

// Splits `total` destination units into the fixed start, stretched middle and fixed end.
// When the fixed parts do not fit they shrink in proportion and the middle vanishes.
void splitAxis(float total, float start, float end, float out[3]) {
  const float fixed = start + end;
  // With start 10, end 30 and total 20, k is 0.5 and the parts become 5, 0 and 15.
  if (fixed > total && fixed > 0) {
    const float k = total / fixed;
    out[0] = start * k;
    out[1] = 0;
    out[2] = end * k;
    return;
  }
  out[0] = start;
  out[1] = total - fixed;
  out[2] = end;
}

}  // namespace

std::vector<Scale9Sprite::Slice> Scale9Sprite::getSlices() const {
  std::vector<Slice> slices;
  if (!texture_) return slices;
  const Rect c = getEffectiveCapInsets();
  const Size original = textureRect_.size;
  // Source columns (left to right) and rows (top to bottom) in picture pixels.
  const float srcW[3] = {c.origin.x, c.size.width, original.width - c.getMaxX()};
  const float srcH[3] = {c.origin.y, c.size.height, original.height - c.getMaxY()};
  float dstW[3];
  float dstH[3];
  splitAxis(getContentSize().width, srcW[0], srcW[2], dstW);
  splitAxis(getContentSize().height, srcH[0], srcH[2], dstH);

  float srcY = textureRect_.origin.y;
  // Source rows run downwards while the content's y axis runs upwards, so placement starts at the
  // top edge and subtracts each row's height.
  float dstTop = getContentSize().height;
  for (int row = 0; row < 3; ++row) {
    float srcX = textureRect_.origin.x;
    float dstX = 0;
    for (int col = 0; col < 3; ++col) {
      if (srcW[col] > 0 && srcH[row] > 0 && dstW[col] > 0 && dstH[row] > 0) {
        slices.push_back(
            {Rect(srcX, srcY, srcW[col], srcH[row]), Rect(dstX, dstTop - dstH[row], dstW[col], dstH[row])});
      }
      // Both cursors advance past a skipped slice too, which keeps later columns lined up.
      srcX += srcW[col];
      dstX += dstW[col];
    }
    srcY += srcH[row];
    dstTop -= dstH[row];
  }
  return slices;
}

}  // namespace engine
