/*
 * Runs actions on nodes frame by frame and checks where they end, how they progress on the way,
 * and what happens when they are stopped, repeated or nested. A test puts a scene up with
 * runScene(), gives a node an action and moves time forward with step(), whose default frame is
 * 1/60 s, so a duration in seconds times 60 is its length in frames. The parameterised suite
 * compares end states from a table, while the single tests look at callback order, easing and
 * lifetime. A node that must survive frames outside the scene is held by a RefPtr, because the
 * frame pool would otherwise let it go.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// One row of the table. The action comes from a factory because it has to be created inside the
// running test, where the engine is set up, and not when the table is built. The frame count is
// the total duration times 60, so 0.3 s gives 18.
struct EndStateCase {
  const char* name;
  // May be null when the node's starting state needs no change. It runs before the action is made
  // and started, so a relative action builds on what it sets.
  std::function<void(Node*)> prepare;
  std::function<Action*()> make;
  int framesToFinish;  // at 1/60 s
  std::function<void(Node*)> checkEnd;
  friend void PrintTo(const EndStateCase& c, std::ostream* os) { *os << c.name; }
};

class ActionEndStates : public EngineTest, public ::testing::WithParamInterface<EndStateCase> {};

// Pins the finishing frame from both sides: the action must still run one frame before the end and
// be gone one frame later. An action that finishes early fails the first check, and one that
// finishes late fails the second.
TEST_P(ActionEndStates, FinishOnTheRightFrameExactlyOnTarget) {
  const EndStateCase& c = GetParam();
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  // Relative cases count from this position: MoveBy {30, -20} has to end at (40, 0), and three
  // repeats of {1, 2} at (13, 26).
  node->setPosition(10, 20);
  if (c.prepare) c.prepare(node);
  node->runAction(c.make());
  step(c.framesToFinish - 1);
  EXPECT_EQ(node->numberOfRunningActions(), 1u) << "still running one frame before the end";
  step();
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  c.checkEnd(node);
}

INSTANTIATE_TEST_SUITE_P(
    FixedDt, ActionEndStates,
    ::testing::Values(
        EndStateCase{"MoveTo", nullptr,
                     [] {
                       return MoveTo::create(0.3f, {100.3f, -7.7f});
                     },
                     18, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100.3f, -7.7f)); }},
        EndStateCase{"MoveBy", nullptr,
                     [] {
                       return MoveBy::create(0.5f, {30, -20});
                     },
                     30, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40, 0)); }},
        EndStateCase{"JumpTo", nullptr,
                     [] {
                       return JumpTo::create(0.3f, {50, 20}, 40, 1);
                     },
                     18, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50, 20)); }},
        EndStateCase{"ScaleTo", nullptr, [] { return ScaleTo::create(0.25f, 1.3f, 0.7f); }, 15,
                     [](Node* n) {
                       // Exact comparison is intended here: the last frame must set the target
                       // itself, not a sum of small increments that comes close to it.
                       EXPECT_EQ(n->getScaleX(), 1.3f);
                       EXPECT_EQ(n->getScaleY(), 0.7f);
                     }},
        EndStateCase{"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(0.1f, 1.5f); },
                     6, [](Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 3.0f); }},
        EndStateCase{"RotateToTakesTheShortWay", [](Node* n) { n->setRotation(350); },
                     [] { return RotateTo::create(0.1f, 10); }, 6,
                     [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 370.0f); }},
        EndStateCase{"RotateBy", nullptr, [] { return RotateBy::create(0.2f, -90); }, 12,
                     [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -90.0f); }},
        EndStateCase{"FadeOut", nullptr, [] { return FadeOut::create(1.0f); }, 60,
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndStateCase{"FadeInFromCurrent", [](Node* n) { n->setOpacity(0); },
                     [] { return FadeIn::create(0.2f); }, 12,
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndStateCase{"FadeTo", nullptr, [] { return FadeTo::create(0.5f, 128); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        EndStateCase{"BlinkRestoresVisibility", nullptr, [] { return Blink::create(0.5f, 3); }, 30,
                     [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        EndStateCase{"ElasticOutEndsOnTarget", nullptr,
                     [] {
                       // The 0.8 s belong to the inner move and the easing keeps them, hence 48
                       // frames. The elastic curve may swing around the target on the way, but the
                       // last frame must land on it exactly.
                       return EaseElasticOut::create(MoveTo::create(0.8f, {0.1f, 0.7f}), 0.5f);
                     },
                     48, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.7f)); }},
        EndStateCase{"ElasticInEndsOnTarget", nullptr,
                     [] {
                       return EaseElasticIn::create(MoveTo::create(0.6f, {3, 4}), 1.3f);
                     },
                     36, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3, 4)); }},
        EndStateCase{"RepeatThreeMoves", nullptr,
                     [] {
                       // Each round starts from where the one before ended, so the offsets add up
                       // to {3, 6}, and three rounds of 0.1 s take 18 frames.
                       return Repeat::create(MoveBy::create(0.1f, {1, 2}), 3);
                     },
                     18, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(13, 26)); }},
        EndStateCase{"SpawnLastsAsLongAsTheLongest", nullptr,
                     [] {
                       // The move is over after 6 frames but the scale needs 24, so the spawn
                       // counts as running until then and the finished move must hold its target
                       // meanwhile.
                       return Spawn::create({MoveTo::create(0.1f, {0, 0}), ScaleTo::create(0.4f, 2)});
                     },
                     24,
                     [](Node* n) {
                       EXPECT_EQ(n->getPosition(), Vec2(0, 0));
                       EXPECT_EQ(n->getScale(), 2.0f);
                     }},
        EndStateCase{
            "SequenceStartsEachStepWhereThePreviousEnded", nullptr,
            [] {
              // The second step must read its start when its turn comes. Read at the beginning, it
              // would start from x = 10 and end at 15, not at 55.
              return Sequence::create({MoveTo::create(0.1f, {50, 50}), MoveBy::create(0.1f, {5, 0})});
            },
            12, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(55, 50)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every opacity on the way matches the nearest whole value, halves rounded up, clamped.
TEST_F(EngineTest, FadesRoundEachFrameToTheNearestOpacity) {
  struct Case {
    uint8_t from;
    uint8_t to;
    float duration;
  };
  // The pair 40 to 41 has a single change on the way: the value passes 40.5 halfway through, at
  // about 0.25 s, and the opacity must switch there and not at the end. The second and fourth rows
  // go downwards.
  const Case cases[] = {{0, 255, 1.0f}, {255, 0, 0.7f}, {40, 41, 0.5f}, {200, 13, 2.0f}};
  Scene* scene = runScene();
  for (const Case& c : cases) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setOpacity(c.from);
    node->runAction(FadeTo::create(c.duration, c.to));
    double elapsed = 0;
    // A tenth of the normal frame, so the fade is sampled at many more points and a rounding slip
    // has more chances to show.
    const float dt = 1.0f / 600.0f;
    while (node->numberOfRunningActions() > 0) {
      // Time is added before the step, so the expected value belongs to the frame that is about to
      // run.
      elapsed += dt;
      // Summed float steps can fall a hair short of the duration. Within the epsilon the fade
      // counts as complete and t is exactly 1, so both sides finish on the same frame.
      const float t = elapsed + ActionInterval::kTimeEpsilon >= c.duration
                          ? 1.0f
                          : static_cast<float>(elapsed / static_cast<double>(c.duration));
      const float value =
          static_cast<float>(c.from) + (static_cast<float>(c.to) - static_cast<float>(c.from)) * t;
      // lround rounds halves away from zero, which is upwards for these non-negative values.
      const long expected = std::clamp(std::lround(value), 0L, 255L);
      step(1, dt);
      ASSERT_EQ(node->getOpacity(), expected) << int(c.from) << " to " << int(c.to) << " at " << elapsed;
    }
    EXPECT_EQ(node->getOpacity(), c.to);
  }
}

TEST_F(EngineTest, CallbacksInASequenceRunInOrderWithinTheirFrame) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  std::vector<std::pair<int, std::string>> log;
  int frame = 0;
  auto note = [&](const char* what) {
    // The text pointer is captured by value because the parameter is gone once note returns. The
    // log and the frame counter are captured by reference, so the entry shows the frame in which
    // the callback runs.
    return CallFunc::create([&log, &frame, what] { log.emplace_back(frame, what); });
  };
  // The first delay ends on frame 6, and a and b take no time, so they share it. The 0.001 s delay
  // is over within frame 7. The last one ends at 0.201 s, just past frame 12 at 0.2 s, so d and
  // the node callback fall on frame 13.
  node->runAction(Sequence::create(
      {DelayTime::create(0.1f), note("a"), note("b"), DelayTime::create(0.001f), note("c"),
       DelayTime::create(0.1f), note("d"),
       CallFuncN::create([&](Node* n) { log.emplace_back(frame, n == node ? "n" : "?"); })}));
  for (frame = 1; frame <= 20; ++frame) step();
  EXPECT_EQ(log,
            (std::vector<std::pair<int, std::string>>{{6, "a"}, {6, "b"}, {7, "c"}, {13, "d"}, {13, "n"}}));
}

TEST_F(EngineTest, RepeatForeverKeepsItsRhythmAndStopsByTag) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  Action* wobble =
      RepeatForever::create(Sequence::create({RotateTo::create(0.1f, 5), RotateTo::create(0.1f, -5)}));
  wobble->setTag(9879);
  node->runAction(wobble);
  // Each rotation lasts 6 frames and a round lasts 12, so the checks fall on the turning points.
  // The 600 frames below are 50 full rounds, where time lost at a restart would add up and show as
  // another angle.
  step(6);
  EXPECT_FLOAT_EQ(node->getRotation(), 5);
  step(6);
  EXPECT_FLOAT_EQ(node->getRotation(), -5);
  step(600);
  EXPECT_FLOAT_EQ(node->getRotation(), -5) << "after 50 rounds it is still on the beat";
  EXPECT_EQ(node->getActionByTag(9879), wobble);
  node->stopActionByTag(9879);
  node->stopActionByTag(9879);  // twice is harmless
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(EngineTest, EaseShapesProgressButNotTheEnd) {
  Scene* scene = runScene();
  Node* in = Node::create();
  Node* out = Node::create();
  Node* elastic = Node::create();
  for (Node* n : {in, out, elastic}) scene->addChild(n);
  in->runAction(EaseIn::create(MoveTo::create(1.0f, {100, 0}), 2));
  out->runAction(EaseOut::create(MoveTo::create(1.0f, {100, 0}), 2));
  elastic->runAction(EaseElasticOut::create(MoveTo::create(1.0f, {100, 0}), 0.3f));
  // Half the duration, t = 0.5. Easing in with rate 2 gives 0.5 squared, so x is 25; easing out
  // gives the square root of 0.5, so x is 70.71.
  step(30);
  EXPECT_NEAR(in->getPositionX(), 25, 0.01);
  EXPECT_NEAR(out->getPositionX(), 70.71, 0.01);
  bool overshot = false;
  for (int i = 0; i < 30; ++i) {
    step();
    overshot = overshot || elastic->getPositionX() > 100;
  }
  EXPECT_TRUE(overshot);
  EXPECT_EQ(elastic->getPositionX(), 100);
}

TEST_F(EngineTest, RemoveSelfEndsTheRestOfItsSequence) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  bool after = false;
  // The removal comes on frame 3 and takes the node's actions with it, so the callback behind it
  // must not run even though the test steps on to frame 10.
  node->runAction(Sequence::create(
      {DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
  step(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_FALSE(after);
}

TEST_F(EngineTest, StoppingActionsInOddStatesIsSafe) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  RefPtr<Action> idle(MoveBy::create(1, {1, 1}));
  node->stopAction(idle.get());  // never run
  Action* move = node->runAction(MoveBy::create(1, {1, 1}));
  // The callback stops the node's actions, itself included, while the manager is still stepping
  // them.
  node->runAction(CallFunc::create([&] { node->stopAllActions(); }));
  step(2);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  node->stopAction(move);  // already stopped
  node->stopAllActions();
  step();
}

TEST_F(EngineTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
  Scene* scene = runScene();
  // Nothing but this reference keeps the node alive while it is outside the scene.
  RefPtr<Node> node(Node::create());
  node->runAction(MoveBy::create(0.1f, {6, 0}));
  step(10);
  EXPECT_EQ(node->getPositionX(), 0);
  scene->addChild(node.get());
  step(6);
  EXPECT_EQ(node->getPositionX(), 6);
}

// Targets come and go by the hundred; a new target's actions start from its own state
// whatever target came before it, running or waiting outside the scene.
TEST_F(EngineTest, ANewTargetTakesNothingFromTheOnesBefore) {
  Scene* scene = runScene();
  for (int round = 0; round < 3; ++round) {
    RefPtr<Node> inScene(Node::create());
    scene->addChild(inScene.get());
    inScene->runAction(MoveBy::create(0.1f, {1, 0}));
    RefPtr<Node> outside(Node::create());
    outside->runAction(MoveBy::create(0.1f, {6, 0}));
    // Ten frames are more than the 0.1 s either move needs, so the first one finishes while the
    // waiting one must not have used up any time. The distances 1 and 6 differ, so state taken
    // from the wrong target shows in the position.
    step(10);
    EXPECT_EQ(inScene->getPositionX(), 1) << round;
    EXPECT_EQ(inScene->numberOfRunningActions(), 0u);
    EXPECT_EQ(outside->getPositionX(), 0) << round << ": waits outside the scene";
    EXPECT_EQ(outside->numberOfRunningActions(), 1u);
    scene->addChild(outside.get());
    step(6);
    EXPECT_EQ(outside->getPositionX(), 6) << round;
    outside->removeFromParent();
    inScene->removeFromParent();
  }
}

TEST_F(EngineTest, CallFuncKeepsItsObjectAlive) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  RefPtr<Node> owner(Node::create());
  Node* raw = owner.get();
  unsigned countInside = 0;
  // The action is given the node as its object and holds a reference to it. The lambda's raw
  // pointer does not, so it stays valid after owner.reset() only through the action.
  node->runAction(Sequence::create(
      {DelayTime::create(0.05f),
       CallFunc::create([&countInside, raw] { countInside = raw->getReferenceCount(); }, raw)}));
  owner.reset();
  step(5);
  EXPECT_EQ(countInside, 1u) << "the action held the only reference";
}

// An action whose last step walks the running actions again from inside its own step (as
// a frame stepped from a callback would) and still touches itself afterwards.
class Reentering : public ActionInterval {
 public:
  static Reentering* create(float duration, std::function<void()> inside) {
    auto* a = new Reentering(duration);
    a->inside_ = std::move(inside);
    a->autorelease();
    return a;
  }
  void update(float t) override {
    // The inner walk may reach this action again with t at 1. The flag makes that call return at
    // once instead of recursing.
    if (t < 1.0f || entered_) return;
    entered_ = true;
    Director::getInstance().getActionManager().update(testsupport::kFrame);
    // Reads a member after the inner walk has finished with this action, so the object must still
    // be alive although the manager no longer lists it.
    inside_();
    ++after_;
  }
  // Static, so the test can read it after the action is gone. It keeps its value between tests and
  // has to be cleared before use.
  static int after_;

 private:
  explicit Reentering(float duration) : ActionInterval(duration) {}
  std::function<void()> inside_;
  bool entered_ = false;
};
int Reentering::after_ = 0;

TEST_F(EngineTest, AStepMayWalkTheActionsAgainAndDropItselfOnTheWay) {
  Scene* scene = runScene();
  Node* walker = Node::create();
  Node* mover = Node::create();
  scene->addChild(walker);
  scene->addChild(mover);
  Reentering::after_ = 0;
  bool moverStopped = false;
  // The mover gains 1 per frame and stands at 2 when the walker's action ends on frame 3. The
  // inner walk takes it to 3, then this callback stops it, so the outer walk must not add a fourth
  // unit.
  walker->runAction(Reentering::create(0.05f, [&] {
    walker->stopAllActions();  // already dropped by the inner walk: harmless
    mover->stopAllActions();
    moverStopped = mover->numberOfRunningActions() == 0;
  }));
  mover->runAction(MoveBy::create(1.0f, {60, 0}));
  step(3);  // the frame pool lets go: the manager holds the only reference
  EXPECT_EQ(Reentering::after_, 1);
  EXPECT_TRUE(moverStopped);
  EXPECT_EQ(walker->numberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(mover->getPositionX(), 3) << "the inner walk stepped it, the outer found it gone";
  step();
  EXPECT_FLOAT_EQ(mover->getPositionX(), 3);
}

}  // namespace
