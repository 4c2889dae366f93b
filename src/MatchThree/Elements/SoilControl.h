#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemSoil;

class SoilControl : public BaseControl {
 public:
  explicit SoilControl(MatchDataPool* level) : BaseControl(level) {}

  // The soils of each group id.
  OrderedMap<int32_t, std::vector<ItemSoil*>> itemSoilGroupList;
};

}  // namespace MatchThree
