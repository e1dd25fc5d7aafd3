/*
 * Feeds touches and back-key presses straight into the dispatchers and compares the log that Probe
 * layers write. A touch is offered by ascending priority, and equal priorities go in registration
 * order. Returning true from began claims that finger, and its later moves and end go only to
 * claimers. A swallowing claim also stops the offer to handlers further back.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// A layer whose answer to began is fixed when it is made and which logs the events it hears with
// the finger's id.
class Probe : public Layer {
 public:
  // Autoreleased, which is enough here: these tests run no step() that would drain the pool.
  static Probe* make(std::vector<std::string>* log, std::string name, bool claim) {
    Probe* p = createAutoreleased<Probe>();
    p->log_ = log;
    p->name_ = std::move(name);
    p->claim_ = claim;
    return p;
  }
  bool ccTouchBegan(Touch* t) override {
    // Logged before the hook runs, so a probe that removes itself still shows that it was asked.
    log_->push_back(name_ + ".began" + std::to_string(t->getID()));
    if (onBegan) onBegan();
    return claim_;
  }
  void ccTouchMoved(Touch* t) override { log_->push_back(name_ + ".moved" + std::to_string(t->getID())); }
  void ccTouchEnded(Touch* t) override { log_->push_back(name_ + ".ended" + std::to_string(t->getID())); }
  void keyBackClicked() override { log_->push_back(name_ + ".back"); }
  // Optional hook that lets a test change the dispatcher's handlers in the middle of a dispatch.
  std::function<void()> onBegan;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
  bool claim_ = false;
};

using Log = std::vector<std::string>;

TEST_F(EngineTest, LowerPriorityFirstAndASwallowingClaimStopsTheTouch) {
  Log log;
  TouchDispatcher& touches = director().getTouchDispatcher();
  Probe* refuses = Probe::make(&log, "refuses", false);
  Probe* swallows = Probe::make(&log, "swallows", true);
  Probe* behind = Probe::make(&log, "behind", true);
  // Registered in reverse, so the expected order can come only from the priorities -10, 0 and 5.
  // The last argument says whether a claim swallows the touch.
  touches.addTargetedDelegate(behind, 5, true);
  touches.addTargetedDelegate(swallows, 0, true);
  touches.addTargetedDelegate(refuses, -10, true);
  touches.touchBegan(0, {1, 1});
  touches.touchMoved(0, {2, 2});
  touches.touchEnded(0, {3, 3});
  // The refusing probe hears began and nothing more; the one at 5 is never asked.
  EXPECT_EQ(log, (Log{"refuses.began0", "swallows.began0", "swallows.moved0", "swallows.ended0"}));
}

TEST_F(EngineTest, NonSwallowingClaimsShareTheTouchInRegistrationOrder) {
  Log log;
  TouchDispatcher& touches = director().getTouchDispatcher();
  touches.addTargetedDelegate(Probe::make(&log, "first", true), 3, false);
  touches.addTargetedDelegate(Probe::make(&log, "second", true), 3, false);
  touches.touchBegan(0, {});
  touches.touchEnded(0, {});
  EXPECT_EQ(log, (Log{"first.began0", "second.began0", "first.ended0", "second.ended0"}));
}

TEST_F(EngineTest, EachFingerFollowsItsOwnClaim) {
  Log log;
  TouchDispatcher& touches = director().getTouchDispatcher();
  Probe* onlyFirstFinger = Probe::make(&log, "p", true);
  onlyFirstFinger->onBegan = [] {};
  touches.addTargetedDelegate(onlyFirstFinger, 0, true);
  touches.touchBegan(0, {});
  touches.touchMoved(1, {});  // a move without a begin is dropped
  touches.touchBegan(1, {});
  touches.touchEnded(0, {});
  touches.touchMoved(1, {});
  // Ending finger 0 leaves the claim on finger 1 in place, so its move still arrives.
  EXPECT_EQ(log, (Log{"p.began0", "p.began1", "p.ended0", "p.moved1"}));
}

TEST_F(EngineTest, HandlersRemovedDuringADispatchHearNothingMore) {
  Log log;
  TouchDispatcher& touches = director().getTouchDispatcher();
  Probe* remover = Probe::make(&log, "remover", false);
  Probe* victim = Probe::make(&log, "victim", true);
  Probe* quitter = Probe::make(&log, "quitter", true);
  // The victim is next in line at priority 1, so it must be skipped although this dispatch has
  // already begun.
  remover->onBegan = [&] { touches.removeDelegate(victim); };
  // The quitter still returns true afterwards; that claim must not earn it the end of the touch.
  quitter->onBegan = [&] { touches.removeDelegate(quitter); };
  touches.addTargetedDelegate(remover, 0, false);
  touches.addTargetedDelegate(victim, 1, false);
  touches.addTargetedDelegate(quitter, 2, false);
  touches.touchBegan(0, {});
  touches.touchEnded(0, {});
  EXPECT_EQ(log, (Log{"remover.began0", "quitter.began0"}));
  EXPECT_EQ(touches.delegateCount(), 1u);
  touches.removeDelegate(victim);  // already gone: harmless
}

TEST_F(EngineTest, HandlerAddedDuringADispatchStartsWithTheNextTouch) {
  Log log;
  TouchDispatcher& touches = director().getTouchDispatcher();
  Probe* adder = Probe::make(&log, "adder", false);
  Probe* late = Probe::make(&log, "late", true);
  // Priority 1 lies behind the adder at 0, so without deferral the late probe would hear this very
  // touch.
  adder->onBegan = [&] { touches.addTargetedDelegate(late, 1, true); };
  touches.addTargetedDelegate(adder, 0, true);
  touches.touchBegan(0, {});
  touches.touchEnded(0, {});
  // Disarms the hook so that the second touch does not register the late probe again.
  adder->onBegan = nullptr;
  touches.touchBegan(0, {});
  EXPECT_EQ(log, (Log{"adder.began0", "adder.began0", "late.began0"}));
}

TEST_F(EngineTest, RegisteringTwiceUpdatesInsteadOfDuplicating) {
  Log log;
  TouchDispatcher& touches = director().getTouchDispatcher();
  Probe* p = Probe::make(&log, "p", false);
  Probe* q = Probe::make(&log, "q", false);
  touches.addTargetedDelegate(p, 0, true);
  touches.addTargetedDelegate(q, 1, true);
  // Registering p again moves it from 0 to 2, behind q at 1, and the number of delegates stays at
  // 2.
  touches.addTargetedDelegate(p, 2, true);
  touches.touchBegan(0, {});
  EXPECT_EQ(log, (Log{"q.began0", "p.began0"}));
  EXPECT_EQ(touches.delegateCount(), 2u);
}

TEST_F(EngineTest, BackKeyGoesToTheTopmostHandler) {
  Log log;
  KeypadDispatcher& keys = director().getKeypadDispatcher();
  Probe* hub = Probe::make(&log, "hub", false);
  Probe* popup = Probe::make(&log, "popup", false);
  keys.dispatchBackClicked();  // nobody: harmless
  keys.addDelegate(hub);
  keys.addDelegate(popup);
  // Only the most recently added delegate gets the key; the hub hears it once the popup is gone.
  keys.dispatchBackClicked();
  keys.removeDelegate(popup);
  keys.dispatchBackClicked();
  EXPECT_EQ(log, (Log{"popup.back", "hub.back"}));
}

TEST_F(EngineTest, WindowPixelsMapToDesignCoordinates) {
  director().setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
  director().setFrameSize({320, 480});
  EXPECT_EQ(director().convertFrameToDesign({0, 0}), Vec2(0, 960));
  // Window y runs down and design y runs up: x is 160 * 640 / 320 = 320, y is 960 - 480 * 960 /
  // 480 = 0.
  EXPECT_EQ(director().convertFrameToDesign({160, 480}), Vec2(320, 0));
}

}  // namespace
