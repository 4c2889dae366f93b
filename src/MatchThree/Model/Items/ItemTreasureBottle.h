#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/Items/ItemMovableCommon.h"

namespace MatchThree {

// A treasure bottle: a movable collectable that fills one cell of a treasure map.
class ItemTreasureBottle : public ItemMovableCommon {
 public:
  explicit ItemTreasureBottle(int32_t level);

  uint64_t CollectTargetMap = 0;  // identifier of the map it fills
  CoordinateInt CollectTargetPos;
  int32_t TargetMapRemainCollectNum = 0;  // cells still open on that map
};

}  // namespace MatchThree
