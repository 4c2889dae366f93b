#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

class Pieces;

// Covers over the middle layer of a cell: they shield or pin what stands there. None falls or can be
// swapped.

// Top layer: the piece under it cannot be swapped or matched normally.
class ItemButter : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemButter(int32_t level);
};

// High layer: nothing falls into or out of the cell, and its piece is neither swapped nor matched.
class ItemHoney : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemHoney(int32_t level);
};

// High layer, as honey.
class ItemIceBrick : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemIceBrick(int32_t level);
};

// High layer, sitting on the middle item of its cell; only effects on its cell reach it.
class ItemIceBox : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemIceBox(int32_t level);
  bool isAttachPieces() const override { return true; }

  ItemBase* AttachItem = nullptr;  // not owned
};

// High layer, sitting on the piece of its cell. A fly above level 1 takes a first hit without losing
// a level and waits to be knocked down by its control.
class ItemFly : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemFly(int32_t level);
  bool isAttachPieces() const override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone() && !NeedBreakDown; }
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  Pieces* AttachPieces = nullptr;  // not owned
  bool NeedBreakDown = false;
};

// Floors in the bottom layer, under whatever stands in the cell; only effects on the cell reach them.
class ItemIceCake : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemIceCake(int32_t level);
};

class ItemCeramicTile : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemCeramicTile(int32_t level);
};

}  // namespace MatchThree
