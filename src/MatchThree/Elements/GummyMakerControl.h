#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

// Gummy makers: a maker hit down to level 0 sends two gummy packages into the numbered area of cells the
// level gives it, then goes.
class GummyMakerControl : public ItemSpreadControl {
 public:
  explicit GummyMakerControl(MatchDataPool* level) : ItemSpreadControl(level) {}

  void reserveForLevel(std::size_t cells) override;

 protected:
  int32_t getSpreadCountEveryTime() override { return 2; }
  void checkSpread() override;

  using ItemSpreadControl::findSpreadEnablePos;
  using ItemSpreadControl::randomGetSpreadPos;
  // Tags with 1 the cells of the area that pass the candidate test; every other match-zone cell gets 0.
  void initMathTag(int32_t numberId);
  // The area's cells where a package of that orientation fits on tagged cells only.
  void findSpreadEnablePos(int32_t numberId, PlaceTypeEnum placeType);
  // Draws one anchor, records its orientation and untags the cells the package covers.
  void randomGetSpreadPos(PlaceTypeEnum placeType);

  // Parallel to recordFindPosList: the orientation of the package at each chosen anchor.
  std::vector<PlaceTypeEnum> recordPlaceTypeList;
};

}  // namespace MatchThree
