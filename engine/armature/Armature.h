#pragma once
// A skeletal animation instance: a node holding one Bone node per bone of its shared
// ArmatureData (nested as the bones are), each showing its current picture as a Sprite
// child anchored on the joint. The armature's content size is the data's size; bone
// positions are in that rectangle's space (origin at its lower-left corner).
//
// ArmatureAnimation plays one movement at a time, stepped by the armature's per-frame
// update:
//   play(name or index, durationTo, durationTween, loop, tweenEasing)
//   durationTo    frames of blending from the current pose into the first frame;
//                 negative: the movement's own "blendFrames".
//   durationTween frames the whole movement takes to play; 0 or negative: its own
//                 "tweenFrames" (by default its duration).
//   loop          negative: the movement's own setting; 0 plays once; above 0 loops.
//   tweenEasing   0 linear, 1 ease in, 2 ease out, 3 ease in and out; any other value
//                 (kMovementEasing, 10000, is the usual one) uses the movement's own.
// Movement events go to the listener from the update that follows them: Start (the
// movement began), LoopComplete (a looping movement wrapped), Complete (a movement
// played once reached its end and holds its last frame).

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/armature/ArmatureData.h"
#include "engine/sprites/Sprite.h"

namespace engine {

class Armature;

class Bone : public Node {
 public:
  static Bone* create(const BoneData& data);
  const BoneData& getBoneData() const { return data_; }
  // -1: no picture shown.
  int getDisplayIndex() const { return display_; }
  void setDisplayIndex(int index);
  // Back to the bone's setup pose and picture, as it was created.
  void restoreSetupPose();
  Sprite* getDisplay() const { return sprite_; }

 private:
  BoneData data_;
  Sprite* sprite_ = nullptr;
  int display_ = -1;
};

enum class MovementEventType { Start, Complete, LoopComplete };
using MovementEventListener =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;

class ArmatureAnimation {
 public:
  static constexpr int kMovementEasing = 10000;

  explicit ArmatureAnimation(Armature& armature) : armature_(armature) {}

  // False (nothing changes) when there is no such movement.
  bool play(const std::string& name, int durationTo = -1, int durationTween = -1, int loop = -1,
            int tweenEasing = kMovementEasing);
  bool playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                   int tweenEasing = kMovementEasing);
  // Stops where it is; the pose stays.
  void stop();
  // As if nothing was ever played: no movement, no pending event, speed 1, no listener.
  void reset();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPlaying() const { return movement_ >= 0 && !complete_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isComplete() const { return complete_; }
  // The current movement's name (empty before the first play).
  std::string getCurrentMovementID() const;
  int getCurrentMovementIndex() const { return movement_; }
  // The play head, in the movement's frames.
  float getCurrentFrame() const { return frame_; }
  bool isLooping() const { return loop_; }
  size_t getMovementCount() const;
  void setSpeedScale(float scale) { speed_ = scale < 0 ? 0 : scale; }
  float getSpeedScale() const { return speed_; }
  void setMovementEventListener(MovementEventListener listener) { listener_ = std::move(listener); }

  void update(float dt);

 private:
  struct Pose {
    Vec2 position, scale;
    float rotation;
    uint8_t opacity;
    int display;
  };
  Pose poseAt(size_t bone, float frame) const;
  void applyPose(float blend);
  void emit();

  Armature& armature_;
  int movement_ = -1;
  float frame_ = 0;
  bool loop_ = false;
  float tweenFrames_ = 0;
  float blendFrames_ = 0;
  float blendDone_ = 0;
  TweenEasing easing_ = TweenEasing::Linear;
  bool complete_ = false;
  bool paused_ = false;
  float speed_ = 1;
  std::vector<Pose> blendFrom_;
  std::vector<MovementEventType> pending_;
  MovementEventListener listener_;
};

class Armature : public Node {
 public:
  // Null when no armature of that name has been loaded.
  static Armature* create(const std::string& name);
  bool initWithName(const std::string& name);
  void onEnter() override;
  void update(float dt) override;
  // Back to the state it was created in, for an instance that is shown again: every bone
  // in its setup pose and the animation reset. Its own node's placement is left as it is.
  void restoreSetupPose();

  ArmatureAnimation* getAnimation() { return &animation_; }
  ArmatureData* getArmatureData() const { return data_.get(); }
  const std::string& getArmatureName() const { return data_->getName(); }
  Bone* getBone(const std::string& name) const;
  const std::vector<Bone*>& getBones() const { return bones_; }

 private:
  friend class ArmatureAnimation;
  RefPtr<ArmatureData> data_;
  std::vector<Bone*> bones_;  // in data order; owned through the node tree
  ArmatureAnimation animation_{*this};
};

}  // namespace engine
