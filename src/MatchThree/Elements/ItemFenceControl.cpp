/*
 * Takes one level off the fence on a given side of a cell and posts a match message when the fence
 * accepted the hit. Both public forms ask cellTakesFenceHits first, because hitFence uses level
 * without testing it.
 */
#include "MatchThree/Elements/ItemFenceControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

bool ItemFenceControl::tryMatchItemFence(const MatchInfoDef& matchInfo, int32_t column, int32_t row,
                                         CoordinateInt side) {
  if (!cellTakesFenceHits(column, row)) return false;
  return hitFence(matchInfo, column, row, side);
}

bool ItemFenceControl::cellTakesFenceHits(int32_t column, int32_t row) const {
  // A match-invalid cell (under a curtain, say) shields all four of its sides, the neighbours' fences too.
  return level != nullptr && level->FenceMatchEnable && level->isMatchValidAtColumnRow(column, row);
}

bool ItemFenceControl::hitFence(MatchInfoDef matchInfo, int32_t column, int32_t row, CoordinateInt side) {
  ItemFence* fence = level->getItemFence(column, row, side);
  // A fence that is already matching, is recovering or has no level left ignores the hit, so no
  // message goes out for it.
  if (fence == nullptr || !fence->isMatchStateNone() || !fence->isMatchRecoverStateNone() ||
      fence->ItemLevel() <= 0) {
    return false;
  }
  if (!fence->itemMatchDecreaseLevel(1, matchInfo)) return false;
  MsgFactory::NewMsgItemMatch(fence, matchInfo.matchType)->Post();
  return true;
}

}  // namespace MatchThree
