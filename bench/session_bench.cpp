// Whole games played headless by the scripted player through injected touches, from the
// scene's creation to the hand-over of the score: games per second of wall time, with and
// without power-ups. Peak memory of a long run: `/usr/bin/time -v build/release/bench/session_bench`.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "gameplay/GameLayer.h"
#include "gameplay/ScriptedPlayer.h"
#include "kit/GamePlayScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 300;

struct Result {
  int64_t frames = 0;
  int score = 0;
};

// One game in a scene of its own, played to the hand-over; the scene is then left.
Result playOneGame(bool powerUps) {
  engine::Director& director = engine::Director::getInstance();
  bool handedOver = false;
  Result result;
  GameLayer::setHandOverListener([&](const GameLayer::HandOver& h) {
    handedOver = true;
    result.score = h.score;
  });
  engine::Scene* scene = GameLayer::scene(false);
  ScriptedPlayer::Options options;
  options.thinkFrames = 1;
  options.usePowerUps = powerUps;
  scene->addChild(ScriptedPlayer::create(GameLayer::pGameLayer, options));
  director.pushScene(scene);
  while (!handedOver && result.frames < kMaxFrames) {
    director.mainLoop(kFrame);
    ++result.frames;
  }
  director.popScene();
  director.mainLoop(kFrame);
  GameLayer::setHandOverListener({});
  return result;
}

void BM_ScriptedGame(benchmark::State& state) {
  engine::resetHeadless();
  engine::FileUtils::getInstance().setSearchPaths({SCORVIA_RESOURCES_DIR "/hd1/", SCORVIA_RESOURCES_DIR "/"});
  GamePlayScene::loadArmatures();
  engine::Director& director = engine::Director::getInstance();
  director.runWithScene(engine::Scene::create());  // the scene games are pushed over
  director.mainLoop(0);
  int64_t frames = 0;
  int64_t score = 0;
  for (auto _ : state) {
    const Result result = playOneGame(state.range(0) != 0);
    frames += result.frames;
    score += result.score;
  }
  const auto games = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["games_per_s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
  state.counters["frames_per_game"] = static_cast<double>(frames) / games;
  state.counters["score_per_game"] = static_cast<double>(score) / games;
  engine::resetHeadless();
}
BENCHMARK(BM_ScriptedGame)->ArgName("power_ups")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
