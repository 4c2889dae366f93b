/*
 * Builds the two gummy items as linked groups of cells and answers the package's hit queries. Each
 * create makes a root first, then the parts that point at it, gives them their cells and finally
 * sets up the root. State shared by a group lives on the root, so a call through a part reaches
 * the same value. The package puts one extra condition in front of the rules in its traits row,
 * and its three hit queries all pass through it.
 */
#include "MatchThree/Model/Items/ItemGummy.h"

#include <array>

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemGummyMaker::ItemGummyMaker(ItemGummyMaker* root, int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_GummyMaker), root, ItemType_GummyMaker, level) {
  levelZeroIntoMatching = false;
}

ItemGummyMaker* ItemGummyMaker::create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                                       int32_t numberId) {
  ItemGummyMaker* root = ItemLinkLayout::makeGroup<ItemGummyMaker>(
      column, row, ItemLinkLayout::SquareFromLeftTop, ItemLinkLayout::SquareFromLeftTopCorners,
      [&](ItemGummyMaker* r) { return arena.make<ItemGummyMaker>(r, level); });
  // Only the root gets the id and the parts keep 0, which is why both accessors go through
  // getRootObject.
  root->numberId = numberId;
  root->setBrokenIdRing(level, -1);
  return root;
}

void ItemGummyMaker::setNumberId(int32_t value) {
  static_cast<ItemGummyMaker*>(getRootObject())->numberId = value;
}

int32_t ItemGummyMaker::getNumberId() const {
  return static_cast<const ItemGummyMaker*>(getRootObject())->numberId;
}

ItemGummyPackage::ItemGummyPackage(ItemGummyPackage* root, PlaceTypeEnum placeType, int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_GummyPackage), root, ItemType_GummyPackage, level),
      PlaceType(placeType) {
  levelZeroIntoMatching = false;
}

ItemGummyPackage* ItemGummyPackage::create(ItemArena& arena, int32_t column, int32_t row,
                                           PlaceTypeEnum placeType, int32_t level) {
  auto make = [&](ItemGummyPackage* r) { return arena.make<ItemGummyPackage>(r, placeType, level); };
  ItemGummyPackage* root;
  if (placeType == Place_Horizontal || placeType == Place_Vertical) {
    // The root keeps offset (0, 0). Created at (4, 2), a horizontal package covers (4, 2) and (5,
    // 2), a vertical one (4, 2) and (4, 3).
    const std::array<CoordinateInt, 2> offsets{
        CoordinateInt(0, 0), placeType == Place_Horizontal ? CoordinateInt(1, 0) : CoordinateInt(0, 1)};
    root = ItemLinkLayout::makeGroup<ItemGummyPackage>(column, row, offsets, {}, make);
  } else {
    // makeGroup is skipped here, so the root is placed by hand. The part is still linked, so the
    // package has two objects in this case too.
    root = make(nullptr);
    root->setColumnRow(column, row);
    root->addLinkedObject(make(root));
  }
  root->setBrokenIdRing(level, -1);
  return root;
}

bool ItemGummyPackage::getEnableDrop() const { return MatchConfig::Cof_DropModel == 3; }

// With recording on, level 2 passes and levels 1 and 0 are refused. With recording off, the level
// plays no role here and the traits row alone decides.
bool ItemGummyPackage::reachable() const { return !(MatchConfig::Cof_ScreenRecording && ItemLevel() <= 1); }

bool ItemGummyPackage::itemNeedEffectMatch(MatchTypeEnum matchType) {
  return reachable() && ItemWithTraits::itemNeedEffectMatch(matchType);
}

bool ItemGummyPackage::itemNeedPiecesRoundMatch(PiecesType matchType) {
  return reachable() && ItemWithTraits::itemNeedPiecesRoundMatch(matchType);
}

bool ItemGummyPackage::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  return reachable() && ItemWithTraits::itemNeedEffectRoundMatch(matchRoundInfo);
}

}  // namespace MatchThree
