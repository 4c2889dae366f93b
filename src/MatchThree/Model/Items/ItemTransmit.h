#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// One end of a portal: the entrance or the exit, with the cell of its partner. While items pass, it
// keeps the ones on their way through.
class ItemTransmit : public ItemWithTraits<ItemBase> {
 public:
  // type TransmitType_In or TransmitType_Out; any other type leaves the element unset.
  ItemTransmit(int32_t column, int32_t row, int32_t partnerColumn, int32_t partnerRow,
               ItemTransmitTypeEnum type);

  void addTransmitingItem(ItemBase* item) { transmitingItemList.push_back(item); }
  // Removes the first occurrence, if any.
  void removeTransmitingItem(ItemBase* item);
  void clearTransmitingItems() { transmitingItemList.clear(); }
  // The first passing item of that kind (compared by ItemType, not by element); null when none.
  ItemBase* getFixedTransmitingItem(ItemTypeEnum itemType) const;
  std::vector<ItemBase*>& getAllTransmitingItem() { return transmitingItemList; }

  ItemTransmitTypeEnum TransmitType;
  int32_t PartnerColumn;  // (-1, -1): no partner yet
  int32_t PartnerRow;
  ItemBase* TransmitingPieces = nullptr;  // not owned
  bool IsTransmiting = false;
  bool IsShowOnChessboard = true;
  std::vector<ItemBase*> transmitingItemList;  // not owned
};

}  // namespace MatchThree
