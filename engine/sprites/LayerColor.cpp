/*
 * Builds a layer with a colour, an opacity and a size, taking the window size when none is given.
 * The creation and init overloads with a colour end in the three-argument initWithColor, which
 * splits the colour's alpha off as the opacity.
 */
#include "engine/sprites/LayerColor.h"

#include "engine/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  Size win = Director::getInstance().getWinSize();
  return create(color, win.width, win.height);
}

// Gives null when init fails; only an initialised layer is handed to the autorelease pool.
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  if (!layer->initWithColor(color, width, height)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  Size win = Director::getInstance().getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  setContentSize({width, height});
  return true;
}

}  // namespace engine
