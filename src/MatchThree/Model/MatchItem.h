#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// The stack of items in one board cell: one slot per layer (Bottom, Middle, High, Top), the unlayered
// items, the items still finishing in the cell after leaving their layer, and the item on its way in.
// Holds no item: every item is owned by the board store. The layer queries read the four slots by index
// and allocate nothing, since they run for every cell several times per frame.
// Aligned to a cache line, so that the fields the scans read span two lines, not three.
class alignas(64) MatchItem {
 public:
  static constexpr int32_t OrderSlotCount = 4;

  MatchItem(int32_t column, int32_t row) : Column(column), Row(row) {}
  // A stack not yet given its cell (the board store makes its grid in one block, then names the cells).
  MatchItem() : MatchItem(-1, -1) {}
  MatchItem(const MatchItem&) = delete;
  MatchItem& operator=(const MatchItem&) = delete;

  // Files the item by its layer. A layered item goes only into a free slot (or the one already holding
  // it): with another item there it is refused, false, and nothing changes. An unlayered one is appended
  // once. Null is refused. Throws std::out_of_range for a layer that names no slot.
  bool addItem(ItemBase* item);
  // True when every item was filed; a refused one is skipped and the rest still go in.
  bool addItems(const std::vector<ItemBase*>& items);
  // The item holding the slot this item would take, or null when the slot is free, holds this very item,
  // or the item has no layer.
  ItemBase* getSlotOccupant(const ItemBase* item) const;
  // Takes the very item out of its slot, or else the unlayered list, or else the pending list.
  bool removeItem(ItemBase* item);
  // Moves a layered item from its slot to the pending list; anything else is left alone.
  void moveItemToPending(ItemBase* item);
  void setMidOrderItem(ItemBase* item) { commonOrderItemList[OrderType_Middle] = item; }
  ItemBase* removeBottomOrderItem() { return takeSlot(OrderType_Bottom); }
  ItemBase* removeMidOrderItem() { return takeSlot(OrderType_Middle); }
  ItemBase* removeHighOrderItem() { return takeSlot(OrderType_High); }
  ItemBase* removeTopOrderItem() { return takeSlot(OrderType_Top); }
  // A transfer board carries the layered stack away, Top first; unlayered items stay.
  void removeAwayWithTransBoard(std::vector<ItemBase*>& outList);
  void setWillArriveItem(ItemBase* item) { willArriveItem = item; }
  // Board teardown: every item's onDelete (slots, unlayered, pending), then the cell is emptied; the
  // four slots stay, empty.
  void onDelete();

  // Null for a layer outside Bottom..Top.
  ItemBase* getItemAtOrder(OrderTypeEnum orderType) const {
    return isValidOrder(orderType) ? commonOrderItemList[orderType] : nullptr;
  }
  ItemBase* getBottomOrderItem() const { return commonOrderItemList[OrderType_Bottom]; }
  ItemBase* getMidOrderItem() const { return commonOrderItemList[OrderType_Middle]; }
  ItemBase* getHighOrderItem() const { return commonOrderItemList[OrderType_High]; }
  ItemBase* getTopOrderItem() const { return commonOrderItemList[OrderType_Top]; }
  ItemBase* getMidOrderNotPiecesItem() const;
  Pieces* getMidOrderPieces() const {
    ItemBase* item = getMidOrderItem();
    // Only pieces set IsPieces.
    return item != nullptr && item->IsPieces ? static_cast<Pieces*>(item) : nullptr;
  }

  const std::array<ItemBase*, OrderSlotCount>& getCommonItems() const { return commonOrderItemList; }
  std::vector<ItemBase*>& getOtherItems() { return otherOrderItemList; }
  std::vector<ItemBase*>& getPendingItems() { return pendingItemList; }
  ItemBase* getWillArriveItem() const { return willArriveItem; }
  // The layered items Bottom to Top, then the unlayered ones, in this cell's own buffer: valid until
  // the next call on this cell.
  const std::vector<ItemBase*>& getWholeItems();

  bool isHaveBottomOrderItem() const { return getBottomOrderItem() != nullptr; }
  bool isHaveMiddleOrderItem() const { return getMidOrderItem() != nullptr; }
  bool isHaveHighOrderItem() const { return getHighOrderItem() != nullptr; }
  bool isHaveTopOrderItem() const { return getTopOrderItem() != nullptr; }
  // False for a layer outside Bottom..Top.
  bool isHaveFixedOrderTypeItem(OrderTypeEnum orderType) const {
    return getItemAtOrder(orderType) != nullptr;
  }

  // With limitMatchStateNone only idle items (MatchState None) count.
  bool isHaveHighThanBottomOrderItem(bool limitMatchStateNone) const;
  ItemBase* getHighThanBottomOrderItem(bool limitMatchStateNone) const;
  // A cover over the piece: an item in Top or High.
  bool isHaveHighThanMidOrderItem(bool limitMatchStateNone) const;
  ItemBase* getHighThanMidOrderItem(bool limitMatchStateNone) const;
  bool isNotAnyOrderItem() const;

  // The cover tests answer a cell without covers, the usual one, here: they run for every cell each frame.
  bool isHaveForbidItemDropIn(bool requireMatchStateNone) const {
    return hasCover() && isHaveForbidCover(&ItemBase::IsForbidItemDropIn, requireMatchStateNone);
  }
  bool isHaveForbidItemDropOut(bool requireMatchStateNone) const {
    return hasCover() && isHaveForbidCover(&ItemBase::IsForbidItemDropOut, requireMatchStateNone);
  }
  bool isHaveForbidItemSwap(bool requireMatchStateNone) const {
    return hasCover() && isHaveForbidCover(&ItemBase::IsForbidItemSwap, requireMatchStateNone);
  }
  // A fly, ice brick, honey, butter or roof tile over the piece keeps it out of chains; with limitLevel
  // only covers above level 0 count.
  bool isHaveForbidPiecesNormalMatch(bool limitLevel) const {
    return hasCover() && isHaveForbidPiecesNormalMatchCover(limitLevel);
  }
  bool isHaveOverCoverPieces() const;

  bool isHavePiecesCreate() const { return getFirstOtherItem(Ele_ItemExit) != nullptr; }
  bool isHaveTransmitOut() const { return getFirstOtherItem(Ele_Transmit_Out) != nullptr; }
  bool isHaveCollectionHole() const { return getFirstOtherItem(Ele_CollectOut) != nullptr; }
  bool isHaveItemFence(CoordinateInt side) const { return getItemFence(side) != nullptr; }
  ItemBase* getItemFence(CoordinateInt side) const {
    return otherOrderItemList.empty() ? nullptr : findItemFence(side);
  }

  // Looks where the element's layer puts it: its slot, or the unlayered list for an element without one.
  ItemBase* getFixedTypeItem(MyElement element) const {
    const OrderTypeEnum order = MatchDefine::getElementOrderType(element);
    if (order == OrderType_None) return getFirstOtherItem(element);
    ItemBase* item = getItemAtOrder(order);
    return item != nullptr && item->ElementType() == element ? item : nullptr;
  }
  bool isHaveFixedItem(MyElement element) const { return getFixedTypeItem(element) != nullptr; }
  ItemBase* getItemFromPending(MyElement element) const;

  bool isHaveNeedEffectMatchItem(MatchTypeEnum matchType) const;
  bool isHaveBreakJamSpread(bool ignoreMovableItem) const;
  bool isHaveNotPiecesItem() const;

  // The item that answers a tap on this cell, or null. The arguments are not read: the cell is this one.
  ItemBase* getClickRespondItemAtColumnRow(int32_t column, int32_t row) const;

  // The slots and the two lists, read for every cell each frame, come first. Nothing depends on the order.
  // Entry k is the item of layer k (Bottom, Middle, High, Top); null is an empty layer.
  std::array<ItemBase*, OrderSlotCount> commonOrderItemList{};
  std::vector<ItemBase*> otherOrderItemList;  // layer None, insertion order, no duplicates
  std::vector<ItemBase*> pendingItemList;     // out of their layer, still finishing here
  ItemBase* willArriveItem = nullptr;         // on its way into this cell
  int32_t Column;
  int32_t Row;

 private:
  static bool isValidOrder(int32_t orderType) {
    return orderType >= OrderType_Bottom && orderType <= OrderType_Top;
  }
  ItemBase* takeSlot(OrderTypeEnum orderType);
  // The High/Top test: the first of Top, High that passes.
  template <class Pred>
  ItemBase* findCover(Pred pred) const;
  ItemBase* getFirstOtherItem(MyElement element) const {
    return otherOrderItemList.empty() ? nullptr : findOtherItem(element);
  }
  ItemBase* findOtherItem(MyElement element) const;
  ItemBase* findItemFence(CoordinateInt side) const;
  bool hasCover() const {
    return commonOrderItemList[OrderType_High] != nullptr || commonOrderItemList[OrderType_Top] != nullptr;
  }
  bool isHaveForbidPiecesNormalMatchCover(bool limitLevel) const;
  // A Top or High item whose forbid flag (read through the given accessor) is set.
  bool isHaveForbidCover(bool (ItemBase::*forbids)() const, bool requireMatchStateNone) const;

  std::vector<ItemBase*> tempItemList;  // the buffer of getWholeItems
};

}  // namespace MatchThree
