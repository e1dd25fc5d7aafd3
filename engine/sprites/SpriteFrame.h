#pragma once
// A rectangle of a texture, in the texture's pixels measured from its top-left corner.

#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/sprites/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  // The whole texture.
  static SpriteFrame* create(Texture2D* texture);

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  Size getOriginalSize() const { return rect_.size; }

 private:
  SpriteFrame() = default;
  RefPtr<Texture2D> texture_;
  Rect rect_;
};

// Frames by name. A name that was not added resolves as a picture file through the
// search paths (so "bg_ranking.png" finds the file of that name) and gives a frame of
// the whole picture; such frames are not kept, so their textures can become unused.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();
  void reset() { frames_.clear(); }

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null (with a logged error) when the name is neither an added frame nor a picture.
  SpriteFrame* getSpriteFrameByName(const std::string& name);
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
  void removeSpriteFrames() { frames_.clear(); }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
