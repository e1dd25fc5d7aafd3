/*
 * Keeps one shared loader for animation files and builds nodes that each wrap a single engine
 * armature as their child. The loaded data lives in the engine's data manager, so a file has to be
 * loaded before an instance can be created from it by name. Creation leaves the armature hidden
 * and a play call shows it. A kept node can be compared with the current data and reset before it
 * is used again.
 */
#include "kit/CArmatureUtil.h"

#include "kit/GameNodes.h"

namespace {
CArmatureLoadAnims* g_sharedArmature = nullptr;
}  // namespace

// ---- loading ----------------------------------------------------------------------------

CArmatureLoadAnims* CArmatureLoadAnims::getSharedArmature() {
  if (!g_sharedArmature) {
    g_sharedArmature = new CArmatureLoadAnims();
    g_sharedArmature->init();
  }
  return g_sharedArmature;
}

bool CArmatureLoadAnims::loadArmatures(const std::string& path) {
  return engine::ArmatureDataManager::getInstance().addArmatureFileInfo(path);
}

void CArmatureLoadAnims::destroySharedArmature() {
  if (!g_sharedArmature) return;
  CArmatureLoadAnims* shared = g_sharedArmature;
  // Cleared before the release, so that code run by the release cannot get the dying object from
  // this pointer.
  g_sharedArmature = nullptr;
  shared->release();
}

void CArmatureLoadAnims::purgeArmature() {
  engine::ArmatureDataManager::getInstance().purge();
  if (g_sharedArmature == this) g_sharedArmature = nullptr;
  // Gives up the reference that new created, so the caller must not use this object afterwards.
  release();
}

// ---- instances --------------------------------------------------------------------------

CArmatureUtil* CArmatureUtil::create(const std::string& name, bool listen) {
  auto* node = new CArmatureUtil();
  if (!node->initWithName(name, listen)) {
    delete node;
    return nullptr;
  }
  // Only a node that initialised joins the autorelease pool; a failed one is still owned here and
  // is deleted directly.
  node->autorelease();
  return node;
}

bool CArmatureUtil::initWithName(const std::string& name, bool listen) {
  if (!init()) return false;
  armature_ = engine::Armature::create(name);
  if (!armature_) return false;
  armature_->setAnchorPoint({0.5f, 0});
  armature_->setVisible(false);
  listen_ = listen;
  listenIfAsked();
  addChild(armature_);
  return true;
}

void CArmatureUtil::listenIfAsked() {
  if (!listen_) return;
  armature_->getAnimation()->setMovementEventListener(
      [](engine::Armature*, engine::MovementEventType, const std::string&) {});
}

// Compares data pointers, not contents: when the name now leads to another data object, or to
// none, the kept instance does not match.
bool CArmatureUtil::matchesLoadedAnimation() const {
  return armature_ &&
         armature_->getArmatureData() ==
             engine::ArmatureDataManager::getInstance().getArmatureData(armature_->getArmatureName());
}

void CArmatureUtil::restoreNew() {
  // setAnchorPoint is overridden to forward to the armature, so this call sends it {0, 0}. The
  // armature's own reset has to come after it to leave {0.5, 0}.
  restoreNewNodeLook(this, {0, 0});
  if (!armature_) return;
  restoreNewNodeLook(armature_, {0.5f, 0});
  // The general reset above clears the name and makes the node visible, so both are put right
  // here.
  armature_->setName(armature_->getArmatureName());
  armature_->setVisible(false);
  armature_->restoreSetupPose();
  listenIfAsked();
}

void CArmatureUtil::playByAnimID(int index) {
  if (!armature_) return;
  armature_->setVisible(true);
  playByIndex(armature_, index, kOwnDuration, kOwnDuration, kOwnLoop, kOwnEasing);
}

void CArmatureUtil::playByAnimName(const std::string& name) {
  if (!armature_) return;
  armature_->setVisible(true);
  armature_->getAnimation()->play(name, kOwnDuration, kOwnDuration, kOwnLoop, kOwnEasing);
}

engine::Action* CArmatureUtil::runAction(engine::Action* action) {
  return armature_ ? armature_->runAction(action) : nullptr;
}

void CArmatureUtil::setAnchorPoint(const engine::Vec2& anchor) {
  if (armature_) armature_->setAnchorPoint(anchor);
}

bool CArmatureUtil::playByIndex(engine::Armature* armature, int index, int durationTo, int durationTween,
                                int loop, int tweenEasing) {
  if (!armature) return false;
  return armature->getAnimation()->playByIndex(index, durationTo, durationTween, loop, tweenEasing);
}
