#include "gameplay/GemSprite.h"

#include "shell/StaticLoaders.h"

const char* gemAnimHeaders(int kind) {
  static const char* const kNames[] = {"bear_01",   "dog_01", "duck_01", "frog_01",
                                       "monkey_01", "pig_01", "tiger_01"};
  return kind >= 1 && kind <= 6 ? kNames[kind] : kNames[0];
}

GemSprite* GemSprite::createWithCharId(int kind) {
  auto* gem = new GemSprite();
  if (!gem->initWithCharId(kind)) {
    delete gem;
    return nullptr;
  }
  gem->autorelease();
  return gem;
}

bool GemSprite::initWithCharId(int kind) {
  CharId = kind;
  mIsSpecial = false;
  mHasAnimation = StaticLoaders::ScaleFactor >= 1.0f;
  setAnchorPoint({0.5f, 0.5f});
  setScale(0.9f);
  ScaleX_def = ScaleY_def = 0.9f;
  setName(gemAnimHeaders(kind));
  return true;
}

void GemSprite::setPressed() {
  setScale(1.0f);
  mLook = Look::Pressed;
}

void GemSprite::setReleased() {
  setScale(0.9f);
  mLook = Look::Released;
}

void GemSprite::showBlink() {
  setReleased();
  ++mBlinkCount;
}
