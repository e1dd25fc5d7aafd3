#pragma once
// The gem node of the board, in its minimal form: it carries its kind, its default scale,
// the lightning mark and which look it shows, as plain state. The animated node with its
// skeletal animation and pictures replaces this one; the board uses only what is here.

#include "engine/Node.h"

// Animation name of a gem kind; "bear_01" for anything outside 1..6.
const char* gemAnimHeaders(int kind);

class GemSprite : public engine::Node {
 public:
  enum class Look { Idle, Pressed, Released };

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
  void showBlink();
  void makeSpecial() { mIsSpecial = true; }
  bool isSpecial() const { return mIsSpecial; }
  // Drops the animation child; done before a gem node is discarded.
  void removeAnimation() { mHasAnimation = false; }
  bool hasAnimation() const { return mHasAnimation; }

  Look getLook() const { return mLook; }
  int getBlinkCount() const { return mBlinkCount; }

 private:
  int CharId = 0;
  float ScaleX_def = 0.9f;
  float ScaleY_def = 0.9f;
  bool mIsSpecial = false;
  // The large layout animates its gems; the small one shows still pictures.
  bool mHasAnimation = false;
  Look mLook = Look::Idle;
  int mBlinkCount = 0;
};
