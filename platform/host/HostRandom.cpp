/*
 * One lazily created Mersenne Twister serves every draw, so each call, whichever method makes it,
 * moves the same sequence on.
 */
#include "platform/host/HostRandom.h"

#include <random>

namespace host {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

float Random::Value() { return static_cast<float>(Engine()() >> 8) * (1.0f / 16777215.0f); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the difference can exceed 32-bit signed range.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  // For a span of 6 the limit is 4294967292, so the top four draws are redrawn.
  do {
    draw = Engine()();
  } while (draw >= limit);
  return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  float t = Value();
  return min + (max - min) * t;
}

}  // namespace host
