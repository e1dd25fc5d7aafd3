#pragma once
// A nine-slice picture: the corners keep their size, the edges stretch along one axis
// and the centre along both, to fill the node's content size (its "preferred size").
//
// Cap insets name the stretchable centre rectangle in the picture's pixels, measured
// from the picture's top-left corner. An empty rectangle means the middle third of each
// side. The renderer draws `getSlices()`: for each slice, `source` is a rectangle of the
// texture (pixels, top-left origin, like Sprite::getTextureRect) and `dest` a rectangle
// of the node's content (bottom-left origin). Slices of zero area are left out.

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  struct Slice {
    Rect source;
    Rect dest;
  };

  static Scale9Sprite* create();
  // Null when the picture cannot be found or read.
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                 const Rect& capInsets = Rect());
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

  bool init() override;
  bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

  // Keeps the current size when one is set, else takes the picture's size.
  void setSpriteFrame(SpriteFrame* frame);
  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getTextureRect() const { return textureRect_; }
  Size getOriginalSize() const { return textureRect_.size; }

  const Rect& getCapInsets() const { return capInsets_; }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  Size getPreferredSize() const { return getContentSize(); }
  void setPreferredSize(const Size& size) { setContentSize(size); }

  // The centre rectangle actually used (empty insets resolved), in picture pixels.
  Rect getEffectiveCapInsets() const;
  std::vector<Slice> getSlices() const;

 private:
  RefPtr<Texture2D> texture_;
  Rect textureRect_;
  Rect capInsets_;
};

}  // namespace engine
