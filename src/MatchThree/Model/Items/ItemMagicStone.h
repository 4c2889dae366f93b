#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A magic stone: each hit takes one level; a hit at its last level raises NeedShowMagic, after which
// the match engine starts its blast. It keeps its recover in every match model.
class ItemMagicStone : public ItemWithTraits<ItemBase> {
 public:
  ItemMagicStone(int32_t level, DirectionTypeEnum direction);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  DirectionTypeEnum Direction;
  bool NeedShowMagic = false;
};

}  // namespace MatchThree
