#include "MatchThree/Model/Items/ItemMagicStone.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMagicStone::ItemMagicStone(int32_t level, DirectionTypeEnum direction)
    : ItemWithTraits(itemTraitsFamily2(ItemType_MagicStone), ItemType_MagicStone, level),
      Direction(direction) {
  isPermanent = true;
}

bool ItemMagicStone::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  if (NeedShowMagic) return false;
  // The last level shows the magic instead of falling; a stone never goes below it.
  if (itemLevel <= 1) {
    NeedShowMagic = true;
  } else {
    itemLevel -= 1;
  }
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
