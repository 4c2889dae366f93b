#pragma once

#include <cstdint>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/EnumCompare.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemBase;

// The explosion of a 2x2 element spreading outward from its four corners. Its kind is set by setData.
class SquareBombMatchDelay : public MatchEffectDelay {
 public:
  template <class V>
  using CornerMap = OrderedMap<SquareCornerTypeEnum, V, SquareCornerTypeCompare>;

  SquareBombMatchDelay();

  // (column, row) is the element's top-left cell; the square elements' kinds stamp their hit kind.
  void setData(DelayMatchTypeEnum delayMatchType, int32_t column, int32_t row, ItemBase* targetItem,
               float timeSet);
  // The corner cells are kept until the next setData.
  void reset() override;

  CornerMap<CoordinateInt> cornerPosList;
  CornerMap<bool> completeList;             // that corner's spread has finished
  CornerMap<CoordinateInt> spreadBaseList;  // the outward diagonal step of each corner
  int32_t MatchTimes = 0;                   // rings done
  ItemBase* TargetItem = nullptr;
};

}  // namespace MatchThree
