#pragma once

#include <cstdint>

namespace MatchThree {

// Hands out the 64-bit identifiers of board objects and match events, from 1 upward.
class MatchUUIDCreator {
 public:
  static MatchUUIDCreator& getInstance();

  // The current value, then the counter moves on by one.
  uint64_t getUUID() { return currentUUID++; }
  // Numbering starts again at 1 (level load; also the reset for tests).
  void clearUUID() { currentUUID = 1; }

 private:
  MatchUUIDCreator() = default;
  MatchUUIDCreator(const MatchUUIDCreator&) = delete;
  MatchUUIDCreator& operator=(const MatchUUIDCreator&) = delete;

  uint64_t currentUUID = 1;
};

}  // namespace MatchThree
