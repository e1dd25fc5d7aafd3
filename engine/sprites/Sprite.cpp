/*
 * Builds textured nodes from a file, a frame name, a frame or a texture, with every source ending
 * in setTexture, which stores the texture and its rectangle and sizes the node to match. The
 * two-step factories delete the new sprite when its init fails and hand it to autorelease only on
 * success, so callers get either a usable sprite or null.
 */
#include "engine/sprites/Sprite.h"

#include "engine/sprites/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  auto* sprite = new Sprite();
  if (!sprite->initWithFile(file)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  auto* sprite = new Sprite();
  if (!sprite->initWithSpriteFrameName(frameName)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  auto* sprite = new Sprite();
  if (!sprite->initWithSpriteFrame(frame)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return texture ? createWithSpriteFrame(SpriteFrame::create(texture)) : nullptr;
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance().addImage(file);
  if (!texture || !init()) return false;
  setTexture(texture, Rect(Vec2(), texture->getContentSize()));
  // Recorded only after loading succeeded.
  resourceName_ = file;
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  if (!initWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName))) return false;
  resourceName_ = frameName;
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !init()) return false;
  setDisplayFrame(frame);
  return true;
}

void Sprite::setTexture(Texture2D* texture, const Rect& rect) {
  texture_ = texture;
  setTextureRect(rect);
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  // Any earlier content size is overwritten, so a custom size must be set after the rectangle or
  // frame.
  setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  setTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  // Compares texture and rectangle, not frame identity, so two separate frame objects over the
  // same area both match.
  return frame && frame->getTexture() == texture_.get() && frame->getRect() == textureRect_;
}

}  // namespace engine
