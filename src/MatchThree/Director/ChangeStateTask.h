#pragma once

#include <cstdint>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// A delayed change of one cell state counter.
struct ChangeStateTask {
  float delay = 0.0f;
  int32_t column = 0;
  int32_t row = 0;
  ChessBoardStateEnum stateType = ChessBoardState_None;
  // Lower the counter when due; else raise it.
  bool decrease = false;
};

}  // namespace MatchThree
