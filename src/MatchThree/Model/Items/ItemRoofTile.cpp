#include "MatchThree/Model/Items/ItemRoofTile.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemRoofTile::ItemRoofTile(int32_t level) : ItemBase(ItemType_RoofTile, level) {
  setElementType(Ele_RoofTile);
  orderType = OrderType_Top;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
  isForbidItemSwap = true;
  IsForbidPiecesNormalMatch = true;
}

float ItemRoofTile::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemRoofTile; }

float ItemRoofTile::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchTime_ItemRoofTile);
}

}  // namespace MatchThree
