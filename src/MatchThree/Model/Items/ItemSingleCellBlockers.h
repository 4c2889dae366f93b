#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// Single-cell blockers in the middle layer, worn down by hits. None falls or can be swapped.

// Stays on the board at level 0; its control removes it.
class ItemBlackCandy : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemBlackCandy(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

class ItemCatNest : public ItemWithTraits<ItemBase> {
 public:
  ItemCatNest(int32_t level, bool existCat);
  bool ExistCat;  // a cat hides in this nest
};

// Makes chocolate; no hit reaches it.
class ItemChocMachine : public ItemWithTraits<ItemBase> {
 public:
  ItemChocMachine(int32_t column, int32_t row);
};

class ItemChocolate : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemChocolate(int32_t level);
  bool IsGrowing = false;
};

// Side hits come only from its colour (or a colour special next to it).
class ItemColourStone : public ItemWithTraits<ItemBase> {
 public:
  ItemColourStone(int32_t level, PiecesType matchPiecesType);
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override { return matchType == MatchPiecesType; }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;
  PiecesType MatchPiecesType;
};

// Loses one level per hit whatever its strength; stays at level 0 for its control.
class ItemCupHolder : public ItemWithTraits<ItemBase> {
 public:
  ItemCupHolder(int32_t level, int32_t groupID);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  int32_t GroupID;
};

// Hits never lower it; its control removes it.
class ItemDogFood : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemDogFood(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

// Reached only by effects on its own cell.
class ItemHardStone : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemHardStone(int32_t level);
};

}  // namespace MatchThree
