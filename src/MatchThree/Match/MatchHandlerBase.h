#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

class MatchControl;
class MatchEffectDelay;
class MatchDataPool;

// Base of the handlers that advance timed effects tick by tick. Each handler is made once by its match
// control and works on that control's board store.
class MatchHandlerBase {
 public:
  MatchHandlerBase(MatchDataPool* level, MatchControl* match) : level(level), match(match) {}
  virtual ~MatchHandlerBase() = default;
  MatchHandlerBase(const MatchHandlerBase&) = delete;
  MatchHandlerBase& operator=(const MatchHandlerBase&) = delete;

  // A blast hit on one cell: the cell is held against refill, hit and its four fences tried. False (and
  // nothing done) for a cell outside the match zone or not match-valid, so the caller does not hold it.
  bool tryBombTypeMatch(MatchInfoDef& matchInfo, int32_t column, int32_t row);
  // Sizes the lists the handler reuses during play for a board of cells cells (capped).
  virtual void reserveForLevel(std::size_t cells) { (void)cells; }

 protected:
  // The fence on one side of a cell takes a copy of the hit.
  void matchFence(const MatchInfoDef& matchInfo, int32_t column, int32_t row, CoordinateInt side);
  // One step of a beam's arm onto (column, row): the cell is held and listed, hit (or only given the jam
  // rule when the effect passes it), and its fence toward the origin is tried. A cell beyond the zone's
  // bounds completes the arm instead. A liquorice stops the arm unless the arm's type is passType and
  // crossing beams do not break.
  void spreadLineArm(MatchEffectDelay& record, int32_t column, int32_t row, bool& complete,
                     std::vector<CoordinateInt>& lockList, MatchInfoDef& matchInfo, uint64_t armID,
                     CoordinateInt originSide, MatchTypeEnum passType);
  // Gives a held cell back to refill.
  void releaseCell(CoordinateInt cell);

  MatchDataPool* const level;
  MatchControl* const match;
};

}  // namespace MatchThree
