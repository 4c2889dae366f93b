#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// Marks the final cell of a road.
class ItemRoadFinal : public ItemBase {
 public:
  ItemRoadFinal(int32_t column, int32_t row);
};

}  // namespace MatchThree
