/*
 * Constructs the covers and sets the flags by which they restrict their cell. Honey and ice brick
 * block falling, swapping and normal matching; butter and fly leave falling alone, and the ice box
 * forbids swapping only. The fly also handles its own hits, in a way that depends on whether its
 * level is above 1.
 */
#include "MatchThree/Model/Items/ItemCovers.h"

#include <cstdint>

#include "MatchThree/Model/Items/ItemTraitsFamily1.h"

namespace MatchThree {

namespace {

// Honey and ice brick seal their cell.
void sealCell(ItemBase& item) {
  item.setIsForbidItemDropOut(true);
  item.setIsForbidItemDropIn(true);
  item.setIsForbidItemSwap(true);
  item.IsForbidPiecesNormalMatch = true;
}

}  // namespace

ItemButter::ItemButter(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Butter), ItemType_Butter, level) {
  setIsForbidItemSwap(true);
  IsForbidPiecesNormalMatch = true;
}

ItemHoney::ItemHoney(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Honey), ItemType_Honey, level) {
  sealCell(*this);
}

ItemIceBrick::ItemIceBrick(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_IceBrick), ItemType_IceBrick, level) {
  sealCell(*this);
}

ItemIceBox::ItemIceBox(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_IceBox), ItemType_IceBox, level) {
  setIsForbidItemSwap(true);
}

ItemFly::ItemFly(int32_t level) : ItemWithTraits(itemTraitsFamily1(ItemType_Fly), ItemType_Fly, level) {
  setIsForbidItemSwap(true);
  IsForbidPiecesNormalMatch = true;
}

bool ItemFly::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  const int32_t level = ItemLevel();
  if (level > 1) {
    // The first hit raises the flag and is accepted. Further hits are refused while the flag stays
    // set, and the level is not touched here.
    if (NeedBreakDown) return false;
    NeedBreakDown = true;
    return true;
  }
  // One level per hit, whatever its strength.
  setItemLevel(level > INT32_MIN ? level - 1 : level);
  // A fly at level 1 drops to 0 and enters its matching state within the same hit.
  if (ItemLevel() <= 0) {
    setMatchState(MatchState_Matching);
    MatchProcessTime = itemMatchProcessTime();
  }
  return true;
}

ItemIceCake::ItemIceCake(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_IceCake), ItemType_IceCake, level) {}

ItemCeramicTile::ItemCeramicTile(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_CeramicTile), ItemType_CeramicTile, level) {}

}  // namespace MatchThree
