#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace MatchThree {

// The two repeatable generators of the board: a 64-bit linear congruential generator for every board
// decision and a second one for automatic moves only, so that asking for an automatic move leaves the
// board's sequence alone. The number of draws each operation makes is part of its contract.
class MatchRandom {
 public:
  static constexpr uint64_t kBoardStart = 1102448343ULL;
  static constexpr uint64_t kAiStart = 2233435ULL;

  // Process-wide states; they persist across levels until a seed is set.
  static uint64_t random_next;
  static uint64_t random_next_ai;
  static bool fixedSeed;

  // One step of the board generator, 0..32767.
  static int32_t Random();
  // One step of the automatic-move generator, 0..32767.
  static int32_t Random_Ai();

  // lo..hi inclusive; 0 without drawing when hi < lo. A range wider than 32768 reaches only its
  // first 32768 values.
  static int32_t RandomInt(int32_t lo, int32_t hi);
  static int32_t RandomInt_Ai(int32_t lo, int32_t hi);

  static void setChessBoardSeed(uint64_t seed) { random_next = seed; }
  static void setMoveAiSeed(uint64_t seed) { random_next_ai = seed; }
  static bool getFixedSeed() { return fixedSeed; }
  static void setFixedSeed(bool value) { fixedSeed = value; }

  // Puts both states and the fixed flag back to their process start values (tests).
  static void resetStates();

  // Exchanges every index with a drawn one; exactly n draws. Any sized list with random access.
  template <class List>
  static void RandomShuffleList(List& list) {
    const std::size_t n = list.size();
    for (std::size_t index = 0; index < n; ++index) {
      const auto j = static_cast<std::size_t>(RandomInt(0, static_cast<int32_t>(n) - 1));
      std::swap(list[index], list[j]);
    }
  }

  // Visits the list circularly from a drawn start until func returns true. The list may change while it
  // is visited: its length is read again before every call, and func gets a copy of the element.
  template <class T, class Func>
  static bool randomForeach(const std::vector<T>& list, Func&& func) {
    const std::size_t start =
        list.empty() ? 0 : static_cast<std::size_t>(RandomInt(0, static_cast<int32_t>(list.size()) - 1));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const T element = list[(start + i) % list.size()];
      if (func(element)) return true;
    }
    return false;
  }

  // Weighted pick of a level from (level, weight) pairs: 1 for an empty list and the level of a single
  // pair without drawing; -1 when the walk never reaches the drawn value (negative weights).
  static int32_t randomGetLevelWithConfig(const std::vector<std::pair<int32_t, int32_t>>& configList);
};

}  // namespace MatchThree
