/*
 * Runs a delayed chain reaction through groups of soil. A hit that starts a soil matching puts its
 * cell, group and gap time on the list for this frame, and update moves that list to the pending
 * one after counting down. When a pending record runs out, its four neighbours of the same group
 * are sent to the match control, and their own hits feed the first list again.
 */
#include "MatchThree/Elements/SoilControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemSoil.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

void SoilControl::initData() {
  lastExplodePosList.clear();
  recordPedingPosList.clear();
}

void SoilControl::readyBeforeInitChessBoard() {
  itemSoilGroupList.clear();
  if (level == nullptr) return;
  const std::vector<ItemBase*>* soils = level->getElementList(Ele_Soil);
  if (soils == nullptr) return;
  for (ItemBase* item : *soils) {
    // Indexing by a group id not seen before creates its empty list, so groups need no setup.
    if (auto* soil = dynamic_cast<ItemSoil*>(item)) itemSoilGroupList[soil->GroupID].push_back(soil);
  }
}

void SoilControl::reserveForLevel(std::size_t cells) {
  lastExplodePosList.reserve(cells);
  recordPedingPosList.reserve(cells);
}

void SoilControl::happenSoilMatch(ItemBase* item) {
  auto* soil = dynamic_cast<ItemSoil*>(item);
  // A hit that left the soil unmatched must not set off its neighbours.
  if (soil == nullptr || soil->MatchState() == MatchState_None) return;
  // The record holds the cell and group instead of the soil itself, so it does not depend on the
  // item while it waits.
  lastExplodePosList.emplace_back(CoordinateInt(soil->Column, soil->Row), soil->GroupID,
                                  MatchConfig::Cof_SoilExplodeGapTime);
}

void SoilControl::update(float dTime) {
  if (level == nullptr) return;
  // Counting down before the new records join gives them their full gap, without losing this
  // frame's time.
  countDown(dTime);
  // Soils set off by this countdown start their own gap at the next update.
  recordPedingPosList.insert(recordPedingPosList.end(), lastExplodePosList.begin(), lastExplodePosList.end());
  lastExplodePosList.clear();
}

void SoilControl::countDown(float dTime) {
  MatchControl* match =
      GameDirector::hasInstance() ? GameDirector::getInstance()->getMatchControl() : nullptr;
  for (std::size_t i = 0; i < recordPedingPosList.size();) {
    PosRecordForPending& record = recordPedingPosList[i];
    // With a gap of 0.10 and frames of 0.04 the record falls to 0.06, then 0.02, and fires on the
    // third frame; the overrun is dropped.
    if (record.duration - dTime > 0.0f) {
      record.duration -= dTime;
      ++i;
      continue;
    }
    // Copied before the erase, after which the reference would no longer stand for this record.
    // The index stays put because the next record moves into its place.
    const PosRecordForPending fired = record;
    recordPedingPosList.erase(recordPedingPosList.begin() + static_cast<std::ptrdiff_t>(i));
    // Without a match control the expired record is still removed, so the pending list can empty.
    if (match == nullptr) continue;
    for (const CoordinateInt& step : MatchDefine::FourCoorDirectionList) {
      const int32_t column = fired.pos.column + step.column;
      const int32_t row = fired.pos.row + step.row;
      if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row))
        continue;
      auto* soil = dynamic_cast<ItemSoil*>(level->getMidOrderItem(column, row, true));
      // The reaction stops at the edge of the group: a soil of another group next to it is left
      // alone.
      if (soil == nullptr || soil->GroupID != fired.pendingTag) continue;
      match->itemIntoMatchStart(soil, MatchInfoDef(MatchType_Auto));
    }
  }
}

}  // namespace MatchThree
