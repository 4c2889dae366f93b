#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class GiftPiecesControl : public BaseControl {
 public:
  explicit GiftPiecesControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
