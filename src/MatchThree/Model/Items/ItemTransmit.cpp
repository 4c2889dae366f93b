/*
 * Builds one end of a portal and keeps the items passing through it as borrowed pointers in the
 * order they were added.
 */
#include "MatchThree/Model/Items/ItemTransmit.h"

#include <algorithm>

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemTransmit::ItemTransmit(int32_t column, int32_t row, int32_t partnerColumn, int32_t partnerRow,
                           ItemTransmitTypeEnum type)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Transmit), ItemType_Transmit, 0),
      TransmitType(type),
      PartnerColumn(partnerColumn),
      PartnerRow(partnerRow) {
  setElementType(type == TransmitType_Out  ? Ele_Transmit_Out
                 : type == TransmitType_In ? Ele_Transmit_In
                                           : Ele_Init);
  setColumnRow(column, row);
}

void ItemTransmit::removeTransmitingItem(ItemBase* item) {
  const auto found = std::find(transmitingItemList.begin(), transmitingItemList.end(), item);
  // One call takes out one entry, so an item added twice is still listed once afterwards.
  if (found != transmitingItemList.end()) transmitingItemList.erase(found);
}

ItemBase* ItemTransmit::getFixedTransmitingItem(ItemTypeEnum itemType) const {
  for (ItemBase* item : transmitingItemList) {
    // Null entries are skipped because addTransmitingItem accepts them unchecked.
    if (item && item->ItemType == itemType) return item;
  }
  return nullptr;
}

}  // namespace MatchThree
