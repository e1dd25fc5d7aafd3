#pragma once
// The game's hooks into the life cycle of the platform it runs on. A back end's loop (and a phone host)
// calls them on the game thread; the game implements them without knowing the platform.

namespace engine {

class Application {
 public:
  virtual ~Application() = default;
  // The window (frame size) is known: set the design resolution and search paths and
  // run the first scene. False stops the launch.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
