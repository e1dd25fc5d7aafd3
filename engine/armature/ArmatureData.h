#pragma once
// Skeletal animation data, loaded once from ".ExportJson" files (our JSON format, see
// resources/Armatures/README.md) and shared by every Armature made from it.
//
// An armature is a tree of bones; each bone shows one of its pictures at its joint.
// An animation ("movement") gives, per bone, keyframes of local position, scale,
// rotation, opacity and shown picture; values a keyframe leaves out are the bone's
// setup values. Times are in frames at the armature's frame rate.

#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

enum class TweenEasing { Linear, EaseIn, EaseOut, EaseInOut };

struct BoneData {
  std::string name;
  int parent = -1;                  // index of the parent bone, -1 for a root bone
  std::vector<std::string> images;  // resolved paths of the bone's pictures
  Vec2 position;
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, clockwise
  uint8_t opacity = 255;
  int zOrder = 0;
  Vec2 anchor{0.5f, 0.5f};  // of the picture, placed on the joint
  int display = 0;          // picture shown in the setup pose; -1 shows none
};

struct KeyFrame {
  int frame = 0;
  Vec2 position;
  Vec2 scale{1, 1};
  float rotation = 0;
  uint8_t opacity = 255;
  int display = 0;
  bool tween = true;  // move smoothly to the next keyframe (false: hold until it)
};

struct MovementData {
  std::string name;
  int duration = 0;  // frames
  bool loop = false;
  int blendFrames = 0;  // default blend-in from the previous pose
  int tweenFrames = 0;  // default playing time of the whole movement
  TweenEasing easing = TweenEasing::Linear;
  // Per bone index; bones without keyframes keep their setup pose.
  std::map<int, std::vector<KeyFrame>> timelines;
};

class ArmatureData : public Ref {
 public:
  const std::string& getName() const { return name_; }
  const std::string& getFile() const { return file_; }
  float getFrameRate() const { return frameRate_; }
  Size getSize() const { return size_; }
  const std::vector<BoneData>& getBones() const { return bones_; }
  const std::vector<MovementData>& getMovements() const { return movements_; }
  // -1 when there is none.
  int getMovementIndex(const std::string& name) const;
  int getBoneIndex(const std::string& name) const;

 private:
  friend class ArmatureFileParser;
  std::string name_;
  std::string file_;
  float frameRate_ = 60;
  Size size_;
  std::vector<BoneData> bones_;
  std::vector<MovementData> movements_;
};

// The shared animation data, by armature name.
class ArmatureDataManager {
 public:
  static constexpr size_t kMaxFileSize = 8u * 1024u * 1024u;

  static ArmatureDataManager& getInstance();
  void purge() { armatures_.clear(); }

  // Loads a file; an armature of the same name is replaced. False (with an error naming
  // the file logged and, when asked for, returned) when it is missing or malformed.
  bool addArmatureFileInfo(const std::string& file, std::string* error = nullptr);
  ArmatureData* getArmatureData(const std::string& name) const;
  void removeArmatureData(const std::string& name) { armatures_.erase(name); }
  size_t getArmatureCount() const { return armatures_.size(); }

 private:
  ArmatureDataManager() = default;
  std::map<std::string, RefPtr<ArmatureData>> armatures_;
};

}  // namespace engine
