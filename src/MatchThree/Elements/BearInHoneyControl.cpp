/*
 * Collects bears once no idle honey covers them, strikes leftover honey on request, and puts
 * random bears under honey during board setup. Update looks up the honey in each bear's cell, so a
 * strike needs no link to the bears: it changes the honey, and update then finds the bears
 * uncovered. Setup serves the sub-board requests first and then tops up to the mission target. The
 * level's element indexes are the shared state, and they can shrink while a loop is working on
 * them.
 */
#include "MatchThree/Elements/BearInHoneyControl.h"

#include <algorithm>
#include <climits>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

void BearInHoneyControl::initData() {
  recordAutoMatchHoneyList.clear();
  honeyAutoMatchWaitTime = 0.0f;
}

void BearInHoneyControl::update(float dTime) {
  if (honeyAutoMatchWaitTime > 0.0001f) honeyAutoMatchWaitTime -= dTime;
  const std::vector<ItemBase*>* bears = level->getElementList(Ele_BearInHoney);
  if (bears == nullptr) return;
  // By index, re-reading the size: a collected bear leaves the index and the next one takes its place.
  for (std::size_t i = 0; i < bears->size();) {
    ItemBase* bear = (*bears)[i];
    // A bear outside the match zone waits for its zone: the match control would never take it off.
    if (bear == nullptr || !level->isMatchZoneColumnRow(bear->Column, bear->Row, true)) {
      ++i;
      continue;
    }
    const ItemBase* honey = level->getFixedTypeItemSafe(bear->Column, bear->Row, Ele_Honey);
    if (honey != nullptr && honey->isMatchStateNone()) {
      ++i;
      continue;
    }
    collectBear(bear, i);
  }
}

void BearInHoneyControl::collectBear(ItemBase* bear, std::size_t index) {
  const MatchInfoDef matchInfo(MatchType_None);
  // Without a director the score and mission steps are skipped, but the bear is still announced,
  // marked as over and taken out of the index.
  if (GameDirector::hasInstance()) {
    GameDirector* director = GameDirector::getInstance();
    if (ScoreControl* score = director->getScoreControl()) {
      score->itemMatchGetScore(matchInfo, bear, bear->Column, bear->Row, 1);
    }
    if (MissionControl* mission = director->getMissionControl()) {
      mission->completeItemMatchMission(bear, bear->Column, bear->Row, 1);
    }
  }
  MsgFactory::NewMsgItemMatch(bear, MatchType_None)->Post();
  bear->setMatchState(MatchState_MatchOver);
  // The index must still be this bear's own position in the list; update calls this before
  // anything else moves the entries.
  level->removeElementTypeRecordAtIndex(Ele_BearInHoney, static_cast<int32_t>(index));
}

bool BearInHoneyControl::strikeHoneyAutoMatch() {
  if (!MatchConfig::Cof_HoneyBearClearWhenComplete) return false;
  const std::vector<ItemBase*>* honeys = level->getElementList(Ele_Honey);
  if (honeys == nullptr || honeys->empty() || !GameDirector::hasInstance()) return false;
  MatchControl* match = GameDirector::getInstance()->getMatchControl();
  if (match == nullptr) return false;
  recordAutoMatchHoneyList.clear();
  for (ItemBase* honey : *honeys) {
    if (honey != nullptr && honey->isMatchStateNone() &&
        level->isMatchZoneColumnRow(honey->Column, honey->Row, true))
      recordAutoMatchHoneyList.push_back(honey);
  }
  if (recordAutoMatchHoneyList.empty()) return false;
  // Each hit may take its honey out of the index; the list above keeps them.
  for (std::size_t i = 0; i < recordAutoMatchHoneyList.size(); ++i) {
    match->itemIntoMatchStart(recordAutoMatchHoneyList[i], MatchInfoDef(MatchType_Auto));
  }
  recordAutoMatchHoneyList.clear();
  // Until update has run this delay down, handleComplete stays false, which leaves time for the
  // struck honey and the bears under it.
  honeyAutoMatchWaitTime = MatchConfig::Cof_Time_HoneyAutoMatchDelay;
  return true;
}

void BearInHoneyControl::randomCreateHoneyBear() {
  bool focusMoved = false;
  const auto& boards = level->multiCBRandomElementConfigList;
  for (std::size_t k = 0; k < boards.size(); ++k) {
    // Summed in 64 bits and capped for the call below: two entries of 2000000000 add up to
    // 4000000000, more than an int32_t holds. A huge request is harmless, since placing stops when
    // no honey has room.
    int64_t sum = 0;
    for (const MultiCBRandomEle& ele : boards[k]) {
      if (ele.type == Ele_BearInHoney) sum += ele.count;
    }
    if (sum <= 0) continue;
    level->changeFocusPoint(static_cast<int32_t>(k));
    randomCreateHoneyBearWithCount(static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
    focusMoved = true;
  }
  // The top-up below works on the first board's focus, so the focus goes back before it.
  if (focusMoved) level->changeFocusPoint(0);
  if (const int32_t* target = level->missionTargetList.tryGet(Mission_BearInHoney)) {
    // Read after the sub-boards are served, so their bears count towards the target: with a target
    // of 10 and 7 recorded, 3 more are requested.
    const int32_t recorded = level->getElementCount(Ele_BearInHoney);
    if (recorded < *target) randomCreateHoneyBearWithCount(*target - recorded);
  }
}

bool BearInHoneyControl::isHoneyBearCell(const ItemBase* honey) const {
  if (honey == nullptr) return false;
  const int32_t column = honey->Column;
  const int32_t row = honey->Row;
  if (!level->isMatchZoneColumnRow(column, row, false) ||
      !level->canPlaceElement(Ele_BearInHoney, column, row))
    return false;
  // Honey on a cell in either of these recorded lists gets no random bear, even when the element
  // itself could be placed there.
  return !MatchDataPool::isContainCoordinate(level->recordEmptyList, column, row) &&
         !MatchDataPool::isContainCoordinate(level->recordWellSetPiecesPosList, column, row);
}

void BearInHoneyControl::randomCreateHoneyBearWithCount(int32_t needCreateCount) {
  if (needCreateCount <= 0) return;
  const std::vector<ItemBase*>* honeys = level->getElementList(Ele_Honey);
  if (honeys == nullptr || honeys->empty()) return;
  for (int32_t placed = 0; placed < needCreateCount; ++placed) {
    const std::size_t count = honeys->size();
    // Only the start is random. With five honeys and start 3 the walk visits 3, 4, 0, 1, 2, so a
    // honey without room passes its chance to the next one that has it.
    const auto start = static_cast<std::size_t>(MatchDataPool::RandomInt(0, static_cast<int32_t>(count) - 1));
    // One circular pass. When no honey has room, none will have for the bears still to place either.
    bool placedOne = false;
    for (std::size_t k = 0; k < count && !placedOne; ++k) {
      const ItemBase* honey = (*honeys)[(start + k) % count];
      if (!isHoneyBearCell(honey)) continue;
      // A failed creation leaves placedOne false, and the walk goes on to the next honey.
      placedOne = level->createElementAddToCBAndRecord(honey->Column, honey->Row, Ele_BearInHoney, 1, 0, 0, 0,
                                                       0) != nullptr;
    }
    if (!placedOne) return;
  }
}

}  // namespace MatchThree
