/*
 * Supplies seedable pseudo-random integers and doubles from one process-wide Mersenne Twister,
 * created on first use. Each draw advances that shared engine, so a repeatable sequence needs
 * SetSeed first and the same order of draws after it.
 */
#include "Common/Utils/RandomHelper.h"

#include <chrono>
#include <random>

namespace Match3::Util {
namespace {

// Low 32 bits of the UTC time in 100 ns ticks since the year 1.
uint32_t ClockSeed() {
  using namespace std::chrono;
  constexpr int64_t kTicksToUnixEpoch = 621355968000000000LL;
  const int64_t ticks = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  return static_cast<uint32_t>(static_cast<uint64_t>(ticks + kTicksToUnixEpoch));
}

std::mt19937& Generator() {
  static std::mt19937 random(ClockSeed());
  return random;
}

}  // namespace

void RandomHelper::SetSeed(int32_t seed) { Generator() = std::mt19937(static_cast<uint32_t>(seed)); }

int32_t RandomHelper::RandomNum(int32_t max) { return RandomNum(0, max); }

int32_t RandomHelper::RandomNum(int32_t min, int32_t max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-and-shift maps 32 random bits onto [0, span): with a span of 10, a raw draw of
  // 0x80000000 gives 5. The 64-bit span covers ranges wider than int32.
  const uint64_t offset = (static_cast<uint64_t>(Generator()()) * span) >> 32;
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

double RandomHelper::RandomDouble() {
  const uint64_t high = Generator()() >> 5;                             // 27 bits
  const uint64_t low = Generator()() >> 6;                              // 26 bits
  return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // 2^53
}

}  // namespace Match3::Util
