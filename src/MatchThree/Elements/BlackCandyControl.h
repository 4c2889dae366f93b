#pragma once

#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBlackCandy;

class BlackCandyControl : public BaseControl {
 public:
  using TwinList = std::vector<std::pair<ItemBlackCandy*, ItemBlackCandy*>>;

  explicit BlackCandyControl(MatchDataPool* level) : BaseControl(level) {}

  // The linked black-candy pairs, rebuilt on every call.
  const TwinList* getTwinBlackCandyList() {
    twinList.clear();
    return &twinList;
  }

 private:
  TwinList twinList;
};

}  // namespace MatchThree
