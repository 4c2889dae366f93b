#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A packed jam jar on a conveyor belt. It stays in its cell at level 0, where it takes no more hits.
class ItemPackedJamJar : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemPackedJamJar(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  int32_t GroupID = 0;  // set by the conveyor-belt logic
};

}  // namespace MatchThree
