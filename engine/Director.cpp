/*
 * Runs the game frame by frame and switches scenes between frames. The scene calls only edit
 * stack_ and note the target in next_; applyNextScene makes the switch when mainLoop next runs.
 * Ending works the same way: end sets a flag, and the following mainLoop tears down through purge
 * and closes the work queue. Other threads share just the queue state, under queueMutex_;
 * everything else here is unlocked and belongs to the game thread.
 */
#include "engine/Director.h"

#include "engine/Clock.h"
#include "engine/Layer.h"

namespace engine {

Director& Director::getInstance() {
  // Never destroyed: nodes released during process exit still reach their scheduler. Made
  // once even when a host thread asks first (runOnGameThread).
  static Director* const director = new Director();
  return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()) {}

void Director::reset() {
  Director& d = getInstance();
  // The old scenes are torn down while the scheduler and dispatchers they registered with still
  // exist; the replacements come afterwards.
  d.purge();
  AutoreleasePool::getInstance().drain();
  d.scheduler_ = std::make_unique<Scheduler>();
  d.actionManager_ = std::make_unique<ActionManager>();
  d.touchDispatcher_ = std::make_unique<TouchDispatcher>();
  d.keypadDispatcher_ = std::make_unique<KeypadDispatcher>();
  d.paused_ = false;
  d.endRequested_ = false;
  d.ended_ = false;
  d.animationInterval_ = 1.0 / 60;
  d.designSize_ = {640, 960};
  d.frameSize_ = {640, 960};
  d.totalFrames_ = 0;
  d.drawer_ = nullptr;
  // Declared before the lock, so it is destroyed after the unlock: whatever the dropped functions
  // captured is freed without the mutex held.
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(d.queueMutex_);
  dropped.swap(d.queue_);
  d.queueOpen_ = true;
  d.droppedWork_ = 0;
}

void Director::restart() {
  // Has no effect until the end has been carried out, so calling it between end and the next frame
  // does not cancel that end.
  if (!ended_) return;
  ended_ = false;
  endRequested_ = false;
  paused_ = false;
  std::lock_guard<std::mutex> lock(queueMutex_);
  queueOpen_ = true;
}

// ---- scenes -----------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (stack_.empty()) {
    pushScene(scene);
  } else {
    replaceScene(scene);
  }
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  stack_.emplace_back(scene);
  next_ = scene;
  // The covered scene stays in the stack to be shown again, so it gets onExit without cleanup.
  cleanupRunningOnSwitch_ = false;
}

void Director::popScene() {
  if (stack_.empty()) return;
  stack_.pop_back();
  if (stack_.empty()) {
    // Popping the last scene ends the director. That scene keeps running until the next mainLoop
    // purges it.
    end();
    return;
  }
  next_ = stack_.back();
  cleanupRunningOnSwitch_ = true;
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (stack_.empty()) {
    pushScene(scene);
    return;
  }
  stack_.back() = scene;
  next_ = scene;
  cleanupRunningOnSwitch_ = true;
}

void Director::popToRootScene() {
  if (stack_.size() <= 1) return;
  while (stack_.size() > 1) {
    RefPtr<Scene> popped = stack_.back();
    stack_.pop_back();
    // With A, B, C stacked and C running, B is cleaned up here, while C waits for applyNextScene,
    // which first calls its onExit. `popped` keeps the scene alive after pop_back.
    if (popped != running_) popped->cleanup();
  }
  next_ = stack_.back();
  cleanupRunningOnSwitch_ = true;
}

void Director::applyNextScene() {
  if (!next_) return;
  RefPtr<Scene> incoming = next_;
  // Cleared before the callbacks, so a scene change requested in onExit or onEnter stays pending
  // for the next frame.
  next_.reset();
  if (incoming == running_) return;  // e.g. a push and a pop within one frame
  if (running_) {
    RefPtr<Scene> outgoing = running_;
    outgoing->onExit();
    if (cleanupRunningOnSwitch_) outgoing->cleanup();
  }
  running_ = incoming;
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

// mainLoop tests this once per frame, and it holds back just actions and the scheduler. Scene
// changes, posted work, the clock and drawing go on.
void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

// ---- screen -----------------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  if (width <= 0 || height <= 0) return;
  designSize_ = {width, height};
}

Vec2 Director::convertFrameToDesign(Vec2 p) const {
  // setFrameSize accepts any size, so this guards the divisions. With a 1280x1920 frame and a
  // 640x960 design, pixel (320, 480) becomes (160, 720): y is scaled to 240, then measured from
  // the bottom.
  if (frameSize_.width <= 0 || frameSize_.height <= 0) return p;
  return {p.x * designSize_.width / frameSize_.width,
          designSize_.height - p.y * designSize_.height / frameSize_.height};
}

// ---- frames -----------------------------------------------------------------------------

void Director::runOnGameThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  if (!queueOpen_ || queue_.size() >= kMaxQueuedWork) {
    ++droppedWork_;
    return;  // `fn` goes with this call
  }
  queue_.push_back(std::move(fn));
}

size_t Director::getDroppedWorkCount() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return droppedWork_;
}

void Director::closeGameThreadQueue() {
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(queueMutex_);
  queueOpen_ = false;
  // Counted before the swap empties the queue. As in reset, the functions themselves are destroyed
  // after the unlock.
  droppedWork_ += queue_.size();
  dropped.swap(queue_);
}

void Director::drainGameThreadQueue() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // The functions run without the lock, so they may call runOnGameThread themselves. What they
    // post lands in the emptied queue and waits for the next frame.
    work.swap(queue_);
  }
  for (auto& fn : work) fn();
}

void Director::mainLoop(float dt) {
  if (ended_) return;
  if (endRequested_) {
    // Work still queued at this point is dropped without running, and this frame neither advances
    // the clock nor counts.
    purge();
    // Nothing runs on the game thread until a restart, so nothing may wait for it.
    closeGameThreadQueue();
    ended_ = true;
    return;
  }
  applyNextScene();
  drainGameThreadQueue();
  Clock::getInstance().advance(dt);
  if (!paused_) {
    // Actions get time already multiplied by the scale: a dt of 0.5 at scale 2 moves them by 1.
    // The scheduler is handed the plain dt.
    actionManager_->update(dt * scheduler_->getTimeScale());
    scheduler_->update(dt);
  }
  if (drawer_ && running_) drawer_->drawFrame(running_.get());
  // Drained after drawing, so objects autoreleased during the frame last until it has been drawn.
  AutoreleasePool::getInstance().drain();
  ++totalFrames_;
}

void Director::purge() {
  next_.reset();
  if (running_) {
    RefPtr<Scene> last = running_;
    // Cleared before the callbacks, so getRunningScene gives null while the last scene shuts down.
    running_.reset();
    last->onExit();
    last->cleanup();
  }
  std::vector<RefPtr<Scene>> stack;
  stack.swap(stack_);
  for (auto& s : stack) s->cleanup();
  stack.clear();
  // The scenes have been released by now; this removes whatever registrations, actions and
  // schedules they left behind.
  touchDispatcher_->removeAllDelegates();
  keypadDispatcher_->removeAllDelegates();
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  endRequested_ = false;
  AutoreleasePool::getInstance().drain();
}

// ---- scene and layer --------------------------------------------------------------------

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  // The design size is read once here, so setDesignResolutionSize has to come before the scene is
  // created to affect it.
  setContentSize(Director::getInstance().getWinSize());
  return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance().getWinSize());
  return true;
}

void Layer::registerTouchHandler(int priority, bool swallows) {
  Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, priority, swallows);
}

void Layer::unregisterTouchHandler() { Director::getInstance().getTouchDispatcher().removeDelegate(this); }

void Layer::registerKeypadHandler() { Director::getInstance().getKeypadDispatcher().addDelegate(this); }

void Layer::unregisterKeypadHandler() { Director::getInstance().getKeypadDispatcher().removeDelegate(this); }

}  // namespace engine
