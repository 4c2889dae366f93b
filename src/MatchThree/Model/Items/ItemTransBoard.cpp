#include "MatchThree/Model/Items/ItemTransBoard.h"

namespace MatchThree {

ItemTransBoard::ItemTransBoard(int32_t column, int32_t row, DirectionTypeEnum direction, int32_t transColumn,
                               int32_t transRow)
    : ItemBase(ItemType_TransBoard, 0), Direction(direction), TransColumn(transColumn), TransRow(transRow) {
  setElementType(Ele_TransBoard);
  setColumnRow(column, row);
}

}  // namespace MatchThree
