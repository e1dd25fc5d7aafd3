// Cost of one engine frame with many animated nodes.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

static void BM_FrameWith500AnimatedNodes(benchmark::State& state) {
  resetHeadless();
  Director& director = Director::getInstance();
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  director.mainLoop(0);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Node* node = Node::create();
    node->setPosition(static_cast<float>(i % 25) * 20, static_cast<float>(i / 25) * 20);
    scene->addChild(node, i % 7);
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.3f, {10, 0}), ScaleTo::create(0.2f, 1.2f),
                          MoveBy::create(0.3f, {-10, 0}), ScaleTo::create(0.2f, 1.0f)})));
  }
  director.mainLoop(1.0f / 60);
  for (auto _ : state) director.mainLoop(1.0f / 60);
  state.SetLabel("time per frame");
  state.counters["nodes"] = static_cast<double>(count);
  resetHeadless();
}
BENCHMARK(BM_FrameWith500AnimatedNodes)->Arg(500)->Unit(benchmark::kMicrosecond);

// One step of a snow that has reached its steady number of flakes: the preset (about 450
// living, only alpha and position change) and one like the game's (about 100, every
// colour channel changes), stepped four flakes at a time or one at a time.
static void BM_SnowStep(benchmark::State& state) {
  resetHeadless();
  ParticleSnow* snow = ParticleSnow::create();
  snow->retain();
  const bool gameLike = state.range(0) == 1;
  if (gameLike) {
    snow->setTotalParticles(100);
    snow->setLife(10);
    snow->setLifeVar(1);
    snow->setGravity({0, -10});
    snow->setSpeed(50);
    snow->setSpeedVar(20);
    snow->setStartColor({0.9f, 0.9f, 0.9f, 1});
    snow->setStartColorVar({0, 0, 0.1f, 0});
  }
  snow->setWideSteps(state.range(1) == 1);
  for (int i = 0; i < 60 * 70; ++i) snow->update(1.0f / 60);  // past the longest life
  for (auto _ : state) snow->update(1.0f / 60);
  state.SetLabel(gameLike ? (state.range(1) ? "game-like, four at a time" : "game-like, one at a time")
                          : (state.range(1) ? "preset, four at a time" : "preset, one at a time"));
  state.counters["flakes"] = static_cast<double>(snow->getParticleCount());
  state.counters["per_flake"] =
      benchmark::Counter(static_cast<double>(snow->getParticleCount()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  snow->release();
  resetHeadless();
}
BENCHMARK(BM_SnowStep)->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0});
