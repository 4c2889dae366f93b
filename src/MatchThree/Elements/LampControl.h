#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Elements/ItemGrowthControl.h"

namespace MatchThree {

class ItemLamp;

// Lamps light up again: once the board has settled after a move, every lamp that no hit reached since
// the pass before regains one level, up to level 2, and cannot be hit for a moment.
class LampControl : public ItemGrowthControl {
 public:
  explicit LampControl(MatchDataPool* level) : ItemGrowthControl(level) {}

  void initData() override;
  void reserveForLevel(std::size_t cells) override;
  void happenConsumeStep() override;
  void update(float dTime) override;
  bool handleComplete() override;
  bool afterHandleComplete() override;

  // One re-light pass; whether any lamp rose.
  bool tryLampAutoUpgrade();

  float waitLampUpgradeTime = 0.0f;  // seconds
  bool lampNeedUpgrade = false;

 private:
  std::vector<ItemLamp*> happenUpgradeList;
};

}  // namespace MatchThree
