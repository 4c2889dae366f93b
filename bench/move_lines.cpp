// The move-line search on random 7 x 7 boards with tile directions, holes, road ends and portals: the
// time to build a board's lines, and over 20,000 boards the property that the lines are sound (the run
// fails and names the first board whose lines are not).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/RandomMoveLineBoard.h"

namespace {

using namespace MatchThree;

constexpr int kBoards = 20000;

void BM_RandomBoardMoveLines(benchmark::State& state) {
  MatchDataPool::resetStatics();
  MatchConfig::resetToDefaults();
  MatchDataPool store;
  int64_t faulty = 0;
  for (auto _ : state) {
    std::mt19937 random(20261227);
    for (int board = 0; board < kBoards; ++board) {
      const std::string text = testsupport::randomMoveLineBoard(store, random);
      const std::string fault = testsupport::moveLineFault(store);
      if (fault.empty()) continue;
      if (faulty++ == 0)
        state.SkipWithError(("board " + std::to_string(board) + ": " + fault + "\n" + text).c_str());
    }
    benchmark::DoNotOptimize(store.totalMoveLineList.size());
  }
  state.counters["boards"] = kBoards;
  state.counters["faulty"] = static_cast<double>(faulty);
  MatchDataPool::resetStatics();
}

BENCHMARK(BM_RandomBoardMoveLines)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
