#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

class ItemFence;

// Applies the hits of sweeping effects to the fences on the sides of the cells they reach, when the
// level lets blasts damage fences. The fences' levels live on the items; the control keeps no state.
class ItemFenceControl : public BaseControl {
 public:
  explicit ItemFenceControl(MatchDataPool* level) : BaseControl(level) {}

  void deleteData() override { level = nullptr; }

  // Hits the fence on the given side of the cell (the cell's own or the neighbour's facing it); whether
  // a fence took the hit.
  bool tryMatchItemFence(const MatchInfoDef& matchInfo, int32_t column, int32_t row, CoordinateInt side);
  // The same for each listed side in order, each with its own copy of the hit; the cell is checked once.
  template <std::size_t N>
  void tryMatchItemFence(const MatchInfoDef& matchInfo, int32_t column, int32_t row,
                         const std::array<CoordinateInt, N>& sides) {
    if (!cellTakesFenceHits(column, row)) return;
    for (const CoordinateInt& side : sides) hitFence(matchInfo, column, row, side);
  }

 private:
  bool cellTakesFenceHits(int32_t column, int32_t row) const;
  bool hitFence(MatchInfoDef matchInfo, int32_t column, int32_t row, CoordinateInt side);
};

}  // namespace MatchThree
