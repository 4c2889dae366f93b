/*
 * Checks a board that should be at rest, and the result reported for a level, and returns each
 * broken rule as a line of text; an empty list means no rule was broken. settledBoardViolations
 * goes from match-wide counters to cells, then to the items in them through checkItem, and ends
 * with checkIndexes, which compares the board with the store's lookup tables. The checks append to
 * one list and go on after a finding, so one run shows all of them. isSettledBoard wraps that list
 * for gtest, while resultViolations stands apart and judges a win or loss.
 */
#include "support/BoardInvariants.h"

#include <algorithm>
#include <optional>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/OverSizeChessboardControl.h"
#include "MatchThree/Elements/CoveredArea.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemTreasureMap.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"

namespace testsupport {

using namespace MatchThree;

namespace {

std::string cellName(int32_t column, int32_t row) {
  return "(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

// A curtain or a treasure map keeps every cell it covers match-invalid until it is removed.
int32_t curtainsCovering(const MatchDataPool& level, int32_t column, int32_t row) {
  int32_t count = 0;
  // The area function turns an item into the rectangle it covers, or into nullopt when the item is
  // of another class, which then counts for nothing.
  auto countOver = [&](MyElement element, auto area) {
    const std::vector<ItemBase*>* items = level.getElementList(element);
    if (items == nullptr) return;
    for (const ItemBase* item : *items) {
      if (const auto covered = area(item); covered && covered->covers(column, row)) ++count;
    }
  };
  countOver(Ele_Curtain, [](const ItemBase* item) -> std::optional<CoveredArea> {
    const auto* curtain = dynamic_cast<const ItemCurtain*>(item);
    if (curtain == nullptr) return std::nullopt;
    return CoveredArea{curtain->Column, curtain->Row, curtain->Width, curtain->Height};
  });
  countOver(Ele_TreasureMap, [](const ItemBase* item) -> std::optional<CoveredArea> {
    const auto* map = dynamic_cast<const ItemTreasureMap*>(item);
    if (map == nullptr) return std::nullopt;
    return CoveredArea{map->Column, map->Row, map->Width, map->Height};
  });
  // Overlapping covers add up: a cell under a curtain and a treasure map gives 2, and the cell's
  // invalidMatch counter must be exactly that.
  return count;
}

void checkItem(const ItemBase* item, int32_t column, int32_t row, std::vector<std::string>& out) {
  const std::string where = "item " + std::to_string(item->ObjUUID()) + " at " + cellName(column, row);
  // The parts of a multi-cell item hold its root, whose own cell is the root cell.
  if (!dynamic_cast<const ItemMultiLink*>(item) && (item->Column != column || item->Row != row)) {
    out.push_back(where + " says it stands at " + cellName(item->Column, item->Row));
  }
  // Locks are counters, so at rest each must be back at 0. A value below 0 is reported as well, as
  // it means more releases than locks.
  if (item->dropLockedTimes != 0)
    out.push_back(where + " drop lock " + std::to_string(item->dropLockedTimes));
  if (item->beSwapLockedTimes != 0)
    out.push_back(where + " swap lock " + std::to_string(item->beSwapLockedTimes));
  if (item->beMatchLockedTimes != 0)
    out.push_back(where + " match lock " + std::to_string(item->beMatchLockedTimes));
  // Only pieces have the chain and effect locks, hence the cast.
  if (const auto* pieces = dynamic_cast<const Pieces*>(item)) {
    if (pieces->beChainMatchLockedTimes != 0 || pieces->beEffectMatchLockedTimes != 0) {
      out.push_back(where + " chain/effect lock " + std::to_string(pieces->beChainMatchLockedTimes) + "/" +
                    std::to_string(pieces->beEffectMatchLockedTimes));
    }
  }
}

// The item the indexes hold for a board object: a multi-cell item is indexed by its root.
const ItemBase* indexedItemOf(const ItemBase* item) {
  // The cast is tried only for items flagged as multi-cell; an item that is not a part stands for
  // itself.
  if (const auto* part = item->IsMultiLinkItem ? dynamic_cast<const ItemMultiLink*>(item) : nullptr) {
    return part->getRootObject();
  }
  return item;
}

// Looks in the cell the item itself names, so an item with an outdated Column or Row counts as
// missing even when another cell holds it. The cell is tested first because those coordinates may
// lie off the board.
bool standsInItsCell(const MatchDataPool& level, const ItemBase* item) {
  if (level.getMatchItemSafe(item->Column, item->Row) == nullptr) return false;
  for (const ItemBase* held : level.getWholeItems(item->Column, item->Row)) {
    if (held == item) return true;
  }
  return false;
}

std::string itemName(const ItemBase* item) {
  return "element " + std::to_string(item->ElementType()) + " id " + std::to_string(item->ObjUUID()) +
         " at " + cellName(item->Column, item->Row);
}

// The element index, the id index and the board name the same items: an indexed item that stands in no
// cell can never be hit, and a board item the indexes miss is never counted.
void checkIndexes(const MatchDataPool& level, std::vector<std::string>& out) {
  // First direction, from the indexes to the board: every entry must be found in its cell. Kinds
  // whose list was never made are skipped.
  for (const auto& [type, items] : level.recordElementMap) {
    if (!items) continue;
    for (const ItemBase* item : *items) {
      if (item == nullptr) {
        out.push_back("element index " + std::to_string(type) + " holds null");
      } else if (!standsInItsCell(level, item)) {
        out.push_back("indexed " + itemName(item) + " stands in no cell");
      }
    }
  }
  for (const auto& [id, item] : level.recordEleByIdDic) {
    // An item filed under an id other than its own counts as wrong, just like a null entry.
    if (item == nullptr || item->ObjUUID() != id) {
      out.push_back("id index entry " + std::to_string(id) + " names another item");
    } else if (!standsInItsCell(level, item)) {
      out.push_back("id-indexed " + itemName(item) + " stands in no cell");
    }
  }
  // Second direction, from the board to the indexes. A multi-cell item is looked up by its root
  // from each cell it covers, so one missing root can give several lines.
  for (int32_t column = 0; column < level.gridColumns(); ++column) {
    for (int32_t row = 0; row < level.gridRows(); ++row) {
      if (!level.getMatchItemSafe(column, row)) continue;
      for (const ItemBase* held : level.getWholeItems(column, row)) {
        if (held == nullptr) continue;
        const ItemBase* item = indexedItemOf(held);
        ItemBase* const* byId = level.recordEleByIdDic.tryGet(item->ObjUUID());
        // tryGet gives a pointer to the stored entry, null when the id is unknown. The second test
        // catches an id that leads to a different object.
        if (byId == nullptr || *byId != item) {
          out.push_back(itemName(held) + " on the board is not in the id index");
        }
        // Pieces are held to the id index only; the element index is not asked about them.
        if (item->ElementType() == Ele_Pieces) continue;
        const std::vector<ItemBase*>* list = level.getElementList(item->ElementType());
        if (list == nullptr || std::find(list->begin(), list->end(), item) == list->end()) {
          out.push_back(itemName(held) + " on the board is not in the element index");
        }
      }
    }
  }
}

}  // namespace

std::vector<std::string> settledBoardViolations(const MatchDataPool& level) {
  const MatchControl* match = nullptr;
  // The running match is used only when the director works on this very store; otherwise the
  // counters of another board would be blamed on this one. hasInstance comes first so that the
  // director is not asked for before it exists.
  if (GameDirector::hasInstance() && MatchConfig::HadSetConfig &&
      GameDirector::getInstance()->getDataPool() == &level) {
    match = GameDirector::getInstance()->getMatchControl();
  }
  return settledBoardViolations(level, match);
}

// A null match skips the two checks that need it, the timed effects and the chain holds, and the
// rest still runs.
std::vector<std::string> settledBoardViolations(const MatchDataPool& level, const MatchControl* match) {
  std::vector<std::string> out;
  if (match != nullptr && match->getDelayMatchCount() != 0)
    out.push_back("timed effects in flight " + std::to_string(match->getDelayMatchCount()));
  if (match != nullptr) {
    for (const auto& [colour, count] : match->normalChainMatchLockedCount) {
      if (count != 0)
        out.push_back("colour " + std::to_string(colour) + " chain hold " + std::to_string(count));
    }
  }
  // A colour still marked as aimed at means that an effect picked it and never let it go.
  for (const auto& [colour, aimed] : level.normalPiecesTypeColorAim) {
    if (aimed) out.push_back("colour " + std::to_string(colour) + " still aimed at");
  }
  if (level.globalLockDropTimes != 0)
    out.push_back("global drop lock " + std::to_string(level.globalLockDropTimes));
  if (level.globalLockSwapTimes != 0)
    out.push_back("global swap lock " + std::to_string(level.globalLockSwapTimes));
  // The exits into the wall bands not played yet stay shut until the focus moves there.
  std::vector<CoordinateInt> shutExits;
  const OverSizeChessboardControl* zones = nullptr;
  if (GameDirector::hasInstance() && MatchConfig::HadSetConfig &&
      GameDirector::getInstance()->getDataPool() == &level) {
    zones = GameDirector::getInstance()->getOverSizeChessboardControl();
  }
  if (zones != nullptr) {
    for (const auto& [zone, exits] : zones->autoLinkExitMap) {
      // With focusIndex 1 the exits of zones 0 and 1 must be open and those of zone 2 and later
      // shut. Without zones the list stays empty and every cell must be open.
      if (zone > zones->focusIndex) shutExits.insert(shutExits.end(), exits.begin(), exits.end());
    }
  }
  for (int32_t column = 0; column < level.gridColumns(); ++column) {
    for (int32_t row = 0; row < level.gridRows(); ++row) {
      if (const ChessboardStatus* status = level.getChessboardStatus(column, row)) {
        // The expected forbidFill is exact: 1 for a shut exit and 0 elsewhere, so a shut exit
        // locked twice is reported too.
        const int32_t shut =
            MatchDataPool::isContainCoordinate(shutExits, CoordinateInt(column, row)) ? 1 : 0;
        if (status->forbidFill != shut || status->singleMatch ||
            status->invalidMatch != curtainsCovering(level, column, row) || status->waitSwallow) {
          // The four numbers are forbidFill, singleMatch, invalidMatch and waitSwallow in that
          // order. An exit left shut in the zone being played reads "1/0/0/0".
          out.push_back("cell " + cellName(column, row) + " counters " + std::to_string(status->forbidFill) +
                        "/" + std::to_string(status->singleMatch) + "/" +
                        std::to_string(status->invalidMatch) + "/" + std::to_string(status->waitSwallow));
        }
      }
      // A reservation or an arrival mark left behind keeps the cell from ever being refilled.
      if (const MatchTile* tile = level.getTileSafe(column, row); tile && tile->IsItemMoveDestination)
        out.push_back("cell " + cellName(column, row) + " still reserved as a destination");
      if (level.getWillArriveItem(column, row, true))
        out.push_back("cell " + cellName(column, row) + " still awaits an arriving item");
      if (!level.getMatchItemSafe(column, row)) continue;
      // The same item comes up once for each cell that holds it, so a locked multi-cell item can
      // be listed more than once.
      for (const ItemBase* item : level.getWholeItems(column, row)) {
        if (item) checkItem(item, column, row, out);
      }
    }
  }
  checkIndexes(level, out);
  return out;
}

// Works out from the store whether the level's goal is met, then compares that with the reported
// result. missionImpossible marks a loss that may come before the limit is used up.
std::vector<std::string> resultViolations(const MatchDataPool& level, bool victory, bool missionImpossible) {
  std::vector<std::string> out;
  std::string shortOf;
  for (const auto& [mission, target] : level.missionTargetList) {
    const int32_t progress = level.getFixedMissionProgressNum(mission);
    if (progress < target) {
      // Starts with a space because the text is joined to "victory reported with": a mission 3 at
      // 7 of 10 adds " mission 3 at 7/10".
      shortOf += " mission " + std::to_string(mission) + " at " + std::to_string(progress) + "/" +
                 std::to_string(target);
    }
  }
  bool complete = shortOf.empty();
  // The coin level is tested first and overrides the missions: it is complete when no steps
  // remain. A level without missions is complete from the one-star score on, so a score equal to
  // it is enough.
  if (level.CoinLevel) {
    complete = level.RemainStep.GetValue() == 0;
  } else if (level.missionTargetList.empty()) {
    complete = level.CurrentScore.GetValue() >= level.OneStarScore.GetValue();
    if (!complete) shortOf = " score " + std::to_string(level.CurrentScore.GetValue()) + " under one star";
  }
  // A victory is judged by the goal alone, so it returns before the loss rules.
  if (victory) {
    if (!complete) out.push_back("victory reported with" + shortOf);
    return out;
  }
  if (complete) out.push_back("loss reported with every mission complete");
  // A loss with the goal unmet still needs a cause, either a used-up limit or a mission that can
  // no longer be done.
  if (!missionImpossible && !level.checkLimitOver()) {
    out.push_back(level.MissionLimitType == MissionLimit_Time
                      ? "loss reported with " + std::to_string(level.RemainTime.GetValue()) + " s left"
                      : "loss reported with " + std::to_string(level.RemainStep.GetValue()) + " steps left");
  }
  return out;
}

::testing::AssertionResult isSettledBoard(const MatchDataPool& level) {
  const std::vector<std::string> violations = settledBoardViolations(level);
  if (violations.empty()) return ::testing::AssertionSuccess();
  // Puts every violation on a line of its own in the failure message, so a failed assertion shows
  // the whole state at once.
  auto failure = ::testing::AssertionFailure() << "board not settled:";
  for (const std::string& line : violations) failure << "\n  " << line;
  return failure;
}

}  // namespace testsupport
