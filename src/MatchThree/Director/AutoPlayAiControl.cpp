/*
 * Picks a move for automatic play by scoring the possible swaps on the board. getCommendOperate
 * asks for the best swap and turns it into cell coordinates. Each swap is scored by kind: two
 * effect pieces together, a double click on one, or an ordinary match, whose trial chains earn
 * points for the effects they create and the mission targets they advance. The two member lists
 * are scratch space, refilled and emptied during a search, so calls on one object must not
 * overlap.
 */
#include "MatchThree/Director/AutoPlayAiControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/SwapTipsControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// The static_cast relies on IsPieces marking objects that really are Pieces; other items and null
// give null.
const Pieces* asPieces(const ItemBase* item) {
  return item != nullptr && item->IsPieces ? static_cast<const Pieces*>(item) : nullptr;
}

// Null and items that are not pieces count as having no effect, so callers need no check of their
// own.
PiecesEffectType effectOf(const ItemBase* item) {
  const Pieces* pieces = asPieces(item);
  return pieces == nullptr ? PiecesEffect_None : pieces->EffectType;
}

bool isLine(PiecesEffectType effect) {
  return effect == PiecesEffect_Horizontal || effect == PiecesEffect_Vertical;
}

}  // namespace

AutoPlayAiControl::AutoPlayAiControl(MatchDataPool* level, MissionControl* missonControl)
    : level(level), missonControl(missonControl) {}

void AutoPlayAiControl::reserveForLevel(std::size_t cells) {
  // A possible swap for at most every cell; one swap forms a chain at each of its two items.
  operateEstimateList.reserve(cells);
  matchChainList.reserve(2);
}

OperateInfoStr AutoPlayAiControl::getCommendOperate() {
  OperateInfoStr info;
  MatchSwap* swap = getMostValueMatchSwap();
  // With no swap to offer, info goes back just as it was constructed.
  if (swap == nullptr) return info;
  // A double-click swap may hold its one item on either side. It is moved to first, so a null
  // second is what marks the double click.
  const ItemBase* first = swap->PiecesA != nullptr ? swap->PiecesA : swap->PiecesB;
  const ItemBase* second = swap->PiecesA != nullptr ? swap->PiecesB : nullptr;
  if (first == nullptr) return info;
  info.startColumn = first->Column;
  info.startRow = first->Row;
  if (second != nullptr) {
    info.endColumn = second->Column;
    info.endRow = second->Row;
    info.douleClickMatch = false;
  } else {
    // Zeros are only filler here; douleClickMatch tells the reader to ignore the end cell.
    info.endColumn = 0;
    info.endRow = 0;
    info.douleClickMatch = true;
  }
  return info;
}

MatchSwap* AutoPlayAiControl::getMostValueMatchSwap() {
  operateEstimateList.clear();
  MatchControl* match = GameDirector::getInstance()->getMatchControl();
  if (match == nullptr) return nullptr;
  // Scoring tries swaps on the board but never changes the list, which is walked by index all the same.
  const std::vector<MatchSwap*>& swaps = match->possibleSwaps;
  for (size_t i = 0; i < swaps.size(); ++i) {
    if (swaps[i] == nullptr) continue;
    OperateEstimate estimate;
    estimate.matchSwap = swaps[i];
    // For an ordinary swap this refills matchChainList, so only one estimate can be under way at a
    // time.
    estimate.score = estimateWithFixedOperate(swaps[i]);
    operateEstimateList.push_back(estimate);
  }
  // The first of the best scores, in list order.
  const auto top =
      std::max_element(operateEstimateList.begin(), operateEstimateList.end(),
                       [](const OperateEstimate& a, const OperateEstimate& b) { return a.score < b.score; });
  // A score of 0 still competes: if no swap earns anything, the first non-null one is chosen. Null
  // comes back only when there is none. The pointer is the one held in possibleSwaps, so the
  // caller does not own it.
  MatchSwap* best = top == operateEstimateList.end() ? nullptr : top->matchSwap;
  // Leaves no swap pointers behind for the time between searches.
  operateEstimateList.clear();
  return best;
}

int32_t AutoPlayAiControl::estimateWithFixedOperate(MatchSwap* swap) {
  if (swap == nullptr) return 0;
  // The kinds are tested in this order, so a pair of effects is scored as a pair and does not
  // reach the chain trial.
  if (swap->isBothEffectPiecesSwapMatch()) return estimateSwapEffectWithEffect(swap);
  if (swap->isDoubleClickEffect()) return estimateDoubleClickEffect(swap);
  return estimateSwapMatchChain(swap);
}

int32_t AutoPlayAiControl::estimateSwapEffectWithEffect(MatchSwap* swap) const {
  const PiecesEffectType a = effectOf(swap->PiecesA);
  const PiecesEffectType b = effectOf(swap->PiecesB);
  // Runs from the most specific pair to the more general ones. Two colour pieces must be caught
  // before the single-colour test, and colour with fish takes the colour score because that test
  // comes first.
  if (a == PiecesEffect_Color && b == PiecesEffect_Color) return Score_ColorWithColor;
  if (a == PiecesEffect_Color || b == PiecesEffect_Color) return Score_ColorWithOtherEffect;
  // One fish is enough here; that the other piece also has an effect rests on the caller's
  // isBothEffectPiecesSwapMatch check.
  if (a == PiecesEffect_Fish || b == PiecesEffect_Fish) return Score_FishWithOtherEffect;
  if ((a == PiecesEffect_Bomb && isLine(b)) || (b == PiecesEffect_Bomb && isLine(a))) {
    return Score_BombWithLine_Score;
  }
  return 0;
}

int32_t AutoPlayAiControl::estimateDoubleClickEffect(MatchSwap* swap) const {
  // The tapped item may sit on either side of the swap, as in getCommendOperate.
  const ItemBase* tapped = swap->PiecesA != nullptr ? swap->PiecesA : swap->PiecesB;
  if (tapped == nullptr) return 0;
  const PiecesEffectType effect = effectOf(tapped);
  if (effect == PiecesEffect_Fish) return Score_DoubleClickFish;
  if (effect == PiecesEffect_Bomb) return Score_DoubleClickBomb;
  if (isLine(effect)) return Score_DoubleClickLine;
  return 0;
}

int32_t AutoPlayAiControl::estimateSwapMatchChain(MatchSwap* swap) {
  SwapTipsControl* tips = GameDirector::getInstance()->getSwapTipsControl();
  if (tips == nullptr) return 0;
  // The list is reused between swaps, so chains of the previous one must be gone before the trial
  // adds new ones.
  matchChainList.clear();
  tips->tryGetMatchChainWithSwap(swap, matchChainList);
  if (matchChainList.empty()) return 0;
  // Two chains from one swap add up, because each part sums over the whole list.
  const int32_t score = estimateMatchChainCreateEffect(matchChainList) +
                        estimateMatchChainCompleteMission(matchChainList) +
                        estimateMatchChainClearObstacle(matchChainList);
  // The trial chains go back to the level once scored. This must follow the estimates, which read
  // them, and the list is then cleared so that no pointer to a despawned chain remains.
  for (MatchChain* chain : matchChainList) level->despawnMatchChain(chain);
  matchChainList.clear();
  return score;
}

int32_t AutoPlayAiControl::estimateMatchChainCreateEffect(const std::vector<MatchChain*>& chains) const {
  int32_t score = 0;
  for (const MatchChain* chain : chains) score += estimateMatchChainCreateEffect(chain);
  return score;
}

int32_t AutoPlayAiControl::estimateMatchChainCreateEffect(const MatchChain* chain) const {
  // Scores the effect piece the chain would create, not the effects of the pieces already in it.
  switch (chain->CreateEffectType) {
    case PiecesEffect_Fish:
    case PiecesEffect_Vertical:
    case PiecesEffect_Horizontal:
      return Score_CombineCreateOther;
    case PiecesEffect_Bomb:
      return Score_CombineCreateBomb;
    case PiecesEffect_Color:
      return Score_CombineCreateColor;
    default:
      return 0;
  }
}

int32_t AutoPlayAiControl::estimateMatchChainCompleteMission(const std::vector<MatchChain*>& chains) const {
  int32_t score = 0;
  for (MatchChain* chain : chains) score += estimateMatchChainCompleteMission(chain);
  return score;
}

int32_t AutoPlayAiControl::estimateMatchChainCompleteMission(MatchChain* chain) const {
  // Needs no guard, since a need of 0 already brings this part to 0.
  int32_t score = estimateMatchChainCompleteFixedMission_Pieces(chain);
  // The ice estimates do not look at the remaining need, so this check is what stops a finished
  // mission from scoring. With both ice missions open, a cell counts for each: two uncovered cells
  // give four times Score_CompleteMission.
  if (getFixedMissionNeedCount(Mission_Ice) > 0) {
    score += estimateMatchCompleteFixedMission_Ice(chain->getPiecesPosList());
  }
  if (getFixedMissionNeedCount(Mission_BearBottomIce) > 0) {
    score += estimateMatchCompleteFixedMission_BearBottomIce(chain->getPiecesPosList());
  }
  return score;
}

int32_t AutoPlayAiControl::estimateMatchChainCompleteFixedMission_Pieces(const MatchChain* chain) const {
  const auto mission =
      static_cast<MissionTypeEnum>(MissionControl::getMissionTypeWithPiecesType(chain->ChainPiecesType));
  // A mission that the level does not list has a need of 0, so its pieces earn nothing.
  const int32_t need = getFixedMissionNeedCount(mission);
  const auto size = static_cast<int32_t>(chain->_piecesList.size());
  // Pieces beyond the need are worth nothing: a chain of 5 with 3 still needed scores 3 times
  // Score_CompleteMission.
  return std::min(size, need) * Score_CompleteMission;
}

int32_t AutoPlayAiControl::countUncoveredIce(const std::vector<CoordinateInt>& cells) const {
  int32_t count = 0;
  for (const CoordinateInt cell : cells) {
    MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
    // The stack can be null for a position, which is then passed over. Ice under a higher item is
    // left out of the count.
    if (stack != nullptr && !stack->isHaveHighThanMidOrderItem(false) && stack->isHaveFixedItem(Ele_Ice))
      ++count;
  }
  return count;
}

int32_t AutoPlayAiControl::estimateMatchCompleteFixedMission_Ice(
    const std::vector<CoordinateInt>& cells) const {
  return countUncoveredIce(cells) * Score_CompleteMission;
}

int32_t AutoPlayAiControl::estimateMatchCompleteFixedMission_BearBottomIce(
    const std::vector<CoordinateInt>& cells) const {
  return countUncoveredIce(cells) * Score_CompleteMission;
}

int32_t AutoPlayAiControl::estimateMatchChainClearObstacle(const std::vector<MatchChain*>& chains) const {
  int32_t score = 0;
  for (const MatchChain* chain : chains) score += estimateMatchChainClearObstacle(chain);
  return score;
}

int32_t AutoPlayAiControl::estimateMatchChainClearObstacle(const MatchChain* chain) const {
  (void)chain;
  return 0;
}

int32_t AutoPlayAiControl::getFixedMissionNeedCount(MissionTypeEnum missionType) const {
  const int32_t* target = level->missionTargetList.tryGet(missionType);
  // No target means the mission is not part of this level, whereas missing progress below just
  // means that nothing has been collected.
  if (target == nullptr) return 0;
  const int32_t* progress = level->missionProgressList.tryGet(missionType);
  // Widened to 64 bits so that the subtraction cannot overflow. A target of 10 with progress 12
  // gives -2, which is reported as 0, so callers can rely on a need that is not negative.
  const int64_t need = static_cast<int64_t>(*target) - (progress == nullptr ? 0 : *progress);
  return need > 0 ? static_cast<int32_t>(need) : 0;
}

}  // namespace MatchThree
