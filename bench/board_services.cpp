// The match control's board-wide services on a 9 x 9 board of five colours: building a starting board,
// one move search, and one shuffle of a board without moves.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace {

using namespace MatchThree;

// Each benchmark ties a MatchControl to its own MatchDataPool, fills the board and hands a result
// to DoNotOptimize so that the measured work is kept. Board size and seed are set through the
// pool's class, not one store, so each benchmark ends with resetStatics. blankBoard comes before
// initPieces or the diagonal fill because it sets the size and the colour list.
constexpr int32_t kSize = 9;

void blankBoard(MatchDataPool& store) {
  MatchDataPool::TotalNumColumns = kSize;
  MatchDataPool::TotalNumRows = kSize;
  store.initData();
  // One store can pass through here many times, so the list is emptied first and ends with five
  // entries, not ten.
  store.NormalPiecesTypeOrder.clear();
  for (int32_t i = 0; i < 5; ++i) {
    const auto colour = static_cast<PiecesType>(PiecesType_A + i);
    store.NormalPiecesTypeOrder.push_back(colour);
    store.normalPiecesTypeEnable[colour] = true;
  }
}

// Five colours along the diagonals: no chain and no move anywhere.
void diagonalBoard(MatchDataPool& store) {
  blankBoard(store);
  for (int32_t column = 0; column < kSize; ++column) {
    for (int32_t row = 0; row < kSize; ++row) {
      // Cell (3, 4) gets index 7 % 5 = 2 and its side neighbours get 1 or 3, so equal colours
      // never touch along a line.
      store.createPiecesAddToCBAndRecord(
          column, row, static_cast<PiecesType>(PiecesType_A + (column + row) % 5), PiecesEffect_None, 1);
    }
  }
}

void BM_InitPieces(benchmark::State& state) {
  MatchDataPool store;
  MatchControl match(&store);
  uint64_t seed = 1;
  for (auto _ : state) {
    // Blanking stays inside the timed part, so its cost counts towards the result.
    blankBoard(store);
    MatchDataPool::setChessBoardSeed(seed++);
    match.initPieces();
    benchmark::DoNotOptimize(match.getAllSwapEnableData().size());
  }
  MatchDataPool::resetStatics();
}

void BM_DetectPossibleSwaps(benchmark::State& state) {
  MatchDataPool store;
  MatchControl match(&store);
  blankBoard(store);
  MatchDataPool::setChessBoardSeed(7);
  match.initPieces();
  for (auto _ : state) {
    match.detectPossibleSwaps();
    benchmark::DoNotOptimize(match.getAllSwapEnableData().size());
  }
  MatchDataPool::resetStatics();
}

void BM_ShuffleBoardWithoutMoves(benchmark::State& state) {
  MatchDataPool store;
  MatchControl match(&store);
  std::vector<Pieces*> partake;
  uint64_t seed = 1;
  for (auto _ : state) {
    // Rebuilding is untimed, and each shuffle starts from the same layout with a new seed.
    state.PauseTiming();
    diagonalBoard(store);
    MatchDataPool::setChessBoardSeed(seed++);
    state.ResumeTiming();
    benchmark::DoNotOptimize(match.shuffle(partake, false));
  }
  MatchDataPool::resetStatics();
}

BENCHMARK(BM_InitPieces);
BENCHMARK(BM_DetectPossibleSwaps);
BENCHMARK(BM_ShuffleBoardWithoutMoves);

}  // namespace

BENCHMARK_MAIN();
