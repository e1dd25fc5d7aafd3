#pragma once
// A gem on the board: a sprite that carries its kind and shows it through a child, a
// looping skeletal animation on the large layout or a still picture on the small one (the
// gem's own quad stays transparent). It has three looks (idle, pressed, released), a
// default scale the power-up breathing returns to, and an optional lightning mark.
//
// The animation of a kind plays its animations by index: 0 idle (looping from creation),
// 1 released, 2 pressed. When a kind's animation was not loaded, the large layout shows the
// still picture instead, and the looks only change the scale.

#include "engine/armature/Armature.h"
#include "engine/sprites/Sprite.h"

// Animation name of a gem kind; "bear_01" for anything outside 1..6.
const char* gemAnimHeaders(int kind);

class GemSprite : public engine::Sprite {
 public:
  static constexpr int kIdleAnimation = 0;
  static constexpr int kReleasedAnimation = 1;
  static constexpr int kPressedAnimation = 2;
  static constexpr float kDefaultScale = 0.9f;
  static constexpr float kPressedScale = 1.0f;

  // Null when initialisation fails.
  static GemSprite* createWithCharId(int kind);
  virtual bool initWithCharId(int kind);

  virtual int getCharId() const { return CharId; }
  virtual void setCharId(int kind) { CharId = kind; }
  virtual float getScaleX_def() const { return ScaleX_def; }
  virtual void setScaleX_def(float scale) { ScaleX_def = scale; }
  virtual float getScaleY_def() const { return ScaleY_def; }
  virtual void setScaleY_def(float scale) { ScaleY_def = scale; }

  void setPressed();
  void setReleased();
  // The idle blink: the released look once more.
  void showBlink() { setReleased(); }
  // Marks the gem as the lightning gem with the kind's mask picture on top.
  void makeSpecial();
  bool isSpecial() const { return mIsSpecial; }
  // Drops the animation child; done before a gem node is discarded.
  void removeAnimation();
  // For a gem kept to be shown again. Whether a new gem of its kind would now be built the
  // same way (the same animation data, or a picture where there is none), and the reset
  // that makes it look and act as a new one: not special, default scales, idle from the
  // start, out of any parent's placement.
  bool matchesNewGem() const;
  void restoreNewGem();

  // The animation child (large layout) or null; the still picture (small layout, or a
  // kind whose animation is missing) or null; the lightning mask or null.
  engine::Armature* getAnimationNode() const { return mAnimation; }
  engine::Sprite* getPicture() const { return mPicture; }
  engine::Sprite* getMask() const { return mMask; }

 private:
  void playLook(int animation, float scale);
  void addPicture();
  void startIdle();
  static engine::ArmatureData* animationDataFor(int kind);

  int CharId = 0;
  float ScaleX_def = kDefaultScale;
  float ScaleY_def = kDefaultScale;
  bool mIsSpecial = false;
  // Children, owned through the node tree.
  engine::Armature* mAnimation = nullptr;
  engine::Sprite* mPicture = nullptr;
  engine::Sprite* mMask = nullptr;
};
