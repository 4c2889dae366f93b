/*
 * Places the level's random bears on iced cells during board setup and collects bears whose held
 * cells have lost all their ice. Setup turns the level data into a request list, tries whole
 * placements in scratch lists, and creates items only when the tries are over. Collection passes a
 * bear to the match control, drops it from the level's element index and starts a wait that update
 * runs down and handleComplete checks. The placement lists are members shared between the steps,
 * so the requests must be filled in before randomCreateBearWithConfig runs.
 */
#include "MatchThree/Elements/BearBottomIceControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/StableSort.h"

namespace MatchThree {

namespace {

bool holdsIce(const MatchDataPool& level, CoordinateInt cell) {
  return level.getFixedTypeItemSafe(cell.column, cell.row, Ele_Ice) != nullptr;
}

}  // namespace

void BearBottomIceControl::initData() {
  collectBearWaitTime = 0.0f;
  clearPlacement();
}

void BearBottomIceControl::clearPlacement() {
  randomAddBearConfList.clear();
  hadExistBearPosList.clear();
  hadExistBearPos_CopyList.clear();
  couldRandomBearPos_CopyList.clear();
  recordConfirmBearList.clear();
}

void BearBottomIceControl::update(float dTime) {
  // The countdown stops at the same threshold that handleComplete tests, so a tiny float remainder
  // cannot hold up completion.
  if (collectBearWaitTime > 0.0001f) collectBearWaitTime -= dTime;
  if (MatchConfig::Cof_IceBearCollectImmediately) checkBearBottomIceCollect();
}

bool BearBottomIceControl::checkBearBottomIceCollect() {
  const std::vector<ItemBase*>* bears = level->getElementList(Ele_BearBottomIce);
  if (bears == nullptr || bears->empty() || !GameDirector::hasInstance()) return false;
  MatchControl* match = GameDirector::getInstance()->getMatchControl();
  if (match == nullptr) return false;
  bool collected = false;
  // By index, re-reading the size: a collected bear leaves the index and the next one takes its place.
  for (std::size_t i = 0; i < bears->size();) {
    auto* bear = dynamic_cast<ItemBearBottomIce*>((*bears)[i]);
    // A bear outside the match zone waits for its zone: the match control would never take it off.
    bool iced = bear == nullptr || !level->isMatchZoneColumnRow(bear->Column, bear->Row, true);
    // An entry that is not a bear keeps iced true from above, so the skip below keeps it away from
    // the hit.
    if (bear != nullptr) {
      for (const CoordinateInt& cell : bear->getHoldPositionList()) {
        if (holdsIce(*level, cell)) {
          iced = true;
          break;
        }
      }
    }
    if (iced) {
      ++i;
      continue;
    }
    match->itemIntoMatchStart(bear, MatchInfoDef(MatchType_None));
    // A bear the hit did not reach (locked, say) stays indexed and is tried again later.
    if (bear->isMatchStateNone()) {
      ++i;
      continue;
    }
    level->removeElementTypeRecordAtIndex(Ele_BearBottomIce, static_cast<int32_t>(i));
    for (const CoordinateInt& cell : bear->getHoldPositionList())
      match->increaseWaitBearBottomIceMatchPos(cell);
    collected = true;
  }
  // One wait covers all bears collected in this call; a later collection sets it back to full
  // length instead of adding to it.
  if (collected) collectBearWaitTime = MatchConfig::Cof_MatchTime_ItemBearBottomIce;
  return collected;
}

bool BearBottomIceControl::checkCouldAddNewBear(CoordinateInt pos, int32_t bearLevel, bool rotate,
                                                std::vector<CoordinateInt>& hadHoldPosList) {
  MatchDataPool::getBearBottomIceHoldPosList(pos, bearLevel, rotate, holdScratch);
  for (const CoordinateInt& cell : holdScratch) {
    if (!level->isMatchZoneColumnRow(cell.column, cell.row, false) || !holdsIce(*level, cell) ||
        MatchDataPool::isContainCoordinate(hadHoldPosList, cell)) {
      return false;
    }
  }
  // Cells are claimed only after the whole block has passed, so a refusal leaves the list
  // unchanged and the caller can try the other turn at once.
  hadHoldPosList.insert(hadHoldPosList.end(), holdScratch.begin(), holdScratch.end());
  return true;
}

void BearBottomIceControl::randomCreateBear() {
  if (!level->randomBearDataList.empty()) {
    randomAddBearConfList.clear();
    for (std::size_t i = 0; i < level->randomBearDataList.size(); ++i) {
      // The position in the list gives the bear level, the pair its count and turn: (3, 1) at
      // index 1 asks for three turned level-2 bears.
      const std::pair<int32_t, int32_t>& data = level->randomBearDataList[i];
      randomAddBearConfList.emplace_back(static_cast<int32_t>(i) + 1, data.first, data.second);
    }
    randomCreateBearWithConfig();
  }
  bool focusMoved = false;
  const auto& boards = level->multiCBRandomElementConfigList;
  for (std::size_t k = 0; k < boards.size(); ++k) {
    randomAddBearConfList.clear();
    for (const MultiCBRandomEle& ele : boards[k]) {
      // Sub-board entries bring no turn of their own; 2 leaves it to the draw in tryPlaceRequests.
      if (ele.type == Ele_BearBottomIce) randomAddBearConfList.emplace_back(ele.level, ele.count, 2);
    }
    if (randomAddBearConfList.empty()) continue;
    // Placement accepts only cells of the match zone, so the focus must be on this board first.
    level->changeFocusPoint(static_cast<int32_t>(k));
    randomCreateBearWithConfig();
    focusMoved = true;
  }
  if (focusMoved) level->changeFocusPoint(0);
  clearPlacement();
}

void BearBottomIceControl::randomCreateBearWithConfig() {
  if (randomAddBearConfList.empty()) return;
  hadExistBearPosList.clear();
  if (const std::vector<ItemBase*>* bears = level->getElementList(Ele_BearBottomIce)) {
    for (ItemBase* item : *bears) {
      const auto* bear = dynamic_cast<const ItemBearBottomIce*>(item);
      if (bear == nullptr) continue;
      for (const CoordinateInt& cell : bear->getHoldPositionList()) {
        if (level->isMatchZoneColumnRow(cell.column, cell.row, true)) hadExistBearPosList.push_back(cell);
      }
    }
  }
  recordConfirmBearList.clear();
  // Higher levels choose first, while the most cells are still open; requests of equal level keep
  // their order.
  stableSortInPlace(
      randomAddBearConfList.begin(), randomAddBearConfList.end(),
      [](const RandomAddBearConfig& a, const RandomAddBearConfig& b) { return a.level > b.level; });
  for (int32_t attempt = 0; attempt < kMaxPlacementAttempts; ++attempt) {
    if (tryPlaceRequests()) break;
  }
  // No item is created during the attempts, so only the bears of the last pass, complete or
  // partial, reach the board.
  for (const RecordRandomAddBear& bear : recordConfirmBearList) {
    level->createElementAddToCBAndRecord(bear.column, bear.row, Ele_BearBottomIce, bear.level,
                                         bear.rotate == 1 ? 2 : 1, 0, 0, 0);
  }
}

bool BearBottomIceControl::tryPlaceRequests() {
  // Starting again from the bears already on the board discards the cells claimed by a failed
  // pass.
  hadExistBearPos_CopyList = hadExistBearPosList;
  recordConfirmBearList.clear();
  for (const RandomAddBearConfig& request : randomAddBearConfList) {
    // A size the bear item cannot take (the level file does not bound sub-board entries) places nothing.
    if (request.count <= 0 || request.level < 1 || request.level > ItemBearBottomIce::MaxBearLevel) continue;
    // The candidates are rebuilt for each request, because a cell that refused one size or turn
    // may accept another.
    couldRandomBearPos_CopyList.clear();
    for (const CoordinateInt& cell : level->couldRandomBearPosList) {
      if (level->isMatchZoneColumnRow(cell.column, cell.row, false))
        couldRandomBearPos_CopyList.push_back(cell);
    }
    for (int32_t placed = 0; placed < request.count; ++placed) {
      while (true) {
        MatchDataPool::removeSameCoordinate(couldRandomBearPos_CopyList, hadExistBearPos_CopyList);
        // Running out of candidates ends the whole pass, and the bears confirmed so far stay
        // recorded for the caller.
        if (couldRandomBearPos_CopyList.empty()) return false;
        const int32_t index =
            MatchDataPool::RandomInt(0, static_cast<int32_t>(couldRandomBearPos_CopyList.size()) - 1);
        const CoordinateInt pos = couldRandomBearPos_CopyList[static_cast<std::size_t>(index)];
        bool turned = request.rotate == 1;
        bool fits = false;
        if (request.rotate > 1) {
          // The draw only picks which turn is tried first; the other one is then tried at the same
          // cell.
          turned = MatchDataPool::RandomInt(0, 1) == 1;
          fits = checkCouldAddNewBear(pos, request.level, turned, hadExistBearPos_CopyList);
          if (!fits) {
            turned = !turned;
            fits = checkCouldAddNewBear(pos, request.level, turned, hadExistBearPos_CopyList);
          }
        } else {
          fits = checkCouldAddNewBear(pos, request.level, turned, hadExistBearPos_CopyList);
        }
        if (fits) {
          recordConfirmBearList.emplace_back(pos.column, pos.row, request.level, turned ? 1 : 0);
          break;
        }
        // Claims only grow within a pass, so a cell refused now would also refuse the later bears
        // of this request. Dropping it also bounds the loop: five candidates allow at most five
        // refusals.
        couldRandomBearPos_CopyList.erase(couldRandomBearPos_CopyList.begin() + index);
      }
    }
  }
  return true;
}

}  // namespace MatchThree
