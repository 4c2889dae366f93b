#include "MatchThree/Model/Items/ItemTransmit.h"

#include <algorithm>

namespace MatchThree {

ItemTransmit::ItemTransmit(int32_t column, int32_t row, int32_t partnerColumn, int32_t partnerRow,
                           ItemTransmitTypeEnum type)
    : ItemBase(ItemType_Transmit, 0),
      TransmitType(type),
      PartnerColumn(partnerColumn),
      PartnerRow(partnerRow) {
  if (type == TransmitType_Out) {
    setElementType(Ele_Transmit_Out);
  } else if (type == TransmitType_In) {
    setElementType(Ele_Transmit_In);
  }
  setColumnRow(column, row);
}

void ItemTransmit::removeTransmitingItem(ItemBase* item) {
  const auto found = std::find(transmitingItemList.begin(), transmitingItemList.end(), item);
  if (found != transmitingItemList.end()) transmitingItemList.erase(found);
}

ItemBase* ItemTransmit::getFixedTransmitingItem(ItemTypeEnum itemType) const {
  for (ItemBase* item : transmitingItemList) {
    if (item && item->ItemType == itemType) return item;
  }
  return nullptr;
}

}  // namespace MatchThree
