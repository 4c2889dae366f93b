#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// An ingredient the player brings down to an exit cell. It falls and swaps like a piece; no match or
// effect reaches it.
class ItemCollection : public ItemWithTraits<ItemBase> {
 public:
  ItemCollection(ItemTypeEnum itemType, int32_t level);

  bool getEnableDrop() const override { return true; }
  bool getEnableSwap() const override { return true; }
  MissionTypeEnum getMissionType() const {
    return ElementType() == Ele_CollectA ? Mission_CollectA : Mission_CollectB;
  }

  bool WillBeCollect = false;  // on an exit cell, about to be collected
};

class ItemCollectionA : public ItemCollection {
 public:
  explicit ItemCollectionA(int32_t level) : ItemCollection(ItemType_CollectionA, level) {}
};

class ItemCollectionB : public ItemCollection {
 public:
  explicit ItemCollectionB(int32_t level) : ItemCollection(ItemType_CollectionB, level) {}
};

// The exit cell where ingredients leave the board.
class ItemCollectionHole : public ItemWithTraits<ItemBase> {
 public:
  ItemCollectionHole(int32_t column, int32_t row);
};

class ItemBearInHoney : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemBearInHoney(int32_t level);
};

// A cat that hides in cat nests for a while.
class ItemCat : public ItemWithTraits<ItemBase> {
 public:
  ItemCat();

  bool getIsHide() const { return isHide; }
  // Hides for the configured time; a hidden cat keeps its countdown.
  void intoHide();
  void cancleHide();
  float getHideRemainTime() const { return hideRemainTime; }
  // No lower bound.
  void decreaseHideRemainTime(float dTime) { hideRemainTime -= dTime; }

  bool isHide = false;
  float hideRemainTime = 0.0f;
};

}  // namespace MatchThree
