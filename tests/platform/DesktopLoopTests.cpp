// The desktop loop: its options, a headless run with screenshots, and the input it turns
// into touches, back key and text.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "DrawTestNodes.h"
#include "engine/Engine.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/SdlAudio.h"
#include "kit/StaticLoaders.h"
#include "shell/AppDelegate.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace engine::platform;

namespace {

// ---- options ----------------------------------------------------------------------------

TEST(DesktopOptionsTest, ParsesEveryOptionAndRefusesBadOnes) {
  DesktopOptions o;
  std::string error;
  // The parser takes the words after the program name, fills the options and returns false with a
  // message in error when it refuses them.
  ASSERT_TRUE(parseDesktopOptions(
      {"--size", "320x480", "--writable", "/tmp/w", "--resources", "/r", "--headless", "--frames", "90",
       "--screenshots", "/tmp/s", "--every", "30", "--fixed-step", "--seed", "42"},
      o, error))
      << error;
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 480);
  EXPECT_EQ(o.writablePath, "/tmp/w");
  EXPECT_EQ(o.resourcesPath, "/r");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 90u);
  EXPECT_EQ(o.screenshotDir, "/tmp/s");
  EXPECT_EQ(o.screenshotEvery, 30u);
  EXPECT_TRUE(o.fixedStep);
  // A separate flag tells a given seed from none, because the number alone cannot show that.
  EXPECT_TRUE(o.seeded);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_FALSE(o.help);

  // Each row has one thing wrong: a size with a missing, zero, negative, too large or third part,
  // a count that is not a positive number, an option without its value, an unknown option, or a
  // seed that is negative or too long for 32 bits.
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "320"},   {"--size", "0x480"},     {"--size", "9000x480"}, {"--size", "-5x480"},
      {"--frames", "ten"}, {"--frames", "-1"},      {"--every", "0"},       {"--frames"},
      {"--window"},        {"--size", "320x480x2"}, {"--seed", "-3"},       {"--seed", "1234567890123"},
      {"--frames", "0"},
  };
  for (const auto& args : bad) {
    DesktopOptions ignored;
    // Cleared so that the message from the row before cannot satisfy the check for a message
    // below.
    error.clear();
    EXPECT_FALSE(parseDesktopOptions(args, ignored, error))
        << args[0] << (args.size() > 1 ? " " + args[1] : "");
    EXPECT_FALSE(error.empty());
  }
  DesktopOptions help;
  // Asking for help counts as success, so a caller has to look at the help flag before it starts a
  // run.
  EXPECT_TRUE(parseDesktopOptions({"--help"}, help, error));
  EXPECT_TRUE(help.help);
}

// The start of a fixed-step run's clock: a UTC moment to the second, checked field by field.
TEST(DesktopOptionsTest, StartTimeIsAUtcMomentForAFixedStepRun) {
  // The seconds count from 1970 without leap seconds. 2026-03-10 is 20522 days after the start,
  // and 20522 * 86400 + 18 * 3600 + 55 * 60 = 1773168900. The two leap years check 29 February
  // itself and a date after it.
  const std::vector<std::pair<std::string, double>> good = {
      {"1970-01-01T00:00:00Z", 0},
      {"2026-03-10T18:55:00Z", 1773168900},
      {"2024-02-29T23:59:59Z", 1709251199},
      {"2000-12-31T12:00:00Z", 978264000},
  };
  for (const auto& [text, seconds] : good) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(parseDesktopOptions({"--fixed-step", "--start-time", text}, o, error))
        << text << ": " << error;
    EXPECT_TRUE(o.startTimeSet);
    EXPECT_EQ(o.startTime, seconds) << text;
  }
  // Some rows break the shape: no time, no Z, a space for the T, an offset, a letter, a sign in
  // place of a digit, or nothing at all. Others have the right shape but a field out of range, a
  // day its month lacks (2026 is no leap year), or a moment before 1970.
  const std::vector<std::string> bad = {
      "2026-03-10",           "2026-03-10T18:55:00",
      "2026-03-10 18:55:00Z", "2026-03-10T18:55:00+05:30",
      "2026-13-10T18:55:00Z", "2026-02-29T00:00:00Z",
      "2026-04-31T00:00:00Z", "2026-03-10T24:00:00Z",
      "2026-03-10T18:60:00Z", "2026-03-10T18:55:60Z",
      "1969-12-31T23:59:59Z", "2026-03-1xT18:55:00Z",
      "+026-03-10T18:55:00Z", "",
  };
  for (const std::string& text : bad) {
    DesktopOptions o;
    std::string error;
    EXPECT_FALSE(parseDesktopOptions({"--fixed-step", "--start-time", text}, o, error)) << text;
    // The message has to show the expected form, whichever field was wrong.
    EXPECT_NE(error.find("YYYY-MM-DDTHH:MM:SSZ"), std::string::npos) << error;
  }
  DesktopOptions realTime;
  std::string error;
  // The time itself is valid here; it is refused because a real-time run has no use for it, and
  // the message names the option that is lacking.
  EXPECT_FALSE(parseDesktopOptions({"--start-time", "2026-03-10T18:55:00Z"}, realTime, error));
  EXPECT_NE(error.find("--fixed-step"), std::string::npos) << error;
}

// ---- loop -------------------------------------------------------------------------------

// Launches like the game: the layout from the frame size, then a scene with one box.
class BoxApp : public AppDelegate {
 public:
  BoxApp()
      : AppDelegate([] {
          // The base class takes a function that builds the first scene. The red box sits at the
          // scene's origin, the bottom left corner, which is where the screenshot tests look for
          // it.
          Scene* scene = Scene::create();
          testsupport::BoxNode* box = testsupport::BoxNode::create({100, 100}, {255, 0, 0});
          scene->addChild(box);
          return scene;
        }) {}
};

// Gives each test a game engine with a temporary writable folder and SDL drivers that need no
// hardware. A usual test fills options from headless(), sets the log before open() to catch its
// lines, registers painters on the opened loop's drawer, and then runs a BoxApp.
class DesktopLoopTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameTest::SetUp();
  }
  void TearDown() override {
    // The loop installs an SDL audio backend in the shared AudioEngine, so it is removed before
    // the base fixture shuts down.
    AudioEngine::getInstance().setBackend(nullptr);
    GameTest::TearDown();
  }
  DesktopOptions headless(int w = 640, int h = 960) {
    DesktopOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.fixedStep = true;
    o.writablePath = temp_.path();
    // BoxApp's scene needs no file from this folder; the path matters only where a test compares
    // the search paths.
    o.resourcesPath = "/res";
    return o;
  }
  // The engine as SetUp left it, for a second run in one test.
  void freshEngine() {
    // The audio backend goes first, then the engine is reset onto the same temporary folder, so
    // files from the first run stay readable.
    AudioEngine::getInstance().setBackend(nullptr);
    engine::HeadlessOptions options;
    options.writablePath = temp_.path();
    engine::resetHeadless(options);
  }
  static void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  // Lines logged by the loop, oldest first. They add up over several runs in one test unless the
  // test clears them.
  std::vector<std::string> log_;
};

TEST_F(DesktopLoopTest, AHeadlessRunStopsAfterItsFramesAndWritesScreenshots) {
  DesktopOptions o = headless();
  o.frames = 12;
  // With 12 frames and a picture every 5, frames 5 and 10 are written. Frame 12 is no multiple of
  // 5, so the last frame gets no picture of its own.
  o.screenshotEvery = 5;
  o.screenshotDir = temp_.file("shots");
  DesktopLoop loop(o);
  loop.setLog([this](const std::string& line) { log_.push_back(line); });
  ASSERT_TRUE(loop.open());
  // The drawer is used only after open() has succeeded, and the painters must be in place before
  // run(), or the box would not appear in the pictures.
  testsupport::registerTestPainters(loop.drawer());
  BoxApp app;
  EXPECT_EQ(loop.run(app), 0);
  EXPECT_TRUE(director().isEnded());
  EXPECT_EQ(loop.framesRun(), 12u);
  for (const char* name : {"frame-000005.png", "frame-000010.png"}) {
    platform::Image shot;
    ASSERT_TRUE(platform::loadImage(temp_.file("shots/") + name, shot)) << name;
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 960);
    // Image rows count from the top while the scene counts from the bottom: row 910 of 960 is 50
    // up, in the middle of the 100 by 100 box at the origin.
    EXPECT_EQ(shot.pixel(50, 910), (Color4B{255, 0, 0, 255}));
  }
  EXPECT_FALSE(std::filesystem::exists(temp_.file("shots/frame-000012.png")));
  // Calling rfind with position 0 and comparing with 0 tests for a prefix, so the rest of the line
  // may vary.
  EXPECT_EQ(log_.back().rfind("stopped after 12 frames", 0), 0u) << log_.back();
}

// The host can start the game loop again in the same process (a re-created activity): the
// second run launches and plays as the first did.
TEST_F(DesktopLoopTest, ASecondRunInTheSameProcessPlaysAgain) {
  // The engine is deliberately not reset between the two passes; only the loop and the app are
  // new.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    DesktopOptions o = headless();
    o.frames = 6;
    o.screenshotEvery = 5;
    // Each run has its own folder, so a picture left by the first cannot pass for one from the
    // second.
    o.screenshotDir = temp_.file("run" + std::to_string(run));
    DesktopLoop loop(o);
    loop.setLog([this](const std::string& line) { log_.push_back(line); });
    ASSERT_TRUE(loop.open());
    testsupport::registerTestPainters(loop.drawer());
    BoxApp app;
    EXPECT_EQ(loop.run(app), 0);
    EXPECT_EQ(loop.framesRun(), 6u);
    EXPECT_EQ(log_.back().rfind("stopped after 6 frames", 0), 0u) << log_.back();
    platform::Image shot;
    ASSERT_TRUE(platform::loadImage(o.screenshotDir + "/frame-000005.png", shot));
    EXPECT_EQ(shot.pixel(50, 910), (Color4B{255, 0, 0, 255})) << "the launched scene is drawn";
    // A launch that only added its layout folder would leave "/res/hd1/" in the list twice after
    // the second run.
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths(), (std::vector<std::string>{"/res/", "/res/hd1/"}))
        << "one layout folder, however often the game launches";
  }
}

TEST_F(DesktopLoopTest, AHeadlessRunWithoutLimitsGetsDefaultFramesAndAScreenshotFolder) {
  DesktopLoop loop(headless());
  loop.setLog([this](const std::string& line) { log_.push_back(line); });
  ASSERT_TRUE(loop.open());
  EXPECT_TRUE(loop.isHeadless());
  // open() fills in what the options left out, so the loop's own copy is read here and not the
  // options passed in.
  EXPECT_EQ(loop.options().frames, kHeadlessDefaultFrames);
  // No separator is added because temp_.path() already ends with a slash.
  EXPECT_EQ(loop.options().screenshotDir, temp_.path() + "screenshots/");
  EXPECT_TRUE(std::filesystem::is_directory(temp_.path() + "screenshots"));
  EXPECT_EQ(director().getFrameSize(), Size(640, 960));
  EXPECT_NE(dynamic_cast<platform::SdlAudioBackend*>(&AudioEngine::getInstance().getBackend()), nullptr);
}

// Without --frames a headless run lasts as long as the program says, within its limit; with
// --frames the count rules.
TEST_F(DesktopLoopTest, AHeadlessRunEndsWhenTheProgramSaysSoUnlessFramesAreAsked) {
  struct Case {
    unsigned long frames;     // asked; 0: none
    unsigned long doneAfter;  // calls of the end check before it answers true
    unsigned long max;
    unsigned long run;
  };
  // The first case ends when the seventh check answers true. The second would need 1000 checks and
  // is cut off at its limit of 20. The third asks for 5 frames, so the check that turns true at
  // the second call has no effect.
  for (const Case& c : {Case{0, 7, 100, 7}, Case{0, 1000, 20, 20}, Case{5, 2, 100, 5}}) {
    DesktopOptions o = headless();
    o.frames = c.frames;
    o.screenshotDir = temp_.file("shots");
    // More than any case runs, so no pictures are written.
    o.screenshotEvery = 1000;
    DesktopLoop loop(o);
    loop.setLog([this](const std::string& line) { log_.push_back(line); });
    unsigned long calls = 0;
    // The counter rises before the comparison, so doneAfter = 7 means the seventh call itself
    // answers true.
    loop.setHeadlessEnd([&calls, &c] { return ++calls >= c.doneAfter; }, c.max);
    ASSERT_TRUE(loop.open());
    BoxApp app;
    EXPECT_EQ(loop.run(app), 0);
    EXPECT_EQ(loop.framesRun(), c.run) << c.frames << " " << c.doneAfter;
    freshEngine();
  }
}

// The hook between fixed-step frames runs before the launch and after each frame, with the
// game's clock where that frame left it; the clock starts where it is told to.
TEST_F(DesktopLoopTest, AFixedStepRunCallsTheHookBetweenFramesOnTheGameClock) {
  DesktopOptions o = headless();
  o.frames = 3;
  o.startTimeSet = true;
  // This is 2026-03-10T18:55:00Z in seconds since 1970.
  o.startTime = 1773168900;
  DesktopLoop loop(o);
  loop.setLog([this](const std::string& line) { log_.push_back(line); });
  std::vector<double> seen;
  std::vector<unsigned long> framesSeen;
  // The hook notes the clock and the frame count together, so the checks below can tie each time
  // to its frame.
  loop.setBetweenFrames([&] {
    seen.push_back(Clock::getInstance().now());
    framesSeen.push_back(loop.framesRun());
  });
  ASSERT_TRUE(loop.open());
  BoxApp app;
  EXPECT_EQ(loop.run(app), 0);
  // Three frames give four calls: one before the launch, when no frame has run, and one after each
  // frame.
  EXPECT_EQ(framesSeen, (std::vector<unsigned long>{0, 1, 2, 3}));
  ASSERT_EQ(seen.size(), 4u);
  // Each fixed step adds a sixtieth of a second, so the last call sees the start plus 0.05.
  // Doubles of this size are about 2.4e-7 apart, which the tolerance of 1e-6 allows for.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 1773168900 + i / 60.0, 1e-6) << i;
}

// A real-time run never calls it.
TEST_F(DesktopLoopTest, ARealTimeRunNeverCallsTheHookBetweenFrames) {
  DesktopOptions o = headless();
  o.fixedStep = false;
  o.frames = 2;
  DesktopLoop loop(o);
  loop.setLog([this](const std::string& line) { log_.push_back(line); });
  int calls = 0;
  // The frame count of 2 still ends this run, so a count of zero calls comes from a run that
  // really played frames.
  loop.setBetweenFrames([&calls] { ++calls; });
  ASSERT_TRUE(loop.open());
  BoxApp app;
  EXPECT_EQ(loop.run(app), 0);
  EXPECT_EQ(loop.framesRun(), 2u);
  EXPECT_EQ(calls, 0);
}

// A folder that refuses screenshots is named once with the reason; the run goes on.
TEST_F(DesktopLoopTest, AScreenshotFolderThatCannotBeWrittenIsReportedOnce) {
  // Runs 12 frames and returns the log lines that report a screenshot failure. afterOpen is called
  // between open() and run(), so a test can change the folder after the loop has prepared it.
  auto runLogging = [this](DesktopOptions o, const std::function<void()>& afterOpen) {
    log_.clear();
    o.frames = 12;
    // Six pictures fall due, at frames 2 to 12, so a report for each failure would show up as more
    // than one line.
    o.screenshotEvery = 2;
    DesktopLoop loop(o);
    loop.setLog([this](const std::string& line) { log_.push_back(line); });
    EXPECT_TRUE(loop.open());
    testsupport::registerTestPainters(loop.drawer());
    afterOpen();
    BoxApp app;
    EXPECT_EQ(loop.run(app), 0);
    EXPECT_EQ(loop.framesRun(), 12u);
    freshEngine();
    std::vector<std::string> failures;
    for (const std::string& line : log_) {
      if (line.find("screenshot") != std::string::npos && line.find("no ") != std::string::npos)
        failures.push_back(line);
      // No line may claim that a picture was written, since none of these runs can write one.
      EXPECT_EQ(line.rfind("wrote", 0), std::string::npos) << line;
    }
    return failures;
  };
  writeFile(temp_.file("file"), "not a folder");
  DesktopOptions under = headless();
  // The parent of this folder is a regular file, so the folder cannot be created; the system's
  // text for that is "Not a directory".
  under.screenshotDir = temp_.file("file/shots");
  const auto atOpen = runLogging(under, [] {});
  ASSERT_EQ(atOpen.size(), 1u);
  EXPECT_NE(atOpen[0].find("Not a directory"), std::string::npos) << atOpen[0];

  // The folder is there at start and goes away: the first failed picture says so, once.
  DesktopOptions gone = headless();
  gone.screenshotDir = temp_.file("gone");
  const auto later = runLogging(gone, [this] {
    std::filesystem::remove_all(temp_.file("gone"));
    // A file under the folder's name also keeps the folder from simply being made again.
    writeFile(temp_.file("gone"), "now a file");
  });
  ASSERT_EQ(later.size(), 1u);
  EXPECT_NE(later[0].find("could not write"), std::string::npos) << later[0];
}

// A run replays with the seed it printed; without --seed each run gets its own.
TEST_F(DesktopLoopTest, TheRandomSourceIsSeededPerRunAndTheSeedIsPrinted) {
  // Opens a loop without running it and takes the first two random numbers, so only the seeding
  // done by open() decides them. The log is cleared first, which makes its front line belong to
  // this run.
  auto firstDrawsOfARun = [this](DesktopOptions o) {
    log_.clear();
    DesktopLoop loop(o);
    loop.setLog([this](const std::string& line) { log_.push_back(line); });
    EXPECT_TRUE(loop.open());
    // Elements of a braced list are evaluated from left to right, so the order of the two draws is
    // fixed.
    return std::vector<uint32_t>{Random::getInstance().next32(), Random::getInstance().next32()};
  };
  DesktopOptions seeded = headless();
  seeded.seeded = true;
  seeded.seed = 7;
  const std::vector<uint32_t> withSeven = firstDrawsOfARun(seeded);
  EXPECT_EQ(log_.front(), "random seed 7");
  EXPECT_EQ(firstDrawsOfARun(seeded), withSeven);

  const std::vector<uint32_t> unseeded = firstDrawsOfARun(headless());
  // Asserted before the number is cut out below, so the text is known to be long enough.
  ASSERT_EQ(log_.front().rfind("random seed ", 0), 0u) << log_.front();
  DesktopOptions replay = headless();
  replay.seeded = true;
  // "random seed " is 12 characters long, so the rest is the number. It has to be read before the
  // replay, which clears the log.
  replay.seed = std::stoul(log_.front().substr(12));
  EXPECT_EQ(firstDrawsOfARun(replay), unseeded);
}

TEST_F(DesktopLoopTest, WithoutADisplayTheGameRunsHeadless) {
  // The dummy video driver stands for a machine without a display.
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  const std::string previous = saved ? saved : "";
  // The last argument 1 overrides any driver already set, unlike the setting in SetUp.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  DesktopOptions o = headless();
  // The run asks for a window, so being headless below can only come from the fallback in open().
  o.headless = false;
  {
    // The inner block destroys the loop before the variable is put back.
    DesktopLoop loop(o);
    loop.setLog([this](const std::string& line) { log_.push_back(line); });
    ASSERT_TRUE(loop.open());
    EXPECT_TRUE(loop.isHeadless());
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.front().rfind("no display", 0), 0u) << log_.front();
    // The fallback brings the same default frame limit as an asked headless run, so the game does
    // not run on without a window.
    EXPECT_EQ(loop.options().frames, kHeadlessDefaultFrames);
  }
  if (saved)
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

// Records what reaches the game from the keyboard and mouse.
class InputLayer : public Layer {
 public:
  static InputLayer* create() { return createAutoreleased<InputLayer>(); }
  // record() answers true, which accepts the touch.
  bool ccTouchBegan(Touch* t) override { return record("began", t); }
  void ccTouchMoved(Touch* t) override { record("moved", t); }
  void ccTouchEnded(Touch* t) override { record("ended", t); }
  void keyBackClicked() override { events.push_back("back"); }
  bool record(const char* what, Touch* t) {
    // Coordinates are rounded to whole numbers, so the expected events can be written as plain
    // text.
    char line[64];
    std::snprintf(line, sizeof line, "%s %d (%.0f, %.0f)", what, t->getID(), t->getLocation().x,
                  t->getLocation().y);
    events.emplace_back(line);
    return true;
  }
  std::vector<std::string> events;
};

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the event type is filled. A motion
  // event ignores the button argument.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event key(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

TEST_F(DesktopLoopTest, MouseKeysAndTextReachTheGame) {
  // The window is half the size of the design area set below, so a mouse position and its touch
  // differ and a missing conversion would show.
  DesktopLoop loop(headless(320, 480));
  loop.setLog([](const std::string&) {});
  ASSERT_TRUE(loop.open());
  director().setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
  Scene* scene = runScene();
  InputLayer* input = InputLayer::create();
  scene->addChild(input);
  input->registerTouchHandler(0, true);
  input->registerKeypadHandler();
  std::string typed;
  // The three functions receive typed text, backspace and return, in that order. The marks they
  // append to one string show the order of the calls as well.
  loop.setTextInput(
      {[&](const std::string& t) { typed += t; }, [&] { typed += "<del>"; }, [&] { typed += "<ret>"; }});

  loop.handleEvent(mouse(SDL_MOUSEMOTION, 10, 10));  // no button: nothing
  // The right button must not start a touch; the expected list has a single "began", from the left
  // button after it.
  loop.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 160, 240, SDL_BUTTON_RIGHT));
  loop.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 160, 240));
  loop.handleEvent(mouse(SDL_MOUSEMOTION, 0, 0));
  loop.handleEvent(mouse(SDL_MOUSEBUTTONUP, 320, 480));
  loop.handleEvent(key(SDLK_ESCAPE));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL carries the text in a fixed array inside the event, so it is copied in with a bound. The é
  // takes two bytes in UTF-8 and has to arrive whole.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "hé");
  loop.handleEvent(text);
  loop.handleEvent(key(SDLK_BACKSPACE));
  loop.handleEvent(key(SDLK_RETURN));
  // Positions are doubled and y is turned over: (160, 240) becomes (320, 960 - 480) = (320, 480),
  // the top left corner becomes (0, 960), and the bottom right one (640, 0).
  EXPECT_EQ(input->events,
            (std::vector<std::string>{"began 0 (320, 480)", "moved 0 (0, 960)", "ended 0 (640, 0)", "back"}));
  EXPECT_EQ(typed, "hé<del><ret>");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  loop.handleEvent(quit);
  // The director is asked whether it has ended only after one more step has followed the quit
  // event.
  step();
  EXPECT_TRUE(director().isEnded());
}

TEST_F(DesktopLoopTest, TypedTextGoesToTheFocusedFieldAndTheLoopProvidesPixelsWhileOpen) {
  {
    // The loop lives in an inner block so that its destructor has run before the checks at the end
    // of the test.
    DesktopLoop loop(headless());
    loop.setLog([](const std::string&) {});
    ASSERT_TRUE(loop.open());
    EXPECT_EQ(TextureCache::getInstance().getLoader(), &loop.renderer());
    EXPECT_NE(RenderTexture::getDrawer(), nullptr);
    Scene* scene = runScene();
    ui::TextField* field = ui::TextField::create();
    scene->addChild(field);
    // No text functions are set on this loop, so what is typed goes to the field that holds the
    // keyboard.
    field->attachWithIME();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Anu");
    loop.handleEvent(text);
    loop.handleEvent(key(SDLK_BACKSPACE));
    // Backspace takes one character off the end: "Anu" becomes "An".
    EXPECT_EQ(field->getStringValue(), "An");
    loop.handleEvent(key(SDLK_RETURN));
    EXPECT_FALSE(field->isAttachedWithIME()) << "return closes the keyboard";
    // The same event is sent again; had the field kept the keyboard, it would now hold "AnAnu".
    loop.handleEvent(text);
    EXPECT_EQ(field->getStringValue(), "An") << "no field has the keyboard now";
  }
  // These shared objects outlive the loop, so it has to withdraw its renderer and drawers; a
  // pointer left behind would refer to a destroyed object.
  EXPECT_EQ(TextureCache::getInstance().getLoader(), nullptr);
  EXPECT_EQ(RenderTexture::getDrawer(), nullptr);
  EXPECT_EQ(director().getFrameDrawer(), nullptr);
}

}  // namespace
