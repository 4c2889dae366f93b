// Cost of the per-turn object traffic: pooled spawn and give-back, registry routing, and board draws.
#include <benchmark/benchmark.h>

#include <vector>

#include "MatchThree/Model/CollectionPool.h"
#include "MatchThree/Model/MTPoolManager.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/ObjectPool.h"
#include "MatchThree/Model/RecordMission.h"

namespace {

using namespace MatchThree;

void BM_ObjectPoolSpawnDespawn(benchmark::State& state) {
  ObjectPool<RecordMission> pool(10);
  for (auto _ : state) {
    // The object goes back before the next spawn, so this loop holds at most one at a time.
    RecordMission* record = pool.spawn();
    benchmark::DoNotOptimize(record);
    pool.despawn(record);
  }
}
BENCHMARK(BM_ObjectPoolSpawnDespawn);

// The record is held as a base pointer, so the give-back call carries no static record type and
// the manager has to route it to the right pool at run time.
void BM_RegistrySpawnDespawnViaBase(benchmark::State& state) {
  MTPoolManager manager;
  manager.addPool<RecordMission>(10);
  for (auto _ : state) {
    PoolableObject* record = manager.spawn<RecordMission>();
    benchmark::DoNotOptimize(record);
    manager.despawn(record);
  }
}
BENCHMARK(BM_RegistrySpawnDespawnViaBase);

void BM_CollectionPoolSpawnDespawn(benchmark::State& state) {
  CollectionPool<std::vector<int>, int> pool(3);
  for (auto _ : state) {
    std::vector<int>* list = pool.spawn();
    // One element makes the list come back non-empty, so the cycle covers a used list.
    list->push_back(1);
    pool.despawn(list);
  }
}
BENCHMARK(BM_CollectionPoolSpawnDespawn);

void BM_RandomInt(benchmark::State& state) {
  // Seeding once before the loop makes every run start from the same state and leaves only the
  // draws timed.
  MatchRandom::setChessBoardSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(MatchRandom::RandomInt(0, 80));
}
BENCHMARK(BM_RandomInt);

}  // namespace

BENCHMARK_MAIN();
