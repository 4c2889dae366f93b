// Both drop models (the default one and the journey model) on a 9 x 9 board of five colours with a spawner
// over every column (bundled rules, 60 frames a second): refilling the empty board until it has settled, and
// one frame of a settled board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSamples.h"
#include "MatchThree/Drop/DropControlV2.h"
#include "MatchThree/Drop/DropControlV3.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace {

using namespace MatchThree;
using benchsamples::loadRules;

// The same two measurements run over each drop control, so their figures can be compared directly.
// emptyBoard prepares the store and then the control, and refill steps the control until it
// reports completion. The first benchmark times that whole run, while the second finishes it
// before timing starts and measures only the updates that follow.
constexpr int32_t kSize = 9;
constexpr float kFrame = 1.0f / 60.0f;

void emptyBoard(MatchDataPool& store, DropControlBase& drop) {
  MatchDataPool::TotalNumColumns = kSize;
  MatchDataPool::TotalNumRows = kSize;
  store.initData();
  store.NormalPiecesTypeOrder.clear();
  for (int32_t i = 0; i < 5; ++i) {
    const auto colour = static_cast<PiecesType>(PiecesType_A + i);
    store.NormalPiecesTypeOrder.push_back(colour);
    store.normalPiecesTypeEnable[colour] = true;
  }
  // These elements fill row 8 of every column. They are placed before setTotalMoveLine and
  // drop.initData, so both calls run on a store that already holds them.
  for (int32_t column = 0; column < kSize; ++column) {
    store.createElementAddToCBAndRecord(column, kSize - 1, Ele_ItemExit, DropElementType_Pieces, 0, 0, 0, 0);
  }
  store.setTotalMoveLine();
  drop.initData();
}

int refill(DropControlBase& drop) {
  int frames = 0;
  // The update comes before the test, so the result is at least 1. The cap of 10000 frames, about
  // 167 simulated seconds, ends a run that never settles.
  do {
    drop.update(kFrame);
    ++frames;
  } while (!drop.handleComplete() && frames < 10000);
  return frames;
}

template <class Control>
void BM_RefillEmptyBoard(benchmark::State& state) {
  loadRules();
  MatchDataPool store;
  Control drop(&store);
  int frames = 0;
  for (auto _ : state) {
    // Emptying the board is left out of the time, which covers the refill alone.
    state.PauseTiming();
    emptyBoard(store, drop);
    state.ResumeTiming();
    frames = refill(drop);
    benchmark::DoNotOptimize(frames);
  }
  // This reports the frame count of the last iteration, not a sum or an average.
  state.counters["frames"] = frames;
  MatchDataPool::resetStatics();
  MatchConfig::resetToDefaults();
}

template <class Control>
void BM_SettledBoardFrame(benchmark::State& state) {
  loadRules();
  MatchDataPool store;
  Control drop(&store);
  emptyBoard(store, drop);
  // Without this run the first timed frames would still be filling the board.
  refill(drop);
  for (auto _ : state) {
    drop.update(kFrame);
    benchmark::DoNotOptimize(drop.handleComplete());
  }
  MatchDataPool::resetStatics();
  MatchConfig::resetToDefaults();
}

}  // namespace

BENCHMARK_TEMPLATE(BM_RefillEmptyBoard, MatchThree::DropControlV2)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RefillEmptyBoard, MatchThree::DropControlV3)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SettledBoardFrame, MatchThree::DropControlV2)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SettledBoardFrame, MatchThree::DropControlV3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
