#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// A rocket shell: each hit takes one level; a hit at its last level makes it wait to launch for
// Cof_RocketShellWaitLuanchTime. It keeps its recover in every match model.
class ItemRocketShell : public ItemBase {
 public:
  ItemRocketShell(int32_t level, PlaceTypeEnum placeType);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return true; }
  bool getBreakJamSpread() const override { return true; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  // Counts the launch wait down while it is above 0; whether it was above 0 before the call.
  bool decreaseCDTime(float dTime);

  PlaceTypeEnum PlaceType = Place_None;
  EleRSState RocketShellState = RS_State_Normal;
  float CutDownTime = 0.0f;  // seconds
};

}  // namespace MatchThree
