// The headline figures in one table: frames per second of the director's loop while a 9x9 sample level is
// autoplayed, CPU time of a whole autoplayed 30-move level from load to the game-over message, level-load
// time, heap allocations per frame once the pools are warm, peak heap bytes of one level, and parse speed
// of the document model. Allocations are counted by the replaced global operator new below. The board-size
// and drop-model rows autoplay plain square levels (spawners on the top row, five colours) of 9 to 72 cells
// a side under either rules file: frames_x_cells (frames per second times cells) stays level when the
// cost of a frame grows only with the board.
//
// M3_ALLOC_CALLERS=1 in the environment lists, after the run, the call stacks of the allocations the autoplay
// frames made (most frequent first, resolved with addr2line; a build with -g names files and lines).
// M3_BENCH_LEVEL and M3_BENCH_RULES name another sample level (data/levels) and rules file (data/rules).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSamples.h"
#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgFlow.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MyJsonSpace/MyJson.h"

namespace {

std::atomic<int64_t> gAllocations{0};
std::atomic<int64_t> gLiveBytes{0};
std::atomic<int64_t> gPeakBytes{0};

// Caller stacks of counted allocations, kept in a fixed table so that recording allocates nothing itself.
constexpr int kStackDepth = 14;
constexpr size_t kStackSlots = 2048;
struct CallerStack {
  uint64_t hash = 0;
  int64_t count = 0;
  int depth = 0;
  void* frames[kStackDepth] = {};
};
CallerStack gStacks[kStackSlots];
std::atomic<bool> gRecordCallers{false};
thread_local bool tRecording = false;

void recordCaller() {
  if (!gRecordCallers.load(std::memory_order_relaxed) || tRecording) return;
  tRecording = true;
  void* frames[kStackDepth];
  const int depth = backtrace(frames, kStackDepth);
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
  for (size_t probe = 0; probe < kStackSlots; ++probe) {
    CallerStack& slot = gStacks[(hash + probe) % kStackSlots];
    if (slot.count == 0) {
      slot.hash = hash;
      slot.depth = depth;
      std::memcpy(slot.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
    } else if (slot.hash != hash) {
      continue;
    }
    ++slot.count;
    break;
  }
  tRecording = false;
}

void* counted(void* block) {
  if (block == nullptr) return nullptr;
  recordCaller();
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const int64_t live =
      gLiveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed) +
      static_cast<int64_t>(malloc_usable_size(block));
  int64_t peak = gPeakBytes.load(std::memory_order_relaxed);
  while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return block;
}

void* allocate(std::size_t size) {
  void* block = counted(std::malloc(size == 0 ? 1 : size));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// Null when the size rounded up to the alignment does not fit.
void* tryAllocateAligned(std::size_t size, std::align_val_t align) noexcept {
  const std::size_t alignment = static_cast<std::size_t>(align);
  size = std::max<std::size_t>(size, 1);
  if (size > std::numeric_limits<std::size_t>::max() - (alignment - 1)) return nullptr;
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return counted(std::aligned_alloc(alignment, rounded));
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  void* block = tryAllocateAligned(size, align);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void release(void* block) noexcept {
  if (block == nullptr) return;
  gLiveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted(std::malloc(size ? size : 1));
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return tryAllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return tryAllocateAligned(size, align);
}
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }

namespace {

using namespace MatchThree;
using benchsamples::loadRules;
using benchsamples::readSample;

// The 9x9 sample level with a 30-move limit, or the sample named by M3_BENCH_LEVEL.
const char* const kLevel = benchsamples::sampleFromEnv("M3_BENCH_LEVEL", "ice_blockers.json");
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A game that has not ended by then is dropped from the figures.
constexpr int64_t kMaxFrames = 20000;

class GameOverListener : public MsgDispatchDelegate {
 public:
  void receiveMsg(MsgDispatchType msg, MsgBase*) override {
    if (msg == Msg_GameOver) over = true;
  }
  bool over = false;
};

// One autoplayed game on a fresh director, stepped a frame at a time.
class AutoplayGame {
 public:
  explicit AutoplayGame(const std::string& text) : text_(text) {
    MsgDispatch::getInstance()->registMsgReceive(&listener_);
  }
  ~AutoplayGame() {
    if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
    MsgDispatch::getInstance()->removeMsgReceive(&listener_);
  }
  AutoplayGame(const AutoplayGame&) = delete;
  AutoplayGame& operator=(const AutoplayGame&) = delete;

  void start(uint64_t seed) {
    if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
    MatchDataPool::resetStatics();
    director_ = GameDirector::getInstance();
    director_->setChessBoardSeed(seed, false);
    director_->setMoveAiSeed(seed);
    director_->loadLevelData(text_, MatchVec2(0.0f, 0.0f));
    director_->gameStart();
    listener_.over = false;
    frames_ = 0;
  }

  // One frame as a player would play it; false once the game has ended or reached the frame cap.
  bool frame() {
    if (listener_.over || frames_ >= kMaxFrames) return false;
    if (director_->MatchState() == GameState_WaitSwap &&
        !director_->getPiecesOperateControl()->isCurrentSwapHandling()) {
      director_->operateWithAI();
    }
    director_->matchGameLoop(kFrameSeconds);
    ++frames_;
    return true;
  }

  bool over() const { return listener_.over; }

 private:
  const std::string& text_;
  GameOverListener listener_;
  GameDirector* director_ = nullptr;
  int64_t frames_ = 0;
};

// The first seeds whose autoplayed games reach a result, found by playing them once untimed: a game that
// stalls would measure the stall instead of play.
const std::vector<uint64_t>& finishingSeeds() {
  static const std::vector<uint64_t> seeds = [] {
    loadRules();
    const std::string text = readSample(kLevel);
    AutoplayGame game(text);
    std::vector<uint64_t> found;
    for (uint64_t seed = 1; found.size() < 16 && seed <= 200; ++seed) {
      game.start(seed);
      while (game.frame()) {
      }
      if (game.over()) found.push_back(seed);
    }
    return found;
  }();
  return seeds;
}

bool callersWanted() {
  const char* flag = std::getenv("M3_ALLOC_CALLERS");
  return flag != nullptr && *flag != '\0' && std::strcmp(flag, "0") != 0;
}

// Prints the recorded stacks, most frequent first; frames inside this program go through addr2line.
int64_t gRecordedFrames = 0;

void printCallers() {
  const int64_t frames = gRecordedFrames;
  std::vector<const CallerStack*> stacks;
  for (const CallerStack& slot : gStacks)
    if (slot.count > 0) stacks.push_back(&slot);
  std::sort(stacks.begin(), stacks.end(),
            [](const CallerStack* a, const CallerStack* b) { return a->count > b->count; });
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&printCallers), &self);
  std::fprintf(stderr, "allocating call stacks over %lld frames:\n", static_cast<long long>(frames));
  for (const CallerStack* stack : stacks) {
    std::fprintf(stderr, "-- %lld allocations (%.3f per frame)\n", static_cast<long long>(stack->count),
                 frames > 0 ? static_cast<double>(stack->count) / static_cast<double>(frames) : 0.0);
    std::string command = "addr2line -C -f -i -p -e /proc/" + std::to_string(getpid()) + "/exe";
    bool any = false;
    for (int i = 2; i < stack->depth; ++i) {
      Dl_info info{};
      if (dladdr(stack->frames[i], &info) == 0 || info.dli_fbase != self.dli_fbase) continue;
      const auto offset =
          reinterpret_cast<uintptr_t>(stack->frames[i]) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
      char hex[32];
      std::snprintf(hex, sizeof hex, " 0x%llx", static_cast<unsigned long long>(offset));
      command += hex;
      any = true;
    }
    if (!any) continue;
    std::fflush(stderr);
    if (FILE* out = popen(command.c_str(), "r")) {
      char line[1024];
      while (std::fgets(line, sizeof line, out) != nullptr) std::fprintf(stderr, "   %s", line);
      pclose(out);
    }
  }
}

// Frames of autoplay, game after game; one whole game warms the pools before anything is counted.
void BM_AutoplayFrame(benchmark::State& state) {
  const std::vector<uint64_t>& seeds = finishingSeeds();
  const std::string text = readSample(kLevel);
  AutoplayGame game(text);
  size_t next = 0;
  game.start(seeds[next++ % seeds.size()]);
  while (game.frame()) {
  }
  game.start(seeds[next++ % seeds.size()]);
  const bool callers = callersWanted();
  if (callers) {
    void* warm[2];
    backtrace(warm, 2);  // the first call loads the unwinder
  }
  int64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load(std::memory_order_relaxed);
    gRecordCallers.store(callers, std::memory_order_relaxed);
    const bool played = game.frame();
    gRecordCallers.store(false, std::memory_order_relaxed);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    if (played) {
      ++frames;
      continue;
    }
    state.PauseTiming();
    game.start(seeds[next++ % seeds.size()]);
    state.ResumeTiming();
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  if (callers) {
    static const bool atExit = std::atexit(printCallers) == 0;
    (void)atExit;
    gRecordedFrames += frames;
  }
}

// A whole level per iteration, from a fresh director and load to the game-over message.
void BM_AutoplayWholeLevel(benchmark::State& state) {
  const std::vector<uint64_t>& seeds = finishingSeeds();
  const std::string text = readSample(kLevel);
  AutoplayGame game(text);
  size_t next = 0;
  int64_t unfinished = 0;
  int64_t peak = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // The previous level's teardown is neither timed nor part of this level's heap.
    state.PauseTiming();
    if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
    const int64_t base = gLiveBytes.load(std::memory_order_relaxed);
    gPeakBytes.store(base, std::memory_order_relaxed);
    state.ResumeTiming();
    game.start(seeds[next++ % seeds.size()]);
    while (game.frame()) ++frames;
    if (!game.over()) ++unfinished;
    peak = std::max(peak, gPeakBytes.load(std::memory_order_relaxed) - base);
  }
  state.counters["frames_per_level"] =
      static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  state.counters["unfinished"] = static_cast<double>(unfinished);
}

void BM_LevelLoad(benchmark::State& state) {
  loadRules();
  const std::string text = readSample(kLevel);
  for (auto _ : state) {
    state.PauseTiming();
    if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
    MatchDataPool::resetStatics();
    GameDirector* director = GameDirector::getInstance();
    state.ResumeTiming();
    director->loadLevelData(text, MatchVec2(0.0f, 0.0f));
  }
  if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
}

// The document model on the sample level text.
void BM_MyJsonParse(benchmark::State& state) {
  const std::string text = readSample(kLevel);
  for (auto _ : state) {
    MyJsonSpace::MyJson::NodePtr tree = MyJsonSpace::MyJson::Parse(text);
    benchmark::DoNotOptimize(tree.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// A plain square level: spawners along the top row, random pieces of five colours, 30 moves and a target
// no game reaches.
std::string squareLevel(int side) {
  std::string row, top;
  for (int column = 0; column < side; ++column) {
    row += column == 0 ? "[]" : ",[]";
    top += column == 0 ? "[1,1]" : ",[1,1]";
  }
  std::string text = "{\"eVersion\":5,\"column\":" + std::to_string(side) +
                     ",\"row\":" + std::to_string(side) + ",\"colorEnable\":[1,1,1,1,1,0],\"element\":[";
  for (int r = 0; r < side; ++r) text += (r == 0 ? "[" : ",[") + (r + 1 == side ? top : row) + "]";
  return text + "],\"mission\":[1,999999],\"missionLimit\":[0,30,1000000,2000000,3000000]}";
}

// Loads a rules file for the length of one benchmark and the bundled default afterwards.
class ScopedRules {
 public:
  explicit ScopedRules(const char* file) { load(file); }
  ~ScopedRules() { load(benchsamples::sampleFromEnv("M3_BENCH_RULES", "default.yaml")); }
  ScopedRules(const ScopedRules&) = delete;
  ScopedRules& operator=(const ScopedRules&) = delete;

 private:
  static void load(const char* file) {
    MatchConfig::Cof_SetConfigData(std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/" + file));
  }
};

// Autoplay frames on a square board of `side` cells a side under drop model `model`. The first game is
// played for as many frames as are measured to warm the pools; the measured frames follow in the next
// games, each started untimed.
void squareBoardFrames(benchmark::State& state, int side, int model) {
  const ScopedRules rules(model == 3 ? "journey_drop.yaml" : "default.yaml");
  const std::string text = squareLevel(side);
  AutoplayGame game(text);
  uint64_t seed = 1;
  game.start(seed++);
  for (int64_t warm = 0; warm < state.max_iterations && game.frame(); ++warm) {
  }
  game.start(seed++);
  int64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load(std::memory_order_relaxed);
    const bool played = game.frame();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    if (played) {
      ++frames;
      continue;
    }
    state.PauseTiming();
    game.start(seed++);
    state.ResumeTiming();
  }
  const double cells = static_cast<double>(side) * static_cast<double>(side);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_x_cells"] =
      benchmark::Counter(static_cast<double>(frames) * cells, benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

// One row per board size and drop model, each measuring about the same work (frames times cells), in
// CPU time.
const bool gSquareBoardsRegistered = [] {
  for (int model : {2, 3}) {
    for (int side : {9, 18, 36, 72}) {
      const std::string name =
          "BM_SquareBoardFrame/side:" + std::to_string(side) + "/drop_model:" + std::to_string(model);
      benchmark::RegisterBenchmark(
          name.c_str(), [side, model](benchmark::State& state) { squareBoardFrames(state, side, model); })
          ->Iterations(std::max(300, 2000000 / (side * side)))
          ->MeasureProcessCPUTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

BENCHMARK(BM_AutoplayFrame);
BENCHMARK(BM_AutoplayWholeLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MyJsonParse);

}  // namespace

BENCHMARK_MAIN();
