#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemBase;
class ItemTeslaCoil;
class TeslaConnectInfo;

// One emitting tesla coil: the stage it is in, the countdown of that stage, and its lightning links.
// The links are pooled records of the control; the work info only lists them.
class TeslaCoilWorkInfo {
 public:
  TeslaCoilWorkInfo() = default;
  TeslaCoilWorkInfo(ItemTeslaCoil* item, float duration);

  // Starts another emission at stage 0 with empty links, keeping the storage of the list and the map.
  void reset(ItemTeslaCoil* item, float duration);
  // Room for this many links without growing.
  void reserve(std::size_t links);

  bool isItemConnected(ItemBase* item) const { return connectItemMap.contains(item); }
  void addConnectItem(ItemBase* item) { connectItemMap[item] = true; }
  void removeConnectItem(ItemBase* item) { connectItemMap.erase(item); }
  void addConnectInfo(TeslaConnectInfo* info);
  // Acts only on a link of this work info.
  void removeConnectInfo(TeslaConnectInfo* info);
  // The first link in list order whose item is item, or null.
  TeslaConnectInfo* getConnectInfoByItem(ItemBase* item) const;
  void removeChildItem(ItemBase* sourceItem, ItemBase* targetItem);
  // False when sourceItem has no link or its link does not hold oldChildItem.
  bool changeChildItem(ItemBase* sourceItem, ItemBase* oldChildItem, ItemBase* newChildItem);

  ItemTeslaCoil* itemTeslaCoil = nullptr;  // the root of the emitting coil
  float duration = 0.0f;                   // seconds left in the current stage
  int32_t stage = 0;                       // 0 growing, 1 waiting to strike, 2 struck
  std::vector<TeslaConnectInfo*> connectInfoList;
  OrderedMap<ItemBase*, bool> connectItemMap;
};

}  // namespace MatchThree
