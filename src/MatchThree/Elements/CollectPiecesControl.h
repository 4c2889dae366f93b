#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class CollectPiecesControl : public BaseControl {
 public:
  explicit CollectPiecesControl(MatchDataPool* level) : BaseControl(level) {}

  // Marks the collectables that now stand on collection exits; nothing until collectables are built.
  void checkCollect() {}
};

}  // namespace MatchThree
