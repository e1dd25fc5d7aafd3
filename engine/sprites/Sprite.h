#pragma once
// A textured rectangle. The renderer draws `getTextureRect()` of `getTexture()` over the
// node's content rectangle (0, 0, width, height), tinted by the displayed colour and
// opacity and mirrored by the flip flags. A sprite without a texture draws nothing.

#include <string>

#include "engine/Node.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create();
  // Null when the picture cannot be found or read.
  static Sprite* create(const std::string& file);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture2D* texture);

  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithSpriteFrameName(const std::string& frameName);
  bool initWithSpriteFrame(SpriteFrame* frame);

  Texture2D* getTexture() const { return texture_.get(); }
  // Also sets the content size to the rectangle's size.
  void setTexture(Texture2D* texture, const Rect& rect);
  const Rect& getTextureRect() const { return textureRect_; }
  void setTextureRect(const Rect& rect);
  void setDisplayFrame(SpriteFrame* frame);
  bool isFrameDisplayed(const SpriteFrame* frame) const;
  // The file or frame name the sprite was made from (empty when made from a texture).
  const std::string& getResourceName() const { return resourceName_; }

  bool isFlipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool isFlipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

 private:
  RefPtr<Texture2D> texture_;
  Rect textureRect_;
  std::string resourceName_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
