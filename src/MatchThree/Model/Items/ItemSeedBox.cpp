/*
 * Delegates each hit to the shared arming rule, which works on this item and its NeedSow flag.
 */
#include "MatchThree/Model/Items/ItemSeedBox.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemSeedBox::ItemSeedBox(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_SeedBox), ItemType_SeedBox, level) {
  // Set at construction, so it holds from the first hit.
  isPermanent = true;
}

bool ItemSeedBox::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  return HitRules::armingHit(*this, NeedSow, decreaseLevel);
}

}  // namespace MatchThree
