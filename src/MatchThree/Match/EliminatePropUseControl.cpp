/*
 * Keeps boosters between their use and the frame that fires them. Most use methods store one cell,
 * while the random booster also searches for its cells and reserves them at once; handleEliminate
 * later turns what is stored into hits and delayed beams through MatchControl. A stored cell of
 * (-1, -1) means nothing is pending, and a slot is emptied as it is taken, so one use fires once.
 * The check methods read the board and change nothing.
 */
#include "MatchThree/Match/EliminatePropUseControl.h"

#include "MatchThree/Match/FishControl.h"
#include "MatchThree/Match/HorizontalMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/RandomPropMatchDelay.h"
#include "MatchThree/Match/VerticalMatchDelay.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

namespace {

const CoordinateInt kNone(-1, -1);

// The pending cell, handed out once: the slot is emptied.
bool takePending(CoordinateInt& slot, CoordinateInt& cell) {
  // cell stays untouched when nothing is pending, so callers have to return before they read it.
  if (slot == kNone) return false;
  cell = slot;
  slot = kNone;
  return true;
}

}  // namespace

void EliminatePropUseControl::initData() {
  hammerMatchPos = kNone;
  crossMatchPos = kNone;
  bombPropMatchPos = kNone;
  horPropMatchPos = kNone;
  verPropMatchPos = kNone;
  randomMatchPosList.clear();
}

bool EliminatePropUseControl::checkEffectEnableAtColumnRow(int32_t column, int32_t row) const {
  if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row))
    return false;
  MatchItem* cell = level->getMatchItemSafe(column, row);
  if (cell == nullptr) return false;
  // The topmost item alone decides: the walk returns at the first occupied layer, so a cover that
  // refuses the hammer blocks the cell even when an item below would accept it. A cell with no
  // item in these layers ends in false.
  for (int32_t order = OrderType_Top; order >= OrderType_Bottom; --order) {
    ItemBase* item = cell->commonOrderItemList[static_cast<std::size_t>(order)];
    if (item != nullptr) return item->itemNeedEffectMatch(MatchType_PropHammer);
  }
  return false;
}

bool EliminatePropUseControl::checkHorPropEnalbeAtRow(int32_t row) const {
  // One passing cell is enough, and a row outside the zone fails because the cell test checks the
  // zone first.
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    if (checkEffectEnableAtColumnRow(column, row)) return true;
  }
  return false;
}

bool EliminatePropUseControl::checkVerPropEnalbeAtColumn(int32_t column) const {
  for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
    if (checkEffectEnableAtColumnRow(column, row)) return true;
  }
  return false;
}

void EliminatePropUseControl::useHorPropAtRow(int32_t row) {
  horPropMatchPos = CoordinateInt(MatchDataPool::MZ_StartColumn, row);
}

void EliminatePropUseControl::useVerPropAtColumn(int32_t column, bool upward) {
  // With zone rows 0 to 8, an upward booster stores row 0 and a downward one row 8.
  verPropMatchPos = CoordinateInt(column, upward ? MatchDataPool::MZ_StartRow : MatchDataPool::MZ_EndRow);
}

const std::vector<CoordinateInt>& EliminatePropUseControl::useRandomMatchProp() {
  FishControl* fish = match->getFishControl();
  for (int32_t i = 0; i < RandomPropTargetCount; ++i) {
    // The start of -1, -1 tells the search that there is no launch cell to rule out.
    FishFlyInfo flight(FishMix_None, -1, -1);
    flight.uuid = MatchUUIDCreator::getInstance().getUUID();
    const FishFindInfo found = fish->findTargetPos(flight, nullptr);
    // Nowhere to strike: nothing is reserved, struck or shown.
    if (!found.isValid() || !MatchDataPool::isValidColumnRow(found.column, found.row)) continue;
    randomMatchPosList.emplace_back(found.column, found.row);
    // Reserved before the next search, so the next target is another cell while there is one.
    fish->strikeTargetPos(found, MatchConfig::Cof_UsePropRandomMatchWaitTime);
    MsgFactory::NewMsgMatchPosHighLight(found.column, found.row, MatchType_PropRandom)->Post();
  }
  return randomMatchPosList;
}

// Evaluated when the booster fires, not when it is used, so it follows the jam count of that
// frame.
bool EliminatePropUseControl::propAttackJam() const {
  return MatchConfig::Cof_MatchModel == 2 && level->ExistJamNum > 0;
}

// A handler sets existMatch when it fires and otherwise leaves it alone, so a true value from the
// caller or an earlier handler survives. Several different boosters can fire in one call.
void EliminatePropUseControl::handleEliminate(bool& existMatch) {
  handleHammerMatch(existMatch);
  handleCrossMatch(existMatch);
  handleBombPropMatch(existMatch);
  handleRandomPropMatch(existMatch);
  handleHorPropMatch(existMatch);
  handleVerPropMatch(existMatch);
}

void EliminatePropUseControl::handleHammerMatch(bool& existMatch) {
  CoordinateInt cell;
  if (!takePending(hammerMatchPos, cell)) return;
  existMatch = true;
  // Id 0: a multi-cell item never takes it for a repeat.
  MatchInfoDef info(MatchType_PropHammer);
  info.matchUUID = 0;
  info.attackJam = propAttackJam();
  match->fixedPosHappenEffectMatch(info, cell.column, cell.row, false);
}

void EliminatePropUseControl::handleCrossMatch(bool& existMatch) {
  CoordinateInt cell;
  if (!takePending(crossMatchPos, cell)) return;
  existMatch = true;
  // One id for the hit and both beams: a multi-cell item struck by several of them counts one hit.
  const uint64_t id = MatchUUIDCreator::getInstance().getUUID();
  MatchInfoDef info(MatchType_PropHammer);
  info.matchUUID = id;
  match->fixedPosHappenEffectMatch(info, cell.column, cell.row, false);
  HorizontalMatchDelay* horizontal =
      match->effectHorizontalPiecesMatch(cell.column, cell.row, EffectSwap_None, MatchType_PropHorizontal);
  horizontal->setMatchType(MatchType_PropHorizontal);
  // The effect calls do not receive the id, so it has to be put on each beam after creation; left
  // out, the beams would not share the id of the hit above.
  horizontal->setEliminateMatchID(id);
  VerticalMatchDelay* vertical =
      match->effectVerticalPiecesMatch(cell.column, cell.row, EffectSwap_None, MatchType_PropVertical);
  vertical->setMatchType(MatchType_PropVertical);
  vertical->setEliminateMatchID(id);
}

void EliminatePropUseControl::handleBombPropMatch(bool& existMatch) {
  CoordinateInt cell;
  if (!takePending(bombPropMatchPos, cell)) return;
  existMatch = true;
  match->effectBombPropMatch(cell.column, cell.row);
}

void EliminatePropUseControl::handleRandomPropMatch(bool& existMatch) {
  if (randomMatchPosList.empty()) return;
  existMatch = true;
  auto* record = match->increaseDelayMatch<RandomPropMatchDelay>();
  record->setData();
  // The record gets its own copy of the cells, so the pending list can be cleared at once and
  // filled again while the record waits.
  record->randomMatchPosList = randomMatchPosList;
  randomMatchPosList.clear();
}

void EliminatePropUseControl::handleHorPropMatch(bool& existMatch) {
  CoordinateInt cell;
  if (!takePending(horPropMatchPos, cell)) return;
  existMatch = true;
  // The hit on the starting cell and the beam carry the same id, and the jam flag is read once for
  // both so that they cannot disagree.
  const uint64_t id = MatchUUIDCreator::getInstance().getUUID();
  const bool attackJam = propAttackJam();
  MatchInfoDef info(MatchType_PropHorizontal);
  info.matchUUID = id;
  info.attackJam = attackJam;
  match->fixedPosHappenEffectMatch(info, cell.column, cell.row, false);
  HorizontalMatchDelay* beam =
      match->effectHorizontalPiecesMatch(cell.column, cell.row, EffectSwap_None, MatchType_PropHorizontal);
  beam->setEliminateMatchID(id);
  if (attackJam) beam->setAttackJam(true);
}

void EliminatePropUseControl::handleVerPropMatch(bool& existMatch) {
  CoordinateInt cell;
  if (!takePending(verPropMatchPos, cell)) return;
  existMatch = true;
  // The same pairing as for the row booster: one id and one jam reading serve the first hit and
  // the beam, which start from the zone end chosen at use.
  const uint64_t id = MatchUUIDCreator::getInstance().getUUID();
  const bool attackJam = propAttackJam();
  MatchInfoDef info(MatchType_PropVertical);
  info.matchUUID = id;
  info.attackJam = attackJam;
  match->fixedPosHappenEffectMatch(info, cell.column, cell.row, false);
  VerticalMatchDelay* beam =
      match->effectVerticalPiecesMatch(cell.column, cell.row, EffectSwap_None, MatchType_PropVertical);
  beam->setEliminateMatchID(id);
  if (attackJam) beam->setAttackJam(true);
}

void EliminatePropUseControl::reserveForLevel(std::size_t cells) {
  (void)cells;
  // The board size does not matter here, because one use adds at most RandomPropTargetCount cells.
  randomMatchPosList.reserve(RandomPropTargetCount);
}

}  // namespace MatchThree
