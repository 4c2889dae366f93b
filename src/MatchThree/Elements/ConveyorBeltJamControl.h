#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Elements/ConsumeStepChangeControl.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemConveyorBeltJam;
class ItemPackedJamJar;

class ConveyorBeltJamControl : public ConsumeStepChangeControl {
 public:
  explicit ConveyorBeltJamControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  // The belt cells of each loop by group id, in walking order.
  OrderedMap<int32_t, std::vector<ItemConveyorBeltJam*>> itemConveyorBeltJamGroupList;
  // The jars that stood on those cells at level start, by the same group id.
  OrderedMap<int32_t, std::vector<ItemPackedJamJar*>> itemPackedJamJarGroupList;
};

}  // namespace MatchThree
