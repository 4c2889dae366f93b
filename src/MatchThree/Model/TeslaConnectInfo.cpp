/*
 * Manages the child slots of one lightning tree node. Removal leaves a null gap instead of
 * shifting the others, and the next add fills the lowest gap.
 */
#include "MatchThree/Model/TeslaConnectInfo.h"

namespace MatchThree {

void TeslaConnectInfo::onRecycle() {
  childItems.fill(nullptr);
  rootTeslaCoil = nullptr;
  item = nullptr;
  parentItem = nullptr;
  isTransmitComplete = false;
  lockedCell = CoordinateInt(-1, -1);
  itemUUID = 0;
}

bool TeslaConnectInfo::isChildFull() const {
  for (const ItemBase* child : childItems) {
    if (child == nullptr) return false;
  }
  return true;
}

bool TeslaConnectInfo::tryAddChildItem(ItemBase* childItem) {
  for (std::size_t i = 0; i < ChildItemMaxCount; ++i) {
    if (childItems[i] != nullptr) continue;
    childItems[i] = childItem;
    // Tests the slot index, not the fill count: refilling slot 2 while slot 7 is taken leaves the
    // flag as it was.
    if (i == ChildItemMaxCount - 1) isTransmitComplete = true;
    return true;
  }
  return false;
}

bool TeslaConnectInfo::tryRemoveChildItem(ItemBase* childItem) {
  for (ItemBase*& slot : childItems) {
    if (slot == childItem) {
      slot = nullptr;
      return true;
    }
  }
  return false;
}

bool TeslaConnectInfo::tryReplaceChildItem(ItemBase* oldItem, ItemBase* newItem) {
  for (ItemBase*& slot : childItems) {
    // A null oldItem matches the first empty slot.
    if (slot == oldItem) {
      slot = newItem;
      return true;
    }
  }
  return false;
}

void TeslaConnectInfo::takeAllChildItems(std::vector<ItemBase*>& outChildItems) {
  outChildItems.clear();
  for (ItemBase*& slot : childItems) {
    if (slot == nullptr) continue;
    outChildItems.push_back(slot);
    // Only the slots are emptied; isTransmitComplete keeps its value until onRecycle.
    slot = nullptr;
  }
}

}  // namespace MatchThree
