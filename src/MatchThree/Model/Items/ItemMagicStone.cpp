#include "MatchThree/Model/Items/ItemMagicStone.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMagicStone::ItemMagicStone(int32_t level, DirectionTypeEnum direction)
    : ItemBase(ItemType_MagicStone, level) {
  setElementType(Ele_MagicStone);
  orderType = OrderType_Middle;
  Direction = direction;
  isPermanent = true;
}

float ItemMagicStone::itemMatchProcessTime() const { return 0.0f; }

float ItemMagicStone::itemMatchRecoverTime() const { return MatchConfig::Cof_MatchRecoverTime_MagicStone; }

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
