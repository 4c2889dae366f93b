#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemMovableCommon.h"

namespace MatchThree {

// A plasma globe: a movable collectable that charges a tesla coil.
class ItemPlasmaGlobes : public ItemMovableCommon {
 public:
  explicit ItemPlasmaGlobes(int32_t level);

  uint64_t CollectTargetTeslaCoil = 0;  // identifier of the coil it is being collected into
};

}  // namespace MatchThree
