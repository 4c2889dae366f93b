#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// The wall that splits a tall board into sub-boards.
class ItemWall : public ItemWithTraits<ItemBase> {
 public:
  ItemWall(int32_t column, int32_t row, int32_t width, int32_t height);

  // A wall spans the board's width and this many rows upward from its cell.
  static constexpr int32_t BandRows = 13;

  int32_t Width;
  int32_t Height;
};

}  // namespace MatchThree
