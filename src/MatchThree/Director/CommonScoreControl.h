#pragma once

#include "MatchThree/Director/ScoreControl.h"

namespace MatchThree {

class MatchDataPool;

// The level's score rules, recorded into the board store.
class CommonScoreControl : public ScoreControl {
 public:
  explicit CommonScoreControl(MatchDataPool* dataPool) : dataPool(dataPool) {}

 protected:
  MatchDataPool* dataPool;
};

}  // namespace MatchThree
