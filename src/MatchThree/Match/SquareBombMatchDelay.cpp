/*
 * Holds the state of a blast that grows from four corner cells, all kept in maps keyed by corner.
 * setData places the corners and the kind, while reset restores the steps, the flags and the ring
 * count. A reused object needs reset before setData, which does not touch the progress.
 */
#include "MatchThree/Match/SquareBombMatchDelay.h"

namespace MatchThree {

namespace {

constexpr SquareCornerTypeEnum kCorners[] = {SquareCorner_LeftTop, SquareCorner_RightTop,
                                             SquareCorner_RightBottom, SquareCorner_LeftBottom};

}  // namespace

SquareBombMatchDelay::SquareBombMatchDelay() : MatchEffectDelay(DelayMatch_None) {
  // Every corner has its entry from the start, so that setting a blast up allocates nothing.
  for (SquareCornerTypeEnum corner : kCorners) cornerPosList[corner] = CoordinateInt(0, 0);
  reset();
}

void SquareBombMatchDelay::setData(DelayMatchTypeEnum delayMatchType, int32_t column, int32_t row,
                                   ItemBase* targetItem, float timeSet) {
  MatchEffectDelay::setData(column, row, timeSet);
  setDelayMatchType(delayMatchType);
  // Rows grow upwards, so the lower corners take row - 1. For (3, 5) the corners are (3, 5), (4,
  // 5), (4, 4) and (3, 4).
  cornerPosList[SquareCorner_LeftTop] = CoordinateInt(column, row);
  cornerPosList[SquareCorner_RightTop] = CoordinateInt(column + 1, row);
  cornerPosList[SquareCorner_RightBottom] = CoordinateInt(column + 1, row - 1);
  cornerPosList[SquareCorner_LeftBottom] = CoordinateInt(column, row - 1);
  TargetItem = targetItem;
  switch (delayMatchType) {
    case DelayMatch_JellyCakeBomb:
      matchInfo.matchType = MatchType_JellyCakeBomb;
      break;
    case DelayMatch_JellyBombBomb:
      matchInfo.matchType = MatchType_JellyBombBomb;
      break;
    case DelayMatch_DynamiteBoxExplode:
      matchInfo.matchType = MatchType_DynamiteBoxExplode;
      break;
    default:
      break;
  }
}

void SquareBombMatchDelay::reset() {
  MatchEffectDelay::reset();
  setDelayMatchType(DelayMatch_None);
  for (SquareCornerTypeEnum corner : kCorners) completeList[corner] = false;
  // With those corners, one step out leads from (3, 5) to (2, 6) and from (4, 4) to (5, 3).
  spreadBaseList[SquareCorner_LeftTop] = CoordinateInt(-1, 1);
  spreadBaseList[SquareCorner_RightTop] = CoordinateInt(1, 1);
  spreadBaseList[SquareCorner_RightBottom] = CoordinateInt(1, -1);
  spreadBaseList[SquareCorner_LeftBottom] = CoordinateInt(-1, -1);
  TargetItem = nullptr;
  MatchTimes = 0;
}

}  // namespace MatchThree
