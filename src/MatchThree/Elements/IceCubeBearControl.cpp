#include "MatchThree/Elements/IceCubeBearControl.h"

#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"

namespace MatchThree {

bool IceCubeBearControl::isReadyForCollect(const ItemBase* bear) const {
  const int32_t column = bear->Column;
  const int32_t row = bear->Row;
  if (bear->ItemLevel() > 1) return false;
  if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row))
    return false;
  // The bear is two cells wide: both cells of its root row must end their drop lines.
  for (const int32_t cellColumn : {column, column + 1}) {
    const MatchTile* tile = level->getTileSafe(cellColumn, row);
    if (tile == nullptr || !tile->IsEndPosInLine) return false;
  }
  if (bear->DropState() == DropState_Dropping) return false;
  for (const int32_t cellColumn : {column, column + 1}) {
    const MatchItem* stack = level->getMatchItemSafe(cellColumn, row);
    if (stack != nullptr && stack->isHaveForbidItemDropOut(false)) return false;
  }
  return true;
}

void IceCubeBearControl::update(float dTime) {
  (void)dTime;
  const std::vector<ItemBase*>* bears = level->getElementList(Ele_IceCubeBear);
  if (bears == nullptr || bears->empty() || !GameDirector::hasInstance()) return;
  MatchControl* match = GameDirector::getInstance()->getMatchControl();
  if (match == nullptr) return;
  // By index, re-reading the size: a collected bear leaves the index and the next one takes its place.
  for (std::size_t i = 0; i < bears->size();) {
    ItemBase* bear = (*bears)[i];
    if (bear == nullptr || !isReadyForCollect(bear)) {
      ++i;
      continue;
    }
    match->itemIntoMatchStart(bear, MatchInfoDef(MatchType_Auto));
    if (i < bears->size() && (*bears)[i] == bear) ++i;  // refused: tried again on a later tick
  }
}

}  // namespace MatchThree
