#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class CollectPiecesControl : public BaseControl {
 public:
  explicit CollectPiecesControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
