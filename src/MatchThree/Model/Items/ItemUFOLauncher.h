#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// A UFO launcher: effects reach it, and a hit only plays its recover; the level never changes.
class ItemUFOLauncher : public ItemBase {
 public:
  explicit ItemUFOLauncher(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool getBreakJamSpread() const override { return true; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

}  // namespace MatchThree
