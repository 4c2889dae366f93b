#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

// Opens and closes every bowtie on an open, playable cell once per move; for the last move a closed
// bowtie opens and none closes.
class BowtieControl : public ConsumeStepChangeControl {
 public:
  explicit BowtieControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  void tryHandleChange() override;
};

}  // namespace MatchThree
