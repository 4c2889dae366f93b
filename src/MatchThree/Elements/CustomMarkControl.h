#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Marks on newly dropped pieces, reported when a marked piece leaves play.
class CustomMarkControl : public BaseControl {
 public:
  explicit CustomMarkControl(MatchDataPool* level) : BaseControl(level) {}

  // The chance per used step that one more piece will carry a mark.
  void setCustomMarkInfo(float probability) { createProbability = probability; }

  float createProbability = 0.0f;
};

}  // namespace MatchThree
