#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

class Recorder : public Node {
 public:
  static Recorder* create() { return createAutoreleased<Recorder>(); }
  std::vector<std::string>* log = nullptr;
  std::string label;
  void update(float) override { log->push_back(label); }
  void tick(float) { log->push_back(label + ".tick"); }
};

struct TimerCase {
  const char* name;
  float interval;
  unsigned repeat;
  float delay;
  int frames;
  std::vector<int> expectedFrames;
  friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
};

class SchedulerTimers : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SchedulerTimers, FireOnExpectedFrames) {
  const TimerCase& c = GetParam();
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  std::vector<int> fired;
  int frame = 0;
  node->schedule(
      "t", [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
  for (frame = 1; frame <= c.frames; ++frame) step();
  EXPECT_EQ(fired, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    FixedDt, SchedulerTimers,
    ::testing::Values(TimerCase{"EveryFrame", 0, Scheduler::kRepeatForever, 0, 3, {1, 2, 3}},
                      TimerCase{"EverySecond", 1.0f, Scheduler::kRepeatForever, 0, 185, {60, 120, 180}},
                      TimerCase{"EveryTwoSeconds", 2.0f, Scheduler::kRepeatForever, 0, 250, {120, 240}},
                      TimerCase{"OnceAfterDelay", 0, 0, 2.5f, 400, {150}},
                      TimerCase{"DelayThenRepeatTwice", 0.5f, 2, 1.0f, 300, {60, 90, 120}},
                      TimerCase{
                          "TenSecondsNoDrift", 10.0f, Scheduler::kRepeatForever, 0, 1800, {600, 1200, 1800}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, UpdatesRunByPriorityThenTimersInScheduleOrder) {
  Scene* scene = runScene();
  std::vector<std::string> log;
  auto make = [&](const char* label) {
    Recorder* r = Recorder::create();
    r->log = &log;
    r->label = label;
    scene->addChild(r);
    return r;
  };
  Recorder* late = make("late");
  Recorder* zeroA = make("zeroA");
  Recorder* early = make("early");
  Recorder* zeroB = make("zeroB");
  late->schedule(&Recorder::tick, 0);
  early->schedule(&Recorder::tick, 0);
  late->scheduleUpdateWithPriority(5);
  zeroA->scheduleUpdate();
  early->scheduleUpdateWithPriority(-1);
  zeroB->scheduleUpdate();
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"early", "zeroA", "zeroB", "late", "late.tick", "early.tick"}));
}

TEST_F(EngineTest, UnschedulingInsideACallbackIsSafeAndImmediate) {
  Scene* scene = runScene();
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  int aRuns = 0, bRuns = 0, lateRuns = 0;
  a->schedule("self", [&](float) {
    ++aRuns;
    a->unschedule("self");     // itself
    b->unschedule("victim");   // a timer later in this same frame
    b->unschedule("missing");  // never scheduled
    a->schedule(
        "late", [&](float) { ++lateRuns; }, 0);
  });
  b->schedule("victim", [&](float) { ++bRuns; });
  step();
  EXPECT_EQ(aRuns, 1);
  EXPECT_EQ(bRuns, 0);
  EXPECT_EQ(lateRuns, 0) << "a timer scheduled during a frame starts on the next one";
  step(2);
  EXPECT_EQ(aRuns, 1);
  EXPECT_EQ(lateRuns, 2);
}

TEST_F(EngineTest, PausedTargetsNeitherRunNorAccumulateTime) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  int runs = 0;
  node->schedule(
      "t", [&](float) { ++runs; }, 1.0f);
  step(30);
  node->pauseSchedulerAndActions();
  step(120);
  EXPECT_EQ(runs, 0);
  node->resumeSchedulerAndActions();
  step(29);
  EXPECT_EQ(runs, 0);
  step(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(EngineTest, NodeNotInARunningSceneWaitsUntilItEnters) {
  Scene* scene = runScene();
  RefPtr<Node> node(Node::create());
  int runs = 0;
  node->schedule("t", [&](float) { ++runs; });
  step(3);
  EXPECT_EQ(runs, 0);
  scene->addChild(node.get());
  step(3);
  EXPECT_EQ(runs, 3);
}

TEST_F(EngineTest, TargetReleasingItselfInsideItsCallbackSurvivesTheCall) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  bool after = false;
  node->schedule("bye", [&](float) {
    node->removeFromParentAndCleanup(true);  // drops the last reference
    after = node->getParent() == nullptr;    // still safe to touch during the call
  });
  step(2);
  EXPECT_TRUE(after);
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(EngineTest, ReschedulingAKeyKeepsOneTimer) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  int runs = 0;
  node->schedule(
      "t", [&](float) { ++runs; }, 1.0f);
  node->schedule(
      "t", [&](float) { runs += 100; }, 0.5f);
  EXPECT_EQ(director().getScheduler().timerCount(), 1u);
  step(30);
  EXPECT_EQ(runs, 1) << "the interval changes, the first callback stays";
}

}  // namespace
