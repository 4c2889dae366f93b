#pragma once

#include <array>

#include "MatchThree/Elements/ConsumeStepChangeControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// Slot machines mend themselves: after each move a damaged machine that no hit reached since the move
// is back at full level and shows the next reward of the cycle.
class SlotMachineResetControl : public ConsumeStepChangeControl {
 public:
  // The level a machine is restored to.
  static constexpr int32_t FullLevel = 3;

  explicit SlotMachineResetControl(MatchDataPool* level);

  void resetCountMatch() override;
  void tryHandleChange() override;

  // The reward after the given one; a reward outside the cycle starts it again.
  BoostPiecesEnum getNextBoostType(BoostPiecesEnum boostType) const;

  std::array<BoostPiecesEnum, 4> changeTypeList;
};

}  // namespace MatchThree
