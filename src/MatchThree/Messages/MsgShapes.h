/*
 * Provides ready-made message shapes over MsgBase: one item, a list of items, and either of these
 * joined by a second item or a cell. The dispatch type arrives through the constructor instead of
 * a template argument. The wider shapes derive from MsgItemOnly or MsgItemList, so code that knows
 * only the base can still read the shared field. A derived init hides the inherited one and is not
 * virtual; called through the base type, init fills the base field alone.
 */
#pragma once

#include <vector>

#include "MatchThree/Messages/MsgBase.h"
#include "MatchThree/Messages/MsgPayload.h"

namespace MatchThree {

// The shared message shapes. A class derived from one fixes the type and, unless it says otherwise,
// adds nothing. The lists are the poster's own and are valid only during the delivery.

class MsgItemOnly : public MsgBase {
 public:
  explicit MsgItemOnly(MsgDispatchType msgType, ItemBase* targetItem = nullptr)
      : MsgBase(msgType), targetItem(targetItem) {}
  void init(ItemBase* targetItem) { this->targetItem = targetItem; }
  void Reset() override { targetItem = nullptr; }

  ItemBase* targetItem;
};

class MsgItemList : public MsgBase {
 public:
  explicit MsgItemList(MsgDispatchType msgType, const std::vector<ItemBase*>* itemList = nullptr)
      : MsgBase(msgType), itemList(itemList) {}
  void init(const std::vector<ItemBase*>* itemList) { this->itemList = itemList; }
  void Reset() override { itemList = nullptr; }

  const std::vector<ItemBase*>* itemList;
};

class MsgItemAndItem : public MsgItemOnly {
 public:
  explicit MsgItemAndItem(MsgDispatchType msgType, ItemBase* sourceItem = nullptr,
                          ItemBase* targetItem = nullptr)
      : MsgItemOnly(msgType, targetItem), sourceItem(sourceItem) {}
  // Source comes first and target second, as in the constructor; both are ItemBase pointers, so
  // reversed arguments would compile.
  void init(ItemBase* sourceItem, ItemBase* targetItem) {
    this->sourceItem = sourceItem;
    this->targetItem = targetItem;
  }
  // Replaces MsgItemOnly::Reset without calling it, so the inherited targetItem has to be cleared
  // here as well.
  void Reset() override {
    targetItem = nullptr;
    sourceItem = nullptr;
  }

  ItemBase* sourceItem;
};

class MsgItemAndItemList : public MsgItemList {
 public:
  explicit MsgItemAndItemList(MsgDispatchType msgType, ItemBase* targetItem = nullptr,
                              const std::vector<ItemBase*>* itemList = nullptr)
      : MsgItemList(msgType, itemList), targetItem(targetItem) {}
  void init(ItemBase* targetItem, const std::vector<ItemBase*>* itemList) {
    this->targetItem = targetItem;
    this->itemList = itemList;
  }
  // Clears the inherited list too, because the base Reset no longer runs once it is overridden.
  void Reset() override {
    itemList = nullptr;
    targetItem = nullptr;
  }

  ItemBase* targetItem;
};

// Reset empties the list only; the cell stays.
class MsgPosAndItemList : public MsgItemList {
 public:
  explicit MsgPosAndItemList(MsgDispatchType msgType, CoordinateInt targetPos = {},
                             const std::vector<ItemBase*>* itemList = nullptr)
      : MsgItemList(msgType, itemList), targetPos(targetPos) {}
  void init(CoordinateInt targetPos, const std::vector<ItemBase*>* itemList) {
    this->targetPos = targetPos;
    this->itemList = itemList;
  }

  CoordinateInt targetPos;
};

// Reset empties the item only; the cell stays.
class MsgPosAndItem : public MsgItemOnly {
 public:
  explicit MsgPosAndItem(MsgDispatchType msgType, CoordinateInt targetPos = {},
                         ItemBase* targetItem = nullptr)
      : MsgItemOnly(msgType, targetItem), targetPos(targetPos) {}
  void init(CoordinateInt targetPos, ItemBase* targetItem) {
    this->targetPos = targetPos;
    this->targetItem = targetItem;
  }

  CoordinateInt targetPos;
};

}  // namespace MatchThree
