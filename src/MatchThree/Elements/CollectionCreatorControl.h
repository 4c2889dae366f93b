#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

// Collection creators: each time a creator is hit down to level 1 it sends one collectable to one of the
// level's creation cells and refills, until it has made all it was given; then it goes.
class CollectionCreatorControl : public ItemSpreadControl {
 public:
  explicit CollectionCreatorControl(MatchDataPool* level) : ItemSpreadControl(level) {}

 protected:
  int32_t getSpreadCountEveryTime() override { return 1; }
  void checkSpread() override;
  using ItemSpreadControl::findSpreadEnablePos;
  // The creation cells, in list order, that pass the candidate test.
  void findSpreadEnablePos();
};

}  // namespace MatchThree
