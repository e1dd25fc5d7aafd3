// Drawing one frame headless at 640 x 960 on the software renderer: a full-screen
// background, a full 6 x 7 board of gem pictures (some rotated, as the wobble does), a
// HUD of icons and 100 snow flakes, through the scene drawer and its painters.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/platform/SceneDrawer.h"

using namespace engine;
using namespace engine::platform;

namespace {

class Picture : public Node {
 public:
  static Picture* create(const std::string& file, Size size) {
    auto* p = createAutoreleased<Picture>();
    p->file = file;
    p->setContentSize(size);
    p->setAnchorPoint({0.5f, 0.5f});
    return p;
  }
  std::string file;
};

void BM_RenderBoardFrame(benchmark::State& state) {
  resetHeadless();
  FileUtils::getInstance().setSearchPaths({SCORVIA_RESOURCES_DIR "/", SCORVIA_RESOURCES_DIR "/hd1/"});
  auto renderer = Renderer::createOffscreen(640, 960);
  SceneDrawer drawer(*renderer);
  drawer.registerPainter<Picture>([](Picture& p, const DrawState& s) {
    if (Texture* t = s.renderer.loadTexture(p.file))
      s.renderer.drawTexture(*t, s.transform, s.color, s.opacity);
  });
  Scene* scene = Scene::create();
  Picture* background = Picture::create("tarnly-2.jpg", {640, 960});
  background->setPosition(320, 480);
  scene->addChild(background);
  static const char* kGems[] = {"bear_01", "dog_01", "duck_01", "frog_01", "monkey_01", "pig_01", "tiger_01"};
  for (int col = 0; col < 6; ++col) {
    for (int row = 0; row < 7; ++row) {
      Picture* gem =
          Picture::create(std::string("GameLayer/Candies/") + kGems[(col + row) % 7] + ".png", {100, 100});
      gem->setPosition(30 + 97 * col + 48, 150 + 94 * row + 47);
      gem->setScale(0.9f);
      if ((col + row) % 9 == 0) gem->setRotation(5);
      scene->addChild(gem, 40);
    }
  }
  static const char* kHud[] = {"clock_minute.png", "clock_hour.png", "clock_festival.png",
                               "btn_free_booster_1.png", "bg_ranking.png"};
  for (int i = 0; i < 5; ++i) {
    Picture* icon = Picture::create(kHud[i], {64, 64});
    icon->setPosition(70 + 120 * i, 880);
    scene->addChild(icon, 50);
  }
  for (int i = 0; i < 100; ++i) {
    Picture* flake = Picture::create("snow.png", {24, 24});
    flake->setPosition((i * 37) % 640, (i * 91) % 960);
    flake->setOpacity(static_cast<uint8_t>(120 + i));
    scene->addChild(flake, 1001);
  }
  scene->retain();
  for (auto _ : state) {
    drawer.drawScene(scene);
    benchmark::DoNotOptimize(renderer->pixelWidth());
  }
  state.counters["nodes"] = static_cast<double>(drawer.nodesDrawnLastFrame());
  scene->release();
  resetHeadless();
}
BENCHMARK(BM_RenderBoardFrame)->Unit(benchmark::kMillisecond);

}  // namespace
