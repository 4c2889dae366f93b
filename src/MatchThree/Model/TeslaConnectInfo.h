#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/PoolableObject.h"

namespace MatchThree {

class ItemBase;
class ItemTeslaCoil;

// One node of a tesla coil's lightning tree. The items are board objects; the node does not own them.
class TeslaConnectInfo : public PoolableObject {
 public:
  static constexpr std::size_t ChildItemMaxCount = 8;

  TeslaConnectInfo() { childItems.fill(nullptr); }

  // Empties the slots and the references; transmitDuration and the two lock flags are set again by the
  // control on every node it takes from the pool.
  void onRecycle() override;

  bool isChildFull() const;
  // Fills the first empty slot from slot 0; filling the last slot completes the transmission.
  bool tryAddChildItem(ItemBase* childItem);
  bool tryRemoveChildItem(ItemBase* childItem);
  bool tryReplaceChildItem(ItemBase* oldItem, ItemBase* newItem);
  // Empties outChildItems, then moves the filled slots into it in slot order.
  void takeAllChildItems(std::vector<ItemBase*>& outChildItems);

  ItemTeslaCoil* rootTeslaCoil = nullptr;
  ItemBase* item = nullptr;
  ItemBase* parentItem = nullptr;
  bool isTransmitComplete = false;
  float transmitDuration = 0.0f;  // seconds for the lightning to reach this node
  bool isLockItemMove = false;
  bool isLockPosFilled = false;
  // The cell whose ForbidFill count this node holds: released there even when the item has moved since.
  CoordinateInt lockedCell{-1, -1};
  // The item's identifier when it was linked: a pooled piece taken off and handed out again carries a
  // new one, so the node can tell its own item from a reused object at the same address.
  uint64_t itemUUID = 0;
  std::array<ItemBase*, ChildItemMaxCount> childItems{};
};

}  // namespace MatchThree
