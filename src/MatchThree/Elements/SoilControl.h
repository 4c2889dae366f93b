#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemBase;

class ItemSoil;

class SoilControl : public BaseControl {
 public:
  explicit SoilControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void happenSoilMatch(ItemBase* item) { (void)item; }

  // The soils of each group id.
  OrderedMap<int32_t, std::vector<ItemSoil*>> itemSoilGroupList;
};

}  // namespace MatchThree
