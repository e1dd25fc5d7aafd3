/*
 * Runs two nodes side by side, one under FloatingTextRise and one under the equivalent tree of
 * general actions, and requires them to look the same. Both hang in one scene and advance through
 * the same step call, so they receive identical frame times. The composed node is the reference,
 * and the comparison is exact, with no tolerance.
 */
#include <sstream>
#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "gameplay/FloatingTextRise.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The same life built from the engine's general actions.
Action* composedRise(Vec2 rise, float full) {
  // The fade outlasts the rest: movement and scaling both end at 0.75 s, and RemoveSelf waits for
  // the whole inner Spawn, so the node leaves at 1.0 s.
  return Spawn::create(
      {Sequence::create(
           {Spawn::create({MoveBy::create(0.75f, rise), FadeOut::create(1.0f)}), RemoveSelf::create()}),
       Sequence::create({ScaleTo::create(0.5f, full * 0.75f), ScaleTo::create(0.25f, full)})});
}

std::string look(const Node* n) {
  std::ostringstream out;
  // Nine significant digits tell any two different floats apart, so equal strings mean equal
  // values.
  out.precision(9);
  out << n->getPosition().x << "," << n->getPosition().y << " s" << n->getScaleX() << "," << n->getScaleY()
      << " o" << int(n->getOpacity()) << " p" << (n->getParent() != nullptr) << " a"
      << n->numberOfRunningActions();
  return out.str();
}

struct RiseCase {
  const char* name;
  // Must not be empty, since the frame number is taken modulo its size.
  std::vector<float> dts;  // repeated until both texts are gone
  Vec2 rise;
  float full;
  uint8_t opacity;
  friend void PrintTo(const RiseCase& c, std::ostream* os) { *os << c.name; }
};

class FloatingTextRiseTest : public testsupport::EngineTest,
                             public ::testing::WithParamInterface<RiseCase> {};

TEST_P(FloatingTextRiseTest, EveryFrameMatchesTheComposedActions) {
  const RiseCase& c = GetParam();
  Scene* scene = runScene();
  Node* composed = Node::create();
  Node* fused = Node::create();
  // The nodes leave the scene by themselves, and these references keep them alive for the checks
  // afterwards.
  RefPtr<Node> keepComposed(composed), keepFused(fused);
  for (Node* n : {composed, fused}) {
    scene->addChild(n);
    n->setPosition(123.4f, 456.7f);
    n->setScale(c.full * 0.6f);
    n->setOpacity(c.opacity);
  }
  composed->runAction(composedRise(c.rise, c.full));
  fused->runAction(FloatingTextRise::create(c.rise, c.full));
  int frame = 0;
  // Runs on while either node is still attached, so one that leaves a frame early fails the
  // comparison.
  for (; frame < 1000 && (composed->getParent() || fused->getParent()); ++frame) {
    step(1, c.dts[static_cast<size_t>(frame) % c.dts.size()]);
    ASSERT_EQ(look(fused), look(composed)) << "frame " << frame;
  }
  EXPECT_LT(frame, 1000) << "both texts leave";
  EXPECT_EQ(fused->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FloatingTextRiseTest,
    ::testing::Values(
        RiseCase{"SixtyPerSecond", {1.0f / 60}, {0, 99.84f}, 1.0f, 255},
        RiseCase{"ThirtyPerSecondFromAPartOpacity", {1.0f / 30}, {0, 41.3f}, 0.73f, 200},
        RiseCase{"UnevenFramesAndEmptyOnes", {0.007f, 0.033f, 0.0161f, 0, 0.05f}, {3, 17.25f}, 1.37f, 255},
        RiseCase{"FramesEndingOnEachPartsEnd", {0.25f}, {0, 60}, 0.9f, 255},
        RiseCase{"OneFrameLongerThanTheWholeLife", {1.5f}, {0, 60}, 0.9f, 128},
        RiseCase{"NoRise", {1.0f / 60}, {0, 0}, 1.0f, 255}),
    [](const ::testing::TestParamInfo<RiseCase>& info) { return std::string(info.param.name); });

// Taken off the screen halfway, both stop where they are and stay put.
using FloatingTextRiseStop = testsupport::EngineTest;

TEST_F(FloatingTextRiseStop, HalfwayOffTheScreenLeavesTheTextAsTheComposedOne) {
  Scene* scene = runScene();
  Node* composed = Node::create();
  Node* fused = Node::create();
  RefPtr<Node> keepComposed(composed), keepFused(fused);
  for (Node* n : {composed, fused}) {
    scene->addChild(n);
    n->setScale(0.6f);
  }
  composed->runAction(composedRise({0, 50}, 1));
  fused->runAction(FloatingTextRise::create({0, 50}, 1));
  // At 1/60 s a frame this is about 0.55 s: inside the second scaling step, with the rise and fade
  // unfinished.
  step(33);
  for (Node* n : {composed, fused}) n->removeFromParentAndCleanup(true);
  EXPECT_EQ(look(fused), look(composed));
  EXPECT_EQ(fused->numberOfRunningActions(), 0u);
  // Back in a running scene, an action that survived the cleanup would show within these 60
  // frames.
  for (Node* n : {composed, fused}) scene->addChild(n);
  step(60);
  EXPECT_EQ(look(fused), look(composed));
}

}  // namespace
