/*
 * Turns command-line words into a DesktopOptions, then hosts the engine on SDL, either in a window
 * or on an offscreen surface. A successful open() must come before run(): it creates the renderer,
 * drawer and capture in that order and hands raw pointers to engine-wide singletons, which is why
 * the destructor takes them back. Each pass of run() drains SDL events, works out a time step,
 * lets the director draw one frame and then sleeps until the next beat, or does not sleep in a
 * fixed-step run. The members headless_, framesRun_ and options_ are shared state: open() rewrites
 * the options to suit a headless run, and the frame code reads them from then on.
 */
#include "engine/platform/DesktopLoop.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <thread>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/platform/EnginePainters.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/SystemFonts.h"
#include "engine/ui/TextInput.h"

namespace engine::platform {

// ---- options ----------------------------------------------------------------------------

namespace {
// Digits only: strtoul by itself would also take leading spaces and a sign, so "-1" has to be
// refused here. The limit of 12 characters, leading zeros included, keeps the value well inside a
// 64-bit unsigned long. On failure `out` is left as it was.
bool parseCount(const std::string& text, unsigned long max, unsigned long& out) {
  if (text.empty() || text.size() > 12) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
  if (value > max) return false;
  out = value;
  return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
  // Splits at the first 'x': "640x960" gives "640" and "960". In "640x" the second part is empty,
  // and in "6x4x2" it is "4x2"; parseCount refuses both.
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  unsigned long w = 0, h = 0;
  if (!parseCount(text.substr(0, x), Image::kMaxSide, w) ||
      !parseCount(text.substr(x + 1), Image::kMaxSide, h)) {
    return false;
  }
  if (w == 0 || h == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The `digits` digits at `at`, from min to max.
bool parseNumber(const std::string& text, size_t at, size_t digits, int min, int max, int& out) {
  // `at` must lie within the text, or substr throws; parseUtcInstant makes sure of that by
  // checking the length first. `min` must not be negative, because it is compared as an unsigned
  // value.
  unsigned long value = 0;
  if (!parseCount(text.substr(at, digits), static_cast<unsigned long>(max), value) ||
      value < static_cast<unsigned long>(min)) {
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

// `month` must be 1 to 12, since it indexes the table. Century years are leap years only when
// divisible by 400: 2000 has 29 days in February, 2100 has 28.
int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "YYYY-MM-DDTHH:MM:SSZ", a moment in UTC from 1970 on, to seconds since 1970.
bool parseUtcInstant(const std::string& text, double& seconds) {
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return false;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The order matters: the || chain stops at the first failure, so daysInMonth sees only a month
  // already known to be 1 to 12. "2023-02-29" passes the range 1 to 31 and then fails because 29 >
  // 28. A second of 60 is refused.
  if (!parseNumber(text, 0, 4, 1970, 9999, year) || !parseNumber(text, 5, 2, 1, 12, month) ||
      !parseNumber(text, 8, 2, 1, 31, day) || day > daysInMonth(year, month) ||
      !parseNumber(text, 11, 2, 0, 23, hour) || !parseNumber(text, 14, 2, 0, 59, minute) ||
      !parseNumber(text, 17, 2, 0, 59, second)) {
    return false;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC, where mktime would apply the machine's time zone.
  // "1970-01-02T00:00:00Z" becomes 86400.
  seconds = static_cast<double>(timegm(&tm));
  return true;
}
}  // namespace

// Options are stored as they are read, so after a false return `out` may hold the ones before the
// bad word. When an option is repeated, the last one wins.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
  constexpr unsigned long kMaxFrames = 100000000;
  constexpr unsigned long kMaxSeed = 999999999999;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word as the option's value and moves `i` past it, so the loop does not read
    // it again as an option. The word is taken as it is, even if it starts with dashes.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--fixed-step") {
      out.fixedStep = true;
    } else if (arg == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, out.width, out.height)) {
        error = "--size wants WIDTHxHEIGHT (1 to 8192 each), not \"" + v + "\"";
        return false;
      }
    } else if (arg == "--writable") {
      if (!value(out.writablePath)) return false;
    } else if (arg == "--resources") {
      if (!value(out.resourcesPath)) return false;
    } else if (arg == "--screenshots") {
      if (!value(out.screenshotDir)) return false;
    } else if (arg == "--frames" || arg == "--every") {
      if (!value(v)) return false;
      unsigned long n = 0;
      // Zero is refused for both options: scheduleScreenshot divides by the screenshot interval,
      // and a frame count of 0 already means that no limit was given.
      if (!parseCount(v, kMaxFrames, n) || n == 0) {
        error = arg + " wants a whole number above 0, not \"" + v + "\"";
        return false;
      }
      (arg == "--frames" ? out.frames : out.screenshotEvery) = n;
    } else if (arg == "--start-time") {
      if (!value(v)) return false;
      if (!parseUtcInstant(v, out.startTime)) {
        error =
            "--start-time wants a moment in UTC as YYYY-MM-DDTHH:MM:SSZ (1970 or later), not \"" + v + "\"";
        return false;
      }
      out.startTimeSet = true;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!parseCount(v, kMaxSeed, out.seed)) {
        error = "--seed wants a whole number of at most 12 digits, not \"" + v + "\"";
        return false;
      }
      out.seeded = true;
    } else {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  // Checked after all words are read, so --start-time may come before or after --fixed-step.
  if (out.startTimeSet && !out.fixedStep) {
    error = "--start-time sets the clock of a --fixed-step run; the real clock cannot be moved";
    return false;
  }
  return true;
}

// The defaults in this text are typed by hand and repeat those of DesktopOptions (640x960, 60), so
// a change there needs one here too.
std::string desktopUsage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "  --size WxH          window (or offscreen picture) size in pixels, default 640x960;\n"
         "                      a height above 480 gets the large layout\n"
         "  --writable DIR      folder for saves and settings\n"
         "  --resources DIR     the game's resource folder\n"
         "  --headless          no window and no sound: draw offscreen\n"
         "  --frames N          stop after N frames (N above 0); without it a window runs until\n"
         "                      it is closed and a headless run stops by itself\n"
         "  --screenshots DIR   write a PNG of the frame into DIR every --every frames\n"
         "  --every N           frames between screenshots, default 60\n"
         "  --fixed-step        run frames back to back, 1/60 s each on the game clock\n"
         "  --start-time T      with --fixed-step: the game clock starts at T, a moment in UTC\n"
         "                      written YYYY-MM-DDTHH:MM:SSZ (default: now)\n"
         "  --seed N            seed the random source with N (the run prints its seed)\n";
}

// ---- set-up -----------------------------------------------------------------------------

DesktopLoop::DesktopLoop(DesktopOptions options) : options_(std::move(options)) {
  // Default hooks send typing to the engine's own keyboard. setTextInput replaces all three at
  // once, and handleEvent skips a hook that is empty.
  text_.insertText = [](const std::string& text) { ui::TextInput::getInstance().typeText(text); };
  text_.deleteBackward = [] { ui::TextInput::getInstance().deleteBackward(); };
  text_.insertNewline = [] { ui::TextInput::getInstance().pressReturn(); };
}

// Tears down in the reverse order of open(): the capture refers to the drawer, the drawer to the
// renderer, and the renderer to the window. The director and RenderTexture are reset only if they
// still point at this loop's objects, so a drawer installed later by someone else stays in place.
DesktopLoop::~DesktopLoop() {
  Director& director = Director::getInstance();
  if (director.getFrameDrawer() == drawer_.get()) director.setFrameDrawer(nullptr);
  if (capture_ && RenderTexture::getDrawer() == capture_.get()) RenderTexture::setDrawer(nullptr);
  capture_.reset();
  // The mixer goes before SDL does.
  if (dynamic_cast<SdlAudioBackend*>(&AudioEngine::getInstance().getBackend())) {
    AudioEngine::getInstance().setBackend(nullptr);
  }
  drawer_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

// The log hook gets the bare line, while stdout gets the title in front. The flush makes each line
// appear at once even when stdout is a pipe or a file.
void DesktopLoop::say(const std::string& line) const {
  if (log_) {
    log_(line);
  } else {
    std::printf("%s: %s\n", title().c_str(), line.c_str());
    std::fflush(stdout);
  }
}

// Judge the outcome by the return value, not by `error`: when the window fails but the offscreen
// surface works, this returns true and `error` still holds the window's reason. The names and
// folders are set first because the screenshot path below is built from the writable path.
bool DesktopLoop::open(std::string* error) {
  FileUtils& files = FileUtils::getInstance();
  if (!options_.appName.empty()) files.setAppName(options_.appName);
  if (!options_.writablePath.empty()) files.setWritablePath(options_.writablePath);
  if (!options_.resourcesPath.empty()) files.addSearchPath(options_.resourcesPath);

  headless_ = options_.headless;
  if (!headless_ && !openWindow(error)) {
    say("no display (" + (error ? *error : std::string("window failed")) + "): running headless");
    headless_ = true;
  }
  if (headless_ && !openOffscreen(error)) return false;

  if (headless_) {
    // A headless run has no window to close, so a count of 0 has to be replaced by a limit: the
    // one given to setHeadlessEnd, or else 600. Since this is decided here, setHeadlessEnd must be
    // called before open(). An explicit --frames leaves runsUntilDone_ false, and the end test is
    // then never asked.
    if (options_.frames == 0) {
      runsUntilDone_ = static_cast<bool>(headlessEnd_);
      options_.frames = runsUntilDone_ ? headlessMaxFrames_ : kHeadlessDefaultFrames;
    }
    if (options_.screenshotDir.empty())
      options_.screenshotDir = files.getWritablePath() + kHeadlessScreenshotFolder;
  }
  if (!options_.screenshotDir.empty()) {
    // The picture's name is appended directly to this path later, so the separator has to be
    // there.
    if (options_.screenshotDir.back() != '/') options_.screenshotDir.push_back('/');
    if (!files.createDirectories(options_.screenshotDir)) {
      say("cannot make the screenshot folder " + options_.screenshotDir + " (" + std::strerror(errno) +
          "): no screenshots");
      options_.screenshotDir.clear();
    }
  }

  // The drawer keeps working through this renderer and the capture through this drawer, so neither
  // may be replaced while the other lives.
  drawer_ = std::make_unique<SceneDrawer>(*renderer_);
  // Offscreen, a frame nobody saves as a picture is never seen, and a texture in none of
  // them is never decoded.
  drawer_->setDrawsOnlyCapturedFrames(headless_);
  renderer_->setDecodesOnFirstDraw(headless_);
  registerEnginePainters(*drawer_);
  Director::getInstance().setFrameDrawer(drawer_.get());
  capture_ = std::make_unique<SceneCapture>(*drawer_);
  RenderTexture::setDrawer(capture_.get());
  TextureCache::getInstance().setLoader(renderer_.get());
  if (!SystemFonts::getInstance().installAsMeasurer()) say("no system fonts: plain texts are not drawn");
  updateFrameSize();

  // The backend is installed even when no device opens, so the game's sound calls still have
  // something to go to.
  auto audio = std::make_unique<SdlAudioBackend>(!headless_);
  if (!headless_ && !audio->hasDevice())
    say("no sound device (" + audio->deviceError() + "): running silent");
  AudioEngine::getInstance().setBackend(std::move(audio));

  // Every game differs unless a seed is asked for; the seed is printed so a run can be replayed.
  const unsigned long seed = options_.seeded ? options_.seed : std::random_device{}();
  // The seed must be set before the application launches, or its first random draws would not
  // repeat. random_device gives an unsigned int, at most 10 digits when that has 32 bits, so the
  // printed seed fits the 12 digits --seed takes.
  Random::getInstance().seed(seed);
  say("random seed " + std::to_string(seed));

  char line[160];
  std::snprintf(line, sizeof line, "%s %dx%d, %s renderer", headless_ ? "headless" : "window",
                renderer_->pixelWidth(), renderer_->pixelHeight(),
                renderer_->isSoftware() ? "software" : "accelerated");
  say(line);
  if (!options_.screenshotDir.empty()) {
    say("screenshots every " + std::to_string(options_.screenshotEvery) + " frames into " +
        options_.screenshotDir);
  }
  return true;
}

bool DesktopLoop::openWindow(std::string* error) {
  // Without a display server to talk to there is nothing to probe (unless a driver is named).
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    if (error) *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  // SDL_Init returns 0 on success. sdlStarted_ is set right after it, so the destructor calls
  // SDL_Quit even when a later step here fails.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // Without a display SDL settles for a driver whose windows nobody sees: draw offscreen
  // instead, where screenshots show what happens.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    if (error) *error = "the only video driver is \"" + driver + "\"";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The size is in window units. On a high-density display the renderer may have more pixels than
  // that, so the rest of the loop asks the renderer for its size.
  window_ = SDL_CreateWindow(title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = SDL_GetError();
    return false;
  }
  renderer_ = Renderer::createForWindow(window_, error);
  // The window is destroyed and the pointer cleared because open() goes on headless:
  // windowToDesign and the destructor both take a set window_ for a live window.
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

bool DesktopLoop::openOffscreen(std::string* error) {
  renderer_ = Renderer::createOffscreen(options_.width, options_.height, error);
  return renderer_ != nullptr;
}

// Gives the director pixels, not window units; windowToDesign scales mouse points to the same
// pixels before converting them.
void DesktopLoop::updateFrameSize() {
  Director::getInstance().setFrameSize(
      {static_cast<float>(renderer_->pixelWidth()), static_cast<float>(renderer_->pixelHeight())});
}

Vec2 DesktopLoop::windowToDesign(int x, int y) const {
  float px = static_cast<float>(x), py = static_cast<float>(y);
  if (window_) {
    // With a high-density display the output has more pixels than the window has units.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window reported with no size would mean a division by zero. With 1280 pixels across a
    // window 640 units wide, x = 100 becomes pixel 200.
    if (w > 0 && h > 0) {
      px *= static_cast<float>(renderer_->pixelWidth()) / w;
      py *= static_cast<float>(renderer_->pixelHeight()) / h;
    }
  }
  return Director::getInstance().convertFrameToDesign({px, py});
}

// ---- events -----------------------------------------------------------------------------

void DesktopLoop::handleEvent(const SDL_Event& event) {
  Director& director = Director::getInstance();
  TouchDispatcher& touches = director.getTouchDispatcher();
  switch (event.type) {
    case SDL_QUIT:
      // Only asks the director to end: run() still makes the frame it is in and leaves when it
      // next finds isEnded() true.
      director.end();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // mouseDown_ keeps touch 0 in proper pairs: a second press without a release is ignored, and
      // moves or releases count only after a press.
      if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        touches.touchBegan(0, windowToDesign(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_) touches.touchMoved(0, windowToDesign(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        touches.touchEnded(0, windowToDesign(event.button.x, event.button.y));
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        // Holding the key down sends repeats, and only the first press counts as a back click.
        // Backspace and Return do act on repeats, so holding Backspace goes on deleting.
        if (!event.key.repeat) director.getKeypadDispatcher().dispatchBackClicked();
      } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
        if (text_.deleteBackward) text_.deleteBackward();
      } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
        if (text_.insertNewline) text_.insertNewline();
      }
      break;
    case SDL_TEXTINPUT:
      if (text_.insertText) text_.insertText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        updateFrameSize();
      } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
        // SDL also reports RESTORED when a maximized window returns to normal size. The flag makes
        // sure the application is told to enter the foreground only after it was told to enter the
        // background.
        minimized_ = true;
        if (app_) app_->applicationDidEnterBackground();
      } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
        minimized_ = false;
        if (app_) app_->applicationWillEnterForeground();
      }
      break;
    default:
      break;
  }
}

// ---- frames -----------------------------------------------------------------------------

void DesktopLoop::scheduleScreenshot() {
  // framesRun_ counts finished frames, so the one about to be drawn is framesRun_ + 1. With an
  // interval of 60, the request is made when framesRun_ is 59 and the file is frame-000060.png.
  if (options_.screenshotDir.empty() || (framesRun_ + 1) % options_.screenshotEvery != 0) return;
  char name[40];
  std::snprintf(name, sizeof name, "frame-%06lu.png", framesRun_ + 1);
  const std::string path = options_.screenshotDir + name;
  // The path is captured by value because the picture is delivered after this function has
  // returned.
  drawer_->captureNextFrame([this, path](const Image& image) {
    if (saveImage(image, path)) {
      say("wrote " + path);
      return;
    }
    // Said once: a folder that refuses one picture refuses the next.
    say("could not write " + path + " (" + std::strerror(errno) + "): no more screenshots");
    // An empty folder name is the off switch: scheduleScreenshot returns at its first test from
    // then on.
    options_.screenshotDir.clear();
  });
}

// The design size and the screenshot request must be in place before mainLoop, which draws the
// frame. The count goes up only afterwards, so scheduleScreenshot sees the number of frames
// already finished.
void DesktopLoop::runOneFrame(float dt) {
  Director& director = Director::getInstance();
  renderer_->setDesignSize(director.getWinSize());
  scheduleScreenshot();
  director.mainLoop(dt);
  ++framesRun_;
}

// Returns 1 when open() has not made a renderer or the application refuses to launch, otherwise 0.
int DesktopLoop::run(Application& app) {
  if (!renderer_) return 1;
  Director& director = Director::getInstance();
  Clock& clock = Clock::getInstance();
  // The clock is chosen before the launch, so the application already reads the right time while
  // it starts up.
  if (options_.fixedStep) {
    clock.useManualTime(options_.startTimeSet ? options_.startTime : clock.now());
  } else {
    clock.useRealTime();
  }

  // The host may start the game loop again in the same process (a re-created activity).
  director.restart();
  // Counting starts again with each run, so the frame limit applies to each run and picture names
  // repeat from one run to the next.
  framesRun_ = 0;
  app_ = &app;
  // The hook needs a fixed step, and this test also guards against calling an empty function.
  const bool keepsStep = options_.fixedStep && betweenFrames_;
  if (keepsStep) betweenFrames_();
  if (!app.applicationDidFinishLaunching()) {
    say("launch failed");
    app_ = nullptr;
    return 1;
  }
  using Steady = std::chrono::steady_clock;
  const auto started = Steady::now();
  auto last = started;
  auto deadline = started;
  while (!director.isEnded()) {
    SDL_Event event;
    while (sdlStarted_ && SDL_PollEvent(&event)) handleEvent(event);
    // This is also the length of a fixed step: 1/60 s applies only when the director gives no
    // positive interval of its own. With an interval of 1/30 a fixed step is 1/30 s.
    const double interval = director.getAnimationInterval() > 0 ? director.getAnimationInterval() : 1.0 / 60;
    const auto now = Steady::now();
    double dt = std::chrono::duration<double>(now - last).count();
    // Moved on even when dt is replaced below, so a stall of 3 seconds costs one ordinary step and
    // is not counted again in the next frame.
    last = now;
    // A stall (a debugger, a dragged window) must not fast-forward the game.
    if (options_.fixedStep || dt > 0.25) dt = interval;
    runOneFrame(static_cast<float>(dt));
    if (keepsStep) betweenFrames_();
    // The short circuit matters: headlessEnd_ may be empty, and runsUntilDone_ is true only when
    // it was set.
    const bool done = runsUntilDone_ && headlessEnd_();
    if ((done || (options_.frames > 0 && framesRun_ >= options_.frames)) && !director.isEnded()) {
      director.end();
      // This closing pass adds no game time, and because it bypasses runOneFrame it is not counted
      // and asks for no picture.
      director.mainLoop(0);
    }
    if (!options_.fixedStep) {
      // Frames keep to a fixed beat; after a stall the beat starts again from now.
      deadline += std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(interval));
      // With a beat of 16.7 ms and a frame of 50 ms the deadline is about 33 ms behind. Left
      // there, the next frames would run without a pause to catch up.
      if (deadline < Steady::now()) deadline = Steady::now();
      std::this_thread::sleep_until(deadline);
    }
  }
  const double seconds = std::chrono::duration<double>(Steady::now() - started).count();
  char rate[64];
  std::snprintf(rate, sizeof rate, " (%.1f frames a second)", seconds > 0 ? framesRun_ / seconds : 0.0);
  // Window events handled after the run must not reach an application that may be gone.
  app_ = nullptr;
  say("stopped after " + std::to_string(framesRun_) + " frames" + rate);
  return 0;
}

}  // namespace engine::platform
