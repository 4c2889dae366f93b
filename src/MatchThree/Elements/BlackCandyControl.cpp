/*
 * Sets off black candies that have reached level 0 and spreads the effect to their neighbours. In
 * mode 1 the whole connected group goes at once; in the other modes each candy set off queues its
 * cell, and after a gap the idle candies beside that cell follow, wave after wave. Update runs the
 * queue first, then scans for new starters, and finally removes the candies that are no longer
 * idle from the level's index. A separate query lists the pairs of adjacent candies. Both walks
 * share one explicit stack, so they must not be nested.
 */
#include "MatchThree/Elements/BlackCandyControl.h"

#include <algorithm>
#include <array>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

namespace {

// Neighbour order of the group and twin walks: row + 1, row - 1, column - 1, column + 1.
constexpr std::array<CoordinateInt, 4> kWalkOrder{CoordinateInt(0, 1), CoordinateInt(0, -1),
                                                  CoordinateInt(-1, 0), CoordinateInt(1, 0)};

// This number indexes the mark arrays, which fitMarks sizes to the total columns times rows.
std::size_t encodedCell(const ItemBase* item) {
  return static_cast<std::size_t>(MatchDataPool::getEncodeColumnRow(item->Column, item->Row));
}

}  // namespace

void BlackCandyControl::initData() {
  blackCandyRelatedMatchList.clear();
  tempRecordPosList.clear();
  handleBlackCandyList.clear();
  twinList.clear();
}

void BlackCandyControl::reserveForLevel(std::size_t cells) {
  blackCandyRelatedMatchList.reserve(cells);
  tempRecordPosList.reserve(cells);
  handleBlackCandyList.reserve(cells);
  walkStack.reserve(cells + 1);
  fitMarks();
}

void BlackCandyControl::fitMarks() {
  const auto board = static_cast<std::size_t>(std::max(MatchDataPool::TotalNumColumns, 0)) *
                     static_cast<std::size_t>(std::max(MatchDataPool::TotalNumRows, 0));
  // The arrays only grow, and growing clears them. A cleared group mark matches no walk, because
  // the walk number is never 0 in use.
  if (groupMark.size() < board) groupMark.assign(board, 0);
  if (twinMark.size() < board) twinMark.assign(board, 0);
}

ItemBlackCandy* BlackCandyControl::blackCandyAt(int32_t column, int32_t row) const {
  return level->getItemWithType<ItemBlackCandy>(column, row, Ele_BlackCandy);
}

void BlackCandyControl::setOff(ItemBlackCandy* candy) {
  candy->setMatchState(MatchState_Matching);
  candy->MatchProcessTime = candy->itemMatchProcessTime();
}

void BlackCandyControl::update(float dTime) {
  if (level == nullptr) return;
  // Run before the scan below, so a cell queued by that scan does not lose time in the same
  // update.
  if (MatchConfig::Cof_BlackCandyMatchMode != 1) checkRelatedMatch(dTime);
  const std::vector<ItemBase*>* candies = level->getElementList(Ele_BlackCandy);
  if (candies == nullptr || candies->empty()) return;
  const bool groupMode = MatchConfig::Cof_BlackCandyMatchMode == 1;
  for (std::size_t i = 0; i < candies->size(); ++i) {
    auto* candy = dynamic_cast<ItemBlackCandy*>((*candies)[i]);
    // The state test also skips group members that an earlier candy in this scan has already set
    // off.
    if (candy == nullptr || candy->ItemLevel() != 0 || candy->MatchState() != MatchState_None) continue;
    handleBlackCandyList.clear();
    handleBlackCandyList.push_back(candy);
    if (groupMode) {
      // The starter is already in the list, so the walk treats it as found and does not add it
      // twice.
      findAssociatedBlackCandy(candy, handleBlackCandyList);
      for (ItemBlackCandy* member : handleBlackCandyList) setOff(member);
    } else {
      setOff(candy);
      blackCandyRelatedMatchList.emplace_back(MatchDataPool::getEncodeColumnRow(candy->Column, candy->Row),
                                              MatchConfig::Cof_MatchTime_ItemBlackCandyGap);
    }
    // The message gets the address of the shared list, so the list is emptied only after Post
    // returns.
    MsgFactory::NewMsgBlackCandyMatch(&handleBlackCandyList)->Post();
    handleBlackCandyList.clear();
  }
  // Removal waits for a second pass because a group may include candies at places the scan has
  // already gone by, and removing them there would shift the entries still to be read.
  for (std::size_t i = 0; i < candies->size();) {
    ItemBase* candy = (*candies)[i];
    if (candy != nullptr && candy->MatchState() != MatchState_None) {
      level->removeElementTypeRecordAtIndex(Ele_BlackCandy, static_cast<int32_t>(i));
    } else {
      ++i;
    }
  }
}

void BlackCandyControl::checkRelatedMatch(float dTime) {
  for (std::size_t i = 0; i < blackCandyRelatedMatchList.size();) {
    auto& [encoded, time] = blackCandyRelatedMatchList[i];
    // An entry fires on the first call that finds its time used up: with a gap of 0.5 and steps of
    // 0.25 it ticks twice and fires on the third call.
    if (time > 0.0f) {
      time -= dTime;
      ++i;
      continue;
    }
    // Decoded before the erase, because encoded refers into the entry being removed.
    const CoordinateInt cell = MatchDataPool::getDecodeCoor(encoded);
    blackCandyRelatedMatchList.erase(blackCandyRelatedMatchList.begin() + static_cast<std::ptrdiff_t>(i));
    handleBlackCandyList.clear();
    findRelatedMatchEnableWithRoundFour(cell.column, cell.row, handleBlackCandyList);
    if (handleBlackCandyList.empty()) continue;
    for (ItemBlackCandy* candy : handleBlackCandyList) {
      // Setting candies off at once keeps a later entry in this loop from picking the same ones,
      // and keeps the wave from running back over its own path.
      setOff(candy);
      tempRecordPosList.push_back(MatchDataPool::getEncodeColumnRow(candy->Column, candy->Row));
    }
    MsgFactory::NewMsgBlackCandyMatch(&handleBlackCandyList)->Post();
    handleBlackCandyList.clear();
  }
  // New cells join the queue only after the loop, so they start with a full gap and do not tick in
  // this call.
  for (const int32_t encoded : tempRecordPosList)
    blackCandyRelatedMatchList.emplace_back(encoded, MatchConfig::Cof_MatchTime_ItemBlackCandyGap);
  tempRecordPosList.clear();
}

void BlackCandyControl::findRelatedMatchEnableWithRoundFour(
    int32_t column, int32_t row, std::vector<ItemBlackCandy*>& findResultList) const {
  for (const CoordinateInt& step : MatchDefine::FourCoorDirectionList) {
    const int32_t c = column + step.column;
    const int32_t r = row + step.row;
    if (!level->isMatchZoneColumnRow(c, r, true)) continue;
    ItemBlackCandy* candy = blackCandyAt(c, r);
    if (candy != nullptr && candy->MatchState() == MatchState_None) findResultList.push_back(candy);
  }
}

void BlackCandyControl::findAssociatedBlackCandy(ItemBlackCandy* itemBlackCandy,
                                                 std::vector<ItemBlackCandy*>& recordHadFindList) {
  fitMarks();
  // A fresh number for each walk makes all older marks stale without clearing the array: during
  // walk 7, a cell marked 6 counts as not visited.
  if (++groupWalk == 0) {  // the walk number wrapped: old marks could match it
    std::fill(groupMark.begin(), groupMark.end(), 0);
    groupWalk = 1;
  }
  for (const ItemBlackCandy* found : recordHadFindList) groupMark[encodedCell(found)] = groupWalk;
  walkStack.clear();
  walkStack.emplace_back(itemBlackCandy, 0);
  while (!walkStack.empty()) {
    // Each stack entry holds a candy and the next direction to try, which gives the order of a
    // recursive depth-first walk without its call depth.
    auto& [candy, next] = walkStack.back();
    if (next == static_cast<int32_t>(kWalkOrder.size())) {
      walkStack.pop_back();
      continue;
    }
    const CoordinateInt& step = kWalkOrder[static_cast<std::size_t>(next++)];
    ItemBlackCandy* neighbour = blackCandyAt(candy->Column + step.column, candy->Row + step.row);
    if (neighbour == nullptr || groupMark[encodedCell(neighbour)] == groupWalk) continue;
    groupMark[encodedCell(neighbour)] = groupWalk;
    recordHadFindList.push_back(neighbour);
    // The push may move the stack's storage, so candy and next must not be used after it.
    walkStack.emplace_back(neighbour, 0);
  }
}

// The result points to a member list, which stays as it is only until the next call or initData.
// It is empty, not null, when there is nothing to report.
const BlackCandyControl::TwinList* BlackCandyControl::getTwinBlackCandyList() {
  twinList.clear();
  if (level == nullptr) return &twinList;
  fitMarks();
  // Cleared once per query and not per start, so a later start in the same group does not record
  // its pairs again.
  std::fill(twinMark.begin(), twinMark.end(), 0);
  const std::vector<ItemBase*>* candies = level->getElementList(Ele_BlackCandy);
  if (candies == nullptr) return &twinList;
  for (std::size_t i = 0; i < candies->size(); ++i) {
    if (auto* candy = dynamic_cast<ItemBlackCandy*>((*candies)[i])) findTwinBlackCandy(candy, twinList);
  }
  return &twinList;
}

void BlackCandyControl::findTwinBlackCandy(ItemBlackCandy* itemBlackCandy, TwinList& recordTwinList) {
  walkStack.clear();
  walkStack.emplace_back(itemBlackCandy, 0);
  while (!walkStack.empty()) {
    auto& [candy, next] = walkStack.back();
    if (next == static_cast<int32_t>(kWalkOrder.size())) {
      walkStack.pop_back();
      continue;
    }
    const CoordinateInt& step = kWalkOrder[static_cast<std::size_t>(next++)];
    ItemBlackCandy* neighbour = blackCandyAt(candy->Column + step.column, candy->Row + step.row);
    if (neighbour == nullptr) continue;
    // A pair is marked on its lower or left cell: bit 1 for the pair upward, bit 2 rightward.
    const bool vertical = step.column == 0;
    // Both directions lead to the same mark. For candies at column 2, rows 3 and 4, going up from
    // row 3 and going down from row 4 both test bit 1 of the row 3 cell, so the pair is recorded
    // once.
    const ItemBlackCandy* low = (step.row < 0 || step.column < 0) ? neighbour : candy;
    const uint8_t bit = vertical ? 1 : 2;
    uint8_t& mark = twinMark[encodedCell(low)];
    if ((mark & bit) != 0) continue;
    mark = static_cast<uint8_t>(mark | bit);
    recordTwinList.emplace_back(candy, neighbour);
    // Pairs are marked here, not cells, so a candy can be pushed again through another pair. A two
    // by two block therefore yields all four of its pairs, and the walk ends when no unmarked pair
    // is left.
    walkStack.emplace_back(neighbour, 0);
  }
}

}  // namespace MatchThree
