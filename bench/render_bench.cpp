// The in-game screen drawn headless at 640 x 960 on the software renderer, and the frames a
// second the desktop loop holds with it. The screen is a stand-in built from engine nodes as
// the play session builds its own: a full-screen background, a full 6 x 7 board of animated
// gems (some rotated, as the wobble does, a few with their lightning mark), a HUD panel with
// bitmap-font and system labels, power-up buttons and a bar, and falling snow.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Engine.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/EnginePainters.h"
#include "engine/platform/SystemFonts.h"

using namespace engine;
using namespace engine::platform;

namespace {

constexpr int kSnowTag = 7;
const char* const kGems[] = {"bear_01", "dog_01", "duck_01", "frog_01", "monkey_01", "pig_01", "tiger_01"};

void useLargeLayout() {
  FileUtils::getInstance().setSearchPaths({SCORVIA_RESOURCES_DIR "/", SCORVIA_RESOURCES_DIR "/hd1/"});
  for (const char* gem : kGems) {
    ArmatureDataManager::getInstance().addArmatureFileInfo(std::string("Armatures/gems/") + gem + "/" + gem +
                                                           ".ExportJson");
  }
}

ui::Widget* hud() {
  ui::Layout* panel = ui::Layout::create();
  panel->setSize({640, 150});
  panel->setPosition({0, 810});
  panel->setBackGroundImageScale9Enabled(true);
  panel->setBackGroundImage("popup_scores.png");
  auto label = [&](const std::string& text, Vec2 at) {
    ui::Text* t = ui::Text::create();
    t->setFontSize(24);
    t->setText(text);
    t->setPosition(at);
    panel->addChild(t);
  };
  label("SCORE", {100, 120});
  label("MOVES", {540, 120});
  label("Today's rank 1,204", {320, 20});
  auto number = [&](const std::string& text, const char* font, Vec2 at) {
    ui::TextBMFont* n = ui::TextBMFont::create();
    n->setFntFile(font);
    n->setText(text);
    n->setPosition(at);
    panel->addChild(n);
  };
  number("12,340", "UI/yellowfont/font.fnt", {100, 75});
  number("5", "UI/whitegreenfont/font.fnt", {540, 75});
  for (int i = 0; i < 3; ++i) {
    ui::Button* power = ui::Button::create();
    power->loadTextures("btn_free_booster_1.png", "", "");
    power->setScale(0.6f);
    power->setTitleText(std::to_string(10 * (i + 1)));
    power->setTitleFontSize(30);
    power->setPosition({240.0f + 80 * i, 80});
    if (i == 2) power->setActive(false);
    panel->addChild(power);
  }
  ui::LoadingBar* bar = ui::LoadingBar::create();
  bar->loadTexture("dividingline.png");
  bar->setPercent(60);
  bar->setPosition({320, 45});
  panel->addChild(bar);
  return panel;
}

// The stand-in in-game screen, with its animations and snow under way.
Scene* inGameScreen() {
  Scene* scene = Scene::create();
  Sprite* background = Sprite::create("tarnly-2.jpg");
  background->setPosition(320, 480);
  scene->addChild(background);
  for (int col = 0; col < 6; ++col) {
    for (int row = 0; row < 7; ++row) {
      const int kind = (col * 3 + row * 5) % 7;
      Node* gem = Sprite::create();
      gem->setContentSize({100, 100});
      gem->setAnchorPoint({0.5f, 0.5f});
      gem->setPosition(30 + 97 * col + 48, 150 + 94 * row + 47);
      gem->setScale(0.9f);
      if ((col + row) % 9 == 0) gem->setRotation(5);
      Armature* look = Armature::create(kGems[kind]);
      look->setAnchorPoint({0, 0});
      look->getAnimation()->playByIndex(0);
      gem->addChild(look, 1);
      if ((col * 7 + row) % 11 == 0) {
        Sprite* mask = Sprite::create(std::string("masks/") + kGems[kind] + ".png");
        mask->setPosition(50, 50);
        gem->addChild(mask, 2);
      }
      scene->addChild(gem, 40);
    }
  }
  ui::TouchGroup* group = ui::TouchGroup::create();
  group->addWidget(hud());
  scene->addChild(group, 50);
  ParticleSnow* snow = ParticleSnow::create();
  snow->setTexture(TextureCache::getInstance().addImage("snow.png"));
  snow->setPosition(320, 960);
  scene->addChild(snow, 1001, kSnowTag);
  return scene;
}

// The screen running headless on a 640 x 960 software renderer, ten seconds in (snow under way).
struct HeadlessScreen {
  HeadlessScreen() {
    resetHeadless();
    useLargeLayout();
    registerEnginePainters(drawer);
    SystemFonts::getInstance().installAsMeasurer();
    TextureCache::getInstance().setLoader(renderer.get());
    scene = inGameScreen();
    Director::getInstance().runWithScene(scene);
    for (int i = 0; i < 600; ++i) Director::getInstance().mainLoop(1.0f / 60);
  }
  ~HeadlessScreen() {
    Director::getInstance().setFrameDrawer(nullptr);
    resetHeadless();
  }
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(640, 960);
  SceneDrawer drawer{*renderer};
  Scene* scene = nullptr;
};

// Drawing one frame of the screen (the nodes as they are; no update).
void BM_DrawInGameFrame(benchmark::State& state) {
  HeadlessScreen screen;
  for (auto _ : state) {
    screen.drawer.drawScene(screen.scene);
    benchmark::DoNotOptimize(screen.renderer->pixelWidth());
  }
  state.counters["nodes"] = static_cast<double>(screen.drawer.nodesDrawnLastFrame());
  auto* snow = static_cast<ParticleSystem*>(screen.scene->getChildByTag(kSnowTag));
  state.counters["snow"] = static_cast<double>(snow->getParticleCount());
}
BENCHMARK(BM_DrawInGameFrame)->Unit(benchmark::kMillisecond);

// A whole frame of the director: animations, snow and actions stepped, then drawn.
void BM_InGameDirectorFrame(benchmark::State& state) {
  HeadlessScreen screen;
  Director::getInstance().setFrameDrawer(&screen.drawer);
  for (auto _ : state) Director::getInstance().mainLoop(1.0f / 60);
}
BENCHMARK(BM_InGameDirectorFrame)->Unit(benchmark::kMillisecond);

// The desktop loop on the real clock at 60 frames a second, headless: the frames a second
// it holds over three seconds of the screen.
class ScreenApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director::getInstance().setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
    useLargeLayout();
    Director::getInstance().runWithScene(inGameScreen());
    return true;
  }
};

void BM_DesktopLoopHoldsFramesPerSecond(benchmark::State& state) {
  for (auto _ : state) {
    resetHeadless();
    DesktopOptions options;
    options.headless = true;
    options.frames = 180;
    options.writablePath = "/tmp/scorvia-bench/";
    options.screenshotEvery = 1000;  // none falls due within the run
    options.resourcesPath = SCORVIA_RESOURCES_DIR;
    DesktopLoop loop(options);
    loop.setLog([](const std::string&) {});
    if (!loop.open()) {
      state.SkipWithError("the loop cannot open");
      return;
    }
    ScreenApp app;
    const auto started = std::chrono::steady_clock::now();
    loop.run(app);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["fps"] = loop.framesRun() / seconds;
  }
  resetHeadless();
}
BENCHMARK(BM_DesktopLoopHoldsFramesPerSecond)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
