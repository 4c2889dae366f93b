#pragma once

#include <cstdint>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

class TreasureMapControl : public BaseControl {
 public:
  explicit TreasureMapControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void happenTreasureBottleMatch(ItemBase* item) { (void)item; }
  // The presentation finished a map's destruction; nothing waits on it until the control is built.
  void completeTreasureMapDestroy(uint64_t treasureMapId) { (void)treasureMapId; }
};

}  // namespace MatchThree
