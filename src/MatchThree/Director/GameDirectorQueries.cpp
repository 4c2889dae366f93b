// Read-only queries of GameDirector for the presentation. Cells off the board answer null, false or 0.

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/OverSizeChessboardControl.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Director/TileControl.h"
#include "MatchThree/Elements/BlackCandyControl.h"
#include "MatchThree/Elements/ConveyorBeltJamControl.h"
#include "MatchThree/Elements/CupHolderControl.h"
#include "MatchThree/Elements/MagnetControl.h"
#include "MatchThree/Elements/SoilControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

// Targets and progress come from the level text; their sums wrap like the store's counters.

// ---- cells and items ----

bool GameDirector::isValidColumnRow(int32_t column, int32_t row) const {
  // A range test only: true does not mean that the cell has a tile, which tilesExistAtColumnRow
  // answers.
  return MatchDataPool::isValidColumnRow(column, row);
}

bool GameDirector::tilesExistAtColumnRow(int32_t column, int32_t row) const {
  return _level->isExistTile(column, row);
}

ItemBase* GameDirector::getMidItemAtColumnRow(int32_t column, int32_t row) const {
  return _level->getMidOrderItem(column, row, true);
}

Pieces* GameDirector::getPiecesAtColumnRow(int32_t column, int32_t row) const {
  // Tested here so that getPieces is asked only about cells on the board.
  if (!MatchDataPool::isValidColumnRow(column, row)) return nullptr;
  return _level->getPieces(column, row);
}

MatchItem* GameDirector::itemsAtColumnRow(int32_t column, int32_t row) const {
  return _level->getMatchItemSafe(column, row);
}

ItemBase* GameDirector::getClickRespondItemAtColumnRow(int32_t column, int32_t row) const {
  // The range test stands first, so isMatchValidAtColumnRow is not asked about a cell off the
  // board.
  if (!MatchDataPool::isValidColumnRow(column, row) || !_level->isMatchValidAtColumnRow(column, row)) {
    return nullptr;
  }
  MatchItem* cell = _level->getMatchItemSafe(column, row);
  return cell ? cell->getClickRespondItemAtColumnRow(column, row) : nullptr;
}

Pieces* GameDirector::getPiecesWithID(uint64_t piecesID) const { return _level->getPiecesWithID(piecesID); }

ItemBase* GameDirector::getFixedElement(MyElement eleType, int32_t column, int32_t row) const {
  return _level->getFixedTypeItemSafe(column, row, eleType);
}

// The minimum is inclusive: an item of level 2 passes for minLevel 2 and fails for 3. With no such
// item the answer is false, even for a minimum of 0.
bool GameDirector::isExistFixedElement(MyElement eleType, int32_t column, int32_t row,
                                       int32_t minLevel) const {
  ItemBase* item = getFixedElement(eleType, column, row);
  return item && item->ItemLevel() >= minLevel;
}

// Callers must test for null before walking the list, as getTransBoardList does.
const std::vector<ItemBase*>* GameDirector::getElementList(MyElement elementType) const {
  return _level->getElementList(elementType);
}

bool GameDirector::isExistFixedElementWholeChessboard(MyElement eleType) const {
  return _level->checkElementExistInRecord(eleType);
}

// Answers whether the element can still come from a drop, as opposed to lying on the board. Two
// sources are searched: the types under drop control and the nodes of the fixed drop lists.
bool GameDirector::isExistFixedElementDrop(MyElement eleType) const {
  for (const auto& entry : _level->elementDropControlInfoMap) {
    // The map is keyed by drop type, so each key is converted before it is compared with an
    // element type.
    if (MatchDefine::ConvertDropTypeToEleType(entry.first) == eleType) return true;
  }
  for (const auto& entry : _level->fixedDropOutDataList) {
    for (const FixedDropNode& node : entry.second) {
      if (node.type == eleType) return true;
    }
  }
  return false;
}

void GameDirector::getTransBoardList(std::vector<ItemBase*>& transBoardList) const {
  // Cleared first, so a level without such boards leaves the caller an empty list and not its old
  // contents. The vector is the caller's copy, but the items in it are still the level's.
  transBoardList.clear();
  if (const std::vector<ItemBase*>* boards = _level->getElementList(Ele_TransBoard)) {
    transBoardList.assign(boards->begin(), boards->end());
  }
}

// Callers ask only for tiled cells; any other cell answers no direction.
CoordinateInt GameDirector::getMoveDiretionAtTile(int32_t column, int32_t row) const {
  if (!MatchDataPool::isValidColumnRow(column, row)) return CoordinateInt(0, 0);
  return _level->getMoveDirection(column, row);
}

MatchVec2 GameDirector::pointForColumnRow(int32_t column, int32_t row) const {
  return _level->pointForColumnRow(column, row);
}

CoordinateInt GameDirector::columnRowForPoint(const MatchVec2& point) const {
  return _level->columnRowForPoint(point);
}

bool GameDirector::isMatchZoneColumnRow(int32_t column, int32_t row) const {
  return _level->isMatchZoneColumnRow(column, row, true);
}

// Needs the tile control to exist; there is no fallback count.
int32_t GameDirector::getCurChessboardTileCount() const {
  return _tileControler->getCurChessBoardTileCount();
}

// ---- moves ----

bool GameDirector::isCurrrentSwapPiecesEnable() const {
  return _piecesOperateControl->isCurrrentSwapPiecesEnable();
}

bool GameDirector::isCurrentSwapHandling() const { return _piecesOperateControl->isCurrentSwapHandling(); }

bool GameDirector::isExistSwapEnablePieces(int32_t column, int32_t row) const {
  // The general answer comes first: while no swap is allowed at all, the single cell is not looked
  // at.
  if (!isCurrrentSwapPiecesEnable()) return false;
  ItemBase* item = _level->getMidOrderItem(column, row, true);
  return item && _level->isPiecesCouldSwap(item);
}

// The same test as isExistSwapEnablePieces for a caller that already holds the item; null answers
// false.
bool GameDirector::checkPiecesCouldSwap(ItemBase* pieces) const {
  if (!isCurrrentSwapPiecesEnable()) return false;
  return pieces && _level->isPiecesCouldSwap(pieces);
}

bool GameDirector::isPiecesCouldDoubleClickMatch(int32_t column, int32_t row) const {
  if (!isCurrrentSwapPiecesEnable()) return false;
  // The middle item need not be a piece. The cast gives null for another kind of item and for an
  // empty cell, and both answer false.
  auto* pieces = dynamic_cast<Pieces*>(_level->getMidOrderItem(column, row, true));
  return pieces && _matchControler->isPiecesCouldDoubleClickMatch(pieces);
}

// ---- missions and zones ----

int32_t GameDirector::getMissionRemain() const {
  // Adds target minus progress over the level's missions. Overshoot is not clamped: targets of 10
  // and 5 with progress of 12 and 1 give -2 plus 4, so 2.
  int32_t remain = 0;
  for (const auto& [mission, target] : _level->missionTargetList) {
    // A mission with no progress entry yet counts as 0 done, so its full target remains.
    const int32_t* progress = _level->missionProgressList.tryGet(mission);
    remain = wrapAdd(remain, wrapSub(target, progress ? *progress : 0));
  }
  return remain;
}

// Null when the level has no oversize board control, so callers can use it to tell the two kinds
// apart.
const GameDirector::MissionTargetMap* GameDirector::getCurrentZoneMissionTarget() const {
  return _overSizeChessboardControl ? _overSizeChessboardControl->getCurrentMissionTarget() : nullptr;
}

int32_t GameDirector::getCurrentZoneMissionRemain() const {
  if (!_overSizeChessboardControl) return 0;
  int32_t remain = 0;
  // Only missions with a share in the current zone are counted, so one met wholly in other zones
  // adds nothing.
  for (const auto& [mission, share] : _overSizeChessboardControl->currentTargetList) {
    const int32_t* progress = _level->missionProgressList.tryGet(mission);
    // Progress is kept for the whole level, not for each zone, so what the finished zones required
    // is added to this zone's share before subtracting. With a share of 8, 20 from finished zones
    // and a progress of 23, 5 remain.
    const int32_t zoneTarget =
        wrapAdd(share, _overSizeChessboardControl->getCompleteZoneMissionCount(mission));
    remain = wrapAdd(remain, wrapSub(zoneTarget, progress ? *progress : 0));
  }
  return remain;
}

const GameDirector::MissionTargetMap* GameDirector::getSpecifiedZoneMissionTarget(int32_t zoneIndex) const {
  return _overSizeChessboardControl ? _overSizeChessboardControl->getZoneMissionTarget(zoneIndex) : nullptr;
}

bool GameDirector::isOverSizeChessboard() const { return _level->isOverSizeChessboard(); }

// Indices start at 0: with 3 sub-zones, index 2 is the last one. On a level without wall sub-zones
// both this and isWallMission are false.
bool GameDirector::isLastWallSubZone() const {
  return _level->IsWallSubZone && _level->getCurrentFocusIndex() >= _level->getOverSizeSubZoneCount() - 1;
}

// The other half of isLastWallSubZone: with 3 sub-zones, indices 0 and 1 answer true, so at least
// one more zone follows.
bool GameDirector::isWallMission() const {
  return _level->IsWallSubZone && _level->getCurrentFocusIndex() < _level->getOverSizeSubZoneCount() - 1;
}

std::vector<CoordinateInt> GameDirector::getOverSizeChessboardFocusData() const {
  // Filled and returned by value, so the caller may change its list freely.
  std::vector<CoordinateInt> focusPosList;
  _level->getOverSizeSubZoneFocusPosList(focusPosList);
  return focusPosList;
}

MatchVec2 GameDirector::getOverSizeSubZoneCenterPos(int32_t index) const {
  return _level->getOverSizeSubZoneCenterPos(index);
}

// ---- element controls ----

const std::vector<std::pair<ItemBlackCandy*, ItemBlackCandy*>>* GameDirector::getTwinBlackCandyList() {
  // Null means that the level has no such control, which differs from a control whose list is
  // empty.
  return _blackCandyControler ? _blackCandyControler->getTwinBlackCandyList() : nullptr;
}

// Points into the control's own map, so the caller sees later changes and must not keep the
// pointer longer than the control lives. The three group queries below follow the same rule.
const OrderedMap<int32_t, std::vector<ItemCupHolder*>>* GameDirector::getAllCupHolders() const {
  return _cupHolderControl ? &_cupHolderControl->itemCupHolderGroupList : nullptr;
}

const OrderedMap<int32_t, std::vector<ItemConveyorBeltJam*>>* GameDirector::getAllConveyorBeltJam() const {
  return _conveyorBeltJamControl ? &_conveyorBeltJamControl->itemConveyorBeltJamGroupList : nullptr;
}

const OrderedMap<int32_t, std::vector<ItemPackedJamJar*>>* GameDirector::getAllPackedJamJar() const {
  return _conveyorBeltJamControl ? &_conveyorBeltJamControl->itemPackedJamJarGroupList : nullptr;
}

const OrderedMap<int32_t, std::vector<ItemSoil*>>* GameDirector::getAllItemSoil() const {
  return _soilControl ? &_soilControl->itemSoilGroupList : nullptr;
}

// Without a magnet control the result is 0 and linePosList is left as it was, so a caller that
// reuses its list should go by the result.
int32_t GameDirector::getMagneticLinePos(uint64_t magnetId, std::vector<CoordinateInt>& linePosList) const {
  return _magnetControl ? _magnetControl->getMagneticLinePos(magnetId, linePosList) : 0;
}

}  // namespace MatchThree
