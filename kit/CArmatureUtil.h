#pragma once
// The skeletal animations of the game's characters and effects. CArmatureLoadAnims loads
// animation files into the engine's shared animation data once at start; CArmatureUtil is a
// node holding one instance of a loaded animation, played by index or name with the
// animation's own blending, timing, loop and easing.

#include <string>

#include "engine/Node.h"
#include "engine/armature/Armature.h"

class CArmatureLoadAnims : public engine::Node {
 public:
  // The singleton, created on first use.
  static CArmatureLoadAnims* getSharedArmature();
  // Adds the file's animation to the shared data (at once). False when the file is missing
  // or malformed; the engine logs which.
  bool loadArmatures(const std::string& path);
  // Drops every loaded animation and the singleton.
  void purgeArmature();
  // Drops the singleton, if there is one, without touching the loaded animations (tests,
  // relaunch; the engine's reset drops those).
  static void destroySharedArmature();
};

class CArmatureUtil : public engine::Node {
 public:
  // The settings every play call uses: the animation's own values.
  static constexpr int kOwnDuration = -1;
  static constexpr int kOwnLoop = -1;
  static constexpr int kOwnEasing = engine::ArmatureAnimation::kMovementEasing;

  // Null when no animation of that name is loaded. With `listen` the instance gets a
  // movement listener that ignores the events.
  static CArmatureUtil* create(const std::string& name, bool listen);
  bool initWithName(const std::string& name, bool listen);

  // Shows the instance and plays the animation; nothing without an instance.
  void playByAnimID(int index);
  void playByAnimName(const std::string& name);
  // Actions and the anchor go to the instance, not to this wrapper.
  engine::Action* runAction(engine::Action* action);
  void setAnchorPoint(const engine::Vec2& anchor) override;
  engine::Armature* getArmature() const { return armature_; }
  // For an instance kept to be shown again. Whether create would now build it from the
  // same animation data, and the reset back to the state create left it in: hidden,
  // anchored at its bottom centre, in its setup pose with nothing played, out of any
  // parent's placement.
  bool matchesLoadedAnimation() const;
  void restoreNew();

  // Plays any instance's animation by index with the given settings; false when it has no
  // animation of that index.
  static bool playByIndex(engine::Armature* armature, int index, int durationTo, int durationTween, int loop,
                          int tweenEasing);

 private:
  void listenIfAsked();

  engine::Armature* armature_ = nullptr;  // owned through the node tree
  bool listen_ = false;
};
