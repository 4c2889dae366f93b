/*
 * Spreads a match to the cells beside it. The neighbours of all matched cells are first gathered
 * into one list without repeats, then each is hit once under a shared match id. For each hit, one
 * step finds the item aimed at, that item decides whether it accepts the colour, and another step
 * picks who really takes the hit, since a cover may stand in the way.
 */
#include "MatchThree/Match/EliminateChainRoundControl.h"

#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

namespace {

bool containsCell(const std::vector<CreateRoundMatch>& cells, CoordinateInt cell) {
  for (const CreateRoundMatch& entry : cells) {
    if (entry.coordinate == cell) return true;
  }
  return false;
}

bool containsCell(const std::vector<HandleRoundMatch>& cells, CoordinateInt cell) {
  for (const HandleRoundMatch& entry : cells) {
    if (entry.coordinate == cell) return true;
  }
  return false;
}

// Covers a side hit passes over on its way to the item it aims at.
bool passedOverBySideHit(const ItemBase* item) {
  const MyElement kind = item->ElementType();
  return kind == Ele_Vine || kind == Ele_Marshmallow_Net || kind == Ele_IceBox;
}

}  // namespace

// Walks from the top order down and returns the first item that is not a passed-over cover. Null
// means the cell is outside the match zone, takes no matches or holds nothing to aim at.
ItemBase* EliminateChainRoundControl::findRoundMatchTarget(const MatchDataPool* level, CoordinateInt cell) {
  if (!level->isMatchZoneColumnRow(cell.column, cell.row, true) ||
      !level->isMatchValidAtColumnRow(cell.column, cell.row)) {
    return nullptr;
  }
  const auto& items = level->getCommonItems(cell.column, cell.row);
  for (int32_t order = OrderType_Top; order >= OrderType_Bottom; --order) {
    ItemBase* item = items[static_cast<std::size_t>(order)];
    if (item == nullptr || passedOverBySideHit(item)) continue;
    return item;
  }
  return nullptr;
}

// Only a Middle item can be shielded. Its cover takes the hit instead, except in match model 2,
// where null means that nobody takes it.
ItemBase* EliminateChainRoundControl::roundMatchReceiver(const MatchDataPool* level, ItemBase* target) {
  if (target->OrderType() != OrderType_Middle) return target;
  ItemBase* cover = level->getHighOrderItem(target->Column, target->Row, true);
  if (cover == nullptr) return target;
  return MatchConfig::Cof_MatchModel == 2 ? nullptr : cover;
}

void EliminateChainRoundControl::handleChainRoundEliminate(
    const std::vector<CreateRoundMatch>& createRoundMatchList) {
  handleRoundMatchList.clear();
  for (const CreateRoundMatch& source : createRoundMatchList) {
    tempCoordinateList.clear();
    level->getSingleRoundPos(source.coordinate, tempCoordinateList, level->ExistFenceThisRound);
    for (const CoordinateInt& cell : tempCoordinateList) {
      // Matched cells are not hit from the side, and the first source to reach a cell sets its
      // colour. If (2,3) and (4,3) are matched in that order, their shared neighbour (3,3) is hit
      // once, with the colour of (2,3).
      if (containsCell(createRoundMatchList, cell) || containsCell(handleRoundMatchList, cell)) continue;
      HandleRoundMatch entry(cell.column, cell.row);
      entry.matchType = MatchType_NormalRound;
      entry.piecesType = source.piecesType;
      handleRoundMatchList.push_back(entry);
    }
  }
  if (handleRoundMatchList.empty()) return;
  // Drawn once per round, so all its side hits carry the same id.
  const uint64_t matchId = MatchUUIDCreator::getInstance().getUUID();
  // By index: a hit may start work elsewhere but never adds to this list.
  for (std::size_t i = 0; i < handleRoundMatchList.size(); ++i) {
    fixedPosHappenChainRoundEliminate(handleRoundMatchList[i], matchId);
  }
  handleRoundMatchList.clear();
}

// Returns the item that took the hit, or the target itself when it refuses the colour. Null means
// there was no target or a cover swallowed the hit. Without a match control no hit is made, but
// the result is the same.
BlockBase* EliminateChainRoundControl::fixedPosHappenChainRoundEliminate(const HandleRoundMatch& entry,
                                                                         uint64_t matchId) {
  ItemBase* target = findRoundMatchTarget(level, entry.coordinate);
  if (target == nullptr) return nullptr;
  MatchInfoDef matchInfo(MatchType_NormalRound);
  matchInfo.matchPiecesType = entry.piecesType;
  matchInfo.matchUUID = matchId;
  MatchControl* match = MatchControl::getInstance();
  BlockBase* touched = target;
  // The aimed item judges the colour even when its cover then takes the hit.
  if (target->itemNeedPiecesRoundMatch(entry.piecesType)) {
    ItemBase* receiver = roundMatchReceiver(level, target);
    if (receiver != target) {
      if (receiver != nullptr && match != nullptr) match->itemIntoMatchStart(receiver, matchInfo);
      touched = receiver;
    } else {
      if (match != nullptr) match->itemIntoMatchStart(target, matchInfo);
      // Set only when the liquorice itself takes the hit during the first normal match, not when a
      // cover takes it.
      if (MatchConfig::Cof_ObstacleControl == 1 && target->ElementType() == Ele_Liquorice &&
          match != nullptr && match->IsFirstNormalMatch) {
        level->HavePiecesObstacleMatched = true;
      }
    }
  }
  // Posted even when the item refused the colour or a cover took the hit.
  if (target->ElementType() == Ele_Fly) MsgFactory::NewMsgItemFlyParry(target->ObjUUID())->Post();
  return touched;
}

void EliminateChainRoundControl::reserveForLevel(std::size_t cells) {
  // Each cell is hit once; a cell has no more than eight neighbours.
  handleRoundMatchList.reserve(cells);
  tempCoordinateList.reserve(8);
}

}  // namespace MatchThree
