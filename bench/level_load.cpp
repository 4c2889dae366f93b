// Level-load time: reading and checking a sample level text, and the whole load into a board store
// (reading, the rehearsal on a scratch store and the fill of the live one).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchSamples.h"
#include "MatchThree/Director/LevelDataLoader.h"
#include "MatchThree/Director/LevelDataReader.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace {

using namespace MatchThree;
using benchsamples::loadRules;
using benchsamples::readSample;

void BM_ReadLevelText(benchmark::State& state, const char* name) {
  loadRules();
  const std::string text = readSample(name);
  for (auto _ : state) {
    LevelData data = LevelDataReader::read(text, false, {});
    benchmark::DoNotOptimize(data.cellOps.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LoadLevelIntoStore(benchmark::State& state, const char* name) {
  loadRules();
  const std::string text = readSample(name);
  MatchDataPool store;
  LevelDataLoader loader(&store);
  for (auto _ : state) {
    MatchUUIDCreator::getInstance().clearUUID();
    loader.loadLevelFromDataString(text, false);
    benchmark::DoNotOptimize(store.recordEleByIdDic.size());
  }
}

// A 128 x 128 board with a spawner on every cell and a forbidden drop for each: the forbidden drops
// are checked against the spawner cells once, not against every record.
std::string everyCellForbidsDrops() {
  constexpr int kSide = 128;
  std::string text = "{\"column\":128,\"row\":128,\"element\":[";
  for (int r = 0; r < kSide; ++r) {
    text += r ? ",[" : "[";
    for (int c = 0; c < kSide; ++c) text += c ? ",[1,1]" : "[1,1]";
    text += "]";
  }
  text += "],\"forbidDrop\":{";
  for (int key = 0; key < kSide * kSide; ++key)
    text += (key ? ",\"" : "\"") + std::to_string(key) + "\":[61]";
  return text + "}}";
}

void BM_ReadManyForbiddenDrops(benchmark::State& state) {
  loadRules();
  const std::string text = everyCellForbidsDrops();
  for (auto _ : state) {
    LevelData data = LevelDataReader::read(text, false, {});
    benchmark::DoNotOptimize(data.forbidDrops.data());
  }
}

void BM_ElementTypePrescan(benchmark::State& state, const char* name) {
  loadRules();
  const std::string text = readSample(name);
  MatchDataPool store;
  LevelDataLoader loader(&store);
  for (auto _ : state) {
    ElementTypeCounts kinds;
    loader.loadElementTypeWithData(text, kinds);
    benchmark::DoNotOptimize(kinds.size());
  }
}

BENCHMARK_CAPTURE(BM_ReadLevelText, plain, "plain.json");
BENCHMARK_CAPTURE(BM_ReadLevelText, multizone, "multizone.json");
BENCHMARK_CAPTURE(BM_LoadLevelIntoStore, plain, "plain.json");
BENCHMARK_CAPTURE(BM_LoadLevelIntoStore, ice_blockers, "ice_blockers.json");
BENCHMARK_CAPTURE(BM_LoadLevelIntoStore, portals, "portals.json");
BENCHMARK_CAPTURE(BM_LoadLevelIntoStore, multizone, "multizone.json");
BENCHMARK_CAPTURE(BM_ElementTypePrescan, plain, "plain.json");
BENCHMARK(BM_ReadManyForbiddenDrops)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
