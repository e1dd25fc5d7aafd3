/*
 * Drives the scheduler through nodes, 60 steps to the second, and checks which callbacks ran on
 * which frame. Within a frame, updates run first by ascending priority, then timers in the order
 * they were scheduled. A timer is identified by its node and key, and it advances only while the
 * node is in a running scene and not paused. Removing a callback during a frame takes effect at
 * once, whereas a timer added during a frame waits for the next.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Writes its label on an update and label + ".tick" on a timer, so one log shows how the two kinds
// interleave. Set log before the first frame: both methods use it unchecked.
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
  // Firings after the first one: 0 fires once, 2 fires three times.
  unsigned repeat;
  // In seconds. A delay above zero takes the place of the first interval, so delay 1 with interval
  // 0.5 fires at frames 60, 90 and 120.
  float delay;
  int frames;
  std::vector<int> expectedFrames;
  // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
  // bytes.
  friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
};

class SchedulerTimers : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SchedulerTimers, FireOnExpectedFrames) {
  const TimerCase& c = GetParam();
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  std::vector<int> fired;
  // Captured by reference, so the callback records the number of the step that is running; the
  // loop sets it before calling step().
  int frame = 0;
  node->schedule(
      "t", [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
  for (frame = 1; frame <= c.frames; ++frame) step();
  EXPECT_EQ(fired, c.expectedFrames);
}

// Expected frames are seconds times 60: a delay of 2.5 gives 150. The ten-second case demands
// exactly 600, 1200 and 1800, so rounding errors from summing many small steps must not shift a
// firing by a frame. The case name becomes part of the test name, so it must be unique and free of
// spaces.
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
  // The timers are scheduled in the opposite order to the update priorities, which shows that
  // priority has no say over timers.
  late->schedule(&Recorder::tick, 0);
  early->schedule(&Recorder::tick, 0);
  late->scheduleUpdateWithPriority(5);
  // Plain scheduleUpdate counts as priority 0, between -1 and 5; zeroA and zeroB tie and keep
  // their scheduling order.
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
  // This function keeps using its captures after unscheduling itself, so the scheduler has to keep
  // it alive until the call returns.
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
  // The victim was scheduled after "self" and would have had its turn later in this frame.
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
  // Two seconds of pause would be enough to fire twice if they counted.
  step(120);
  EXPECT_EQ(runs, 0);
  node->resumeSchedulerAndActions();
  // 30 + 29 = 59 active frames, one short of the one-second interval.
  step(29);
  EXPECT_EQ(runs, 0);
  step(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(EngineTest, NodeNotInARunningSceneWaitsUntilItEnters) {
  Scene* scene = runScene();
  RefPtr<Node> node(Node::create());
  int runs = 0;
  // Accepted while the node has no scene, but held back; the three frames before it enters are not
  // made up for later.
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
  // The second step shows that nothing is left to call once the first has removed the node.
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
  // Half a second is enough for the new interval but not the old one, and adding 1 rather than 100
  // tells which callback ran.
  step(30);
  EXPECT_EQ(runs, 1) << "the interval changes, the first callback stays";
}

// A node whose update removes it (dropping the last reference) or changes its own schedule.
class SelfRemover : public Node {
 public:
  static SelfRemover* create() { return createAutoreleased<SelfRemover>(); }
  enum class Does { Leave, Reprioritise, Unschedule } does = Does::Leave;
  int runs = 0;
  // Has to be set for Leave, which writes through it; the other modes do not touch it.
  bool* stillHere = nullptr;
  void update(float) override {
    ++runs;
    switch (does) {
      case Does::Leave:
        removeFromParentAndCleanup(true);
        *stillHere = getParent() == nullptr && runs == 1;  // still safe to touch during the call
        break;
      case Does::Reprioritise:
        // runs has just grown, so each call asks for a different priority and moves the entry
        // while the list is being walked. It must still run only once per frame.
        scheduleUpdateWithPriority(runs);
        break;
      case Does::Unschedule:
        unscheduleUpdate();
        break;
    }
  }
};

TEST_F(EngineTest, AnUpdateMayRemoveItsNodeOrChangeItsOwnSchedule) {
  Scene* scene = runScene();
  std::vector<std::string> log;
  Recorder* before = Recorder::create();
  Recorder* after = Recorder::create();
  before->log = after->log = &log;
  before->label = "before";
  after->label = "after";
  bool stillHere = false;
  SelfRemover* leaving = SelfRemover::create();
  leaving->stillHere = &stillHere;
  SelfRemover* moving = SelfRemover::create();
  moving->does = SelfRemover::Does::Reprioritise;
  SelfRemover* stopping = SelfRemover::create();
  stopping->does = SelfRemover::Does::Unschedule;
  // These two are read after the run. The leaving node gets no such hold, so its own removal drops
  // the last reference.
  RefPtr<SelfRemover> keepMoving(moving), keepStopping(stopping);
  // The three that change their schedule sit between two recorders, so a neighbour skipped or run
  // twice would show in the log.
  for (Node* n : std::initializer_list<Node*>{before, leaving, moving, stopping, after}) {
    scene->addChild(n);
    n->scheduleUpdate();
  }
  step(3);
  EXPECT_TRUE(stillHere);
  EXPECT_EQ(moving->runs, 3) << "a new priority keeps the update running";
  EXPECT_EQ(stopping->runs, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after", "before", "after", "before", "after"}));
  EXPECT_FALSE(director().getScheduler().isUpdateScheduled(stopping));
}

// Dropping a callback whose function holds the last reference to a node destroys that
// node, whose destructor unschedules it in turn: in a frame and outside one.
TEST_F(EngineTest, DroppingACallbackThatHoldsTheLastReferenceToANodeIsSafe) {
  Scene* scene = runScene();
  Node* owner = Node::create();
  scene->addChild(owner);
  Scheduler& scheduler = director().getScheduler();
  for (bool inAFrame : {false, true}) {
    bool gone = false;
    struct Watched : Node {
      bool* gone = nullptr;
      ~Watched() override { *gone = true; }
    };
    // Adopting takes over the reference from new, so the autorelease pool holds none and the count
    // is fully under the test's control.
    RefPtr<Watched> held = RefPtr<Watched>::adopt(new Watched());
    held->gone = &gone;
    // Gives the destructor an entry of its own to remove while the scheduler is already busy
    // dropping "holder".
    held->schedule("own", [](float) {});
    // The capture copies the RefPtr; after held.reset() below, this function is the sole owner.
    owner->schedule("holder", [keep = held](float) {});
    int laterRuns = 0;
    // Scheduled behind "holder", so on the in-frame pass its second run drops an entry that comes
    // earlier in the same walk.
    owner->schedule("later", [&](float) {
      ++laterRuns;
      if (inAFrame && laterRuns == 2) owner->unschedule("holder");
    });
    held.reset();
    step();
    ASSERT_FALSE(gone);
    if (!inAFrame) {
      owner->unschedule("holder");
    } else {
      step();
    }
    EXPECT_TRUE(gone) << inAFrame;
    // Outside a frame one step has run so far, inside a frame two; the next step adds one to
    // either.
    EXPECT_EQ(laterRuns, inAFrame ? 2 : 1);
    step();
    EXPECT_EQ(laterRuns, inAFrame ? 3 : 2) << "the callback after the dropped one still runs";
    EXPECT_FALSE(owner->isScheduled("holder"));
    // This callback refers to locals of the loop body and must go before they do.
    owner->unschedule("later");
  }
  EXPECT_EQ(scheduler.timerCount(), 0u);
}

// Entries come and go (dropped outside a frame, inside one, or by a timer running out);
// pausing and resuming the node must still reach every entry it has at that moment.
TEST_F(EngineTest, PauseAndResumeReachEveryEntryAfterEntriesComeAndGo) {
  Scene* scene = runScene();
  std::vector<std::string> log;
  Recorder* node = Recorder::create();
  node->log = &log;
  node->label = "u";
  scene->addChild(node);
  int ticks = 0;
  int kept = 0;
  node->schedule("keep", [&](float) { ++kept; });  // stays through every round
  for (int round = 0; round < 3; ++round) {
    node->scheduleUpdate();
    node->schedule("t", [&](float) { ++ticks; });
    node->scheduleOnce(
        "once", [](float) {}, 0);  // runs out on the next frame
    step();
    // Round 1 drops the entries from inside a callback; the other rounds do it between frames.
    if (round == 1) {
      node->schedule("drop", [&](float) {
        node->unschedule("t");
        node->unscheduleUpdate();
        node->unschedule("drop");
      });
      step();
    } else {
      node->unschedule("t");
      node->unscheduleUpdate();
    }
    // Scheduled afresh after the removals, so the pause below has to find new entries as well as
    // the old "keep".
    node->scheduleUpdate();
    node->schedule("t", [&](float) { ++ticks; });
    // Clears what the churn above produced, so the counts cover only the pause and the two frames
    // after it.
    log.clear();
    ticks = kept = 0;
    node->pauseSchedulerAndActions();
    step(3);
    EXPECT_TRUE(log.empty()) << round;
    EXPECT_EQ(ticks + kept, 0) << round;
    node->resumeSchedulerAndActions();
    step(2);
    EXPECT_EQ(log.size(), 2u) << round;
    EXPECT_EQ(ticks, 2) << round;
    EXPECT_EQ(kept, 2) << round;
    // Leaves just "keep" behind, so the next round starts from the same state.
    node->unscheduleUpdate();
    node->unschedule("t");
  }
  node->unscheduleAllSelectors();
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

}  // namespace
