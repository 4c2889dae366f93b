#include "MatchThree/Model/MatchRandom.h"

namespace MatchThree {

uint64_t MatchRandom::random_next = MatchRandom::kBoardStart;
uint64_t MatchRandom::random_next_ai = MatchRandom::kAiStart;
bool MatchRandom::fixedSeed = false;

namespace {

constexpr uint64_t kMultiplier = 1103515245ULL;
constexpr uint64_t kIncrement = 12345ULL;

int32_t step(uint64_t& state) {
  state = state * kMultiplier + kIncrement;  // unsigned: wraps modulo 2^64
  return static_cast<int32_t>((state >> 16) & 32767ULL);
}

// The range is formed in 64 bits so that no pair of bounds can overflow or divide by zero.
int32_t drawInRange(int32_t lo, int32_t hi, int32_t (*draw)()) {
  if (hi < lo) return 0;
  const int64_t span = static_cast<int64_t>(hi) - static_cast<int64_t>(lo) + 1;
  return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw()) % span);
}

}  // namespace

int32_t MatchRandom::Random() { return step(random_next); }

int32_t MatchRandom::Random_Ai() { return step(random_next_ai); }

int32_t MatchRandom::RandomInt(int32_t lo, int32_t hi) { return drawInRange(lo, hi, &MatchRandom::Random); }

int32_t MatchRandom::RandomInt_Ai(int32_t lo, int32_t hi) {
  return drawInRange(lo, hi, &MatchRandom::Random_Ai);
}

void MatchRandom::resetStates() {
  random_next = kBoardStart;
  random_next_ai = kAiStart;
  fixedSeed = false;
}

int32_t MatchRandom::randomGetLevelWithConfig(const std::vector<std::pair<int32_t, int32_t>>& configList) {
  if (configList.empty()) return 1;
  if (configList.size() == 1) return configList.front().first;

  // Summed in 64 bits: large weights must not wrap into a wrong pick.
  int64_t sum = 0;
  for (const auto& entry : configList) sum += entry.second;
  int64_t r = 0;
  if (sum >= 1) {
    const int32_t hi = sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
    r = RandomInt(1, hi);
  }
  int64_t total = 0;
  for (const auto& entry : configList) {
    total += entry.second;
    if (total >= r) return entry.first;
  }
  return -1;
}

}  // namespace MatchThree
