#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A magnet: a hit asks its control for one move instead of wearing it down; only an automatic match
// hits it by the base rule and removes it.
class ItemMagnet : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemMagnet(DirectionTypeEnum directionType);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  // The unit offset of DirectionType.
  CoordinateInt getDirectionCoor() const;

  DirectionTypeEnum DirectionType;
  ItemMagnet* CoupledMagnet = nullptr;  // not owned
  int32_t NeedMoveCount = 0;
  int32_t MovingStage = 0;  // 1 while it moves
  float MovingDuration = 0.0f;
  int32_t BetweenCoupledDistance = 0;
};

}  // namespace MatchThree
