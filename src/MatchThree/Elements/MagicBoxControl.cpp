/*
 * Picks the cells one magic box strikes and hands them to the match control. strikeMatch runs up
 * to four choosing passes over the same target list, each entered only while the list is shorter
 * than wanted. The first three accept a cell only through isEligible, which refuses reserved
 * cells, and choose reserves what it adds, so they cannot pick a cell twice; the last pass
 * compares with the target list instead. The work lists are members that keep their memory between
 * strikes, so each strike must empty them before use.
 */
#include "MatchThree/Elements/MagicBoxControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

MagicBoxControl::MagicBoxControl(MatchDataPool* level)
    : ChargeFireControl(level, Loop{.element = Ele_MagicBox,
                                    .state = &ItemMagicBox::MagicBoxState,
                                    .normal = MB_State_Normal,
                                    .waiting = MB_State_WaitStrike,
                                    .recovering = MB_State_Recovering,
                                    .recoverTime = &MatchConfig::Cof_MagicBoxRecoverTime,
                                    .rechargedLevel = 2}) {}

// groups only ever grows, and groupCount tells how many of its entries the current strike uses.
// One group for each entry of the priority list is the upper bound, reached when no two entries
// share a priority.
void MagicBoxControl::reserveForLevel(std::size_t cells) {
  targets.reserve(cells);
  candidates.reserve(cells);
  droppingPieces.reserve(cells);
  const std::size_t priorities = level->magicboxMatchPriorityList.size();
  if (groups.size() < priorities) groups.resize(priorities);
  for (PriorityGroup& group : groups) group.items.reserve(cells);
}

// The reservation test also refuses cells held by another strike that has not landed yet, so two
// boxes firing close together spread over different cells.
bool MagicBoxControl::isEligible(CoordinateInt cell) const {
  return MatchDataPool::isValidColumnRow(cell.column, cell.row) &&
         !level->getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch) &&
         level->isMatchZoneColumnRow(cell.column, cell.row, true) &&
         level->isMatchValidAtColumnRow(cell.column, cell.row);
}

bool MagicBoxControl::isShort() const { return targets.size() < wanted; }

void MagicBoxControl::choose(CoordinateInt cell, uint64_t id) {
  targets.emplace_back(cell, id);
  // Each raise by 1 needs one matching decrease later, otherwise isEligible would refuse the cell
  // from then on.
  level->increaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch, 1);
}

// Answers 0 when there is nothing to hold. A fly or ice box answers for its attached item, not for
// itself, and a plain piece answers with its own id.
uint64_t MagicBoxControl::heldItemId(ItemBase* item) const {
  ItemBase* held = nullptr;
  if (auto* fly = dynamic_cast<ItemFly*>(item)) {
    held = fly->AttachPieces;
  } else if (auto* iceBox = dynamic_cast<ItemIceBox*>(item)) {
    held = iceBox->AttachItem;
  } else if (item->BlockType == Block_Pieces) {
    return item->ObjUUID();
  } else {
    return 0;
  }
  // A cover whose item has gone holds nothing: only an item still on record in the cover's cell counts.
  if (held == nullptr) return 0;
  const uint64_t id = held->ObjUUID();
  if (level->getElementById<ItemBase>(id) != held || held->getCell() != item->getCell()) return 0;
  return id;
}

// Merges elements of equal priority into one group, so that they compete on equal terms, and works
// through the groups in the order their priorities first turn up. Entries A:1, B:2, C:1 give a
// first group with the items of A and C and a second with those of B; B is reached only if the
// first group leaves the strike short.
void MagicBoxControl::choosePriorityTargets() {
  groupCount = 0;
  for (const auto& [element, priority] : level->magicboxMatchPriorityList) {
    std::size_t g = 0;
    while (g < groupCount && groups[g].priority != priority) ++g;
    if (g == groupCount) {
      if (groups.size() <= g) groups.emplace_back();
      groups[g].priority = priority;
      groups[g].items.clear();
      ++groupCount;
    }
    if (const std::vector<ItemBase*>* items = level->getElementList(element))
      groups[g].items.insert(groups[g].items.end(), items->begin(), items->end());
  }
  for (std::size_t g = 0; g < groupCount && isShort(); ++g) {
    const std::vector<ItemBase*>& group = groups[g].items;
    while (isShort() && !group.empty()) {
      const bool chosen = MatchRandom::randomForeach(group, [&](ItemBase* item) {
        // An item whose cell was reserved in an earlier round fails here, so two listed items on
        // one cell still cost only one target.
        if (item == nullptr || !isEligible(item->getCell())) return false;
        choose(item->getCell(), heldItemId(item));
        return true;
      });
      // A round without a choice means no item of the group is eligible any more; without this
      // exit the loop would never end.
      if (!chosen) break;
    }
  }
  // Clearing drops the item pointers, which may be stale by the next strike, but keeps the
  // reserved memory.
  for (std::size_t g = 0; g < groupCount; ++g) groups[g].items.clear();
}

// Where a cell has a piece, the piece alone decides: one being matched is refused, an idle one is
// taken, a dropping one is put aside for chooseDroppingPieces. A cell without a piece is taken
// with id 0 if its stack holds something a magic box can affect and no magic box.
void MagicBoxControl::chooseRandomCells() {
  while (isShort() && !candidates.empty()) {
    const bool chosen = MatchRandom::randomForeach(candidates, [&](CoordinateInt cell) {
      if (!isEligible(cell)) return false;
      if (Pieces* piece = level->getPieces(cell.column, cell.row)) {
        if (!piece->isMatchStateNone()) return false;
        if (piece->isDropStateNone()) {
          choose(cell, piece->ObjUUID());
          return true;
        }
        // The outer loop can visit the same cell in several rounds; a piece listed twice would be
        // likelier to be drawn later.
        if (std::find(droppingPieces.begin(), droppingPieces.end(), piece) == droppingPieces.end())
          droppingPieces.push_back(piece);
        return false;
      }
      const MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
      if (stack == nullptr || !stack->isHaveNeedEffectMatchItem(MatchType_MagicBox) ||
          stack->isHaveFixedItem(Ele_MagicBox)) {
        return false;
      }
      choose(cell, 0);
      return true;
    });
    if (!chosen) break;
  }
}

// Relies on chooseRandomCells having filled droppingPieces. The cell is asked of the piece again,
// and eligibility is tested anew because other choices may have reserved it since.
void MagicBoxControl::chooseDroppingPieces() {
  while (isShort() && !droppingPieces.empty()) {
    const bool chosen = MatchRandom::randomForeach(droppingPieces, [&](Pieces* piece) {
      if (!isEligible(piece->getCell())) return false;
      choose(piece->getCell(), piece->ObjUUID());
      return true;
    });
    if (!chosen) break;
  }
}

// The last resort leaves out isEligible, so a cell reserved by another strike may be taken here.
// Only boxes and this strike's own targets are refused, and the latter test is also what lets the
// loop run out of cells.
void MagicBoxControl::chooseAnyCells() {
  while (isShort() && !candidates.empty()) {
    const bool chosen = MatchRandom::randomForeach(candidates, [&](CoordinateInt cell) {
      if (level->getFixedTypeItemSafe(cell.column, cell.row, Ele_MagicBox) != nullptr) return false;
      for (const auto& target : targets) {
        if (target.first == cell) return false;
      }
      choose(cell, 0);
      return true;
    });
    if (!chosen) break;
  }
}

void MagicBoxControl::strikeMatch(ItemMagicBox* magicBox) {
  targets.clear();
  candidates.clear();
  droppingPieces.clear();
  // Each choice takes a cell of its own, so a large count ends with the board's cells.
  wanted = static_cast<std::size_t>(std::max(0, level->MagicboxMatchNum));
  // wanted is floored at 0 before the cast, since a negative count would become a huge unsigned
  // one. With 0 every pass is skipped and the message goes out with an empty list.
  if (isShort()) choosePriorityTargets();
  if (isShort()) {
    // Collected once and used by both chooseRandomCells and chooseAnyCells, which can only run if
    // the strike was already short here.
    for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
      for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
        if (level->isExistTile(column, row) && level->isMatchZoneColumnRow(column, row, true) &&
            level->isMatchValidAtColumnRow(column, row)) {
          candidates.emplace_back(column, row);
        }
      }
    }
    chooseRandomCells();
  }
  if (isShort()) chooseDroppingPieces();
  if (isShort()) chooseAnyCells();
  MatchControl* match =
      GameDirector::hasInstance() ? GameDirector::getInstance()->getMatchControl() : nullptr;
  if (match != nullptr) {
    match->eleStrikeMatch_MagicBox(targets);
  } else {
    // Nothing will strike these cells: give their reservations back at once.
    for (const auto& target : targets)
      level->decreaseStateAtColumnRow(target.first.column, target.first.row, ChessBoardState_SingleMatch, 1);
  }
  MsgFactory::NewMsgMagicBoxStrikeMatch(magicBox, &targets)->Post();
}

}  // namespace MatchThree
