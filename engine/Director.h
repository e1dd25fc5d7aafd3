#pragma once
// The director owns the scene stack, the scheduler, the action manager and the input
// dispatchers, and runs one frame per mainLoop call:
//   1. a pending scene change takes effect;
//   2. work posted from other threads (runOnGameThread) runs;
//   3. the engine clock advances by dt (when it is in manual mode);
//   4. unless paused: the scheduler (actions first, then updates, then timers);
//   5. the frame is drawn when a drawer is attached;
//   6. the autorelease pool drains.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Geometry.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace engine {

enum class ResolutionPolicy { ExactFit };

// What draws a frame; the platform layer provides one (none in headless tests).
class FrameDrawer {
 public:
  virtual ~FrameDrawer() = default;
  virtual void drawFrame(Scene* scene) = 0;
};

class Director {
 public:
  static Director& getInstance();
  // Drops every scene, schedule, action and input handler and starts afresh (tests).
  static void reset();

  // ---- scenes ----
  // Scene changes take effect at the start of the next frame.
  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  void replaceScene(Scene* scene);
  void popToRootScene();
  Scene* getRunningScene() const { return running_.get(); }
  size_t getSceneCount() const { return stack_.size(); }

  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }

  // ---- screen ----
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getWinSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {}; }
  // The window (or offscreen surface) in pixels; exact fit stretches the design to it.
  void setFrameSize(Size frame) { frameSize_ = frame; }
  Size getFrameSize() const { return frameSize_; }
  // A window pixel (origin at the top left) in design coordinates (origin at the lower left).
  Vec2 convertFrameToDesign(Vec2 framePoint) const;

  // ---- frames ----
  void mainLoop(float dt);
  unsigned long getTotalFrames() const { return totalFrames_; }
  // Ends the director: the next frame tears everything down and isEnded becomes true.
  void end() { endRequested_ = true; }
  bool isEnded() const { return ended_; }
  // Makes an ended director run frames again, unpaused and with no scene, for a new run of
  // the game loop in the same process. Screen sizes, the drawer and the frame count stay.
  void restart();
  void setFrameDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
  FrameDrawer* getFrameDrawer() const { return drawer_; }
  // Thread-safe: runs `fn` on the game thread at the start of the next frame. Work posted
  // after the end (until a restart), or beyond kMaxQueuedWork waiting at once, is dropped
  // and counted.
  void runOnGameThread(std::function<void()> fn);
  static constexpr size_t kMaxQueuedWork = 10000;
  size_t getDroppedWorkCount() const;

  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actionManager_; }
  TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
  KeypadDispatcher& getKeypadDispatcher() { return *keypadDispatcher_; }

 private:
  Director();
  void applyNextScene();
  void drainGameThreadQueue();
  void closeGameThreadQueue();
  void purge();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<TouchDispatcher> touchDispatcher_;
  std::unique_ptr<KeypadDispatcher> keypadDispatcher_;

  std::vector<RefPtr<Scene>> stack_;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  bool cleanupRunningOnSwitch_ = false;
  bool paused_ = false;
  bool endRequested_ = false;
  bool ended_ = false;
  double animationInterval_ = 1.0 / 60;
  Size designSize_{640, 960};
  Size frameSize_{640, 960};
  unsigned long totalFrames_ = 0;
  FrameDrawer* drawer_ = nullptr;

  // The queue, its dropped count and whether it takes work are shared with host threads.
  mutable std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  bool queueOpen_ = true;
  size_t droppedWork_ = 0;
};

}  // namespace engine
