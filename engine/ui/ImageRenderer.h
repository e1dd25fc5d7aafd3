#pragma once
// One picture shown by a widget: a Sprite, or a Scale9Sprite when nine-slicing is on,
// centred on the widget and stretched to a size. Widgets own one per picture they show.

#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class Widget;

class ImageRenderer {
 public:
  ImageRenderer(Widget& owner, int z) : owner_(owner), z_(z) {}
  ImageRenderer(const ImageRenderer&) = delete;
  ImageRenderer& operator=(const ImageRenderer&) = delete;

  // Shows the frame (a frame name or a picture file). An empty name clears the picture.
  // False when the name resolves to no picture; the picture is cleared then.
  bool load(const std::string& name);
  void clear();
  const std::string& getName() const { return name_; }
  bool isLoaded() const { return node_ != nullptr; }
  Node* getNode() const { return node_; }
  Size getNaturalSize() const { return natural_; }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return capInsets_; }

  // Stretches the picture over `size`, centred at `centre`, times `zoom`.
  void fit(const Size& size, const Vec2& centre, float zoom = 1.0f);
  void setVisible(bool visible);

 private:
  void rebuild();
  Widget& owner_;
  int z_;
  std::string name_;
  bool scale9_ = false;
  Rect capInsets_;
  Size natural_;
  RefPtr<SpriteFrame> frame_;
  Node* node_ = nullptr;
  Scale9Sprite* nine_ = nullptr;  // node_ when it is nine-sliced
  bool visible_ = true;
  Size size_;
  Vec2 centre_;
  float zoom_ = 1;
};

}  // namespace engine::ui
