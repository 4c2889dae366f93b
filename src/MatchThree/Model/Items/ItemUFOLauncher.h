#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A UFO launcher: effects reach it, and a hit only plays its recover; the level never changes.
class ItemUFOLauncher : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemUFOLauncher(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

}  // namespace MatchThree
