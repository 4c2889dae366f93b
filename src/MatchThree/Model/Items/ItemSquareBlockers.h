#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// 2x2 bush: the multi-cell hit rule with a wrapping ring of five.
class ItemBush : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemBush(ItemBush* root, int32_t level);
  static ItemBush* create(ItemArena& arena, int32_t column, int32_t row, int32_t level);
};

// 2x2 fruit dish: no ring, so every cell a hit reaches counts; each cell recovers on its own.
class ItemFruitDish : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t FruitNum = 8;

  explicit ItemFruitDish(ItemFruitDish* root);
  static ItemFruitDish* create(ItemArena& arena, int32_t column, int32_t row);

  bool isMatchStateNone() const override { return BlockBase::isMatchStateNone(); }
  bool isMatchRecoverStateNone() const override { return BlockBase::isMatchRecoverStateNone(); }
  bool isLinkItemMatchEnableSameTime() override { return true; }
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

// 2x2 gopher: counts its accepted hits for its control, which raises the level again between steps.
class ItemGopher : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t GopherLevel = 4;

  explicit ItemGopher(ItemGopher* root);
  static ItemGopher* create(ItemArena& arena, int32_t column, int32_t row);

  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  // Kept on the root.
  int32_t CountMatched() const;
  void setCountMatched(int32_t value);

 private:
  int32_t countMatched = 0;
};

// 2x2 bear in an ice cube, grown upward from its lower-left root; it falls. Level 1 is the freed bear,
// which no hit reaches.
class ItemIceCubeBear : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemIceCubeBear(ItemIceCubeBear* root, int32_t level);
  static ItemIceCubeBear* create(ItemArena& arena, int32_t column, int32_t row, int32_t level);

  bool getEnableDrop() const override { return true; }
  CoordinateInt GetLeftBottomCoor() override { return getRootObject()->getCell(); }
};

// 2x2 jelly bomb: every cell hit counts; it stays at level 0 until its control sets it off.
class ItemJellyBomb : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t JellyBombLevel = 8;

  explicit ItemJellyBomb(ItemJellyBomb* root);
  static ItemJellyBomb* create(ItemArena& arena, int32_t column, int32_t row);

  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

// 2x2 jelly cake whose cells keep their own level and identifier; its control sets it off.
class ItemJellyCake : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t CellLevel = 2;

  explicit ItemJellyCake(ItemJellyCake* root);
  static ItemJellyCake* create(ItemArena& arena, int32_t column, int32_t row);

  uint64_t ObjUUID() const override { return objUUID; }
  int32_t ItemLevel() const override { return itemLevel; }
  void setItemLevel(int32_t value) override { itemLevel = value; }
  bool isMatchStateNone() const override { return BlockBase::isMatchStateNone(); }
  bool isMatchRecoverStateNone() const override { return BlockBase::isMatchRecoverStateNone(); }
  bool isLinkItemMatchEnableSameTime() override { return true; }
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

}  // namespace MatchThree
