/*
 * Blasts the cells around an origin ring by ring, or all at once, for the bomb piece, the bomb
 * booster and two swapped bombs. Each handler only picks the rings, timings and fixed cells;
 * bombTick does the stepping for all three. MatchProcessTag holds the stage: at 0 rings are hit
 * and the held cells are gathered in lockDropList, at 1 those cells go back to refill and the
 * record is marked complete.
 */
#include "MatchThree/Match/MatchHandlerBomb.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "MatchThree/Match/BombWithBombMatchDelay.h"
#include "MatchThree/Match/SinglePosBombMatchDelay.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {

struct BombSettings {
  const BombRingList& rings;
  int32_t handleType;
  float gapTime;
  float releaseWait;
  // The last ring is reached once the rings done are at least the ring count (else exactly equal).
  bool atLeast;
};

// One tick of a ring blast. The record's never-hit and released-first cells are given by `fixed`.
template <class Record>
void bombTick(MatchHandlerBase& handler, MatchDataPool& level, Record& d, float dTime,
              const BombSettings& settings, std::span<const CoordinateInt> fixed) {
  // Each stage sets DelayTime anew, so overshot time is dropped and at most one stage runs per
  // tick.
  d.DelayTime -= dTime;
  if (d.DelayTime > 0.0f) return;
  if (d.MatchProcessTag == 1) {
    // Nothing in bombTick holds the fixed cells, so each must already carry the ForbidFill count
    // that is taken off here.
    for (const CoordinateInt& cell : fixed) {
      level.decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill, 1);
    }
    for (const CoordinateInt& cell : d.lockDropList) {
      level.decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill, 1);
    }
    d.MatchComplete = true;
    return;
  }
  if (d.MatchProcessTag > 1) return;
  const int32_t ringCount = static_cast<int32_t>(settings.rings.size());
  auto blastRing = [&](const std::vector<int32_t>& ring) {
    // A trailing odd value has no partner and is ignored.
    for (std::size_t i = 0; i + 1 < ring.size(); i += 2) {
      const int32_t column = d.OriginalColumn + ring[i];
      const int32_t row = d.OriginalRow + ring[i + 1];
      if (std::find(fixed.begin(), fixed.end(), CoordinateInt{column, row}) != fixed.end()) continue;
      // A refused cell took no hold and must stay off the list, or the release would take off a
      // count that was never added.
      if (handler.tryBombTypeMatch(d.matchInfo, column, row))
        d.lockDropList.push_back(CoordinateInt{column, row});
    }
  };
  // Any mode other than ring by ring blasts everything at once, so every blast ends.
  if (settings.handleType == 0 && d.MatchTimes < ringCount) {
    // MatchTimes counts the rings done and so indexes the next one. With two rings, the first pass
    // hits rings[0] and waits gapTime; the second hits rings[1], MatchTimes becomes 2 and
    // releaseWait starts.
    blastRing(settings.rings[static_cast<std::size_t>(d.MatchTimes)]);
    ++d.MatchTimes;
    const bool last = settings.atLeast ? d.MatchTimes >= ringCount : d.MatchTimes == ringCount;
    if (last) {
      d.MatchProcessTag = 1;
      d.DelayTime = settings.releaseWait;
    } else {
      d.DelayTime = settings.gapTime;
    }
    return;
  }
  // An empty ring list comes here even in ring by ring mode, as 0 < 0 fails: nothing is hit, yet
  // the record still goes on to its release.
  for (const std::vector<int32_t>& ring : settings.rings) blastRing(ring);
  d.MatchTimes = ringCount;
  d.MatchProcessTag = 1;
  d.DelayTime = settings.releaseWait;
}

}  // namespace

BombRingList makeSquareBombRings(int32_t radius) {
  // A radius of 0 or less gives an empty list; the max keeps a negative one from turning into a
  // huge size.
  BombRingList rings(static_cast<std::size_t>(std::max(0, radius)));
  for (int32_t dc = -radius; dc <= radius; ++dc) {
    for (int32_t dr = -radius; dr <= radius; ++dr) {
      if (dc == 0 && dr == 0) continue;
      // The larger absolute offset names the ring: (1, -2) gives 2 and goes to index 1. Radius 2
      // thus fills rings of 8 and 16 cells, with the origin in neither.
      std::vector<int32_t>& ring = rings[static_cast<std::size_t>(std::max(std::abs(dc), std::abs(dr)) - 1)];
      ring.push_back(dc);
      ring.push_back(dr);
    }
  }
  return rings;
}

MatchHandlerBomb::MatchHandlerBomb(MatchDataPool* level, MatchControl* match)
    : MatchHandlerBase(level, match) {
  // This replaces the shared configured rings, so it affects whoever reads them afterwards, not
  // only this handler.
  if (MatchConfig::Cof_MatchModel == 2) MatchConfig::Cof_Match_Bomb_Range = makeSquareBombRings(2);
}

void MatchHandlerBomb::handleBombDelayMatch(SinglePosBombMatchDelay* d, float dTime) {
  const BombSettings settings{MatchConfig::Cof_Match_Bomb_Range, MatchConfig::Cof_BombMatchHandleType,
                              MatchConfig::Cof_BombMatchGapTime, MatchConfig::Cof_BombMatchWaitTime_2, false};
  const std::array<CoordinateInt, 1> fixed{CoordinateInt{d->OriginalColumn, d->OriginalRow}};
  bombTick(*this, *level, *d, dTime, settings, fixed);
}

const BombRingList& bombPropRings() {
  static const BombRingList rings{{0, 0, 0, 1, 1, 1, 1, 0, 1, -1, 0, -1, -1, -1, -1, 0, -1, 1},
                                  {0, 2,  1,  2,  2,  2,  2,  1,  2,  0, 2,  -1, 2,  -2, 1,  -2,
                                   0, -2, -1, -2, -2, -2, -2, -1, -2, 0, -2, 1,  -2, 2,  -1, 2}};
  return rings;
}

std::size_t bombRingCellCount(const BombRingList& rings) {
  std::size_t count = 0;
  for (const std::vector<int32_t>& ring : rings) count += ring.size() / 2;
  return count;
}

MatchHandlerBombProp::MatchHandlerBombProp(MatchDataPool* level, MatchControl* match)
    : MatchHandlerBase(level, match), Cof_BombProp_Range(bombPropRings()) {}

void MatchHandlerBombProp::handleBombPropDelayMatch(SinglePosBombMatchDelay* d, float dTime) {
  const BombSettings settings{Cof_BombProp_Range, MatchConfig::Cof_BombPropMatchHandleType,
                              MatchConfig::Cof_BombPropMatchGapTime, MatchConfig::Cof_BombPropMatchWaitTime_2,
                              true};
  // No cell is fixed here: the booster's rings list the centre (0, 0) themselves, so it is hit,
  // held and released like the others.
  bombTick(*this, *level, *d, dTime, settings, {});
}

MatchHandlerBombWithBomb::MatchHandlerBombWithBomb(MatchDataPool* level, MatchControl* match)
    : MatchHandlerBase(level, match) {
  if (MatchConfig::Cof_MatchModel == 2) MatchConfig::Cof_Match_BombWithBomb_Range = makeSquareBombRings(4);
}

void MatchHandlerBombWithBomb::handleBombWithBombDelayMatch(BombWithBombMatchDelay* d, float dTime) {
  const BombSettings settings{MatchConfig::Cof_Match_BombWithBomb_Range,
                              MatchConfig::Cof_BombWithBombHandleType, MatchConfig::Cof_BombWithBombGapTime,
                              MatchConfig::Cof_BombWithBombWaitTime_2, false};
  // Neither bomb's cell is hit, and each gives back one hold at the end. The rings are measured
  // from the origin alone, not from otherPos.
  const std::array<CoordinateInt, 2> fixed{CoordinateInt{d->OriginalColumn, d->OriginalRow}, d->otherPos};
  bombTick(*this, *level, *d, dTime, settings, fixed);
}

}  // namespace MatchThree
