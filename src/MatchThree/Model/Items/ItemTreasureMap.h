#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// The treasure map that bottles fill. Its open cells are listed column by column from its upper-left
// cell; its level is the number still open.
class ItemTreasureMap : public ItemWithTraits<ItemBase> {
 public:
  // Sides come from level data: each must be 1 to the largest board side, else std::out_of_range.
  // The board store checks the listed cells against the board.
  ItemTreasureMap(int32_t column, int32_t row, int32_t sortId, int32_t width, int32_t height);

  int32_t getCollectPosCount() const { return static_cast<int32_t>(_collectPos.size()); }
  const std::vector<CoordinateInt>& getCollectPos() const { return _collectPos; }
  // Removes the open cell at index and lowers the level to match; an index outside the list changes
  // nothing.
  void completeCollectPos(int32_t index);

  int32_t SortId;
  int32_t Width;
  int32_t Height;
  std::vector<CoordinateInt> _collectPos;
};

}  // namespace MatchThree
