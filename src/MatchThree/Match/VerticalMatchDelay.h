#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// A vertical beam spreading both ways from its origin; each half carries its own copy of the hit.
class VerticalMatchDelay : public MatchEffectDelay {
 public:
  VerticalMatchDelay() : MatchEffectDelay(DelayMatch_Vertical) { reset(); }

  // Stamps the beam's hit kind into all three copies, with one match id, and draws the two half ids.
  void setData(int32_t column, int32_t row, float timeSet);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  // Each writes the whole beam's copy and both halves'.
  void setMatchType(MatchTypeEnum matchType);
  void setEliminateMatchID(uint64_t matchID);
  void setAttackJam(bool attackJam);
  std::vector<CoordinateInt>& getTopLockDropList() { return topLockDropList; }
  std::vector<CoordinateInt>& getBottomLockDropList() { return bottomLockDropList; }

  int32_t MatchProcessTag = 0;  // 0 spreading, 1 releasing the held cells
  int32_t MatchTimes = 0;       // cells reached per side
  uint64_t TopUUID = 0;
  uint64_t BottomUUID = 0;
  bool TopComplete = false;
  bool BottomComplete = false;
  bool OriginalPosUnlock = false;              // the origin cell's refill hold is released
  float GapTimeEachSpread = 0.0f;              // seconds between two spreading steps
  std::vector<CoordinateInt> topLockDropList;  // cells of each half held against refill until release
  std::vector<CoordinateInt> bottomLockDropList;
  MatchInfoDef matchInfoTop;  // carried by the top half
  MatchInfoDef matchInfoBottom;
};

}  // namespace MatchThree
