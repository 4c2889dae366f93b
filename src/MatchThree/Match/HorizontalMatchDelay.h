#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// A horizontal beam spreading both ways from its origin; each half carries its own copy of the hit.
class HorizontalMatchDelay : public MatchEffectDelay {
 public:
  HorizontalMatchDelay() : MatchEffectDelay(DelayMatch_Horizontal) { reset(); }

  // Stamps the beam's hit kind into all three copies, with one match id, and draws the two half ids.
  void setData(int32_t column, int32_t row, float timeSet);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  // Each writes the whole beam's copy and both halves'.
  void setMatchType(MatchTypeEnum matchType);
  void setEliminateMatchID(uint64_t matchID);
  void setAttackJam(bool attackJam);
  std::vector<CoordinateInt>& getLeftLockDropList() { return leftLockDropList; }
  std::vector<CoordinateInt>& getRightLockDropList() { return rightLockDropList; }

  int32_t MatchProcessTag = 0;  // 0 spreading, 1 releasing the held cells
  int32_t MatchTimes = 0;       // cells reached per side
  uint64_t LeftUUID = 0;
  uint64_t RightUUID = 0;
  bool LeftComplete = false;
  bool RightComplete = false;
  bool OriginalPosUnlock = false;  // the origin cell's refill hold is released
  float GapTimeEachSpread = 0.0f;  // seconds between two spreading steps
  MatchInfoDef matchInfoLeft;      // carried by the left half
  MatchInfoDef matchInfoRight;
  std::vector<CoordinateInt> leftLockDropList;  // cells of each half held against refill until release
  std::vector<CoordinateInt> rightLockDropList;
};

}  // namespace MatchThree
