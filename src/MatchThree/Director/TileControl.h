#pragma once

#include <cstdint>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Counts the tiled cells of the match zone.
class TileControl : public BaseControl {
 public:
  explicit TileControl(MatchDataPool* level) : BaseControl(level) {}

  int32_t getCurChessBoardTileCount() const;
};

}  // namespace MatchThree
