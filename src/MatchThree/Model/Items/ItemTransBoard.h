#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A transfer board: it carries the whole layered stack of its cell to its target cell.
class ItemTransBoard : public ItemWithTraits<ItemBase> {
 public:
  ItemTransBoard(int32_t column, int32_t row, DirectionTypeEnum direction, int32_t transColumn,
                 int32_t transRow);

  DirectionTypeEnum Direction;
  int32_t TransColumn;  // the target cell
  int32_t TransRow;
  bool HadTransOver = false;
  CornerTypeEnum CornerType = Corner_None;
  bool TransLongDistance = false;
  ItemTransBoard* TargetTransBoard = nullptr;  // not owned
};

}  // namespace MatchThree
