// The match control's per-frame work on a 9 x 9 board of five colours: chain detection and the idle test
// on a settled board (every Matching frame pays them), and resolving a board full of chains.
#include <benchmark/benchmark.h>

#include <vector>

#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace {

using namespace MatchThree;

constexpr int32_t kSize = 9;

// colourAt gives each cell's colour index (0..4).
template <class ColourAt>
void fillBoard(MatchDataPool& store, ColourAt colourAt) {
  MatchDataPool::TotalNumColumns = kSize;
  MatchDataPool::TotalNumRows = kSize;
  MatchDataPool::MZ_EndColumn = kSize - 1;
  MatchDataPool::MZ_EndRow = kSize - 1;
  store.initData();
  for (int32_t column = 0; column < kSize; ++column) {
    for (int32_t row = 0; row < kSize; ++row) {
      store.createPiecesAddToCBAndRecord(
          column, row, static_cast<PiecesType>(PiecesType_A + colourAt(column, row)), PiecesEffect_None, 1);
    }
  }
}

// Five colours along the diagonals: no chain anywhere.
void settledBoard(MatchDataPool& store) {
  fillBoard(store, [](int32_t column, int32_t row) { return (column + row) % 5; });
}

// Every row one colour: nine rows of nine.
void stripedBoard(MatchDataPool& store) {
  fillBoard(store, [](int32_t column, int32_t row) {
    (void)column;
    return row % 5;
  });
}

void BM_ChainDetectionOnASettledBoard(benchmark::State& state) {
  MatchDataPool store;
  MatchControl match(&store);
  settledBoard(store);
  for (auto _ : state) benchmark::DoNotOptimize(match.checkEnableMatchChain().size());
  MatchDataPool::resetStatics();
}

void BM_IdleTestOnASettledBoard(benchmark::State& state) {
  MatchDataPool store;
  MatchControl match(&store);
  settledBoard(store);
  for (auto _ : state) benchmark::DoNotOptimize(match.handleComplete());
  MatchDataPool::resetStatics();
}

void BM_ResolveNineRowChains(benchmark::State& state) {
  MatchDataPool store;
  MatchControl match(&store);
  for (auto _ : state) {
    state.PauseTiming();
    stripedBoard(store);
    match.MatchBonus = 0;
    state.ResumeTiming();
    match.handleNormalMatches();
    benchmark::DoNotOptimize(match.MatchBonus);
  }
  MatchDataPool::resetStatics();
}

}  // namespace

BENCHMARK(BM_ChainDetectionOnASettledBoard);
BENCHMARK(BM_IdleTestOnASettledBoard);
BENCHMARK(BM_ResolveNineRowChains);
BENCHMARK_MAIN();
