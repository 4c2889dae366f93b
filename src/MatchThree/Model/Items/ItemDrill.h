#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// Two-cell drill pointing along its direction: the root is the back cell, the part the front. No match
// or effect reaches it; its control collects pieces and strikes.
class ItemDrill : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemDrill(ItemDrill* root, DirectionTypeEnum directionType, PiecesType collectType, int32_t collectCount,
            int32_t collectSort);
  // Throws std::invalid_argument for a direction other than the four.
  static ItemDrill* create(ItemArena& arena, int32_t column, int32_t row, DirectionTypeEnum directionType,
                           PiecesType collectType, int32_t collectCount, int32_t collectSort);

  int32_t getCellWidth() const override;
  int32_t getCellHeight() const override;
  CoordinateInt GetLeftBottomCoor() override;

  DirectionTypeEnum DirectionType;
  CoordinateInt Direction;  // one cell step along DirectionType
  PiecesType CollectType;
  int32_t CollectCount;
  int32_t CollectSort;
};

}  // namespace MatchThree
