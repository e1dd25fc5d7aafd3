/*
 * Drives the director through scene changes, pausing, ending and restarting, and checks the engine
 * clock, the random source and work posted from other threads. Requests such as pushScene,
 * popScene and end are only noted when called and take effect in the next step(), so the tests
 * check the state on both sides of that frame. Scenes write their enter and exit events to a log
 * owned by the test, which shows the order of the changes.
 */
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Records when it enters and leaves the stage. It keeps only a pointer to the log, so the log must
// exist until the scene's last exit.
class LoggedScene : public Scene {
 public:
  static LoggedScene* make(std::vector<std::string>* log, std::string name) {
    LoggedScene* s = createAutoreleased<LoggedScene>();
    s->log_ = log;
    s->name_ = std::move(name);
    return s;
  }
  void onEnter() override {
    Scene::onEnter();
    log_->push_back(name_ + ".enter");
  }
  void onExit() override {
    log_->push_back(name_ + ".exit");
    Scene::onExit();
  }

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

using Log = std::vector<std::string>;

TEST_F(EngineTest, SceneChangesTakeEffectOnTheNextFrame) {
  Log log;
  // Held by the test so that the scene can still be asked about its timer after the director has
  // replaced it.
  RefPtr<LoggedScene> hubRef(LoggedScene::make(&log, "hub"));
  LoggedScene* hub = hubRef.get();
  director().runWithScene(hub);
  EXPECT_EQ(director().getRunningScene(), nullptr);
  step();
  EXPECT_EQ(director().getRunningScene(), hub);

  int hubTicks = 0;
  hub->schedule("clock", [&](float) { ++hubTicks; });
  LoggedScene* game = LoggedScene::make(&log, "game");
  director().pushScene(game);
  step(3);
  EXPECT_EQ(director().getRunningScene(), game);
  EXPECT_EQ(director().getSceneCount(), 2u);
  EXPECT_EQ(hubTicks, 0) << "a scene under another one is paused";

  director().popScene();
  // The scene change is made before the timers of the first frame run, so the hub's clock ticks in
  // both frames.
  step(2);
  EXPECT_EQ(director().getRunningScene(), hub);
  EXPECT_EQ(hubTicks, 2) << "it resumes where it stopped; the timer is still there";

  director().pushScene(LoggedScene::make(&log, "flash"));
  director().popScene();  // pushed and popped within a frame: nothing changes
  step();
  LoggedScene* other = LoggedScene::make(&log, "other");
  director().replaceScene(other);
  step();
  // The scene named flash is missing because it never became the running one, and the hub was not
  // made to exit and enter again for it.
  EXPECT_EQ(
      log, (Log{"hub.enter", "hub.exit", "game.enter", "game.exit", "hub.enter", "hub.exit", "other.enter"}));
  EXPECT_FALSE(hub->isScheduled("clock")) << "a replaced scene is cleaned up";
  director().end();  // before the log goes out of scope
  step();
}

TEST_F(EngineTest, PausedDirectorStopsTimeForSchedulesAndActions) {
  Scene* scene = runScene();
  int ticks = 0;
  scene->schedule("t", [&](float) { ++ticks; });
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(MoveBy::create(1, {60, 0}));
  director().pause();
  // Frames still come in while paused, but neither the timer nor the move may see any of their
  // time. The move therefore stands at 1 after the single frame that follows resume().
  step(10);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(node->getPositionX(), 0);
  director().resume();
  step();
  EXPECT_EQ(ticks, 1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 1);
}

TEST_F(EngineTest, EngineClockAdvancesWithFrames) {
  Clock& clock = Clock::getInstance();
  const double start = clock.now();
  // At 60 frames a second, 90 frames are 1.5 s. Cut to whole seconds, that is one more than a
  // start on a full second.
  step(90);
  EXPECT_NEAR(clock.now() - start, 1.5, 1e-6);
  EXPECT_EQ(clock.nowInSeconds(), static_cast<int64_t>(start) + 1);
  step(10, 0);
  EXPECT_NEAR(clock.now() - start, 1.5, 1e-6) << "a zero dt does not move the clock";
  EXPECT_EQ(clock.formatLocalTime(0, "%Y-%m-%d %H:%M:%S"), "1970-01-01 00:00:00");
  // An offset of 19800 s is 5.5 hours, so the epoch reads as 05:30 local time.
  clock.setFixedUtcOffset(19800);
  EXPECT_EQ(clock.formatLocalTime(0, "%H:%M"), "05:30");
}

TEST_F(EngineTest, RandomSourceReplaysFromItsSeed) {
  Random& random = Random::getInstance();
  random.seed(42);
  std::vector<uint32_t> first;
  std::vector<long> firstLcg;
  for (int i = 0; i < 5; ++i) {
    first.push_back(random.next32());
    firstLcg.push_back(random.lrand48());
  }
  // One seed call rewinds both generators, next32 and lrand48, even after they were used in turn.
  random.seed(42);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(random.next32(), first[i]);
    EXPECT_EQ(random.lrand48(), firstLcg[i]);
  }
  random.seed(0);
  EXPECT_EQ(random.lrand48(), 366850414L) << "the same sequence as srand48(0); lrand48()";
}

TEST_F(EngineTest, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
  runScene();
  std::atomic<bool> posted{false};
  std::thread::id ranOn;
  std::thread host([&] {
    director().runOnGameThread([&] { ranOn = std::this_thread::get_id(); });
    posted = true;
  });
  // Joining first means that the other thread is done with the shared variables before they are
  // read here.
  host.join();
  ASSERT_TRUE(posted);
  // A default thread id stands for no thread, so the work has been queued but not run.
  EXPECT_EQ(ranOn, std::thread::id());
  step();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(EngineTest, EndTearsEverythingDownOnTheNextFrame) {
  Log log;
  director().runWithScene(LoggedScene::make(&log, "hub"));
  step();
  director().end();
  EXPECT_FALSE(director().isEnded());
  step();
  EXPECT_TRUE(director().isEnded());
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_EQ(log, (Log{"hub.enter", "hub.exit"}));
  step();  // frames after the end do nothing
}

// A host may run the game loop again in the same process: the ended director takes a new
// scene, runs its schedules and takes posted work again.
TEST_F(EngineTest, AnEndedDirectorRestartsForANewRun) {
  Log log;
  director().runWithScene(LoggedScene::make(&log, "first"));
  step();
  // Ends while paused, so that restart() is also shown to clear the pause. Otherwise the second
  // scene's timer would never tick.
  director().pause();
  director().end();
  step();
  ASSERT_TRUE(director().isEnded());

  director().restart();
  EXPECT_FALSE(director().isEnded());
  EXPECT_FALSE(director().isPaused());
  LoggedScene* second = LoggedScene::make(&log, "second");
  director().runWithScene(second);
  int ticks = 0;
  second->schedule("tick", [&](float) { ++ticks; });
  bool posted = false;
  director().runOnGameThread([&] { posted = true; });
  step(3);
  EXPECT_EQ(director().getRunningScene(), second);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(posted);
  EXPECT_EQ(director().getDroppedWorkCount(), 0u);
  director().end();
  step();
  EXPECT_EQ(log, (Log{"first.enter", "first.exit", "second.enter", "second.exit"}));
}

// Work that can no longer run is let go at once (with what it holds) and counted, so host
// answers after the end cannot pile up; a flood while running is capped the same way.
TEST_F(EngineTest, WorkPostedAfterTheEndOrBeyondTheCapIsDroppedAndCounted) {
  runScene();
  // The use count tells how many queued closures still hold a copy; 1 means that only the test
  // does.
  auto held = std::make_shared<std::string>(1000, 'x');
  int ran = 0;
  // Posted before the end but not yet run. It is dropped with the teardown and counts as the first
  // of the 1001, with the 1000 posted afterwards.
  director().runOnGameThread([held, &ran] { ++ran; });
  director().end();
  step();
  ASSERT_TRUE(director().isEnded());
  EXPECT_EQ(held.use_count(), 1) << "work waiting at the end is released";
  std::thread host([&] {
    for (int i = 0; i < 1000; ++i) director().runOnGameThread([held, &ran] { ++ran; });
  });
  host.join();
  EXPECT_EQ(held.use_count(), 1) << "nothing posted after the end is kept";
  EXPECT_EQ(director().getDroppedWorkCount(), 1001u);
  director().restart();
  step();
  EXPECT_EQ(ran, 0) << "nor run by the next start";

  // Goes five over the cap, so the count grows from 1001 to 1006; restart() did not clear it.
  for (size_t i = 0; i < Director::kMaxQueuedWork + 5; ++i) director().runOnGameThread([&ran] { ++ran; });
  EXPECT_EQ(director().getDroppedWorkCount(), 1006u);
  step();
  EXPECT_EQ(ran, static_cast<int>(Director::kMaxQueuedWork));
  director().runOnGameThread([&ran] { ++ran; });
  step();
  EXPECT_EQ(ran, static_cast<int>(Director::kMaxQueuedWork) + 1) << "a drained queue takes work again";
}

TEST_F(EngineTest, PoppingTheLastSceneEndsTheDirector) {
  runScene();
  // The pop leaves no scene to go back to, so the next frame ends the director just as end()
  // would.
  director().popScene();
  step();
  EXPECT_TRUE(director().isEnded());
}

}  // namespace
