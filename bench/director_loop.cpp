// The director's frame tick on a 9x9 level, and a whole director round: create, load, exit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchSamples.h"
#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Model/MatchConfig.h"

namespace {

using namespace MatchThree;
using benchsamples::loadRules;
using benchsamples::readSample;

// One tick in Matching per iteration: every listed control is updated and the turn is checked.
void BM_MatchGameLoop(benchmark::State& state) {
  loadRules();
  const std::string text = readSample("plain.json");
  GameDirector* director = GameDirector::getInstance();
  director->loadLevelData(text, MatchVec2());
  director->gameStart();
  for (auto _ : state) {
    if (director->MatchState() != GameState_Matching) director->setMatchState(GameState_Matching);
    director->matchGameLoop(1.0f / 60.0f);
  }
  director->exitGame();
}

void BM_DirectorLoadAndExit(benchmark::State& state) {
  loadRules();
  const std::string text = readSample("plain.json");
  for (auto _ : state) {
    GameDirector* director = GameDirector::getInstance();
    director->loadLevelData(text, MatchVec2());
    director->exitGame();
  }
}

BENCHMARK(BM_MatchGameLoop);
BENCHMARK(BM_DirectorLoadAndExit);

}  // namespace

BENCHMARK_MAIN();
