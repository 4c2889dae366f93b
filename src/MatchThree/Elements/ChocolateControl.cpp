/*
 * Decides after consumed steps whether chocolate has to act, and replaces a piece on the board
 * with new chocolate. The check functions turn the hit and creation records kept in the level into
 * two flags; update() and afterHandleComplete() act on those flags and lower them. Both kinds
 * spread through spreadToNeighbour(), which asks coverChoice() about candidate cells, while white
 * chocolate goes through a growth step first. A growth or spread also starts
 * waitChocolateDiffusionTime, and handleComplete() keeps the turn open until that has run out.
 */
#include "MatchThree/Elements/ChocolateControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/Items/ItemWhiteChoc.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Tries both chocolate classes, because the flag is a separate field in each; an item of another
// type, or null, is left untouched.
void setGrowing(ItemBase* item, bool growing) {
  if (auto* black = dynamic_cast<ItemChocolate*>(item)) black->IsGrowing = growing;
  if (auto* white = dynamic_cast<ItemWhiteChoc*>(item)) white->IsGrowing = growing;
}

}  // namespace

void ChocolateControl::initData() {
  ItemGrowthControl::initData();
  waitChocolateDiffusionTime = 0.0f;
  blackChocolateNeedDiffusion = false;
  WhiteChocolateNeedDiffusion = false;
  levelTwoPosList.clear();
  levelOneChocList.clear();
}

void ChocolateControl::reserveForLevel(std::size_t cells) {
  ItemGrowthControl::reserveForLevel(cells);
  levelTwoPosList.reserve(cells);
  levelOneChocList.reserve(cells);
  // A board's worth of new chocolate of each kind that can spread, made now.
  if (level->getElementCount(Ele_Chocolate) > 0 || level->getElementCount(Ele_ChocMachine) > 0) {
    stockItems(Ele_Chocolate, cells);
  }
  if (level->getElementCount(Ele_WhiteChoc) > 0) {
    stockItems(Ele_WhiteChoc, cells);
  }
}

void ChocolateControl::happenConsumeStep() {
  // A second step before the board settled: the first one's check is due now.
  if (!countUsedStep()) return;
  checkBlackChocolateNeedDiffusion();
  checkWhiteChocolateNeedDiffusion();
}

void ChocolateControl::update(float dTime) {
  // Counted down before the spreads below, so a wait started in this call keeps its full length
  // until the next update.
  if (waitChocolateDiffusionTime > 0.0f) waitChocolateDiffusionTime -= dTime;
  tickGrowingItems(dTime);
  if (blackChocolateNeedDiffusion) {
    tryBlackChocolateDiffusion();
    // Lowered whatever the result: a spread that found no cell is not tried again until a later
    // check raises the flag.
    blackChocolateNeedDiffusion = false;
  }
  if (WhiteChocolateNeedDiffusion) {
    tryWhiteChocolateDiffusion();
    WhiteChocolateNeedDiffusion = false;
  }
}

// A raised flag means a spread is still to run, so the turn stays open even if the timer is
// already at zero.
bool ChocolateControl::handleComplete() {
  if (blackChocolateNeedDiffusion || WhiteChocolateNeedDiffusion) return false;
  return waitChocolateDiffusionTime <= 0.0f;
}

bool ChocolateControl::afterHandleComplete() {
  // usedStep is zeroed below, so further calls after the same step end here and the chocolate does
  // not spread again.
  if (usedStep == 0) return false;
  checkBlackChocolateNeedDiffusion();
  checkWhiteChocolateNeedDiffusion();
  usedStep = 0;
  bool changed = false;
  if (blackChocolateNeedDiffusion) {
    // The call stands left of || so that it runs in any case; the other way round, a black spread
    // that succeeded would skip the white one below.
    changed = tryBlackChocolateDiffusion() || changed;
    blackChocolateNeedDiffusion = false;
  }
  if (WhiteChocolateNeedDiffusion) {
    changed = tryWhiteChocolateDiffusion() || changed;
    WhiteChocolateNeedDiffusion = false;
  }
  return changed;
}

void ChocolateControl::setDiffusionWaitTime(float NTime) {
  // Waits overlap instead of adding up: with 0.2 s left, a request for 0.5 s gives 0.5 s, and a
  // request for 0.1 s leaves 0.2 s.
  waitChocolateDiffusionTime = std::max(waitChocolateDiffusionTime, NTime);
}

void ChocolateControl::onGrowingDone(ItemBase* item) { setGrowing(item, false); }

void ChocolateControl::checkBlackChocolateNeedDiffusion() {
  // A hit or a newly made chocolate holds the spread back for this one check. The records are
  // cleared as they are used; left set, they would hold back the following checks too.
  if (level->HadChocolateMatched || level->CreateChocolateNum > 0) {
    level->HadChocolateMatched = false;
    level->CreateChocolateNum = 0;
    return;
  }
  blackChocolateNeedDiffusion = true;
}

void ChocolateControl::checkWhiteChocolateNeedDiffusion() {
  if (level->HadWhiteChocMatched || level->CreateWhiteChocNum > 0) {
    level->HadWhiteChocMatched = false;
    level->CreateWhiteChocNum = 0;
    return;
  }
  WhiteChocolateNeedDiffusion = true;
}

bool ChocolateControl::chocolateCouldCoverAtColumnRow(int32_t column, int32_t row) {
  return coverChoice(column, row) != Spread_No;
}

// Rates a cell as a target for new chocolate. It must be active, outside any single-match state,
// with nothing above the middle layer and with a resting piece in it: a piece that is matching,
// dropping, swapping, combining or locked by an effect is refused, as covering it would break into
// a process already under way.
ItemGrowthControl::SpreadChoice ChocolateControl::coverChoice(int32_t column, int32_t row) {
  if (!isActiveCell(column, row)) return Spread_No;
  if (level->getExistStateAtColumnRow(column, row, ChessBoardState_SingleMatch)) return Spread_No;
  MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr || stack->isHaveHighThanMidOrderItem(false)) return Spread_No;
  Pieces* pieces = stack->getMidOrderPieces();
  if (pieces == nullptr || pieces->MatchState() != MatchState_None || pieces->DropState() != DropState_None ||
      pieces->BeInSwapping || pieces->BeInCombining || pieces->isBeEffectMatchLocked() ||
      pieces->EffectType == PiecesEffect_Dice) {
    return Spread_No;
  }
  // Tested before the colour, so a piece that passes both tests is rated Spread_Fallback, not
  // Spread_First.
  if (pieces->couldSwapMatchDirectly()) return Spread_Fallback;
  return pieces->isBaseColorTypePieces() ? Spread_First : Spread_No;
}

// Appends without clearing, so that chocolate and machines can share one list; the caller has to
// empty sourceList first.
void ChocolateControl::addSourceCells(MyElement type) {
  const std::vector<ItemBase*>* list = level->getElementList(type);
  if (list == nullptr) return;
  for (const ItemBase* item : *list) {
    if (item != nullptr && isActiveCell(item->Column, item->Row))
      sourceList.emplace_back(item->Column, item->Row);
  }
}

bool ChocolateControl::tryBlackChocolateDiffusion() {
  if (level->getElementCount(Ele_Chocolate) == 0 && level->getElementCount(Ele_ChocMachine) == 0)
    return false;
  sourceList.clear();
  addSourceCells(Ele_Chocolate);
  addSourceCells(Ele_ChocMachine);
  return spreadToNeighbour(sourceList, Ele_Chocolate);
}

bool ChocolateControl::tryWhiteChocolateDiffusion() {
  if (level->getElementCount(Ele_WhiteChoc) == 0) return false;
  // Both results go into locals before they are joined, so a successful growth cannot
  // short-circuit the spread.
  const bool grew = tryLevelOneWhiteChocGrow();
  // Taken after the growth, so a chocolate that has just grown can already spread.
  const bool spread = tryLevelTwoWhiteChocDiffusion();
  return grew || spread;
}

// Grows one randomly chosen level-1 white chocolate. Those still growing are passed over, which
// keeps a fresh one from being raised to level 2 during its own animation.
bool ChocolateControl::tryLevelOneWhiteChocGrow() {
  levelOneChocList.clear();
  if (const std::vector<ItemBase*>* list = level->getElementList(Ele_WhiteChoc)) {
    for (ItemBase* item : *list) {
      auto* white = dynamic_cast<ItemWhiteChoc*>(item);
      if (white == nullptr || white->ItemLevel() != 1 || white->IsGrowing) continue;
      if (isActiveCell(white->Column, white->Row)) levelOneChocList.push_back(white);
    }
  }
  if (levelOneChocList.empty()) return false;
  // The bounds are the first and last index, 0 and 2 for three candidates; the empty list has
  // already returned, so the upper bound is not negative here.
  const int32_t index = MatchDataPool::RandomInt(0, static_cast<int32_t>(levelOneChocList.size()) - 1);
  if (index < 0 || static_cast<std::size_t>(index) >= levelOneChocList.size()) return false;
  ItemWhiteChoc* white = levelOneChocList[static_cast<std::size_t>(index)];
  // The list holds plain pointers to items it does not own, so it is emptied as soon as the choice
  // is made and no stale pointer stays behind.
  levelOneChocList.clear();
  white->setItemLevel(2);
  white->IsGrowing = true;
  holdGrowingItem(white, MatchConfig::Cof_Time_ChocolateGrow);
  setDiffusionWaitTime(MatchConfig::Cof_Time_ChocolateGrow);
  MsgFactory::NewMsgChocolateGrow(white)->Post();
  return true;
}

bool ChocolateControl::tryLevelTwoWhiteChocDiffusion() {
  levelTwoPosList.clear();
  if (const std::vector<ItemBase*>* list = level->getElementList(Ele_WhiteChoc)) {
    for (const ItemBase* item : *list) {
      if (item != nullptr && item->ItemLevel() == 2 && isActiveCell(item->Column, item->Row)) {
        levelTwoPosList.emplace_back(item->Column, item->Row);
      }
    }
  }
  return spreadToNeighbour(levelTwoPosList, Ele_WhiteChoc);
}

// Returns true only when a new chocolate stands on the board. Up to the placement a failure leaves
// the board as it was; after it come the growth hold, the mission target, the mark and the
// message, and the covered piece is deleted last.
bool ChocolateControl::spreadToNeighbour(const std::vector<CoordinateInt>& sources, MyElement chocolateType) {
  CoordinateInt cell;
  if (!pickSpreadCell(
          sources, [this](int32_t column, int32_t row) { return coverChoice(column, row); }, cell)) {
    return false;
  }
  Pieces* covered = level->getPieces(cell.column, cell.row);
  if (covered == nullptr) return false;
  // The covered piece makes way first, so the new chocolate never lands on a taken slot.
  level->takeItem(covered);
  ItemBase* chocolate = placeNewElement(chocolateType, cell.column, cell.row);
  if (chocolate == nullptr) {
    // Placement failed, so the piece taken off above goes back to its cell and its record;
    // otherwise the cell would stay empty.
    level->addItemToCBAndRecord(covered, cell.column, cell.row);
    return false;
  }
  setGrowing(chocolate, true);
  holdGrowingItem(chocolate, MatchConfig::Cof_Time_ChocolateSpread);
  setDiffusionWaitTime(MatchConfig::Cof_Time_ChocolateSpread);
  GameDirector* director = owningDirector();
  // Once the level is won its targets stand: a raise now would leave a reported victory short.
  if (director != nullptr && level->getMissionNeedRemoveAll(Mission_Chocolate) &&
      !director->checkAllMissionComplete()) {
    // A remove-all mission has to count the chocolate just added, so its target rises by one along
    // with the board.
    director->addMissionTargetNum(Mission_Chocolate, 1);
  }

  ItemBase* sourceItem = nullptr;
  CoordinateInt source;
  // The picked cell does not tell which source it was reached from, so a neighbouring source is
  // looked up here; if none is found, the message goes out with a null source.
  if (findSourceNextTo(cell, sources, source)) {
    if (chocolateType == Ele_Chocolate) {
      sourceItem = level->getFixedTypeItemSafe(source.column, source.row, Ele_Chocolate);
      // Black sources mix chocolate and machines, so a cell without chocolate is asked for a
      // machine.
      if (sourceItem == nullptr)
        sourceItem = level->getFixedTypeItemSafe(source.column, source.row, Ele_ChocMachine);
    } else {
      sourceItem = level->getFixedTypeItemSafe(source.column, source.row, Ele_WhiteChoc);
    }
  }
  if (director != nullptr) {
    if (CustomMarkControl* marks = director->getCustomMarkControl()) {
      marks->tryCollectMarkWithFixedPieces(covered, CustomMarkCollect_ChocoalteSwallow);
    }
  }
  MsgFactory::NewMsgChocolateSpread(sourceItem, covered, chocolate)->Post();
  // Comes last because the mark collection and the message above still use the covered piece.
  level->deleteElement(covered, DelFromChessBoard | DelFromTypeRecord);
  return true;
}

}  // namespace MatchThree
