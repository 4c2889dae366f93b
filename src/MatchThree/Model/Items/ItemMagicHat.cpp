/*
 * Builds a permanent magic hat and hands each hit to the shared arming rule together with
 * NeedSpread; the match info is ignored.
 */
#include "MatchThree/Model/Items/ItemMagicHat.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMagicHat::ItemMagicHat(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_MagicHat), ItemType_MagicHat, level) {
  isPermanent = true;
}

bool ItemMagicHat::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  return HitRules::armingHit(*this, NeedSpread, decreaseLevel);
}

}  // namespace MatchThree
