#pragma once

#include "MatchThree/Match/MatchHandlerBase.h"

namespace MatchThree {

class HorizontalMatchDelay;
class VerticalMatchDelay;

// A row beam: spreads one cell per arm per step, holding every reached cell, then lets them go.
class MatchHandlerHorizontal : public MatchHandlerBase {
 public:
  using MatchHandlerBase::MatchHandlerBase;
  void handleHorizontalDelayMatch(HorizontalMatchDelay* matchDelay, float dTime);
};

// A column beam: the same along the column, the bottom arm first.
class MatchHandlerVertical : public MatchHandlerBase {
 public:
  using MatchHandlerBase::MatchHandlerBase;
  void handleVerticalDelayMatch(VerticalMatchDelay* matchDelay, float dTime);
};

}  // namespace MatchThree
