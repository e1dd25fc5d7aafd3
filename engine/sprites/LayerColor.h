#pragma once
// A layer filled with one colour: the renderer fills the content rectangle with the
// displayed colour at the displayed opacity.

#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  static LayerColor* create();
  // Covers the whole design resolution.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  bool init() override;
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);

  void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
  void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
  void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }
};

}  // namespace engine
