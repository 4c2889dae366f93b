/*
 * Lowers the level by the strength of each hit and restarts the recover, including on the hit that
 * empties it.
 */
#include "MatchThree/Model/Items/ItemPackedJamJar.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemPackedJamJar::ItemPackedJamJar(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_PackedJamJar), ItemType_PackedJamJar, level) {
  isLinkItemAppear = true;
}

bool ItemPackedJamJar::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  // Refusing here keeps an emptied item from starting another recover.
  if (itemLevel <= 0) return false;
  itemLevel = HitRules::levelAfter(itemLevel, decreaseLevel);
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
