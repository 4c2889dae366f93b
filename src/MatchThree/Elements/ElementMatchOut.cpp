/*
 * Puts all items of one element into Matching in a single pass and hands them back to the caller.
 */
#include "MatchThree/Elements/ElementMatchOut.h"

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

bool matchOutAllOfElement(MatchDataPool& level, MyElement element, std::vector<ItemBase*>& out) {
  out.clear();
  const std::vector<ItemBase*>* items = level.getElementList(element);
  if (items == nullptr || items->empty()) return false;
  for (ItemBase* item : *items) {
    if (item == nullptr) continue;
    item->setMatchState(MatchState_Matching);
    item->MatchProcessTime = item->itemMatchProcessTime();
    out.push_back(item);
  }
  // Dropped only after the loop, which walks the level's own list for this element.
  level.removeElementTypeRecordAll(element);
  return true;
}

}  // namespace MatchThree
