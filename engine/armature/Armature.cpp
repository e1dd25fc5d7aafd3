/*
 * Turns shared armature data into a tree of bone nodes and moves them by keyframes. Starting a
 * movement records the pose on show and rewinds the play head; each update then either blends from
 * that record or advances the head, and writes the resulting poses to the bones. Events gather in
 * pending_ and go out at the end of an update, after the bones have moved. The animation reaches
 * into its armature's data_ and bones_, whose indexes match one to one.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/sprites/TextureCache.h"

namespace engine {

namespace {

// Bounds the events queued after a very long frame; the play head still drops every whole loop.
constexpr int kMaxLoopEventsPerUpdate = 16;
// Play heads within this many frames of an end count as there: frame times summed in
// floating point fall a hair short of whole frames.
constexpr float kFrameEpsilon = 1e-3f;

// Maps 0..1 onto 0..1 with both ends fixed. At t = 0.25 ease in gives 0.0625, ease out 0.4375 and
// ease in-out 0.125.
float ease(TweenEasing easing, float t) {
  switch (easing) {
    case TweenEasing::Linear:
      return t;
    case TweenEasing::EaseIn:
      return t * t;
    case TweenEasing::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case TweenEasing::EaseInOut:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

}  // namespace

// ---- bone -------------------------------------------------------------------------------

Bone* Bone::create(const BoneData& data) {
  auto* bone = new Bone();
  bone->data_ = data;
  bone->setName(data.name);
  bone->setCascadeOpacityEnabled(true);
  bone->setCascadeColorEnabled(true);
  // A bone without pictures gets no sprite and serves only as a joint for its children.
  if (!data.images.empty()) {
    bone->sprite_ = Sprite::create();
    bone->sprite_->setAnchorPoint(data.anchor);
    bone->sprite_->setCascadeOpacityEnabled(true);
    bone->sprite_->setCascadeColorEnabled(true);
    bone->addChild(bone->sprite_, 0);
  }
  // Has to follow the sprite's creation: without a sprite, setDisplayIndex settles on -1.
  bone->restoreSetupPose();
  bone->autorelease();
  return bone;
}

void Bone::restoreSetupPose() {
  setPosition(data_.position);
  setScaleX(data_.scale.x);
  setScaleY(data_.scale.y);
  setRotation(data_.rotation);
  setOpacity(data_.opacity);
  setDisplayIndex(data_.display);
}

void Bone::setDisplayIndex(int index) {
  // An index outside the list hides the picture; child bones are separate nodes and stay visible.
  if (index < 0 || index >= static_cast<int>(data_.images.size()) || !sprite_) {
    display_ = -1;
    if (sprite_) sprite_->setVisible(false);
    return;
  }
  display_ = index;
  if (Texture2D* texture = TextureCache::getInstance().addImage(data_.images[static_cast<size_t>(index)])) {
    sprite_->setTexture(texture, Rect(Vec2(), texture->getContentSize()));
  }
  sprite_->setVisible(true);
}

// ---- armature ---------------------------------------------------------------------------

Armature* Armature::create(const std::string& name) {
  // A name without data (a gem drawn from a picture) builds no node only to drop it.
  if (!ArmatureDataManager::getInstance().getArmatureData(name)) return nullptr;
  auto* armature = new Armature();
  if (!armature->initWithName(name)) {
    // Not yet autoreleased, so a plain delete is the right way to drop it.
    delete armature;
    return nullptr;
  }
  armature->autorelease();
  return armature;
}

bool Armature::initWithName(const std::string& name) {
  data_ = ArmatureDataManager::getInstance().getArmatureData(name);
  if (!data_) return false;
  setName(name);
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  setContentSize(data_->getSize());
  for (const BoneData& b : data_->getBones()) {
    Bone* bone = Bone::create(b);
    // The parser accepts only parents listed earlier, so the parent's node is already in bones_ at
    // its data index.
    Node* parent = b.parent < 0 ? static_cast<Node*>(this) : bones_[static_cast<size_t>(b.parent)];
    parent->addChild(bone, b.zOrder);
    bones_.push_back(bone);
  }
  scheduleUpdate();
  return true;
}

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();  // again, in case a cleanup removed it
}

void Armature::update(float dt) {
  // A listener called from this update may release the armature, and animation_ is a member of it;
  // the extra reference keeps both alive until the call returns.
  RefPtr<Armature> keep(this);
  animation_.update(dt);
}

void Armature::restoreSetupPose() {
  for (Bone* bone : bones_) bone->restoreSetupPose();
  animation_.reset();
}

Bone* Armature::getBone(const std::string& name) const {
  for (Bone* bone : bones_) {
    if (bone->getName() == name) return bone;
  }
  return nullptr;
}

// ---- animation --------------------------------------------------------------------------

size_t ArmatureAnimation::getMovementCount() const { return armature_.data_->getMovements().size(); }

std::string ArmatureAnimation::getCurrentMovementID() const {
  if (movement_ < 0) return {};
  return armature_.data_->getMovements()[static_cast<size_t>(movement_)].name;
}

bool ArmatureAnimation::play(const std::string& name, int durationTo, int durationTween, int loop,
                             int tweenEasing) {
  return playByIndex(armature_.data_->getMovementIndex(name), durationTo, durationTween, loop, tweenEasing);
}

bool ArmatureAnimation::playByIndex(int index, int durationTo, int durationTween, int loop, int tweenEasing) {
  const auto& movements = armature_.data_->getMovements();
  if (index < 0 || index >= static_cast<int>(movements.size())) return false;
  const MovementData& m = movements[static_cast<size_t>(index)];
  blendFrom_.clear();
  // Taken from the nodes rather than from keyframes, so a movement that interrupts a blend starts
  // from what is on screen.
  for (const Bone* bone : armature_.bones_) {
    blendFrom_.push_back({bone->getPosition(),
                          {bone->getScaleX(), bone->getScaleY()},
                          bone->getRotation(),
                          bone->getOpacity(),
                          bone->getDisplayIndex()});
  }
  movement_ = index;
  frame_ = 0;
  complete_ = false;
  paused_ = false;
  loop_ = loop < 0 ? m.loop : loop > 0;
  tweenFrames_ = static_cast<float>(durationTween > 0 ? durationTween : m.tweenFrames);
  blendFrames_ = static_cast<float>(durationTo < 0 ? m.blendFrames : durationTo);
  blendDone_ = 0;
  easing_ = tweenEasing >= 0 && tweenEasing <= 3 ? static_cast<TweenEasing>(tweenEasing) : m.easing;
  pending_.push_back(MovementEventType::Start);
  // Without blending the first frame shows at once; otherwise the bones keep their pose until the
  // next update.
  if (blendFrames_ <= 0) applyPose(1);
  return true;
}

// Queues no Complete event, though isComplete() turns true; events already pending still go out.
void ArmatureAnimation::stop() { complete_ = true; }

// Leaves the bones where they are; Armature::restoreSetupPose puts them back before calling this.
void ArmatureAnimation::reset() {
  movement_ = -1;
  frame_ = 0;
  loop_ = false;
  tweenFrames_ = 0;
  blendFrames_ = 0;
  blendDone_ = 0;
  easing_ = TweenEasing::Linear;
  complete_ = false;
  paused_ = false;
  speed_ = 1;
  blendFrom_.clear();
  pending_.clear();
  listener_ = nullptr;
}

// Needs a current movement, since movement_ indexes the list unchecked. A bone the movement has no
// timeline for rests in its setup pose.
ArmatureAnimation::Pose ArmatureAnimation::poseAt(size_t bone, float frame) const {
  const BoneData& setup = armature_.data_->getBones()[bone];
  const Pose rest{setup.position, setup.scale, setup.rotation, setup.opacity, setup.display};
  const MovementData& m = armature_.data_->getMovements()[static_cast<size_t>(movement_)];
  auto timeline = m.timelines.find(static_cast<int>(bone));
  if (timeline == m.timelines.end()) return rest;
  const std::vector<KeyFrame>& keys = timeline->second;
  auto pose = [](const KeyFrame& k) { return Pose{k.position, k.scale, k.rotation, k.opacity, k.display}; };
  // Outside the keyed range the nearest end keyframe holds, even when the movement lasts longer
  // than its last keyframe.
  if (frame <= static_cast<float>(keys.front().frame)) return pose(keys.front());
  if (frame >= static_cast<float>(keys.back().frame)) return pose(keys.back());
  // The last keyframe at or before the play head.
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](float f, const KeyFrame& k) { return f < static_cast<float>(k.frame); });
  // The early returns leave a frame between the first and last keyframes, so both neighbours
  // exist. Keyframes rise strictly, which keeps the divisor below above zero.
  const KeyFrame& a = *(next - 1);
  const KeyFrame& b = *next;
  if (!a.tween) return pose(a);
  // Keyframes at 10 and 20 with the head at 15 give 0.5, or 0.25 after ease in: a rotation from 0
  // to 40 then reads 10. The picture cannot be mixed and stays the earlier keyframe's.
  const float t =
      ease(easing_, (frame - static_cast<float>(a.frame)) / static_cast<float>(b.frame - a.frame));
  return {lerp(a.position, b.position, t), lerp(a.scale, b.scale, t), lerp(a.rotation, b.rotation, t),
          static_cast<uint8_t>(std::lround(lerp(a.opacity, b.opacity, t))), a.display};
}

void ArmatureAnimation::applyPose(float blend) {
  for (size_t i = 0; i < armature_.bones_.size(); ++i) {
    Pose p = poseAt(i, frame_);
    // Only the placement and opacity are mixed; the new movement's picture shows from the first
    // blended step.
    if (blend < 1 && i < blendFrom_.size()) {
      const Pose& from = blendFrom_[i];
      p.position = lerp(from.position, p.position, blend);
      p.scale = lerp(from.scale, p.scale, blend);
      p.rotation = lerp(from.rotation, p.rotation, blend);
      p.opacity = static_cast<uint8_t>(std::lround(lerp(from.opacity, p.opacity, blend)));
    }
    Bone* bone = armature_.bones_[i];
    bone->setPosition(p.position);
    bone->setScaleX(p.scale.x);
    bone->setScaleY(p.scale.y);
    bone->setRotation(p.rotation);
    bone->setOpacity(p.opacity);
    if (bone->getDisplayIndex() != p.display) bone->setDisplayIndex(p.display);
  }
}

void ArmatureAnimation::update(float dt) {
  if (movement_ >= 0 && !paused_ && !complete_) {
    const MovementData& m = armature_.data_->getMovements()[static_cast<size_t>(movement_)];
    const float frames = dt * armature_.data_->getFrameRate() * speed_;
    // The play head stays at 0 while blending, so the target is the first frame. With 6 blend
    // frames, a rate of 60, speed 1 and dt = 0.05, each update adds 3: the first shows half the
    // blend, the second all of it.
    if (blendDone_ + kFrameEpsilon < blendFrames_) {
      blendDone_ += frames;
      applyPose(std::min(1.0f, (blendDone_ + kFrameEpsilon) / blendFrames_));
    } else if (m.duration <= 0) {
      // A movement without length is a single pose. Taking it here keeps the zero duration out of
      // the division below; when looping it sends no LoopComplete.
      applyPose(1);
      if (!loop_) {
        complete_ = true;
        pending_.push_back(MovementEventType::Complete);
      }
    } else {
      const float duration = static_cast<float>(m.duration);
      // Stretches the movement to the wanted length: 30 frames played over 60 advance the head at
      // half speed.
      frame_ += frames * (tweenFrames_ > 0 ? duration / tweenFrames_ : 1.0f);
      if (frame_ + kFrameEpsilon >= duration) {
        if (loop_) {
          // With a duration of 30, a head at 65 gives 2 wraps and lands on 5.
          const int wraps = static_cast<int>((frame_ + kFrameEpsilon) / duration);
          // The tolerance may count a wrap slightly early, which would leave a tiny negative
          // frame; max pins it to 0.
          frame_ = std::max(0.0f, frame_ - static_cast<float>(wraps) * duration);
          for (int i = 0; i < std::min(wraps, kMaxLoopEventsPerUpdate); ++i) {
            pending_.push_back(MovementEventType::LoopComplete);
          }
        } else {
          frame_ = duration;
          complete_ = true;
          pending_.push_back(MovementEventType::Complete);
        }
      }
      applyPose(1);
    }
  }
  // Runs even when paused or complete, so a Start queued by play is still delivered.
  emit();
}

void ArmatureAnimation::emit() {
  if (pending_.empty()) return;
  std::vector<MovementEventType> events;
  // Emptied before any call, so events a listener causes by playing another movement wait for the
  // next update. Without a listener the events are dropped.
  events.swap(pending_);
  if (!listener_) return;
  const std::string name = getCurrentMovementID();
  // The name and the listener are copies because a callback may play another movement, replace the
  // listener or reset the animation while the loop runs.
  MovementEventListener listener = listener_;
  for (MovementEventType type : events) listener(&armature_, type, name);
}

}  // namespace engine
