#pragma once

#include <array>
#include <cstdint>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

class ItemFenceControl : public BaseControl {
 public:
  explicit ItemFenceControl(MatchDataPool* level) : BaseControl(level) {}

  // An effect reaching a cell hits the fence on the given side of it; whether a fence took the hit.
  // Fences come with their element; until then no side holds one.
  bool tryMatchItemFence(const MatchInfoDef& matchInfo, int32_t column, int32_t row, CoordinateInt side) {
    (void)matchInfo;
    (void)column;
    (void)row;
    (void)side;
    return false;
  }
  // The same for each listed side, each with its own copy of the hit.
  template <std::size_t N>
  void tryMatchItemFence(const MatchInfoDef& matchInfo, int32_t column, int32_t row,
                         const std::array<CoordinateInt, N>& sides) {
    for (const CoordinateInt& side : sides) tryMatchItemFence(matchInfo, column, row, side);
  }
};

}  // namespace MatchThree
