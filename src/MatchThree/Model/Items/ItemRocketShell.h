#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A rocket shell: each hit takes one level; a hit at its last level makes it wait to launch for
// Cof_RocketShellWaitLuanchTime. It keeps its recover in every match model.
class ItemRocketShell : public ItemWithTraits<ItemBase> {
 public:
  ItemRocketShell(int32_t level, PlaceTypeEnum placeType);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  // Counts the launch wait down while it is above 0; whether it was above 0 before the call.
  bool decreaseCDTime(float dTime);

  PlaceTypeEnum PlaceType;
  EleRSState RocketShellState = RS_State_Normal;
  float CutDownTime = 0.0f;  // seconds
};

}  // namespace MatchThree
