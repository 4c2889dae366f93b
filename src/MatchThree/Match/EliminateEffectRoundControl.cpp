/*
 * Turns the frame's special-effect records into hits on the cells beside them, in two passes. The
 * first collects cells into willRunEffectRoundEliminateList and merges records that touch the same
 * cell; the second finds the item on each listed cell and hands it to MatchControl. Target and
 * receiver come from the static helpers of EliminateChainRoundControl, so both kinds of side hit
 * choose items alike. The caller's records are emptied at the end, so a record is spent in one
 * call.
 */
#include "MatchThree/Match/EliminateEffectRoundControl.h"

#include "MatchThree/Match/EliminateChainRoundControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void EliminateEffectRoundControl::handleEffectRoundEliminate(
    std::vector<EffectRoundRecord>& effectRoundRecordList) {
  if (effectRoundRecordList.empty()) return;
  willRunEffectRoundEliminateList.clear();
  const MatchControl* match = MatchControl::getInstance();
  for (const EffectRoundRecord& record : effectRoundRecordList) {
    tempCoordinateList.clear();
    const CoordinateInt origin(record.column, record.row);
    if (record.matchType == MatchType_Horizontal || record.matchType == MatchType_PropHorizontal) {
      level->getSingleTopDownPos(origin, tempCoordinateList, level->ExistFenceThisRound);
    } else if (record.matchType == MatchType_Vertical || record.matchType == MatchType_PropVertical) {
      level->getSingleLeftRightPos(origin, tempCoordinateList, level->ExistFenceThisRound);
    } else {
      level->getSingleRoundPos(origin, tempCoordinateList, level->ExistFenceThisRound);
    }
    for (const CoordinateInt& cell : tempCoordinateList) {
      if (!level->isMatchZoneColumnRow(cell.column, cell.row, true) ||
          !level->isMatchValidAtColumnRow(cell.column, cell.row) ||
          !level->isExistTile(cell.column, cell.row)) {
        continue;
      }
      // A cell tagged as already struck by an effect gets no side hit on top. Without a
      // MatchControl the tag cannot be read and the cell stays in.
      if (match != nullptr && match->getCBMatchTagExist(cell.column, cell.row, CBMatchTag_HadEffectMatch))
        continue;
      HandleRoundMatch* same = nullptr;
      for (HandleRoundMatch& entry : willRunEffectRoundEliminateList) {
        if (entry.coordinate != cell) continue;
        // A colour record joins only an entry with its own id, while other records join the first
        // entry for the cell. Colour records 7 and 9 beside one cell leave two entries; a row
        // record 5 coming after them joins entry 7 and adds none.
        if (record.matchType == MatchType_Color && entry.matchUUID != record.matchUUID) continue;
        same = &entry;
        break;
      }
      if (same == nullptr) {
        HandleRoundMatch entry(cell.column, cell.row);
        entry.matchType = record.matchType;
        entry.piecesType = record.piecesType;
        entry.piecesEffectType = record.piecesEffectType;
        entry.matchUUID = record.matchUUID;
        willRunEffectRoundEliminateList.push_back(entry);
        continue;
      }
      if (record.matchType == MatchType_Color) {
        same->matchType = MatchType_Color;
        same->piecesType = record.piecesType;
      }
      if (record.piecesEffectType == PiecesEffect_Color) same->piecesEffectType = PiecesEffect_Color;
    }
  }
  const bool keepColour = MatchConfig::Cof_EnhanceColourEffectRoundMatch || MatchConfig::Cof_MatchModel == 2;
  // By index: a hit may start work elsewhere but never adds to this list.
  for (std::size_t i = 0; i < willRunEffectRoundEliminateList.size(); ++i) {
    // Without keepColour the item is asked with MatchType_None, but the entry's piece type and
    // effect type still reach it.
    if (!keepColour) willRunEffectRoundEliminateList[i].matchType = MatchType_None;
    fixedPosHappenEffectRoundEliminate(willRunEffectRoundEliminateList[i]);
  }
  effectRoundRecordList.clear();
  willRunEffectRoundEliminateList.clear();
}

BlockBase* EliminateEffectRoundControl::fixedPosHappenEffectRoundEliminate(const HandleRoundMatch& entry) {
  ItemBase* target = EliminateChainRoundControl::findRoundMatchTarget(level, entry.coordinate);
  if (target == nullptr) return nullptr;
  MatchInfoDef matchInfo(MatchType_EffectRound);
  matchInfo.matchPiecesType = entry.piecesType;
  matchInfo.matchUUID = entry.matchUUID;
  // The target itself decides whether it reacts, even when a cover would take the hit. A refusal
  // still returns the target, so a non-null result does not prove that a match was started.
  if (!target->itemNeedEffectRoundMatch(
          MatchRoundInfoDef(entry.matchType, entry.piecesType, entry.piecesEffectType))) {
    return target;
  }
  ItemBase* receiver = EliminateChainRoundControl::roundMatchReceiver(level, target);
  if (receiver != nullptr) {
    if (MatchControl* match = MatchControl::getInstance()) match->itemIntoMatchStart(receiver, matchInfo);
  }
  return receiver;
}

void EliminateEffectRoundControl::reserveForLevel(std::size_t cells) {
  // A cell is listed once, and once more for every other colour effect next to it.
  willRunEffectRoundEliminateList.reserve(2 * cells);
  tempCoordinateList.reserve(8);
}

}  // namespace MatchThree
