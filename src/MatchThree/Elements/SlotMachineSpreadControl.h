#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// Broken slot machines pay out: once a machine's reward wait is over it sends three specials of its
// reward onto free cells and is matched out; with fewer than three free cells it and the machines after
// it wait.
class SlotMachineSpreadControl : public ItemSpreadControl {
 public:
  explicit SlotMachineSpreadControl(MatchDataPool* level) : ItemSpreadControl(level) {}

  void reserveForLevel(std::size_t cells) override;

  // The special the three pieces carry; a rocket draws its direction once, for all three.
  PiecesEffectType getCreateEffectType(BoostPiecesEnum boostType) const;

 protected:
  int32_t getSpreadCountEveryTime() override { return 3; }
  void checkSpread() override;
};

}  // namespace MatchThree
