#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A mail box: while its level is above 0 a hit only plays its recover; its control empties it.
class ItemMailBox : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemMailBox(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

}  // namespace MatchThree
