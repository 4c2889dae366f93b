/*
 * Takes one level per accepted hit and ignores the strength passed in, so a level 3 item accepts
 * two hits and refuses the third at level 1.
 */
#include "MatchThree/Model/Items/ItemMushroom.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMushroom::ItemMushroom(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Mushroom), ItemType_Mushroom, level) {}

bool ItemMushroom::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  if (itemLevel <= 1) return false;
  itemLevel -= 1;
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
