/*
 * Builds a gem around one child, an armature or a still picture, chosen at initialisation by the
 * layout scale factor and by whether the armature could be made. Later looks go through playLook,
 * which sets the scale in both cases and plays an animation only when there is one. The child
 * pointers are plain, so each removal also sets its pointer to null.
 */
#include "gameplay/GemSprite.h"

#include <string>

#include "kit/CArmatureUtil.h"
#include "kit/GameNodes.h"
#include "kit/StaticLoaders.h"

namespace {
constexpr int kChildZ = 1;
constexpr int kMaskZ = 2;
constexpr int kLoopForever = -1;
}  // namespace

const char* gemAnimHeaders(int kind) {
  static const char* const kNames[] = {"bear_01",   "dog_01", "duck_01", "frog_01",
                                       "monkey_01", "pig_01", "tiger_01"};
  // The kind itself is the index: 1 gives dog_01 and 6 gives tiger_01, while 0, 7 and negative
  // kinds share bear_01.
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
  if (!engine::Sprite::init()) return false;
  CharId = kind;
  mIsSpecial = false;
  // Below a scale factor of 1 no armature is tried, so mAnimation stays null and the picture
  // branch runs.
  if (StaticLoaders::ScaleFactor >= 1.0f) mAnimation = engine::Armature::create(gemAnimHeaders(kind));
  if (mAnimation) {
    mAnimation->setAnchorPoint({0, 0});
    mAnimation->setPosition(0, 0);
    // The gem's own quad is transparent; the animation must not inherit that.
    mAnimation->setCascadeOpacityEnabled(false);
    addChild(mAnimation, kChildZ);
    startIdle();
    setContentSize(mAnimation->getContentSize());
  } else {
    addPicture();
  }
  setScale(kDefaultScale);
  ScaleX_def = ScaleY_def = kDefaultScale;
  return true;
}

void GemSprite::startIdle() {
  CArmatureUtil::playByIndex(mAnimation, kIdleAnimation, CArmatureUtil::kOwnDuration,
                             CArmatureUtil::kOwnDuration, kLoopForever, CArmatureUtil::kOwnEasing);
}

engine::ArmatureData* GemSprite::animationDataFor(int kind) {
  if (StaticLoaders::ScaleFactor < 1.0f) return nullptr;
  return engine::ArmatureDataManager::getInstance().getArmatureData(gemAnimHeaders(kind));
}

bool GemSprite::matchesNewGem() const {
  engine::ArmatureData* data = animationDataFor(CharId);
  // An animated gem matches only while the manager still returns the very data it was built from.
  // Without an animation there must be no data now and a picture in place; after removeAnimation
  // on an animated gem both pointers are null, so the answer is false.
  return mAnimation ? mAnimation->getArmatureData() == data : !data && mPicture;
}

void GemSprite::restoreNewGem() {
  restoreNewNodeLook(this, {0.5f, 0.5f});
  if (mMask) {
    mMask->removeFromParentAndCleanup(true);
    mMask = nullptr;
  }
  mIsSpecial = false;
  if (mAnimation) {
    mAnimation->restoreSetupPose();
    startIdle();
  }
  setScale(kDefaultScale);
  ScaleX_def = ScaleY_def = kDefaultScale;
}

void GemSprite::addPicture() {
  mPicture = makePicture(std::string("GameLayer/Candies/") + gemAnimHeaders(CharId) + ".png");
  mPicture->setAnchorPoint({0, 0});
  mPicture->setPosition(0, 0);
  addChild(mPicture, kChildZ);
  setContentSize(mPicture->getContentSize());
}

void GemSprite::playLook(int animation, float scale) {
  setScale(scale);
  if (!mAnimation) return;
  mAnimation->getAnimation()->stop();
  CArmatureUtil::playByIndex(mAnimation, animation, CArmatureUtil::kOwnDuration, CArmatureUtil::kOwnDuration,
                             CArmatureUtil::kOwnLoop, CArmatureUtil::kOwnEasing);
}

void GemSprite::setPressed() { playLook(kPressedAnimation, kPressedScale); }

void GemSprite::setReleased() { playLook(kReleasedAnimation, kDefaultScale); }

void GemSprite::makeSpecial() {
  mIsSpecial = true;
  // A second call must not stack another mask, as mMask can track just one for restoreNewGem to
  // remove.
  if (mMask) return;
  mMask = makePicture(std::string("masks/") + gemAnimHeaders(CharId) + ".png");
  mMask->setAnchorPoint({0.5f, 0.5f});
  mMask->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(mMask, kMaskZ);
}

void GemSprite::removeAnimation() {
  if (!mAnimation) return;
  mAnimation->removeFromParentAndCleanup(true);
  mAnimation = nullptr;
}
