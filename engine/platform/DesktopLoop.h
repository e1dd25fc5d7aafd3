#pragma once
// The desktop program's frame loop: a window, or an offscreen surface when headless or when
// there is no display (SDL finds only its offscreen or dummy video driver), SDL2_mixer sound, the real clock
// at the director's animation interval, and input: the left mouse button as touch 0, Escape as the back key,
// typed text to a hook, closing the window ends the director.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/SceneDrawer.h"
#include "engine/platform/Snapshot.h"

union SDL_Event;
struct SDL_Window;

namespace engine::platform {

struct DesktopOptions {
  // The program names itself: the window title and the prefix of what the loop prints, and
  // the name of its default writable folder (FileUtils::setAppName). Empty: the engine's
  // neutral defaults.
  std::string title;
  std::string appName;
  int width = 640;
  int height = 960;
  std::string writablePath;   // empty: the default writable folder
  std::string resourcesPath;  // the root search path; empty: none added
  bool headless = false;      // offscreen surface, no sound
  unsigned long frames = 0;   // frames to run; 0: until the window closes, or the headless default
  std::string screenshotDir;  // a PNG of the frame every screenshotEvery frames; empty: none
  unsigned long screenshotEvery = 60;
  bool fixedStep = false;  // frames back to back, each 1/60 s on the engine's manual clock
  // Where the fixed-step clock starts, in seconds since 1970 UTC; otherwise at the real now.
  bool startTimeSet = false;
  double startTime = 0;
  bool seeded = false;  // the random source gets `seed`; otherwise a fresh seed every run
  unsigned long seed = 0;
  bool help = false;
};

// Frames a headless run makes when none are asked for and the program sets no end of its own
// (DesktopLoop::setHeadlessEnd), and where its pictures go (inside the writable folder) when
// no folder is named: a run without a display still shows something.
constexpr unsigned long kHeadlessDefaultFrames = 600;
constexpr const char* kHeadlessScreenshotFolder = "screenshots";

// Options: --size WxH, --writable DIR, --resources DIR, --headless, --frames N,
// --screenshots DIR, --every N, --fixed-step, --start-time YYYY-MM-DDTHH:MM:SSZ (with
// --fixed-step only), --seed N, --help. False with a message for anything else.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
std::string desktopUsage(const std::string& program);

// What the keyboard types into the focused text field; by default the engine's keyboard
// (ui::TextInput), which passes it to the text field or edit box that has it.
struct TextInputHooks {
  std::function<void(const std::string&)> insertText;  // UTF-8
  std::function<void()> deleteBackward;
  std::function<void()> insertNewline;
};

class DesktopLoop {
 public:
  explicit DesktopLoop(DesktopOptions options);
  ~DesktopLoop();
  DesktopLoop(const DesktopLoop&) = delete;
  DesktopLoop& operator=(const DesktopLoop&) = delete;

  // Sets up files, the window or offscreen surface, the drawer with the engine's painters,
  // the system fonts, the textures' pixels, off-screen pictures and the sound, and tells the
  // director its frame size. False with a reason.
  bool open(std::string* error = nullptr);
  // Launches the application and runs frames until the director ends, the window is closed
  // or the frame count is reached. The exit status of the program. A director ended by an
  // earlier run starts again.
  int run(Application& app);

  const DesktopOptions& options() const { return options_; }
  bool isHeadless() const { return headless_; }
  Renderer& renderer() { return *renderer_; }
  SceneDrawer& drawer() { return *drawer_; }
  void setTextInput(TextInputHooks hooks) { text_ = std::move(hooks); }
  // A headless run without --frames ends once `done` answers true (asked after every frame),
  // or after `maxFrames` frames.
  void setHeadlessEnd(std::function<bool()> done, unsigned long maxFrames) {
    headlessEnd_ = std::move(done);
    headlessMaxFrames_ = maxFrames;
  }
  // Called in a fixed-step run once before the launch and then after every frame, before the
  // next one: where the program keeps what runs beside the game (another thread, a service)
  // in step with the game's clock. Never called in a real-time run.
  void setBetweenFrames(std::function<void()> hook) { betweenFrames_ = std::move(hook); }
  // What the loop prints ("<title>: ..."); stdout by default.
  void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

  // One input or window event, as the loop handles it.
  void handleEvent(const SDL_Event& event);
  // A window point (top-left origin, window units) in design coordinates.
  Vec2 windowToDesign(int x, int y) const;
  unsigned long framesRun() const { return framesRun_; }

 private:
  bool openWindow(std::string* error);
  bool openOffscreen(std::string* error);
  void updateFrameSize();
  void runOneFrame(float dt);
  void scheduleScreenshot();
  void say(const std::string& line) const;
  // The window title and the prefix of what the loop prints.
  std::string title() const { return options_.title.empty() ? std::string("engine") : options_.title; }

  DesktopOptions options_;
  bool headless_ = false;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<SceneCapture> capture_;
  Application* app_ = nullptr;
  TextInputHooks text_;
  std::function<void(const std::string&)> log_;
  std::function<bool()> headlessEnd_;
  std::function<void()> betweenFrames_;
  unsigned long headlessMaxFrames_ = kHeadlessDefaultFrames;
  bool runsUntilDone_ = false;
  bool mouseDown_ = false;
  bool minimized_ = false;
  unsigned long framesRun_ = 0;
};

}  // namespace engine::platform
