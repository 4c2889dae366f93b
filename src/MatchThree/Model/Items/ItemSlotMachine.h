#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// A 3x2 slot machine (root at the upper-left cell). It counts the hits it takes; the hit that empties
// it starts the reward wait, and it stays on the board for its control.
class ItemSlotMachine : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t BrokenIdRingSize = 16;

  ItemSlotMachine(ItemSlotMachine* root, int32_t level, BoostPiecesEnum boostType);
  static ItemSlotMachine* create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                                 BoostPiecesEnum boostType);

  int32_t getCellWidth() const override { return 3; }
  int32_t getCellHeight() const override { return 2; }
  // Side hits reach it only below level 4.
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  // Kept on the root.
  BoostPiecesEnum getRewardBoostType() const { return machineRoot()->rewardBoostType; }
  void setRewardBoostType(BoostPiecesEnum value) { machineRoot()->rewardBoostType = value; }
  int32_t getCountMatched() const { return machineRoot()->countMatched; }
  void setCountMatched(int32_t value) { machineRoot()->countMatched = value; }

  BoostPiecesEnum rewardBoostType;
  int32_t countMatched = 0;

 private:
  ItemSlotMachine* machineRoot() { return static_cast<ItemSlotMachine*>(getRootObject()); }
  const ItemSlotMachine* machineRoot() const { return static_cast<const ItemSlotMachine*>(getRootObject()); }
};

}  // namespace MatchThree
