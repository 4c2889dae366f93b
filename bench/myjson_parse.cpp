// Reading a level-sized text (about 100 KB) with the document model, and writing it back.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "MyJsonSpace/MyJson.h"

using MyJsonSpace::MyJson;

namespace {

// A level-shaped text: board keys, a colour grid, a grid of element cells, drop rules and missions.
std::string MakeLevelText(std::size_t targetBytes) {
  // The start value is fixed, so each run builds the same text and timings stay comparable.
  uint64_t state = 0x9E3779B97F4A7C15u;
  // Yields a value from 0 to bound - 1, so bound must be above zero. The shift takes the upper
  // bits because the low bits of a generator that wraps at 2^64 repeat after short cycles.
  auto next = [&state](int bound) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(bound));
  };
  const int columns = 80;
  int rows = 1;
  std::string text;
  // Each pass rebuilds the whole text with one more row until it is long enough. The generator is
  // not restarted between passes, so a longer text does not begin with the cells of the shorter
  // one.
  for (;;) {
    text = "{\n  \"eVersion\": 5,\n  \"column\": " + std::to_string(columns) +
           ",\n  \"row\": " + std::to_string(rows) +
           ",\n  \"colorEnable\": [1, 1, 1, 1, 1, 0],\n  \"color\": [\n";
    for (int r = 0; r < rows; ++r) {
      text += "    [";
      for (int c = 0; c < columns; ++c) text += (c ? ", " : "") + std::to_string(next(6));
      text += r + 1 < rows ? "],\n" : "]\n";
    }
    text += "  ],\n  \"element\": [\n";
    for (int r = 0; r < rows; ++r) {
      text += "    [";
      for (int c = 0; c < columns; ++c) {
        text += c ? ", [" : "[";
        text += std::to_string(1000 + next(300)) + ", " + std::to_string(next(4)) + ", 0, -1]";
      }
      text += r + 1 < rows ? "],\n" : "]\n";
    }
    text += "  ],\n  \"fixedDrop\": {";
    for (int i = 0; i < columns; ++i) {
      // Keys step by the row count, so with 3 rows they run 0, 3, 6; rows starts at 1, which keeps
      // them distinct.
      text += (i ? ", \"" : "\"") + std::to_string(i * rows) + "\": [" + std::to_string(next(6)) + ", 0.5]";
    }
    text +=
        "},\n  \"mission\": [{\"type\": 3, \"count\": 40, \"name\": \"collect \\\"gems\\\"\"}],\n"
        "  \"missionLimit\": {\"step\": 25, \"time\": -1, \"enabled\": true, \"bonus\": null}\n}\n";
    if (text.size() >= targetBytes) return text;
    ++rows;
  }
}

// Built on the first call and then shared, so both benchmarks work on identical text.
const std::string& LevelText() {
  static const std::string text = MakeLevelText(100 * 1024);
  return text;
}

void BM_ParseLevelText(benchmark::State& state) {
  const std::string& text = LevelText();
  for (auto _ : state) {
    // The tree dies at the end of each iteration, so freeing its nodes is timed along with
    // parsing.
    MyJson::NodePtr tree = MyJson::Parse(text);
    benchmark::DoNotOptimize(tree.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLevelText);

void BM_WriteLevelTextCompact(benchmark::State& state) {
  MyJson::NodePtr tree = MyJson::Parse(LevelText());
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new string each time keeps the cost of growing the buffer in the measurement.
    std::string sb;
    tree->ConvertToString(sb);
    bytes += sb.size();
    benchmark::DoNotOptimize(sb.data());
  }
  // The total already covers every iteration, so it is not multiplied by the iteration count as in
  // the parse benchmark.
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteLevelTextCompact);

}  // namespace

BENCHMARK_MAIN();
