/*
 * Turns a hit on a magnet into a request for one move, while an automatic match goes to the base
 * rule.
 */
#include "MatchThree/Model/Items/ItemMagnet.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemMagnet::ItemMagnet(DirectionTypeEnum directionType)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Magnet), ItemType_Magnet, 1), DirectionType(directionType) {}

bool ItemMagnet::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (matchInfo.matchType == MatchType_Auto)
    return ItemBase::itemMatchDecreaseLevel(decreaseLevel, matchInfo);
  // One request at a time: while one is pending or the magnet moves, further hits return false and
  // add nothing.
  if (NeedMoveCount > 0 || MovingStage == 1) return false;
  ++NeedMoveCount;
  return true;
}

CoordinateInt ItemMagnet::getDirectionCoor() const {
  return MatchDefine::ConvertDirectionToCoor(DirectionType);
}

}  // namespace MatchThree
