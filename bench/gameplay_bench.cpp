// Cost of the board's frame (settled, during a cascade, while filling from empty) and the
// speed of whole self-playing games of five moves, as simulated frames per second.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "gameplay/BoardHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCells = GameLayer::kColumns * GameLayer::kRows;

// The board of the hint tests: no line, one move at the bottom.
const char* const kSettled =
    "5 6 0 1 2 3\n3 4 5 6 0 1\n1 2 3 4 5 6\n6 0 1 2 3 4\n4 5 6 0 1 2\n2 3 0 5 6 0\n0 0 2 3 4 5\n";
// A full board whose two bottom rows are lines: both rows burst and the whole board drops.
const char* const kCascading =
    "5 6 0 1 2 3\n3 4 5 6 0 1\n1 2 3 4 5 6\n6 0 1 2 3 4\n4 5 6 0 1 2\n2 2 2 5 5 5\n0 0 0 3 3 3\n";

struct Session {
  Session() {
    engine::resetHeadless();
    engine::FileUtils::getInstance().setSearchPaths(
        {SCORVIA_RESOURCES_DIR "/hd1/", SCORVIA_RESOURCES_DIR "/"});
    scene = engine::Scene::create();
    director().runWithScene(scene);
    director().mainLoop(0);
  }
  ~Session() { engine::resetHeadless(); }
  static engine::Director& director() { return engine::Director::getInstance(); }

  template <class T>
  T* startGame() {
    T* layer = GameLayer::createLayer<T>();
    scene->addChild(layer);
    return layer;
  }
  static bool settled(const GameLayer& layer) {
    for (int c = 0; c < GameLayer::kColumns; ++c) {
      if (layer.getColumnFill(c) != GameLayer::kRows) return false;
    }
    return layer.isBoardIdle() && !layer.isAnythingFalling();
  }

  engine::Scene* scene = nullptr;
};

void reportPerCell(benchmark::State& state) {
  state.counters["per_cell"] =
      benchmark::Counter(kCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BoardFrameSettled(benchmark::State& state) {
  Session session;
  auto* layer = session.startGame<ScriptedGameLayer>();
  layer->setBoard(kSettled);
  for (auto _ : state) Session::director().mainLoop(kFrame);
  reportPerCell(state);
}
BENCHMARK(BM_BoardFrameSettled);
// A fixed count, so that an instruction profile (valgrind --tool=callgrind) of one build
// compares with another's frame for frame.
BENCHMARK(BM_BoardFrameSettled)->Iterations(2000);

void BM_BoardFrameDuringCascade(benchmark::State& state) {
  Session session;
  auto* layer = session.startGame<ScriptedGameLayer>();
  layer->setBoard(kCascading);
  for (auto _ : state) {
    Session::director().mainLoop(kFrame);
    if (Session::settled(*layer)) {
      state.PauseTiming();
      layer->setBoard(kCascading);
      state.ResumeTiming();
    }
  }
  reportPerCell(state);
}
BENCHMARK(BM_BoardFrameDuringCascade);
BENCHMARK(BM_BoardFrameDuringCascade)->Iterations(2000);

void BM_BoardFrameFillingFromEmpty(benchmark::State& state) {
  Session session;
  auto* layer = session.startGame<ScriptedGameLayer>();
  for (auto _ : state) {
    Session::director().mainLoop(kFrame);
    if (Session::settled(*layer)) {
      state.PauseTiming();
      layer->resetupBoard();
      layer->makeSpawnsDue();
      state.ResumeTiming();
    }
  }
  reportPerCell(state);
}
BENCHMARK(BM_BoardFrameFillingFromEmpty);
BENCHMARK(BM_BoardFrameFillingFromEmpty)->Iterations(2000);

// Plays one game: whenever the board takes a move, the move finder's first move is dragged.
int64_t playOneGame(Session& session) {
  GameLayer* layer = session.startGame<GameLayer>();
  BoardTouches touches(layer);
  int64_t frames = 0;
  while (!layer->isGameOver() && frames < 60 * 600) {
    if (layer->isTouchActive() && layer->isBoardIdle() && !layer->isBusy() && layer->getMovesAllowed() > 0) {
      const std::vector<BoardCell> move = layer->getHintCombos();
      if (move.size() == 2) touches.swap(move[0], move[1]);
    }
    Session::director().mainLoop(kFrame);
    ++frames;
  }
  layer->removeFromParent();
  Session::director().getTouchDispatcher().removeAllDelegates();
  return frames;
}

void BM_SelfPlayingGameOfFiveMoves(benchmark::State& state) {
  Session session;
  int64_t frames = 0;
  int64_t games = 0;
  for (auto _ : state) {
    frames += playOneGame(session);
    ++games;
  }
  state.SetItemsProcessed(frames);
  state.counters["frames_per_game"] = static_cast<double>(frames) / static_cast<double>(games);
  state.counters["sim_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelfPlayingGameOfFiveMoves)->Unit(benchmark::kMillisecond);

}  // namespace
