/*
 * Works out whether the missions still open could be finished by hitting a handful of cells, and
 * how many cells that takes. findPosToCompleteMission gathers the open missions, turns down
 * combinations that get no hint, and sends each remaining one through runFinder to a finder for
 * its element. A finder adds cells to the list it is given and returns false when its mission
 * cannot be finished that way; one such refusal makes the whole answer 0. The finders come in two
 * kinds: some need every element on the board to be one hit from gone, others stop once enough
 * units are found. The board is only read, and the lists kept as members are rebuilt on each run.
 */
#include "MatchThree/Director/PropHintControl.h"

#include <algorithm>

#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Stands in for a missing element list so that the loops below need no null branch. Both sides of
// the conditional are const lvalues, so neither vector is copied.
const std::vector<ItemBase*> kNoItems;

bool isGiftOrDie(const Pieces* pieces) {
  return pieces->EffectType == PiecesEffect_Gift || pieces->EffectType == PiecesEffect_Dice;
}

}  // namespace

PropHintControl::PropHintControl(MatchDataPool* level) : level(level) {
  // Missions in the first list get a hint only when a single unit is left and no other mission is
  // open. Those in the second list may need more units, but must also be the only open mission.
  onlyExistOnePosTipsMissionList = {Mission_ColorA, Mission_ColorB, Mission_ColorC,    Mission_ColorD,
                                    Mission_ColorE, Mission_ColorF, Mission_Liquorice, Mission_Walnut};
  onlyExistOneTypeTipsMissionList = {Mission_FruitDish};
}

int32_t PropHintControl::cellKey(const ItemBase* item) {
  return MatchDataPool::getEncodeColumnRow(item->Column, item->Row);
}

// A cell without a stack counts as uncovered.
bool PropHintControl::isCovered(int32_t column, int32_t row) const {
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  return stack != nullptr && stack->isHaveHighThanMidOrderItem(false);
}

// One hit must be enough: at most one layer left, nothing above the middle order, and no middle
// item other than a piece. An ordinary piece may lie on the cell.
bool PropHintControl::isBareHittable(const ItemBase* item) const {
  if (item->ItemLevel() > 1 || isCovered(item->Column, item->Row)) return false;
  const MatchItem* stack = level->getMatchItemSafe(item->Column, item->Row);
  return stack == nullptr || stack->getMidOrderNotPiecesItem() == nullptr;
}

// Returns the number of cells to hit, or 0 for no hint, which is also the answer when every
// mission is complete.
int32_t PropHintControl::findPosToCompleteMission() {
  notCompleteMissionList.clear();
  bool metOneUnitMission = false;
  for (const auto& [mission, target] : level->missionTargetList) {
    const int32_t* progress = level->missionProgressList.tryGet(mission);
    // A mission without a progress entry counts as not started. The subtraction is done in 64 bits
    // so that extreme values cannot overflow.
    const int64_t need = static_cast<int64_t>(target) - (progress == nullptr ? 0 : *progress);
    if (need <= 0) continue;
    const bool oneUnit =
        std::find(onlyExistOnePosTipsMissionList.begin(), onlyExistOnePosTipsMissionList.end(), mission) !=
        onlyExistOnePosTipsMissionList.end();
    // Only the first open mission of this kind has its need checked: a color at 18 of 20 needs 2
    // and ends the search at once. A second one needs no check, because two open missions with one
    // of this kind are refused below anyway.
    if (oneUnit && !metOneUnitMission) {
      metOneUnitMission = true;
      if (need >= 2) return 0;
    }
    notCompleteMissionList[mission] = static_cast<int32_t>(std::min<int64_t>(need, INT32_MAX));
  }
  // Checked after the loop because the refusal depends on the full set, not on the order of the
  // missions: one ColorA piece left together with open ice gives 0 whichever comes first.
  if (notCompleteMissionList.size() > 1) {
    if (metOneUnitMission) return 0;
    for (const auto& entry : notCompleteMissionList) {
      if (std::find(onlyExistOneTypeTipsMissionList.begin(), onlyExistOneTypeTipsMissionList.end(),
                    entry.first) != onlyExistOneTypeTipsMissionList.end()) {
        return 0;
      }
    }
  }
  int32_t positions = 0;
  for (const auto& [mission, units] : notCompleteMissionList) {
    // Tested before the finder runs, since a mission with more units than the limit is refused
    // without looking at the board.
    if (units > HintMaxNum) return 0;
    completeMissionNeedMatchList.clear();
    if (!runFinder(mission, units, completeMissionNeedMatchList)) return 0;
    // The list is emptied for each mission, so this sum is what carries the total: two ice cells
    // and one snow cell give 3, if HintMaxNum allows it.
    positions += static_cast<int32_t>(completeMissionNeedMatchList.size());
    if (positions > HintMaxNum) return 0;
  }
  return positions;
}

// A mission without a case here is refused, and with it the whole hint. The units go only to
// finders that can stop early or cap their list; the others must account for every element of
// their kind.
bool PropHintControl::runFinder(MissionTypeEnum mission, int32_t units, std::vector<int32_t>& list) {
  switch (mission) {
    case Mission_ColorA:
    case Mission_ColorB:
    case Mission_ColorC:
    case Mission_ColorD:
    case Mission_ColorE:
    case Mission_ColorF:
      // The cast needs each color mission to have the same numeric value as its piece color.
      return findPosToCompleteMissionNormalPieces(static_cast<PiecesType>(mission), list, units);
    case Mission_CollectA:
    case Mission_CollectB:
      return findPosToCompleteMissionCollect(list);
    case Mission_Ice:
      return findPosToCompleteMissionIceHint(list);
    case Mission_Snow:
      return findPosToCompleteMiddleOrderEleMissionHint(Ele_Snow, list, -1);
    case Mission_SafeBox:
      return findPosToCompleteMiddleOrderEleMissionHint(Ele_SafeBox, list, -1);
    case Mission_WoodBox:
      return findPosToCompleteMiddleOrderEleMissionHint(Ele_WoodBox, list, -1);
    case Mission_IceCrusher:
      return findPosToCompleteMiddleOrderEleMissionHint(Ele_IceCrusher, list, -1);
    case Mission_MetalTube:
      return findPosToCompleteMiddleOrderEleMissionHint(Ele_MetalTube, list, -1);
    case Mission_Cup:
      // Holders at level 0 are passed over instead of counted; the -1 in the calls above switches
      // that skipping off.
      return findPosToCompleteMiddleOrderEleMissionHint(Ele_CupHolder, list, 0);
    case Mission_Chocolate:
      return findPosToCompleteMissionChocolate(list);
    case Mission_BearBottomIce:
      return findPosToCompleteMissionBearBottomIce(list);
    case Mission_Marshmallow:
      return findPosToCompleteMissionMarshmallow(list);
    case Mission_CeramicTile:
      return findPosToCompleteMissionCeramicTile(list);
    case Mission_BearInHoney:
      return findPosToCompleteMissionHoneyBear(list);
    case Mission_HardStone:
      return findPosToCompleteMissionHardStone(list);
    case Mission_Lamp:
      return findPosToCompleteMissionLamp(list);
    case Mission_Pearl:
      return findPosToCompleteMissionPearl(list);
    case Mission_JadeRock:
      return findPosToCompleteMissionJadeRock(list);
    case Mission_Liquorice:
      return findPosToCompleteMissionLiquorice(list, units);
    case Mission_Walnut:
      return findPosToCompleteMissionWalnut(list, units);
    case Mission_Mail:
      return findPosToCompleteMissionMail(list, units);
    case Mission_DogFood:
      return findPosToCompleteMissionDogFood(list, units);
    case Mission_FruitDish:
      return findPosToCompleteMissionFruit(list, units);
    default:
      return false;
  }
}

bool PropHintControl::findPosToCompleteMissionNormalPieces(PiecesType colour, std::vector<int32_t>& list,
                                                           int32_t units) {
  const int32_t columns = MatchDataPool::MZ_EndColumn - MatchDataPool::MZ_StartColumn + 1;
  const int32_t rows = MatchDataPool::MZ_EndRow - MatchDataPool::MZ_StartRow + 1;
  // An empty match zone would make the random range and the modulo below invalid.
  if (columns <= 0 || rows <= 0) return false;
  const int32_t cells = columns * rows;
  const int32_t start = MatchDataPool::RandomInt(0, cells - 1);
  int32_t counted = 0;
  for (int32_t step = 0; step < cells; ++step) {
    // Walks each cell of the zone once from a random start, wrapping at the end: with 81 cells and
    // start 80, the second step is index 0. The inner modulo keeps the index from going negative.
    const int32_t index = ((start % cells + cells) % cells + step) % cells;
    // The index runs down a column before moving to the next: with 9 rows, index 21 is column
    // offset 2 and row offset 3.
    const int32_t column = MatchDataPool::MZ_StartColumn + index / rows;
    const int32_t row = MatchDataPool::MZ_StartRow + index % rows;
    if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row))
      continue;
    const ItemBase* item = level->getMidOrderItem(column, row, true);
    if (item == nullptr || !item->IsPieces) continue;
    const auto* pieces = static_cast<const Pieces*>(item);
    // Gift and dice pieces do not count even when their color fits, nor do pieces under a cover.
    if (pieces->PiecesType != colour || isGiftOrDie(pieces) || isCovered(column, row)) continue;
    list.push_back(index);
    if (++counted >= units) return true;
  }
  // Fewer matching pieces than units needed, so hitting them all would not finish the mission.
  return false;
}

// For missions that need the whole element gone: a single item that is not bare refuses the hint.
// Cells added before that point stay in the list, so a result of false makes its content
// meaningless.
bool PropHintControl::findSingleLayerHint(MyElement eleType, std::vector<int32_t>& list) {
  const std::vector<ItemBase*>* items = level->getElementList(eleType);
  if (items == nullptr || items->empty()) return false;
  for (const ItemBase* item : *items) {
    if (item == nullptr) continue;
    if (!isBareHittable(item)) return false;
    list.push_back(cellKey(item));
  }
  return true;
}

// Like findSingleLayerHint, but a blocking item in the middle order does not matter. whenNone is
// the answer for a board without this element.
bool PropHintControl::findAllHittable(MyElement eleType, std::vector<int32_t>& list, bool whenNone) {
  const std::vector<ItemBase*>* items = level->getElementList(eleType);
  if (items == nullptr || items->empty()) return whenNone;
  for (const ItemBase* item : *items) {
    if (item == nullptr) continue;
    if (item->ItemLevel() > 1 || isCovered(item->Column, item->Row)) return false;
    list.push_back(cellKey(item));
  }
  return true;
}

// Items that are covered or outside the match zone are skipped rather than causing a refusal,
// because only as many as the mission still needs have to be reachable.
bool PropHintControl::findInMatchZone(MyElement eleType, std::vector<int32_t>& list, int32_t units) {
  const std::vector<ItemBase*>* items = level->getElementList(eleType);
  int32_t counted = 0;
  for (const ItemBase* item : items == nullptr ? kNoItems : *items) {
    if (item == nullptr) continue;
    const int32_t column = item->Column;
    const int32_t row = item->Row;
    if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row) ||
        isCovered(column, row)) {
      continue;
    }
    list.push_back(cellKey(item));
    if (++counted >= units) return true;
  }
  return false;
}

bool PropHintControl::findPosToCompleteMissionIceHint(std::vector<int32_t>& list) {
  return findSingleLayerHint(Ele_Ice, list);
}

bool PropHintControl::findPosToCompleteMissionMarshmallow(std::vector<int32_t>& list) {
  return findSingleLayerHint(Ele_Marshmallow_Lump, list);
}

bool PropHintControl::findPosToCompleteMissionCeramicTile(std::vector<int32_t>& list) {
  return findSingleLayerHint(Ele_CeramicTile, list);
}

bool PropHintControl::findPosToCompleteMiddleOrderEleMissionHint(MyElement eleType,
                                                                 std::vector<int32_t>& list,
                                                                 int32_t skipLevel) {
  const std::vector<ItemBase*>* items = level->getElementList(eleType);
  if (items == nullptr || items->empty()) return false;
  for (const ItemBase* item : *items) {
    if (item == nullptr) continue;
    // This test comes before the skip, so a covered holder refuses the hint even at the level that
    // would be skipped.
    if (item->ItemLevel() > 1 || isCovered(item->Column, item->Row)) return false;
    if (skipLevel != -1 && item->ItemLevel() == skipLevel) continue;
    list.push_back(cellKey(item));
  }
  return true;
}

// Both kinds add to the same list, and white chocolate is looked at only when the plain kind did
// not refuse.
bool PropHintControl::findPosToCompleteMissionChocolate(std::vector<int32_t>& list) {
  // A board without chocolate may get more from a machine: no cell, but no refusal either.
  return findAllHittable(Ele_Chocolate, list, true) && findAllHittable(Ele_WhiteChoc, list, true);
}

bool PropHintControl::findPosToCompleteMissionBearBottomIce(std::vector<int32_t>& list) {
  // A cheap way out before the bears' cells are walked.
  if (level->getElementCount(Ele_Ice) > HintMaxNum) return false;
  const std::vector<ItemBase*>* bears = level->getElementList(Ele_BearBottomIce);
  if (bears == nullptr || bears->empty()) return false;
  for (const ItemBase* item : *bears) {
    const auto* bear = dynamic_cast<const ItemBearBottomIce*>(item);
    // The cast also yields null for a null entry, so this covers both an empty slot and an item of
    // another type.
    if (bear == nullptr) continue;
    for (const CoordinateInt cell : bear->getHoldPositionList()) {
      const MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
      const ItemBase* ice = stack == nullptr ? nullptr : stack->getFixedTypeItem(Ele_Ice);
      // Ice already gone from this cell needs no hit. A bear whose cells are all free adds nothing
      // and still counts as a success.
      if (ice == nullptr) continue;
      if (!isBareHittable(ice)) return false;
      list.push_back(cellKey(ice));
    }
  }
  return true;
}

bool PropHintControl::findPosToCompleteMissionHoneyBear(std::vector<int32_t>& list) {
  const std::vector<ItemBase*>* bears = level->getElementList(Ele_BearInHoney);
  if (bears == nullptr || bears->empty()) return false;
  for (const ItemBase* bear : *bears) {
    if (bear == nullptr) continue;
    const MatchItem* stack = level->getMatchItemSafe(bear->Column, bear->Row);
    const ItemBase* honey = stack == nullptr ? nullptr : stack->getFixedTypeItem(Ele_Honey);
    // Honey with one layer or none leaves the bear one hit away; a thicker layer refuses the hint
    // for all bears.
    if (honey != nullptr && honey->ItemLevel() > 1) return false;
    list.push_back(cellKey(bear));
  }
  return true;
}

bool PropHintControl::findPosToCompleteMissionHardStone(std::vector<int32_t>& list) {
  return findAllHittable(Ele_HardStone, list, false);
}

bool PropHintControl::findPosToCompleteMissionLamp(std::vector<int32_t>& list) {
  return findAllHittable(Ele_Lamp, list, false);
}

// The items searched for this mission are the shells; a board without one gets no hint.
bool PropHintControl::findPosToCompleteMissionPearl(std::vector<int32_t>& list) {
  return findAllHittable(Ele_Shell, list, false);
}

bool PropHintControl::findPosToCompleteMissionJadeRock(std::vector<int32_t>& list) {
  return findAllHittable(Ele_JadeRock, list, false);
}

// No match zone test here, unlike findInMatchZone. Through findPosToCompleteMission units is 1,
// because a larger need has already been refused, so the first uncovered item settles it.
bool PropHintControl::findPosToCompleteMissionLiquorice(std::vector<int32_t>& list, int32_t units) {
  const std::vector<ItemBase*>* items = level->getElementList(Ele_Liquorice);
  int32_t counted = 0;
  for (const ItemBase* item : items == nullptr ? kNoItems : *items) {
    if (item == nullptr || isCovered(item->Column, item->Row)) continue;
    list.push_back(cellKey(item));
    if (++counted >= units) return true;
  }
  return false;
}

bool PropHintControl::findPosToCompleteMissionWalnut(std::vector<int32_t>& list, int32_t units) {
  (void)units;  // one walnut at a time
  const std::vector<ItemBase*>* items = level->getElementList(Ele_Walnut);
  for (const ItemBase* item : items == nullptr ? kNoItems : *items) {
    // Exactly level 1: walnuts at other levels are skipped, not taken as a refusal.
    if (item == nullptr || item->ItemLevel() != 1 || isCovered(item->Column, item->Row)) continue;
    list.push_back(cellKey(item));
    return true;
  }
  return false;
}

bool PropHintControl::findPosToCompleteMissionMail(std::vector<int32_t>& list, int32_t units) {
  return findInMatchZone(Ele_MailBox, list, units);
}

bool PropHintControl::findPosToCompleteMissionDogFood(std::vector<int32_t>& list, int32_t units) {
  return findInMatchZone(Ele_DogFood, list, units);
}

bool PropHintControl::findPosToCompleteMissionFruit(std::vector<int32_t>& list, int32_t units) {
  const std::vector<ItemBase*>* parts = level->getElementList(Ele_FruitDish);
  if (parts == nullptr || parts->empty()) return false;
  const ItemMultiLink* dish = nullptr;
  for (const ItemBase* part : *parts) {
    const auto* link = dynamic_cast<const ItemMultiLink*>(part);
    const ItemMultiLink* root = link == nullptr ? nullptr : link->getRootObject();
    // All parts must hang on one root. A part without a root or a second dish refuses the hint, so
    // the loop below may rely on each part being non-null.
    if (root == nullptr || (dish != nullptr && root != dish)) {
      list.clear();
      return false;
    }
    dish = root;
  }
  for (const ItemBase* part : *parts) {
    // One cell per unit still needed: a dish of four parts with 2 units left lists two cells.
    if (static_cast<int32_t>(list.size()) >= units) break;
    list.push_back(cellKey(part));
  }
  return true;
}

// Gathers the pieces of both kinds first, then checks for each one whether its way out through a
// collection hole is open or one hit from open.
bool PropHintControl::findPosToCompleteMissionCollect(std::vector<int32_t>& list) {
  collectPiecesPosList.clear();
  for (const MyElement kind : {Ele_CollectA, Ele_CollectB}) {
    const std::vector<ItemBase*>* items = level->getElementList(kind);
    for (const ItemBase* item : items == nullptr ? kNoItems : *items) {
      if (item != nullptr) collectPiecesPosList.push_back(cellKey(item));
    }
  }
  const auto listed = static_cast<int32_t>(collectPiecesPosList.size());
  const int32_t need = level->getCollectMissionTotalNeedNum() - level->getCollectMissionCollectedNum();
  // With fewer on the board than still needed the mission cannot end with these: 3 wanted and 1
  // collected leaves 2, so a single piece on the board is refused.
  if (listed > HintMaxNum || listed < need) return false;

  for (const int32_t key : collectPiecesPosList) {
    int32_t column = 0;
    int32_t row = 0;
    MatchDataPool::getDecodeColumnRow(key, column, row);
    const MatchItem* stack = level->getMatchItemSafe(column, row);
    if (stack == nullptr) return false;
    // A piece already at the end of its line must be able to leave from where it stands: a hole in
    // its cell, no fence on the tile's side of travel, no top item and at most one layer over it.
    if (level->isEndPosInMoveLine(column, row)) {
      const MatchTile* tile = level->getTile(column, row);
      if (!stack->isHaveCollectionHole()) return false;
      if (tile != nullptr && level->checkItemFenceExist(column, row, tile->TileDirection)) return false;
      if (stack->isHaveTopOrderItem()) return false;
      if (const ItemBase* high = stack->getHighOrderItem(); high != nullptr && high->ItemLevel() > 1)
        return false;
      list.push_back(key);
      continue;
    }
    int32_t endColumn = -1;
    int32_t endRow = -1;
    // Without an end cell to travel to, the piece is left out but does not refuse the hint.
    if (!level->findTargetColumnRow(column, row, endColumn, endRow)) continue;
    const MatchItem* end = level->getMatchItemSafe(endColumn, endRow);
    if (end == nullptr || !end->isHaveCollectionHole() || end->isHaveTopOrderItem()) return false;
    // What blocks the end cell must fall to one hit. A single high layer is fine over an otherwise
    // empty cell, but together with a middle item it would take more.
    if (const ItemBase* high = end->getHighOrderItem()) {
      if (high->ItemLevel() > 1) return false;
      if (high->ItemLevel() != 1) continue;
      if (end->getMidOrderItem() != nullptr) return false;
    } else if (const ItemBase* middle = end->getMidOrderItem()) {
      if (middle->IsPieces) {
        const auto* pieces = static_cast<const Pieces*>(middle);
        // Gift and dice pieces at the exit refuse the hint even at level 1.
        if (pieces->ItemLevel() > 1 || isGiftOrDie(pieces)) return false;
      } else if (middle->ItemLevel() > 1) {
        return false;
      }
    }
    // The key is that of the collect piece itself, not of the end cell that was examined.
    list.push_back(key);
  }
  return true;
}

}  // namespace MatchThree
