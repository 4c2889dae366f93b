/*
 * Keeps the stack of one board cell: items are filed by their own layer into four slots or an
 * unlayered list, and the queries read those places. Searches over several layers mostly run from
 * Top down, so the uppermost item that qualifies decides the answer. An item that leaves its layer
 * but has not finished moves to the pending list, which frees the slot for another while it can
 * still be found and removed. Slots are matched by pointer on removal, and teardown notifies the
 * items before the cell forgets them.
 */
#include "MatchThree/Model/MatchItem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Top first: every search over the layers stops at the highest hit.
constexpr std::array<OrderTypeEnum, 4> TopToBottom{OrderType_Top, OrderType_High, OrderType_Middle,
                                                   OrderType_Bottom};
// The layers above the piece, in the order findCover tries them. Middle is left out because it
// holds the piece itself.
constexpr std::array<OrderTypeEnum, 2> CoverOrders{OrderType_Top, OrderType_High};

// With the flag false each item passes, whatever it is doing.
bool passesMatchState(const ItemBase* item, bool requireMatchStateNone) {
  return !requireMatchStateNone || item->isMatchStateNone();
}

// Ele_Fly is left out on purpose of this set: isHaveForbidPiecesNormalMatchCover adds it, while
// isHaveOverCoverPieces does not count it.
bool isOverCoverElement(MyElement element) {
  return element == Ele_IceBrick || element == Ele_Honey || element == Ele_Butter || element == Ele_RoofTile;
}

// The item a fly or an ice box sits on, or null.
const ItemBase* attachedItemOf(const ItemBase* cover, MyElement element) {
  // Any element other than Ele_Fly is tried as an ice box, so callers check the element first.
  // Null stands both for a failed cast and for a cover attached to nothing.
  if (element == Ele_Fly) {
    const auto* fly = dynamic_cast<const ItemFly*>(cover);
    return fly != nullptr ? fly->AttachPieces : nullptr;
  }
  const auto* iceBox = dynamic_cast<const ItemIceBox*>(cover);
  return iceBox != nullptr ? iceBox->AttachItem : nullptr;
}

// Compares pointers, removes at most one entry and keeps the order of the rest.
bool eraseFirst(std::vector<ItemBase*>& list, const ItemBase* item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

// The predicate sees only non-null items, and High is not examined once Top has passed. The
// template can be defined here because its callers are all in this source file.
template <class Pred>
ItemBase* MatchItem::findCover(Pred pred) const {
  for (const OrderTypeEnum order : CoverOrders) {
    ItemBase* item = commonOrderItemList[order];
    if (item != nullptr && pred(item)) return item;
  }
  return nullptr;
}

bool MatchItem::addItem(ItemBase* item) {
  if (item == nullptr) return false;
  const OrderTypeEnum order = item->OrderType();
  if (order == OrderType_None) {
    // Adding an unlayered item again leaves the list unchanged and still reports success.
    if (std::find(otherOrderItemList.begin(), otherOrderItemList.end(), item) == otherOrderItemList.end()) {
      otherOrderItemList.push_back(item);
    }
    return true;
  }
  // Has to come before the slot is indexed, since the array's operator[] makes no range check of
  // its own.
  if (!isValidOrder(order)) {
    throw std::out_of_range("MatchItem::addItem: layer " + std::to_string(static_cast<int32_t>(order)) +
                            " names no slot");
  }
  // Writing over another item would leave it indexed but in no cell: it could never be hit again.
  if (commonOrderItemList[order] != nullptr && commonOrderItemList[order] != item) return false;
  commonOrderItemList[order] = item;
  return true;
}

bool MatchItem::addItems(const std::vector<ItemBase*>& items) {
  bool all = true;
  // The call stands left of && so that an earlier refusal cannot short-circuit it. If the second
  // of three items is refused, the third is still filed and the result is false. An empty list
  // gives true.
  for (ItemBase* item : items) all = addItem(item) && all;
  return all;
}

// Lets a caller ask beforehand whether addItem would refuse a layered item: a non-null result is
// the item in the way.
ItemBase* MatchItem::getSlotOccupant(const ItemBase* item) const {
  if (item == nullptr) return nullptr;
  ItemBase* occupant = getItemAtOrder(item->OrderType());
  return occupant == item ? nullptr : occupant;
}

// Looks through all slots by pointer instead of asking the item for its layer, so it works even if
// that layer has changed since filing. willArriveItem is not touched. False means the item was
// null or in none of the three places.
bool MatchItem::removeItem(ItemBase* item) {
  if (item == nullptr) return false;
  for (ItemBase*& slot : commonOrderItemList) {
    if (slot == item) {
      slot = nullptr;
      return true;
    }
  }
  if (eraseFirst(otherOrderItemList, item)) return true;
  return eraseFirst(pendingItemList, item);
}

void MatchItem::moveItemToPending(ItemBase* item) {
  if (item == nullptr) return;
  for (ItemBase*& slot : commonOrderItemList) {
    if (slot == item) {
      // The slot is free from here on, so another item can be filed while this one finishes.
      // getItemFromPending still finds it, but getWholeItems and the layer queries no longer do.
      slot = nullptr;
      pendingItemList.push_back(item);
      return;
    }
  }
}

// Makes no range check, so pass only one of the four slot layers. An empty slot yields null.
ItemBase* MatchItem::takeSlot(OrderTypeEnum orderType) {
  ItemBase* item = commonOrderItemList[orderType];
  commonOrderItemList[orderType] = nullptr;
  return item;
}

// Appends without clearing outList and skips empty layers: a cell with Bottom and High filled adds
// High, then Bottom. Pending items and willArriveItem stay behind as well.
void MatchItem::removeAwayWithTransBoard(std::vector<ItemBase*>& outList) {
  for (const OrderTypeEnum order : TopToBottom) {
    if (ItemBase* item = takeSlot(order)) outList.push_back(item);
  }
}

void MatchItem::onDelete() {
  // By index, re-reading the sizes: an item's teardown may touch its cell.
  for (std::size_t i = 0; i < commonOrderItemList.size(); ++i) {
    if (ItemBase* item = commonOrderItemList[i]) item->onDelete();
  }
  for (std::size_t i = 0; i < otherOrderItemList.size(); ++i) {
    if (ItemBase* item = otherOrderItemList[i]) item->onDelete();
  }
  for (std::size_t i = 0; i < pendingItemList.size(); ++i) {
    if (ItemBase* item = pendingItemList[i]) item->onDelete();
  }
  // Emptied only after the last teardown call, so an item that looks at its cell meanwhile still
  // finds the others listed. The buffer of getWholeItems is cleared too, as it may hold the same
  // pointers.
  commonOrderItemList.fill(nullptr);
  otherOrderItemList.clear();
  pendingItemList.clear();
  tempItemList.clear();
  willArriveItem = nullptr;
}

// Null means either an empty layer or a piece; getMidOrderPieces covers the second case.
ItemBase* MatchItem::getMidOrderNotPiecesItem() const {
  ItemBase* item = getMidOrderItem();
  return item != nullptr && !item->IsPieces ? item : nullptr;
}

const std::vector<ItemBase*>& MatchItem::getWholeItems() {
  // Clearing keeps the buffer's capacity, so repeated calls rarely allocate. Pending and arriving
  // items are not included.
  tempItemList.clear();
  for (ItemBase* item : commonOrderItemList) {
    if (item != nullptr) tempItemList.push_back(item);
  }
  tempItemList.insert(tempItemList.end(), otherOrderItemList.begin(), otherOrderItemList.end());
  return tempItemList;
}

// A busy item is passed over, not treated as a barrier. With a busy Top and an idle Middle, the
// result is Middle when the limit is on and Top when it is off.
ItemBase* MatchItem::getHighThanBottomOrderItem(bool limitMatchStateNone) const {
  for (const OrderTypeEnum order : {OrderType_Top, OrderType_High, OrderType_Middle}) {
    ItemBase* item = commonOrderItemList[order];
    if (item != nullptr && passesMatchState(item, limitMatchStateNone)) return item;
  }
  return nullptr;
}

bool MatchItem::isHaveHighThanBottomOrderItem(bool limitMatchStateNone) const {
  return getHighThanBottomOrderItem(limitMatchStateNone) != nullptr;
}

ItemBase* MatchItem::getHighThanMidOrderItem(bool limitMatchStateNone) const {
  return findCover([&](const ItemBase* item) { return passesMatchState(item, limitMatchStateNone); });
}

bool MatchItem::isHaveHighThanMidOrderItem(bool limitMatchStateNone) const {
  return getHighThanMidOrderItem(limitMatchStateNone) != nullptr;
}

// Looks at the slots alone; a cell with only unlayered or pending items still counts as having
// none.
bool MatchItem::isNotAnyOrderItem() const {
  return std::all_of(commonOrderItemList.begin(), commonOrderItemList.end(),
                     [](const ItemBase* item) { return item == nullptr; });
}

// One search serves the drop-in, drop-out and swap tests, which differ only in the accessor
// passed. A forbidding Top item that fails the state test does not end the search, so High may
// still forbid.
bool MatchItem::isHaveForbidCover(bool (ItemBase::*forbids)() const, bool requireMatchStateNone) const {
  return findCover([&](const ItemBase* item) {
           return (item->*forbids)() && passesMatchState(item, requireMatchStateNone);
         }) != nullptr;
}

// With limitLevel, honey at level 0 does not block a match but honey at level 1 does; without it
// both block.
bool MatchItem::isHaveForbidPiecesNormalMatchCover(bool limitLevel) const {
  return findCover([&](const ItemBase* item) {
           const MyElement element = item->ElementType();
           return (element == Ele_Fly || isOverCoverElement(element)) &&
                  (!limitLevel || item->ItemLevel() > 0);
         }) != nullptr;
}

bool MatchItem::isHaveOverCoverPieces() const {
  return findCover([](const ItemBase* item) { return isOverCoverElement(item->ElementType()); }) != nullptr;
}

// Returns the earliest added match if several items share the element.
ItemBase* MatchItem::findOtherItem(MyElement element) const {
  for (ItemBase* item : otherOrderItemList) {
    if (item != nullptr && item->ElementType() == element) return item;
  }
  return nullptr;
}

ItemBase* MatchItem::findItemFence(CoordinateInt side) const {
  for (ItemBase* item : otherOrderItemList) {
    // A cell may hold fences on several sides, so a fence on another side only moves the search
    // on. Testing the element first spares other items the dynamic_cast.
    if (item == nullptr || item->ElementType() != Ele_Fence) continue;
    const auto* fence = dynamic_cast<const ItemFence*>(item);
    if (fence != nullptr && fence->DirectionType == side) return item;
  }
  return nullptr;
}

ItemBase* MatchItem::getItemFromPending(MyElement element) const {
  for (ItemBase* item : pendingItemList) {
    if (item != nullptr && item->ElementType() == element) return item;
  }
  return nullptr;
}

// Asks the slots from Top to Bottom and stops at the first item that wants the match. Bottom items
// count here, unlike in the cover tests.
bool MatchItem::isHaveNeedEffectMatchItem(MatchTypeEnum matchType) const {
  for (const OrderTypeEnum order : TopToBottom) {
    ItemBase* item = commonOrderItemList[order];
    if (item != nullptr && item->itemNeedEffectMatch(matchType)) return true;
  }
  return false;
}

bool MatchItem::isHaveBreakJamSpread(bool ignoreMovableItem) const {
  for (const OrderTypeEnum order : TopToBottom) {
    const ItemBase* item = commonOrderItemList[order];
    // With ignoreMovableItem, an item that is able to drop is disregarded even if it would break
    // the spread.
    if (item == nullptr || (ignoreMovableItem && item->getEnableDrop())) continue;
    if (item->getBreakJamSpread()) return true;
  }
  return false;
}

// Unlayered and pending items are not considered, and an empty cell gives false.
bool MatchItem::isHaveNotPiecesItem() const {
  return std::any_of(commonOrderItemList.begin(), commonOrderItemList.end(),
                     [](const ItemBase* item) { return item != nullptr && !item->IsPieces; });
}

ItemBase* MatchItem::getClickRespondItemAtColumnRow(int32_t column, int32_t row) const {
  (void)column;
  (void)row;
  // Bottom is left out, so a bottom item never answers a tap.
  for (const OrderTypeEnum order : {OrderType_Top, OrderType_High, OrderType_Middle}) {
    ItemBase* item = commonOrderItemList[order];
    // A busy item lets the tap through to the layer below.
    if (item == nullptr || !item->isMatchStateNone()) continue;
    // An idle item that is dropping ends the search instead, so nothing beneath it can answer: a
    // falling High item blocks an idle Middle piece.
    if (!item->isDropStateNone()) return nullptr;
    const MyElement element = item->ElementType();
    if (element == Ele_Fly || element == Ele_IceBox) {
      // A cover riding on a falling item cannot be tapped; one attached to nothing answers itself.
      const ItemBase* attached = attachedItemOf(item, element);
      return attached == nullptr || attached->isDropStateNone() ? item : nullptr;
    }
    return item;
  }
  return nullptr;
}

}  // namespace MatchThree
