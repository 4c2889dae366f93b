/*
 * Line effects run in two phases counted by MatchProcessTag: first two arms spread outward from
 * the origin one cell per step, then the cells collected in the arms' lists are released.
 * MatchTimes serves both phases, as the distance from the origin and then as the index into the
 * lists, and is reset in between. The horizontal and vertical handlers mirror each other but
 * choose their way of releasing from different settings.
 */
#include "MatchThree/Match/MatchHandlerHorizontal.h"

#include "MatchThree/Match/HorizontalMatchDelay.h"
#include "MatchThree/Match/VerticalMatchDelay.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

namespace {

// The release of one arm's next cell, one step at a time; the arm is complete once its list is done.
template <class Release>
void releaseStep(std::vector<CoordinateInt>& list, bool& complete, int32_t index, Release release) {
  // The index is shared by both arms, so the size check protects the shorter list. The flag is
  // only read here; the caller sets it after advancing the index.
  if (!complete && index < static_cast<int32_t>(list.size())) release(list[static_cast<std::size_t>(index)]);
}

}  // namespace

void MatchHandlerHorizontal::handleHorizontalDelayMatch(HorizontalMatchDelay* d, float dTime) {
  d->DelayTime -= dTime;
  if (d->DelayTime <= 0.0f) {
    // The arms start one cell away, so the origin is in neither spreading step and needs a release
    // of its own later.
    const CoordinateInt origin{d->OriginalColumn, d->OriginalRow};
    if (d->MatchProcessTag == 0) {
      // With the origin in column 5 the first step takes columns 4 and 6, the next 3 and 7. The
      // direction passed points from the new cell back to the origin.
      spreadLineArm(*d, origin.column - (d->MatchTimes + 1), origin.row, d->LeftComplete, d->leftLockDropList,
                    d->matchInfoLeft, d->LeftUUID, MatchDefine::CoorDirection_Right,
                    MatchType_PropHorizontal);
      spreadLineArm(*d, origin.column + d->MatchTimes + 1, origin.row, d->RightComplete, d->rightLockDropList,
                    d->matchInfoRight, d->RightUUID, MatchDefine::CoorDirection_Left,
                    MatchType_PropHorizontal);
      ++d->MatchTimes;
      d->DelayTime = d->GapTimeEachSpread;
    } else if (d->MatchProcessTag == 1) {
      auto release = [this](CoordinateInt cell) { releaseCell(cell); };
      // In match model 2 the whole line is released in one call, and the phase check below
      // completes the effect in that same call.
      if (MatchConfig::Cof_MatchModel == 2) {
        if (!d->OriginalPosUnlock) {
          release(origin);
          d->OriginalPosUnlock = true;
        }
        for (const CoordinateInt& cell : d->leftLockDropList) release(cell);
        for (const CoordinateInt& cell : d->rightLockDropList) release(cell);
        d->LeftComplete = d->RightComplete = true;
      } else {
        // The origin takes a step of its own and leaves MatchTimes at 0, so the next step begins
        // with the first cell of each arm.
        if (!d->OriginalPosUnlock) {
          release(origin);
          d->OriginalPosUnlock = true;
        } else {
          releaseStep(d->leftLockDropList, d->LeftComplete, d->MatchTimes, release);
          releaseStep(d->rightLockDropList, d->RightComplete, d->MatchTimes, release);
          ++d->MatchTimes;
          // With 2 cells on the left and 3 on the right, the left arm is complete after the second
          // step and the right after the third. An empty list is complete after the first.
          if (d->MatchTimes >= static_cast<int32_t>(d->leftLockDropList.size())) d->LeftComplete = true;
          if (d->MatchTimes >= static_cast<int32_t>(d->rightLockDropList.size())) d->RightComplete = true;
        }
        d->DelayTime = d->GapTimeEachSpread;
      }
    }
  }
  // The first time both arms finish, the release phase is prepared: index and flags start again
  // and a wait is set. The second time the effect is complete, and the tag, now 2, keeps this
  // block from running again.
  if (d->LeftComplete && d->RightComplete && d->MatchProcessTag < 2) {
    ++d->MatchProcessTag;
    if (d->MatchProcessTag == 1) {
      d->MatchTimes = 0;
      d->LeftComplete = d->RightComplete = false;
      d->DelayTime = MatchConfig::Cof_HorizontalMatchWaitTime_2;
    } else {
      d->MatchComplete = true;
    }
  }
}

// Works like the horizontal handler with the arms running down and up, but the release follows its
// own unlock setting, not the match model.
void MatchHandlerVertical::handleVerticalDelayMatch(VerticalMatchDelay* d, float dTime) {
  d->DelayTime -= dTime;
  if (d->DelayTime <= 0.0f) {
    const CoordinateInt origin{d->OriginalColumn, d->OriginalRow};
    if (d->MatchProcessTag == 0) {
      // Rows grow upward, so the bottom arm subtracts: from row 5 the first step takes rows 4 and
      // 6.
      spreadLineArm(*d, origin.column, origin.row - (d->MatchTimes + 1), d->BottomComplete,
                    d->bottomLockDropList, d->matchInfoBottom, d->BottomUUID, MatchDefine::CoorDirection_Top,
                    MatchType_PropVertical);
      spreadLineArm(*d, origin.column, origin.row + d->MatchTimes + 1, d->TopComplete, d->topLockDropList,
                    d->matchInfoTop, d->TopUUID, MatchDefine::CoorDirection_Bottom, MatchType_PropVertical);
      ++d->MatchTimes;
      d->DelayTime = d->GapTimeEachSpread;
    } else if (d->MatchProcessTag == 1) {
      auto release = [this](CoordinateInt cell) { releaseCell(cell); };
      if (MatchConfig::Cof_VerticalMatchUnlockType == 0) {
        // One step frees the origin alone, and the following steps free one cell of each arm,
        // nearest first.
        if (!d->OriginalPosUnlock) {
          release(origin);
          d->OriginalPosUnlock = true;
        } else {
          releaseStep(d->bottomLockDropList, d->BottomComplete, d->MatchTimes, release);
          releaseStep(d->topLockDropList, d->TopComplete, d->MatchTimes, release);
          ++d->MatchTimes;
          if (d->MatchTimes >= static_cast<int32_t>(d->bottomLockDropList.size())) d->BottomComplete = true;
          if (d->MatchTimes >= static_cast<int32_t>(d->topLockDropList.size())) d->TopComplete = true;
        }
        d->DelayTime = d->GapTimeEachSpread;
      } else {
        // Every other release setting frees the whole beam at once, so the effect always ends.
        if (!d->OriginalPosUnlock) {
          release(origin);
          d->OriginalPosUnlock = true;
        }
        for (const CoordinateInt& cell : d->topLockDropList) release(cell);
        for (const CoordinateInt& cell : d->bottomLockDropList) release(cell);
        // Setting both flags here lets the check below finish the effect without a further step.
        d->TopComplete = d->BottomComplete = true;
      }
    }
  }
  // MatchTimes has to return to 0 between the phases, because the release uses it as a list index
  // and would otherwise start beyond the first cells.
  if (d->TopComplete && d->BottomComplete && d->MatchProcessTag < 2) {
    ++d->MatchProcessTag;
    if (d->MatchProcessTag == 1) {
      d->MatchTimes = 0;
      d->TopComplete = d->BottomComplete = false;
      d->DelayTime = MatchConfig::Cof_VerticalMatchWaitTime_2;
    } else {
      d->MatchComplete = true;
    }
  }
}

}  // namespace MatchThree
