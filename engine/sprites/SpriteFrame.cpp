/*
 * Pairs textures with rectangles and looks such frames up by name, falling back to the texture
 * cache for names that were not registered.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/sprites/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame();
  frame->texture_ = texture;
  frame->rect_ = rect;
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
  return texture ? create(texture, Rect(Vec2(), texture->getContentSize())) : nullptr;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame && !name.empty()) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  if (auto it = frames_.find(name); it != frames_.end()) return it->second.get();
  // An added frame wins over a file of the same name. On a failed load addImage gives null, which
  // create passes on as null.
  return SpriteFrame::create(TextureCache::getInstance().addImage(name));
}

}  // namespace engine
