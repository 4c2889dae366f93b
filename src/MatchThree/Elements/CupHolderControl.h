#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemCupHolder;

class CupHolderControl : public BaseControl {
 public:
  using GroupList = OrderedMap<int32_t, std::vector<ItemCupHolder*>>;

  explicit CupHolderControl(MatchDataPool* level) : BaseControl(level) {}

  // The holders of each group id, groups in the order their ids were first met.
  GroupList itemCupHolderGroupList;
};

}  // namespace MatchThree
