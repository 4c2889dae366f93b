#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// 2x2 gummy maker; it stays at level 0 until its control spreads packages over its group of cells.
class ItemGummyMaker : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemGummyMaker(ItemGummyMaker* root, int32_t level);
  static ItemGummyMaker* create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                                int32_t numberId);

  // The group of package cells of the level description, on the root.
  void setNumberId(int32_t value);
  int32_t getNumberId() const;

 private:
  int32_t numberId = 0;
};

// Two-cell gummy package made by a maker. A vertical package's root is its lower cell. It stays at
// level 0 until its control acts; it falls only under drop model 3.
class ItemGummyPackage : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemGummyPackage(ItemGummyPackage* root, PlaceTypeEnum placeType, int32_t level);
  // A place type other than horizontal or vertical leaves the part without a cell (-1, -1).
  static ItemGummyPackage* create(ItemArena& arena, int32_t column, int32_t row, PlaceTypeEnum placeType,
                                  int32_t level);

  int32_t getCellWidth() const override { return PlaceType == Place_Horizontal ? 2 : 1; }
  int32_t getCellHeight() const override { return PlaceType == Place_Vertical ? 2 : 1; }
  CoordinateInt GetLeftBottomCoor() override { return getRootObject()->getCell(); }
  bool getEnableDrop() const override;
  bool itemNeedEffectMatch(MatchTypeEnum matchType) override;
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;

  PlaceTypeEnum PlaceType;

 private:
  // While the screen is recorded a package of level 1 or less is left alone.
  bool reachable() const;
};

}  // namespace MatchThree
