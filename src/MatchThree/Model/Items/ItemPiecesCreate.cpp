/*
 * Keeps drop state per kind in small vectors that are searched linearly. setItemLevel turns the
 * mask into availability flags and restarts the counters of the enabled kinds, which the accessors
 * then read and advance. A counter must be enabled or set before it is read or increased,
 * otherwise entryOf throws.
 */
#include "MatchThree/Model/Items/ItemPiecesCreate.h"

#include <stdexcept>
#include <string>

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

namespace {

// Returns a pointer into the vector, or null when the kind has no entry. The pointer follows the
// constness of the map and must not be kept across an insertion, which may reallocate. The return
// type is never evaluated, so an empty map is fine.
template <class Map>
auto findKind(Map& map, DropElementTypeEnum kind) -> decltype(&map.front().second) {
  for (auto& entry : map) {
    if (entry.first == kind) return &entry.second;
  }
  return nullptr;
}

// Overwrites an existing entry instead of appending, so a kind written twice still has one entry.
template <class T>
void putKind(ItemPiecesCreate::KindMap<T>& map, DropElementTypeEnum kind, T value) {
  if (auto* slot = findKind(map, kind)) {
    *slot = value;
  } else {
    map.emplace_back(kind, value);
  }
}

// The entry of a kind; const or not with the map.
template <class Map>
auto& entryOf(Map& map, DropElementTypeEnum kind, const char* what) {
  auto* slot = findKind(map, kind);
  if (!slot) {
    throw std::out_of_range(std::string("ItemPiecesCreate: no ") + what + " entry for drop kind " +
                            std::to_string(static_cast<int32_t>(kind)));
  }
  return *slot;
}

}  // namespace

ItemPiecesCreate::ItemPiecesCreate(int32_t column, int32_t row)
    : ItemWithTraits(itemTraitsFamily2(ItemType_PiecesCreate), ItemType_PiecesCreate, 0) {
  setColumnRow(column, row);
  // Every listed kind starts unavailable, while the three counter maps stay empty until a mask or
  // setter fills them.
  dropAvailableMap.reserve(TotalDropAvailableList.size());
  for (DropElementTypeEnum kind : TotalDropAvailableList) dropAvailableMap.emplace_back(kind, false);
}

void ItemPiecesCreate::setItemLevel(int32_t mask) {
  itemLevel = mask;
  for (DropElementTypeEnum kind : TotalDropAvailableList) {
    // A kind whose bit is clear keeps its old counters; only its flag changes. Writing the same
    // mask again still restarts the enabled kinds.
    const bool enabled = (kind & mask) != 0;
    putKind(dropAvailableMap, kind, enabled);
    if (enabled) {
      putKind(totalDropWhenLastDrop, kind, 0);
      putKind(intervalWithElementDrop, kind, -1);
      putKind(sumElementDrop, kind, 0);
    }
  }
}

bool ItemPiecesCreate::checkDropAvailable(DropElementTypeEnum kind) const {
  // A kind without an entry counts as unavailable rather than throwing, unlike the counter
  // readers.
  const auto* available = findKind(dropAvailableMap, kind);
  return available && *available;
}

void ItemPiecesCreate::increaseCreateEleCount(int32_t count) {
  // Wraps like the other board counters instead of overflowing.
  totalDropCount = static_cast<int32_t>(static_cast<uint32_t>(totalDropCount) + static_cast<uint32_t>(count));
}

int32_t ItemPiecesCreate::getTotalDropWhenLastDrop(DropElementTypeEnum kind) const {
  return entryOf(totalDropWhenLastDrop, kind, "last-drop");
}

void ItemPiecesCreate::setTotalDropWhenLastDrop(DropElementTypeEnum kind, int32_t count) {
  putKind(totalDropWhenLastDrop, kind, count);
}

int32_t ItemPiecesCreate::getIntervalWithElementDrop(DropElementTypeEnum kind) const {
  return entryOf(intervalWithElementDrop, kind, "interval");
}

void ItemPiecesCreate::setIntervalWithElementDrop(DropElementTypeEnum kind, int32_t interval) {
  putKind(intervalWithElementDrop, kind, interval);
}

int32_t ItemPiecesCreate::getSumElementDrop(DropElementTypeEnum kind) const {
  return entryOf(sumElementDrop, kind, "sum");
}

void ItemPiecesCreate::increaseSumElementDrop(DropElementTypeEnum kind) {
  // The lookup throws before anything changes, so a missing kind is never created by counting it.
  int32_t& sum = entryOf(sumElementDrop, kind, "sum");
  sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + 1U);
}

void ItemPiecesCreate::addForbidDropElement(MyElement element) {
  forbidDropElementList.push_back(element);
  const PiecesType colour = MatchDefine::ConvertElementToPiecesType(element);
  // Elements without a colour enter only the first list, so the two lists can differ in length and
  // their indexes do not correspond. Repeated calls keep duplicates.
  if (colour != PiecesType_None) forbidDropPiecesTypeList.push_back(colour);
}

ItemBase* ItemPiecesCreate::getLastZoneNeedDropItem() {
  // With A then B added, calls return B, then A, then null.
  if (lastZoneNeedDropItems.empty()) return nullptr;
  ItemBase* item = lastZoneNeedDropItems.back();
  lastZoneNeedDropItems.pop_back();
  return item;
}

}  // namespace MatchThree
