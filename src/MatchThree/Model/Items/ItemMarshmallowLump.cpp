#include "MatchThree/Model/Items/ItemMarshmallowLump.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMarshmallowLump::ItemMarshmallowLump(int32_t level) : ItemBase(ItemType_Marshmallow_Lump, level) {
  setElementType(Ele_Marshmallow_Lump);
  orderType = OrderType_Bottom;
  MatchBaseScore = MatchConfig::Cof_Score_ItemMarshmallow;
}

float ItemMarshmallowLump::itemMatchProcessTime() const { return 0.0f; }

float ItemMarshmallowLump::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchTime_ItemMarshmallow_Lump);
}

}  // namespace MatchThree
