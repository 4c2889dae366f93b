#pragma once

namespace MatchThree {

class MatchControl;
class MatchDataPool;

// The swap hint shown when the player waits.
class SwapTipsControl {
 public:
  SwapTipsControl(MatchDataPool* level, MatchControl* matchControl)
      : level(level), matchControl(matchControl) {}
  SwapTipsControl(const SwapTipsControl&) = delete;
  SwapTipsControl& operator=(const SwapTipsControl&) = delete;

  // Drops the cached hint; nothing is cached until hints are computed here.
  void clearDataIntoMatch() {}

 protected:
  MatchDataPool* level;
  MatchControl* matchControl;
};

}  // namespace MatchThree
