/*
 * Runs FloatingTextRise and GemBounce side by side with the same motion composed from the engine's
 * general actions, and expects no visible difference on any frame. Two nodes with the same start
 * go on one running scene, one takes the composed action and the other the fused one, and after
 * each step their states are compared as text. The parameterised tests run an action to its end
 * under different frame lengths, distances, scales and opacities. The last two tests interrupt it,
 * by taking the node off the scene or by stopping the action by its tag and starting anew.
 */
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "gameplay/FloatingTextRise.h"
#include "gameplay/GemBounce.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The same lives built from the engine's general actions.
Action* composedRise(Vec2 rise, float full) {
  // The two sequences run at once. The move ends at 0.75 s but the inner spawn lasts as long as
  // its longer part, the fade, so the node is removed at 1 s. With full = 1 the scale reaches 0.75
  // at 0.5 s and 1 at 0.75 s.
  return Spawn::create(
      {Sequence::create(
           {Spawn::create({MoveBy::create(0.75f, rise), FadeOut::create(1.0f)}), RemoveSelf::create()}),
       Sequence::create({ScaleTo::create(0.5f, full * 0.75f), ScaleTo::create(0.25f, full)})});
}

Action* composedBounce(float depth) {
  // Both moves are relative and cancel out, so a bounce that runs to its end leaves the node where
  // it began, while one stopped midway leaves it displaced.
  return Sequence::create({MoveBy::create(0.1f, {0, -depth}), MoveBy::create(0.2f, {0, depth})});
}

std::string look(const Node* n) {
  // Nine significant digits tell any two different floats apart, so equal texts mean equal
  // positions and scales. The parent flag and the action count also catch a removal or an ending
  // that comes a frame early or late.
  std::ostringstream out;
  out.precision(9);
  out << n->getPosition().x << "," << n->getPosition().y << " s" << n->getScaleX() << "," << n->getScaleY()
      << " o" << int(n->getOpacity()) << " p" << (n->getParent() != nullptr) << " a"
      << n->numberOfRunningActions();
  return out.str();
}

struct Pair {
  Node* composed;
  Node* fused;
};

class BoardActionTest : public testsupport::EngineTest {
 protected:
  // Two nodes alike, on the running scene.
  Pair twoNodes(float scale, uint8_t opacity) {
    Scene* scene = runScene();
    Pair p{Node::create(), Node::create()};
    for (Node* n : {p.composed, p.fused}) {
      kept_.emplace_back(n);
      scene->addChild(n);
      n->setPosition(123.4f, 456.7f);
      n->setScale(scale);
      n->setOpacity(opacity);
    }
    return p;
  }
  // Steps through `dts` (repeated) until `over` or 1000 frames, checking the two nodes alike
  // on every frame; returns the frames stepped.
  int stepAlike(const Pair& p, const std::vector<float>& dts, const std::function<bool()>& over) {
    // The frame lengths are used in turn, so dts must not be empty: with five of them, frame 7
    // takes dts[2]. A result of 1000 means that `over` never became true.
    int frame = 0;
    for (; frame < 1000 && !over(); ++frame) {
      step(1, dts[static_cast<size_t>(frame) % dts.size()]);
      EXPECT_EQ(look(p.fused), look(p.composed)) << "frame " << frame;
      // EXPECT_EQ does not end the loop, so this stops at the first difference instead of
      // reporting the frames after it as well.
      if (look(p.fused) != look(p.composed)) break;
    }
    return frame;
  }

 private:
  // Holds the nodes for the length of the test, since they are still read after the rise, or the
  // test itself, has taken them off the scene.
  std::vector<RefPtr<Node>> kept_;
};

struct ActionCase {
  const char* name;
  std::vector<float> dts;
  Vec2 rise;
  float full;  // for a bounce: its depth
  uint8_t opacity;
  friend void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }
};

// Frames of 0.05 s fall on the ends of the parts: 10, 15 and 20 frames for the rise, 2 and 6 for
// the bounce. The 1.5 s frame has to go through all the parts at once. With no movement, the
// actions must still take their full time.
const std::vector<ActionCase> kCases{
    {"SixtyPerSecond", {1.0f / 60}, {0, 99.84f}, 1.0f, 255},
    {"ThirtyPerSecondFromAPartOpacity", {1.0f / 30}, {0, 41.3f}, 0.73f, 200},
    {"UnevenFramesAndEmptyOnes", {0.007f, 0.033f, 0.0161f, 0, 0.05f}, {3, 17.25f}, 1.37f, 255},
    {"FramesEndingOnEachPartsEnd", {0.05f}, {0, 60}, 0.9f, 255},
    {"OneFrameLongerThanTheWholeLife", {1.5f}, {0, 60}, 0.9f, 128},
    {"NoMovement", {1.0f / 60}, {0, 0}, 0.0f, 255},
};

class FloatingTextRiseTest : public BoardActionTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(FloatingTextRiseTest, EveryFrameMatchesTheComposedActions) {
  const ActionCase& c = GetParam();
  const Pair p = twoNodes(c.full * 0.6f, c.opacity);
  p.composed->runAction(composedRise(c.rise, c.full));
  p.fused->runAction(FloatingTextRise::create(c.rise, c.full));
  const int frames = stepAlike(p, c.dts, [&] { return !p.composed->getParent() && !p.fused->getParent(); });
  EXPECT_LT(frames, 1000) << "both texts leave";
}

// GoogleTest builds the test names from these case names, so they must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Frames, FloatingTextRiseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ActionCase>& info) {
                           return std::string(info.param.name);
                         });

class GemBounceTest : public BoardActionTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(GemBounceTest, EveryFrameMatchesTheComposedActions) {
  const ActionCase& c = GetParam();
  const Pair p = twoNodes(1, c.opacity);
  // The case's `full` scales the depth here: 0.73 gives a bounce of about 14.72.
  p.composed->runAction(composedBounce(c.full * 20.16f));
  p.fused->runAction(GemBounce::create(c.full * 20.16f));
  const int frames = stepAlike(p, c.dts, [&] {
    return p.composed->numberOfRunningActions() == 0 && p.fused->numberOfRunningActions() == 0;
  });
  EXPECT_LT(frames, 1000) << "both bounces end";
}

INSTANTIATE_TEST_SUITE_P(Frames, GemBounceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ActionCase>& info) {
                           return std::string(info.param.name);
                         });

// Taken off the screen halfway, a text stops where it is and stays put, as the composed one.
TEST_F(BoardActionTest, FloatingTextRiseStoppedHalfwayLeavesTheTextAsTheComposedOne) {
  const Pair p = twoNodes(0.6f, 255);
  p.composed->runAction(composedRise({0, 50}, 1));
  p.fused->runAction(FloatingTextRise::create({0, 50}, 1));
  step(33);
  // Fetched before the removal, after which the node has no parent to ask.
  Node* scene = p.fused->getParent();
  for (Node* n : {p.composed, p.fused}) n->removeFromParentAndCleanup(true);
  EXPECT_EQ(look(p.fused), look(p.composed));
  EXPECT_EQ(p.fused->numberOfRunningActions(), 0u);
  for (Node* n : {p.composed, p.fused}) scene->addChild(n);
  // An action that had survived the removal would move, scale or fade its node during these
  // frames.
  step(60);
  EXPECT_EQ(look(p.fused), look(p.composed));
}

// A gem landing again mid-bounce has its bounce stopped by tag and a new one started.
TEST_F(BoardActionTest, GemBounceStoppedByTagAndStartedAgainMatchesTheComposedOne) {
  constexpr int kTag = 7;
  const Pair p = twoNodes(1, 255);
  const std::vector<std::function<Action*()>> makers{[] { return composedBounce(20); },
                                                     [] { return GemBounce::create(20); }};
  Node* const nodes[] = {p.composed, p.fused};
  // The first landing finds no action to stop. The later ones cut in after 4 and then 13 more
  // frames, and the position is not reset, so a new bounce starts from wherever the old one left
  // the node.
  for (int landing : {0, 4, 13}) {
    step(landing);
    for (int i = 0; i < 2; ++i) {
      nodes[i]->stopActionByTag(kTag);
      // The tag goes on the outermost action, so stopping by tag ends the composed sequence as a
      // whole.
      nodes[i]->runAction(makers[static_cast<size_t>(i)]())->setTag(kTag);
    }
    EXPECT_EQ(look(p.fused), look(p.composed)) << "landing after " << landing;
  }
  // Watching the fused node is enough here: if the composed one ended on another frame, the action
  // counts would differ and the comparison would fail.
  EXPECT_LT(stepAlike(p, {1.0f / 60}, [&] { return p.fused->numberOfRunningActions() == 0; }), 1000);
  EXPECT_EQ(look(p.fused), look(p.composed));
}

}  // namespace
