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
