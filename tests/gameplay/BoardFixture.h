#pragma once
// Fixture for play screen tests: a started game layer in a running scene, with the board
// written as text, frames stepped at 1/60 s and touches injected at cells. The game finds
// the shipped fonts, pictures and layouts; its skeletal animations are small test files.

#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "bridge/RecordingHostTransport.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchGroup.h"
#include "gameplay/BoardHarness.h"
#include "gameplay/GameplayAssets.h"
#include "gameplay/InGamePopup.h"
#include "gameplay/ScriptedPlayer.h"
#include "hub/GameUILayer.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"
#include "support/GameFixture.h"

namespace engine {
inline void PrintTo(const Vec2& point, std::ostream* out) { *out << "(" << point.x << "," << point.y << ")"; }
}  // namespace engine

inline void PrintTo(const BoardCell& cell, std::ostream* out) {
  *out << "(" << cell.column << "," << cell.row << ")";
}

namespace testsupport {

// The look a gem shows, read from its animation (large layout).
enum class GemLook { Idle, Released, Pressed, None };

inline GemLook lookOf(GemSprite* gem) {
  engine::Armature* animation = gem ? gem->getAnimationNode() : nullptr;
  if (!animation) return GemLook::None;
  switch (animation->getAnimation()->getCurrentMovementIndex()) {
    case GemSprite::kIdleAnimation:
      return GemLook::Idle;
    case GemSprite::kReleasedAnimation:
      return GemLook::Released;
    case GemSprite::kPressedAnimation:
      return GemLook::Pressed;
    default:
      return GemLook::None;
  }
}

class BoardTest : public GameTest {
  static constexpr const char* kPinkFont = "UI/pinkfont01/font.fnt";

 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameLayer::setHandOverListener([this](const GameLayer::HandOver& h) { handOvers_.push_back(h); });
    useResources("hd1");
    loadTestArmatures(temp_.file("res/"));
    scene_ = runScene();
    createLayer();
  }
  void TearDown() override {
    JniHelpers::setTransport(nullptr);
    hub_.reset();
    GameTest::TearDown();
  }

  // The test folder first, then the shipped resources with one layout's folder.
  void useResources(const std::string& layoutFolder) {
    const std::string shipped = std::string(SCORVIA_RESOURCES_DIR) + "/";
    engine::FileUtils::getInstance().setSearchPaths(
        {temp_.file("res/"), shipped + layoutFolder + "/", shipped});
  }

  // A fresh layer (for instance after changing the scale factor).
  void createLayer() {
    if (layer_) layer_->removeFromParent();
    director().getTouchDispatcher().removeAllDelegates();
    layer_ = GameLayer::createLayer<ScriptedGameLayer>();
    GameLayer::pGameLayer = layer_;
    scene_->addChild(layer_);
    touches_ = BoardTouches(layer_);
  }

  // A contest record for the game to read and write.
  GameUILayer& makeHub() {
    hub_ = GameUILayer::create();
    return *hub_;
  }
  // Records the host calls the game makes from now on.
  RecordingHostTransport& recordHostCalls() {
    JniHelpers::setTransport(&host_);
    return host_;
  }

  ScriptedGameLayer& game() { return *layer_; }
  const BoardTouches& touch() const { return touches_; }
  engine::Scene* scene() const { return scene_; }

  // Steps until the board is full, settled and idle; returns the frames it took, or -1.
  int settle(int maxFrames = 1200) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      step();
      if (isSettled()) return frame;
    }
    return -1;
  }
  bool isSettled() {
    for (int c = 0; c < GameLayer::kColumns; ++c) {
      if (layer_->getColumnFill(c) != GameLayer::kRows) return false;
    }
    return layer_->isBoardIdle() && !layer_->isAnythingFalling();
  }

  // Steps frames and returns the floating "+..." texts that appeared, in order of appearance.
  std::vector<std::string> stepCollectingTexts(int frames) {
    std::vector<std::string> texts;
    collectTexts(texts);
    for (int i = 0; i < frames; ++i) {
      step();
      collectTexts(texts);
    }
    return texts;
  }
  // The praise and move total showing now.
  std::vector<std::string> praiseShowing() const {
    return pinkTexts([](const std::string& t) { return !isFloatingScore(t) && t != "Completed!"; });
  }
  bool completedShowing() const {
    return !pinkTexts([](const std::string& t) { return t == "Completed!"; }).empty();
  }

  std::vector<std::string> soundsPlayed() const {
    return engine::AudioEngine::getInstance().recording()->playedEffects();
  }
  void clearSounds() { engine::AudioEngine::getInstance().recording()->clear(); }

  int64_t now() const { return engine::Clock::getInstance().nowInSeconds(); }

  // Taps a widget of the game's screen or popup at its centre, as a finger would.
  void tapWidget(const engine::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const engine::Vec2 at = widget->getWorldPosition();
    director().getTouchDispatcher().touchBegan(0, at);
    director().getTouchDispatcher().touchEnded(0, at);
  }
  std::string text(const engine::ui::Widget* widget) const { return getWidgetText(widget); }

  std::vector<GameLayer::HandOver> handOvers_;

 private:
  // "+10" floats over a burst gem; "+ 280" is a move's total under the praise.
  static bool isFloatingScore(const std::string& text) {
    return text.size() > 1 && text[0] == '+' && text[1] != ' ';
  }

  template <class Keep>
  std::vector<std::string> pinkTexts(Keep keep) const {
    std::vector<std::string> texts;
    for (engine::Node* child : layer_->getChildren()) {
      auto* label = dynamic_cast<engine::LabelBMFont*>(child);
      if (label && label->getFntFile() == kPinkFont && keep(label->getString()))
        texts.push_back(label->getString());
    }
    return texts;
  }

  void collectTexts(std::vector<std::string>& texts) {
    for (engine::Node* child : layer_->getChildren()) {
      auto* label = dynamic_cast<engine::LabelBMFont*>(child);
      if (!label || !isFloatingScore(label->getString())) continue;
      if (seen_.insert(label).second) {
        kept_.emplace_back(label);  // keeps the address from being reused by a later label
        texts.push_back(label->getString());
      }
    }
  }

  engine::Scene* scene_ = nullptr;
  ScriptedGameLayer* layer_ = nullptr;
  BoardTouches touches_{nullptr};
  engine::RefPtr<GameUILayer> hub_;
  RecordingHostTransport host_;
  std::set<const engine::Node*> seen_;
  std::vector<engine::RefPtr<engine::Node>> kept_;
};

}  // namespace testsupport
