/*
 * Builds a board feature at level 0, stores its direction with the TransColumn and TransRow pair,
 * and sets its own cell before the constructor ends.
 */
#include "MatchThree/Model/Items/ItemTransBoard.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemTransBoard::ItemTransBoard(int32_t column, int32_t row, DirectionTypeEnum direction, int32_t transColumn,
                               int32_t transRow)
    : ItemWithTraits(itemTraitsFamily2(ItemType_TransBoard), ItemType_TransBoard, 0),
      Direction(direction),
      TransColumn(transColumn),
      TransRow(transRow) {
  setColumnRow(column, row);
}

}  // namespace MatchThree
