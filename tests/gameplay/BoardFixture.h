#pragma once
// Fixture for board tests: a started game layer in a running scene, with the board
// written as text, frames stepped at 1/60 s and touches injected at cells.

#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "gameplay/BoardHarness.h"
#include "gameplay/StandInNodes.h"
#include "support/GameFixture.h"

namespace engine {
inline void PrintTo(const Vec2& point, std::ostream* out) { *out << "(" << point.x << "," << point.y << ")"; }
}  // namespace engine

inline void PrintTo(const BoardCell& cell, std::ostream* out) {
  *out << "(" << cell.column << "," << cell.row << ")";
}

namespace testsupport {

class BoardTest : public GameTest {
  static constexpr const char* kPraiseFont = "UI/pinkfont01/font.fnt";

 protected:
  void SetUp() override {
    GameTest::SetUp();
    tempComboCounter = 0;
    sfx_id_gem_touch = -1;
    myOldRank = INT_MAX;
    GameLayer::mbIsChallenge = false;
    scene_ = runScene();
    createLayer();
  }

  // A fresh layer (for instance after changing the scale factor).
  void createLayer() {
    if (layer_) layer_->removeFromParent();
    director().getTouchDispatcher().removeAllDelegates();
    layer_ = GameLayer::createLayer<ScriptedGameLayer>();
    scene_->addChild(layer_);
    touches_ = BoardTouches(layer_);
  }

  ScriptedGameLayer& game() { return *layer_; }
  const BoardTouches& touch() const { return touches_; }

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
    std::vector<std::string> texts;
    for (engine::Node* child : layer_->getChildren()) {
      auto* label = dynamic_cast<TextLabel*>(child);
      if (label && label->getFntFile() == kPraiseFont && !isFloatingScore(label->getString())) {
        texts.push_back(label->getString());
      }
    }
    return texts;
  }

  std::vector<std::string> soundsPlayed() const {
    return engine::AudioEngine::getInstance().recording()->playedEffects();
  }
  void clearSounds() { engine::AudioEngine::getInstance().recording()->clear(); }

  int64_t now() const { return engine::Clock::getInstance().nowInSeconds(); }

 private:
  // "+10" floats over a burst gem; "+ 280" is a move's total under the praise.
  static bool isFloatingScore(const std::string& text) {
    return text.size() > 1 && text[0] == '+' && text[1] != ' ';
  }

  void collectTexts(std::vector<std::string>& texts) {
    for (engine::Node* child : layer_->getChildren()) {
      auto* label = dynamic_cast<TextLabel*>(child);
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
  std::set<const engine::Node*> seen_;
  std::vector<engine::RefPtr<engine::Node>> kept_;
};

}  // namespace testsupport
