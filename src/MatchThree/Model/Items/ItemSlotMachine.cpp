/*
 * Links six cells into one machine whose hits are judged on the root. The two round checks stop
 * accepting once the level reaches 4, and itemMatchDecreaseLevel counts accepted hits on the root
 * and starts a timed wait when the level runs out.
 */
#include "MatchThree/Model/Items/ItemSlotMachine.h"

#include <array>

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

namespace {

// Offsets from the create position: three columns in row 0, then the same three in row -1.
constexpr std::array<CoordinateInt, 6> kLayout{{{0, 0}, {1, 0}, {2, 0}, {0, -1}, {1, -1}, {2, -1}}};

}  // namespace

ItemSlotMachine::ItemSlotMachine(ItemSlotMachine* root, int32_t level, BoostPiecesEnum boostType)
    : ItemWithTraits(itemTraitsFamily2(ItemType_SlotMachine), root, ItemType_SlotMachine, level),
      rewardBoostType(boostType) {
  levelZeroIntoMatching = false;
}

ItemSlotMachine* ItemSlotMachine::create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                                         BoostPiecesEnum boostType) {
  ItemSlotMachine* root = ItemLinkLayout::makeGroup<ItemSlotMachine>(
      column, row, kLayout, {},
      [&](ItemSlotMachine* r) { return arena.make<ItemSlotMachine>(r, level, boostType); });
  root->setBrokenIdRing(BrokenIdRingSize, BrokenIdRingSize);
  return root;
}

bool ItemSlotMachine::itemNeedPiecesRoundMatch(PiecesType matchType) {
  (void)matchType;
  // Level 3 still accepts a neighbouring match of any colour; level 4 does not.
  return ItemLevel() < 4;
}

bool ItemSlotMachine::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  return ItemLevel() < 4 && matchRoundInfo.matchType == MatchType_Color;
}

bool ItemSlotMachine::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  ItemSlotMachine* root = machineRoot();
  // A refused hit returns before countMatched changes, so the count covers accepted hits only.
  if (!root->isReality() || !root->rootMatchDecreaseLevel(decreaseLevel, matchInfo)) return false;
  ++root->countMatched;
  if (root->ItemLevel() <= 0) {
    // Both the root and the cell that was hit enter the wait; other cells are not touched here.
    // When the hit lands on the root itself, the loop sets the same values twice.
    for (ItemSlotMachine* obj : {root, this}) {
      obj->setMatchRecoverState(MatchRecover_Ing);
      obj->MatchRecoverTime = MatchConfig::Cof_Time_SlotMachineRewardWait;
    }
  }
  return true;
}

}  // namespace MatchThree
