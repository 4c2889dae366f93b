/*
 * Keeps two views of one emission in step: the ordered list of links, and the map that answers
 * quickly whether an item is linked. Adding or removing a link updates both, and child changes
 * reach a link through its source item. Code that changes a link's item directly must update the
 * map itself.
 */
#include "MatchThree/Elements/TeslaCoilWorkInfo.h"

#include <algorithm>

#include "MatchThree/Model/TeslaConnectInfo.h"

namespace MatchThree {

TeslaCoilWorkInfo::TeslaCoilWorkInfo(ItemTeslaCoil* item, float duration)
    : itemTeslaCoil(item), duration(duration) {}

void TeslaCoilWorkInfo::reset(ItemTeslaCoil* item, float value) {
  itemTeslaCoil = item;
  duration = value;
  stage = 0;
  // Clearing drops only the pointers, so the links must go back to their pool separately.
  connectInfoList.clear();
  connectItemMap.clear();
}

void TeslaCoilWorkInfo::reserve(std::size_t links) {
  connectInfoList.reserve(links);
  connectItemMap.reserve(links);
}

void TeslaCoilWorkInfo::addConnectInfo(TeslaConnectInfo* info) {
  if (info == nullptr) return;
  connectInfoList.push_back(info);
  addConnectItem(info->item);
}

void TeslaCoilWorkInfo::removeConnectInfo(TeslaConnectInfo* info) {
  const auto found = std::find(connectInfoList.begin(), connectInfoList.end(), info);
  if (info == nullptr || found == connectInfoList.end()) return;
  // Erasing keeps the order of the remaining links, on which the first-match lookup by item
  // depends.
  connectInfoList.erase(found);
  removeConnectItem(info->item);
}

TeslaConnectInfo* TeslaCoilWorkInfo::getConnectInfoByItem(ItemBase* item) const {
  for (TeslaConnectInfo* info : connectInfoList) {
    if (info->item == item) return info;
  }
  return nullptr;
}

void TeslaCoilWorkInfo::removeChildItem(ItemBase* sourceItem, ItemBase* targetItem) {
  if (TeslaConnectInfo* info = getConnectInfoByItem(sourceItem)) info->tryRemoveChildItem(targetItem);
}

bool TeslaCoilWorkInfo::changeChildItem(ItemBase* sourceItem, ItemBase* oldChildItem,
                                        ItemBase* newChildItem) {
  TeslaConnectInfo* info = getConnectInfoByItem(sourceItem);
  return info != nullptr && info->tryReplaceChildItem(oldChildItem, newChildItem);
}

}  // namespace MatchThree
