/*
 * Answers which cells can take, release or pass items, moves and settles falling items, and makes
 * new items at the spawners. A refill pass starts in piecesCreateNew, which refreshes the
 * remaining counts and then serves the spawners one by one through createAtSpawner. That method
 * picks the item from a waiting zone item, the cell's fixed queue, the drop rules or, failing
 * those, a coloured piece. The kinds picked by rule gather in recordCreatedDropElement, which
 * chargeCreation then books against the pass, the spawner and the level. The order matters: counts
 * must be fresh before the first draw, and each creation must be charged before the next spawner
 * draws.
 */
#include "MatchThree/Drop/DropControlBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// A fixed-queue entry that never runs out.
constexpr int32_t kEndlessCount = 999;

// Counts are added and subtracted in 64 bits and saturate here, so a large configured number
// cannot wrap to the opposite sign.
int32_t clampToInt(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Without a GameDirector instance the answer is false, so booster drops are not stopped.
bool allMissionsComplete() {
  return GameDirector::hasInstance() && GameDirector::getInstance()->checkAllMissionComplete();
}

// A special a booster rule may put on a new piece.
bool isPieceEffect(int32_t value) { return value >= PiecesEffect_Fish && value <= PiecesEffect_Dice; }

// The piece a fixed-queue element stands for: its colour (None: drawn) and its special.
struct QueuedPiece {
  bool isPiece = false;
  PiecesType colour = PiecesType_None;
  PiecesEffectType effect = PiecesEffect_None;
};

// Splits a queued element into colour and special. Ele_ColorA gives a colour and no special;
// Ele_Bomb gives a special and leaves the colour None, so createAtSpawner draws the colour but
// does not roll for another special. An element outside the switch comes back with isPiece false
// and is tried as a whole item.
QueuedPiece queuedPieceOf(MyElement element) {
  QueuedPiece piece;
  piece.isPiece = true;
  switch (element) {
    case Ele_ColorA:
    case Ele_ColorB:
    case Ele_ColorC:
    case Ele_ColorD:
    case Ele_ColorE:
    case Ele_ColorF:
      piece.colour = MatchDefine::ConvertElementToPiecesType(element);
      break;
    case Ele_Horizontal:
      piece.effect = PiecesEffect_Horizontal;
      break;
    case Ele_Vectical:
      piece.effect = PiecesEffect_Vertical;
      break;
    case Ele_Bomb:
      piece.effect = PiecesEffect_Bomb;
      break;
    case Ele_Color:
      piece.effect = PiecesEffect_Color;
      break;
    case Ele_Chameleon:
      piece.effect = PiecesEffect_Chameleon;
      break;
    case Ele_Gift:
      piece.effect = PiecesEffect_Gift;
      break;
    case Ele_Fish:
      piece.effect = PiecesEffect_Fish;
      break;
    case Ele_Dice:
      piece.effect = PiecesEffect_Dice;
      break;
    default:
      piece.isPiece = false;
      break;
  }
  return piece;
}

// Whether a spawner may create the element as a whole item of its own: a single-cell item of the middle
// layer. Anything else (board-change records, covers, floors, multi-cell items, a bare piece without a
// colour) would damage the spawner's cell, so it yields to a coloured piece.
bool isCreatableDropElement(MyElement element) {
  return element != Ele_Pieces && MatchDefine::getElementOrderType(element) == OrderType_Middle;
}

}  // namespace

DropControlBase::DropControlBase(MatchDataPool* level) : BaseControl(level) {}

void DropControlBase::initData() {
  // Nothing of an earlier level carries over.
  moveOverWaitTime = 0.0f;
  recordMovedOverJustList.clear();
  remainDropCreateElementNum.clear();
  recordCreatedDropElement.clear();
  existDropInfoElementList.clear();
  // Collect items and chameleons are budgeted by counters of the level, so they are listed even
  // without an entry in elementDropControlInfoMap. Should the map name one of them too,
  // updateRemainDropNum merely assigns the same count twice.
  if (level->CollectMinNum > 0) existDropInfoElementList.push_back(DropElementType_Collect);
  if (level->ChameleonNum > 0) existDropInfoElementList.push_back(DropElementType_ChameleonPieces);
  for (const auto& entry : level->elementDropControlInfoMap) existDropInfoElementList.push_back(entry.first);
}

void DropControlBase::reserveForLevel(std::size_t cells) {
  recordMovedOverJustList.reserve(cells);
  // A portal's far end and the four neighbours.
  sourcePosList.reserve(5);
  const std::size_t gridCells =
      static_cast<std::size_t>(level->gridColumns()) * static_cast<std::size_t>(level->gridRows());
  // One flag per grid cell; leadsBackTo stacks a cell at most once, so the same number bounds
  // walkStack.
  reachedCells.reserve(gridCells);
  walkStack.reserve(gridCells);
  // Every rule kind, plus the colour-step kinds, may be charged for one item.
  recordCreatedDropElement.reserve(RandomDropOrderList.size() + 4);
  remainDropCreateElementNum.reserve(RandomDropOrderList.size() + existDropInfoElementList.size() + 4);
}

// ---------------------------------------------------------------------------------------------------
// Cell questions

bool DropControlBase::isNeedFillColumnRow(int32_t column, int32_t row) {
  // A filled cell, the usual answer, first.
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr || stack->isHaveMiddleOrderItem()) return false;
  if (!level->isMatchValidAtColumnRow(column, row) || !level->isExistTile(column, row)) return false;
  if (stack->isHaveForbidItemDropIn(false)) return false;
  // Even an empty, open cell is passed over while either of these state counters holds it.
  return !level->getExistStateAtColumnRow(column, row, ChessBoardState_ForbidFill) &&
         !level->getExistStateAtColumnRow(column, row, ChessboardState_WaitSwallow);
}

// An item already falling is refused here, while canLeaveCell does not look at the drop state.
bool DropControlBase::piecesCouldDropDown(ItemBase* pieces) {
  return pieces != nullptr && pieces->DropState() != DropState_Dropping && canLeaveCell(pieces);
}

// The item must be droppable, out of any match, swap, combination or move lock, and its cell must
// neither hold it back nor be invalid for matching.
bool DropControlBase::canLeaveCell(ItemBase* pieces) {
  if (pieces == nullptr || !pieces->getEnableDrop()) return false;
  if (pieces->MatchState() != MatchState_None || pieces->isMoveLocked() || pieces->BeInSwapping) return false;
  // Only pieces set IsPieces.
  if (pieces->IsPieces && pieces->ElementType() == Ele_Pieces &&
      static_cast<const Pieces*>(pieces)->BeInCombining) {
    return false;
  }
  const MatchItem* stack = level->getMatchItemSafe(pieces->Column, pieces->Row);
  if (stack != nullptr && stack->isHaveForbidItemDropOut(false)) return false;
  return level->isMatchValidAtColumnRow(pieces->Column, pieces->Row);
}

// Asks whether items can flow through the cell, not whether it is empty now. An item in the middle
// layer blocks only if it cannot drop, is not dropping and is in no match state. A cover that
// forbids entry or exit blocks regardless of the item.
bool DropControlBase::isCouldPassPieces(int32_t column, int32_t row) {
  if (!level->isExistTile(column, row) || !level->isMatchValidAtColumnRow(column, row)) return false;
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr) return false;
  if (stack->isHaveForbidItemDropIn(false) || stack->isHaveForbidItemDropOut(false)) return false;
  const ItemBase* middle = stack->getMidOrderItem();
  return middle == nullptr || middle->getEnableDrop() || middle->DropState() == DropState_Dropping ||
         middle->MatchState() != MatchState_None;
}

// The base version does nothing. createAtSpawner calls it with newCreate true once the new item
// stands in its cell and has its drawn position.
void DropControlBase::piecesStartingMove(ItemBase* pieces, CoordinateInt moveDirection, bool newCreate) {
  (void)pieces;
  (void)moveDirection;
  (void)newCreate;
}

void DropControlBase::itemIntoDropping(ItemBase* pieces, DropType dropType, bool transDrop,
                                       bool checkFollowBefore) {
  (void)pieces;
  (void)dropType;
  (void)transDrop;
  (void)checkFollowBefore;
}

// Takes the place of piecesStartingMove when DropVersionCode is 3: the item is recorded but has
// not been put into the cell.
void DropControlBase::onItemCreateNew(ItemBase* newItem) { (void)newItem; }

// ---------------------------------------------------------------------------------------------------
// Movement shared by the models

ItemPiecesCreate* DropControlBase::spawnerAt(int32_t column, int32_t row) const {
  // Null when the cell has no Ele_ItemExit item or that item is of another class, so callers must
  // test the result.
  return dynamic_cast<ItemPiecesCreate*>(level->getFixedTypeItemSafe(column, row, Ele_ItemExit));
}

// A new item takes over the speed stored in its spawner, scaled, if that lies above the threshold;
// otherwise, and for items that are not new, the configured start speed applies. settleLandedItem
// and resetSpawnerMoveSpeed zero the stored speed.
float DropControlBase::startSpeedAt(int32_t column, int32_t row, bool newCreate) const {
  if (newCreate) {
    const ItemPiecesCreate* spawner = spawnerAt(column, row);
    if (spawner != nullptr && spawner->InitMoveSpeed > kCarriedSpeedThreshold) {
      return spawner->InitMoveSpeed * kNewItemSpeedFactor;
    }
  }
  return MatchConfig::Cof_VerticalDropSpeedStart;
}

float DropControlBase::moveDrawnPosition(ItemBase* item, float dTime, bool accelerate) {
  // The speed is raised before the step is taken and capped at the maximum. An item already faster
  // than the maximum keeps its speed, since it skips this block.
  if (accelerate && item->MoveSpeed < MatchConfig::Cof_VerticalDropMaxSpeed) {
    item->MoveSpeed += MatchConfig::Cof_VerticalDropSpeedUp * dTime;
    if (item->MoveSpeed > MatchConfig::Cof_VerticalDropMaxSpeed) {
      item->MoveSpeed = MatchConfig::Cof_VerticalDropMaxSpeed;
    }
  }
  const CoordinateInt direction = item->MoveDirection();
  float stepLength = item->MoveSpeed * dTime;
  // A slant moves along both axes, so the step is divided first. The returned length is therefore
  // the distance along each axis, not along the diagonal.
  if (direction.column != 0 && direction.row != 0) stepLength /= kDiagonalDivisor;
  item->CurrentPos.x += stepLength * static_cast<float>(direction.column);
  item->CurrentPos.y += stepLength * static_cast<float>(direction.row);
  return stepLength;
}

// A slant can round either of two corner cells, and is blocked only when both ways are fenced.
// From source (3,4) to target (4,3) the offset is (-1,1): the first test covers the two edges
// around corner (3,3), the second those around (4,4). One fence on an edge closes that corner, yet
// the other still lets the item through.
bool DropControlBase::isSlantBlockedByFences(CoordinateInt source, CoordinateInt target) const {
  const CoordinateInt offset = source - target;
  const CoordinateInt towardTargetRow(0, -offset.row);
  const CoordinateInt towardSourceColumn(offset.column, 0);
  const CoordinateInt towardTargetColumn(-offset.column, 0);
  const CoordinateInt towardSourceRow(0, offset.row);
  const bool besideInSourceColumn = level->checkItemFenceExist(source.column, source.row, towardTargetRow) ||
                                    level->checkItemFenceExist(target.column, target.row, towardSourceColumn);
  const bool besideInSourceRow = level->checkItemFenceExist(source.column, source.row, towardTargetColumn) ||
                                 level->checkItemFenceExist(target.column, target.row, towardSourceRow);
  return besideInSourceColumn && besideInSourceRow;
}

// Leaves the cells that can feed this one in sourcePosList. A portal entrance is taken out again
// when items leaving this cell can travel back to it; otherwise the cell would wait on a loop that
// feeds itself.
void DropControlBase::findFeedingSources(int32_t column, int32_t row) {
  level->findSourceColumnRow(column, row, sourcePosList);
  const MatchTile* tile = level->getTileSafe(column, row);
  if (tile == nullptr || !tile->ExistTransmitOut) return;
  if (leadsBackTo(CoordinateInt(column, row), tile->PartnerTransmitInPos)) {
    std::erase(sourcePosList, tile->PartnerTransmitInPos);
  }
}

// Searches the board from a cell until the target turns up or no cell is left; from equal to
// target counts as reached. It reads only tile links and directions, not fences or items, so a
// route counts even while it is blocked.
bool DropControlBase::leadsBackTo(CoordinateInt from, CoordinateInt target) {
  // Every way an item can go on from a cell: its next cell, a slant into a neighbour's line and a portal.
  const int32_t columns = level->gridColumns();
  const int32_t rows = level->gridRows();
  reachedCells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  walkStack.clear();
  auto visit = [&](CoordinateInt cell) {
    if (cell.column < 0 || cell.row < 0 || cell.column >= columns || cell.row >= rows) return;
    // Cells are numbered column by column: with 9 rows, cell (2,3) has index 2 * 9 + 3 = 21.
    // Marking a cell when it is stacked, not when it is taken off, keeps it from being stacked
    // twice and ends the walk on loops.
    char& reached = reachedCells[static_cast<std::size_t>(cell.column) * static_cast<std::size_t>(rows) +
                                 static_cast<std::size_t>(cell.row)];
    if (reached == 0) {
      reached = 1;
      walkStack.push_back(cell);
    }
  };
  visit(from);
  while (!walkStack.empty()) {
    const CoordinateInt cell = walkStack.back();
    walkStack.pop_back();
    if (cell == target) return true;
    const MatchTile* tile = level->getTileSafe(cell.column, cell.row);
    if (tile == nullptr) continue;
    if (!tile->TileNextPos.isNull()) visit(tile->TileNextPos);
    if (tile->ExistTransmitIn) visit(tile->PartnerTransmitOutPos);
    const CoordinateInt flow = tile->TileDirection;
    for (const CoordinateInt& offset : MatchDefine::FourSlatDirectionList) {
      // Keeps the diagonals that point against the flow, so that subtracting one goes forward.
      // With flow (0,-1), offset (1,1) gives -1 and leads to the cell one column left and one row
      // on; offset (1,-1) gives 1 and is skipped.
      if (offset.column * flow.column + offset.row * flow.row != -1) continue;
      const CoordinateInt next = cell - offset;
      const MatchTile* nextTile = level->getTileSafe(next.column, next.row);
      // A neighbour that flows the opposite way is not entered by a slant.
      if (nextTile != nullptr && nextTile->TileDirection != CoordinateInt(0, 0) - flow) visit(next);
    }
  }
  return false;
}

// Refills sourcePosList through findFeedingSources, so a caller still using an earlier list must
// finish with it first. One source that lets items pass is enough.
bool DropControlBase::isFedBySource(int32_t column, int32_t row) {
  findFeedingSources(column, row);
  return std::any_of(sourcePosList.begin(), sourcePosList.end(),
                     [this](const CoordinateInt& s) { return isCouldPassPieces(s.column, s.row); });
}

void DropControlBase::settleLandedItem(ItemBase* item, bool matched) {
  item->setDropState(DropState_None);
  item->setMoveDirection(CoordinateInt(0, 0));
  item->MoveSpeed = 0.0f;
  item->MovedOverJust = true;
  // Only pieces set IsPieces.
  if (item->IsPieces) static_cast<Pieces*>(item)->ChainMatchWaitTime = kLandingChainMatchWait;
  // The list holds plain pointers that resumePiecesMovedOverJust later follows, so a recorded item
  // must live until then. A matched item is not recorded by this landing.
  if (!matched) recordMovedOverJustList.push_back(item);
  // Each landing sets the full delay anew instead of adding to it, so the wait runs from the
  // latest landing.
  moveOverWaitTime = MatchConfig::Cof_Time_DropOverDelay;
  if (ItemPiecesCreate* spawner = spawnerAt(item->Column, item->Row)) spawner->InitMoveSpeed = 0.0f;
}

void DropControlBase::resumePiecesMovedOverJust() {
  for (ItemBase* item : recordMovedOverJustList) item->MovedOverJust = false;
  recordMovedOverJustList.clear();
}

// A null list means that the level has no spawners, and nothing needs resetting.
void DropControlBase::resetSpawnerMoveSpeed() {
  if (const std::vector<ItemBase*>* spawners = level->getElementList(Ele_ItemExit)) {
    for (ItemBase* item : *spawners) {
      if (auto* spawner = dynamic_cast<ItemPiecesCreate*>(item)) spawner->InitMoveSpeed = 0.0f;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Remaining counts

void DropControlBase::updateRemainDropNum() {
  for (DropElementTypeEnum type : existDropInfoElementList) {
    int32_t remain = 0;
    switch (type) {
      case DropElementType_Collect:
        // While a collection creator or penguin house is on the board, spawners make no collect
        // items.
        remain = (level->getElementCount(Ele_CollectionCreator, false) > 0 ||
                  level->getElementCount(Ele_PenguinHouse, false) > 0)
                     ? 0
                     : level->NeedCreateCollectNum;
        break;
      case DropElementType_Liquorice:
        // With the obstacle setting at 1, a matched obstacle suspends this kind regardless of the
        // board minimum.
        remain = (MatchConfig::Cof_ObstacleControl == 1 && level->HavePiecesObstacleMatched)
                     ? 0
                     : calculateRemainDropNum(type);
        break;
      case DropElementType_ChameleonPieces:
        remain = level->NeedCreateChameleonNum;
        break;
      case DropElementType_Booster:
        // Boosters have no real count: the large number only opens the first gate, and the
        // spawner's interval, maximum and level draw do the limiting.
        remain = allMissionsComplete() ? 0 : 99999;
        break;
      default:
        remain = calculateRemainDropNum(type);
        break;
    }
    remainDropCreateElementNum[type] = remain;
  }
}

// The shortfall against the board minimum, limited by what the mission still needs. With minimum 5
// and 2 on the board the need is 3; with target 10, progress 6, the same 2 on the board and 1
// queued, 9 are promised, the cap is 1 and the result is 1. A kind without control data gets 0.
int32_t DropControlBase::calculateRemainDropNum(DropElementTypeEnum dropType) {
  const ElementDropControlData* data = level->elementDropControlInfoMap.tryGet(dropType);
  if (data == nullptr) return 0;
  const MyElement element = MatchDefine::ConvertDropTypeToEleType(dropType);

  bool capped = false;
  int64_t cap = 0;
  const MissionTypeEnum mission = MatchDefine::ConvertDropTypeToMissionType(dropType);
  if (data->missionLimit && mission != Mission_None) {
    const int64_t target = level->getFixedMissionTarget(mission);
    if (target > 0) {
      const int64_t progress = level->getFixedMissionProgressNum(mission);
      if (progress >= target) return 0;
      // Items on the board or waiting in a fixed queue count as if already collected, so the rules
      // do not create more than the mission can use.
      const int64_t promised =
          progress + level->getElementCount(element, false) + getFixedDropElementNum(element);
      if (promised >= target) return 0;
      cap = target - promised;
      capped = true;
    }
  }

  // Bottles are also bound by the maps not yet served. With 4 maps, 1 bottle and 1 queued, open is
  // 2; a minimum of 5 with 1 bottle in the valid zone needs 4, so 2 may be made. A need below zero
  // becomes 0.
  if (dropType == DropElementType_TreasureBottle) {
    const int64_t open = static_cast<int64_t>(level->getElementCountInMatchZone(Ele_TreasureMap, true)) -
                         level->getElementCountInMatchZone(Ele_TreasureBottle, false) -
                         getFixedDropElementNum(Ele_TreasureBottle);
    if (open <= 0) return 0;
    const int64_t need = static_cast<int64_t>(data->minNumOnChessboard) -
                         level->getElementCountInMatchValidZone(Ele_TreasureBottle, false);
    return clampToInt(open < need ? open : std::max<int64_t>(need, 0));
  }

  const int64_t need =
      static_cast<int64_t>(data->minNumOnChessboard) - level->getElementCountInMatchZone(element, false);
  if (!capped) return clampToInt(std::max<int64_t>(need, 0));
  // The cap is at least 1 here, since a fulfilled target has returned above; a need of zero or
  // less still gives 0.
  return clampToInt(cap < need ? cap : std::max<int64_t>(need, 0));
}

// Adds up what the queues of all cells still owe of the element. An endless entry counts as 999,
// which in practice fulfils a mission target and so stops rule-made items of that kind.
int32_t DropControlBase::getFixedDropElementNum(MyElement eleType) const {
  int64_t sum = 0;
  for (const auto& entry : level->fixedDropOutDataList) {
    for (const FixedDropNode& node : entry.second) {
      // An entry with nothing left to give waits for nothing.
      if (node.type == eleType && node.count > 0)
        sum += node.count == kEndlessCount ? kEndlessCount : node.count;
    }
  }
  return clampToInt(sum);
}

// A kind that updateRemainDropNum did not list reads as 0, so it cannot pass the ordinary gate.
int32_t DropControlBase::getRemainDropNum(DropElementTypeEnum dropType) const {
  const int32_t* remain = remainDropCreateElementNum.tryGet(dropType);
  return remain == nullptr ? 0 : *remain;
}

// Stops at 0 and ignores unlisted kinds, because a spawner passing checkDropElementOnly may create
// a kind whose count is used up or absent.
void DropControlBase::decreaseRemainDropNum(DropElementTypeEnum dropType) {
  int32_t* remain = remainDropCreateElementNum.tryGet(dropType);
  if (remain != nullptr && *remain > 0) --*remain;
}

// ---------------------------------------------------------------------------------------------------
// Per-spawner gate

bool DropControlBase::checkCreateElement(ItemPiecesCreate* itemDrop, DropElementTypeEnum dropType,
                                         int32_t& createLevel) {
  if (itemDrop == nullptr) return false;
  // When checkDropElementOnly holds, the remaining count, the maximum and the interval are
  // skipped; only the level draw can still refuse.
  if (!itemDrop->checkDropElementOnly(dropType)) {
    if (getRemainDropNum(dropType) <= 0 || !itemDrop->checkDropAvailable(dropType)) return false;
    if (isDropElementHadToMax(itemDrop, dropType)) return false;
    const int32_t interval = getCreateElementInterval(itemDrop, dropType);
    // Items made since this kind last dropped here. With 12 made in total, 8 at the last drop and
    // an interval of 4, since is 4 and the kind may drop; an interval of 5 would refuse it.
    const int64_t since =
        static_cast<int64_t>(itemDrop->getTotalDropCount()) - itemDrop->getTotalDropWhenLastDrop(dropType);
    if (since < interval) return false;
  }
  return getCreateElementLevel(MatchDataPool::getEncodeColumnRow(itemDrop->Column, itemDrop->Row), dropType,
                               createLevel);
}

// Uses the settings of the spawner's own cell, or the defaults if it has none. A draw of 0 or less
// means no drop this time, and createLevel is written only on success. For a booster the drawn
// level is not a strength but the number of the special, which createAtSpawner checks with
// isPieceEffect.
bool DropControlBase::getCreateElementLevel(int32_t posEncode, DropElementTypeEnum dropType,
                                            int32_t& createLevel) {
  const ElementDropControlData* data = level->elementDropControlInfoMap.tryGet(dropType);
  if (data == nullptr) return false;
  if (dropType == DropElementType_Booster && allMissionsComplete()) return false;
  const ElementDropExitData* exit = nullptr;
  const auto fixed = data->fixedExitData.find(posEncode);
  if (fixed != data->fixedExitData.end()) {
    exit = &fixed->second;
  } else {
    // Boosters drop only from spawners configured for them.
    if (dropType == DropElementType_Booster) return false;
    exit = &data->defaultExitData;
  }
  const int32_t drawn = MatchDataPool::randomGetLevelWithConfig(exit->levelProbability);
  if (drawn <= 0) return false;
  createLevel = drawn;
  return true;
}

bool DropControlBase::isDropElementHadToMax(ItemPiecesCreate* itemDrop, DropElementTypeEnum dropType) const {
  if (itemDrop == nullptr || !itemDrop->checkDropAvailable(dropType)) return false;
  const ElementDropControlData* data = level->elementDropControlInfoMap.tryGet(dropType);
  if (data == nullptr) return false;
  const auto fixed =
      data->fixedExitData.find(MatchDataPool::getEncodeColumnRow(itemDrop->Column, itemDrop->Row));
  // Only settings for this very cell carry a maximum, and 0 or less means unlimited; the default
  // settings never stop a spawner.
  if (fixed == data->fixedExitData.end() || fixed->second.maxCreateNum <= 0) return false;
  return itemDrop->getSumElementDrop(dropType) >= fixed->second.maxCreateNum;
}

int32_t DropControlBase::getCreateElementInterval(ItemPiecesCreate* itemDrop, DropElementTypeEnum dropType) {
  if (itemDrop == nullptr || !itemDrop->checkDropAvailable(dropType)) return 0;
  int32_t interval = itemDrop->getIntervalWithElementDrop(dropType);
  // An interval of -1 means not drawn yet. The gap is drawn once and stored, so repeated checks
  // wait for the same number; drawing afresh on each check would let short gaps win.
  // chargeCreation puts -1 back after a drop.
  if (interval != -1) return interval;
  const ElementDropControlData* data = level->elementDropControlInfoMap.tryGet(dropType);
  if (data == nullptr) return 0;
  const auto fixed =
      data->fixedExitData.find(MatchDataPool::getEncodeColumnRow(itemDrop->Column, itemDrop->Row));
  const ElementDropExitData& exit =
      fixed != data->fixedExitData.end() ? fixed->second : data->defaultExitData;
  interval = MatchDataPool::RandomInt(exit.minCreateGap, exit.maxCreateGap);
  itemDrop->setIntervalWithElementDrop(dropType, interval);
  return interval;
}

// ---------------------------------------------------------------------------------------------------
// Refill pass

void DropControlBase::piecesCreateNew(std::vector<ItemBase*>& piecesCreateList) {
  updateRemainDropNum();
  while (!piecesCreateList.empty()) {
    const auto index = static_cast<std::size_t>(
        MatchDataPool::RandomInt(0, static_cast<int32_t>(piecesCreateList.size()) - 1));
    ItemBase* item = piecesCreateList[index];
    piecesCreateList.erase(piecesCreateList.begin() + static_cast<std::ptrdiff_t>(index));
    if (auto* spawner = dynamic_cast<ItemPiecesCreate*>(item)) createAtSpawner(spawner);
  }
}

// The first kind in RandomDropOrderList that passes wins, so the list order is a priority. The
// kind is noted for chargeCreation but nothing is charged yet, since making the item may still
// fail. Ele_None leaves the choice to the coloured piece.
MyElement DropControlBase::drawRuleElement(ItemPiecesCreate* spawner, int32_t& createLevel) {
  for (DropElementTypeEnum type : RandomDropOrderList) {
    // Collect items need no interval or level draw: the level is 1, and the level's mission draw
    // picks A or B. Any other answer passes the turn to the next kind.
    if (type == DropElementType_Collect) {
      if (getRemainDropNum(type) <= 0 || !spawner->checkDropAvailable(type)) continue;
      const MissionTypeEnum collect = level->randomGetMissionCollectType();
      if (collect != Mission_CollectA && collect != Mission_CollectB) continue;
      recordCreatedDropElement.push_back(type);
      createLevel = 1;
      return collect == Mission_CollectA ? Ele_CollectA : Ele_CollectB;
    }
    int32_t drawnLevel = 1;
    if (!checkCreateElement(spawner, type, drawnLevel)) continue;
    recordCreatedDropElement.push_back(type);
    createLevel = drawnLevel;
    return MatchDefine::ConvertDropTypeToEleType(type);
  }
  return Ele_None;
}

void DropControlBase::createAtSpawner(ItemPiecesCreate* spawner) {
  const int32_t column = spawner->Column;
  const int32_t row = spawner->Row;
  if (level->getMatchItemSafe(column, row) == nullptr) return;
  // Version 3 creates the item without putting it into the cell, so the check for a free middle
  // layer does not apply.
  const bool placeNow = DropVersionCode != 3;
  // A spawner fills only an empty cell: nothing is made over an item already standing there.
  if (placeNow && !level->isLayerSlotFree(column, row, OrderType_Middle)) return;
  recordCreatedDropElement.clear();

  // An item waiting for this spawner comes before queue and rules. It already exists, so it is
  // only moved here, and no kind is charged for it.
  ItemBase* newItem = spawner->getLastZoneNeedDropItem();
  bool iceBox = false;
  int32_t iceBoxLevel = 1;
  if (newItem != nullptr) {
    newItem->setColumnRow(column, row);
    if (placeNow) level->addItemToCBAndRecord(newItem, column, row);
  } else {
    int32_t createLevel = 1;
    MyElement element = Ele_None;
    QueuedPiece piece;
    bool queueDecided = false;

    const int32_t encode = MatchDataPool::getEncodeColumnRow(column, row);
    std::vector<FixedDropNode>* queue = level->fixedDropOutDataList.tryGet(encode);
    if (queue != nullptr && !queue->empty()) {
      // A queue with an entry decides this turn alone: even a spent or uncreatable head leads to a
      // coloured piece, not to the rule draw.
      queueDecided = true;
      FixedDropNode& head = queue->front();
      if (head.count > 0) {
        if (head.type == Ele_IceBox) {
          // The box is laid over the item later, so element stays None and a coloured piece is
          // made to go inside.
          iceBox = true;
          iceBoxLevel = head.level;
        } else {
          piece = queuedPieceOf(head.type);
          createLevel = head.level;
          if (!piece.isPiece) element = isCreatableDropElement(head.type) ? head.type : Ele_None;
        }
        // A count of 3 becomes 2 and stays, 1 becomes 0 and the entry goes, and 999 is left
        // untouched. The erase invalidates head, so its type and level are read before it.
        if (head.count != kEndlessCount && --head.count <= 0) queue->erase(queue->begin());
      } else {
        queue->erase(queue->begin());
      }
      if (queue->empty()) level->fixedDropOutDataList.erase(encode);
    }
    if (!queueDecided) element = drawRuleElement(spawner, createLevel);

    if (element != Ele_None) {
      newItem = placeNow ? level->createElementAddToCBAndRecord(column, row, element, createLevel, 0, 0, 0, 0)
                         : level->createElement(column, row, element, createLevel, 0, 0, 0, 0);
      // Nothing made: the spawner gives a coloured piece instead and charges nothing.
      if (newItem == nullptr) {
        recordCreatedDropElement.clear();
        createLevel = 1;
      }
    }
    if (newItem == nullptr) {
      PiecesType colour = piece.colour;
      PiecesEffectType effect = piece.effect;
      // A queued colour is final and gets no extras. Without one the colour is drawn, leaving out
      // those the spawner forbids, and the rules may add a special if the queue gave none, and an
      // ice box if the queue gave none.
      if (colour == PiecesType_None) {
        colour = level->randomGetPiecesTypeExcludeList(true, &spawner->forbidDropPiecesTypeList);
        if (effect == PiecesEffect_None) {
          int32_t boosterEffect = 0;
          // An outstanding chameleon comes before the booster roll, so a piece gets one special at
          // most. A booster draw that names no valid special is neither applied nor charged.
          if (getRemainDropNum(DropElementType_ChameleonPieces) > 0 &&
              spawner->checkDropAvailable(DropElementType_ChameleonPieces)) {
            effect = PiecesEffect_Chameleon;
            recordCreatedDropElement.push_back(DropElementType_ChameleonPieces);
          } else if (checkCreateElement(spawner, DropElementType_Booster, boosterEffect) &&
                     isPieceEffect(boosterEffect)) {
            effect = static_cast<PiecesEffectType>(boosterEffect);
            recordCreatedDropElement.push_back(DropElementType_Booster);
          }
        }
        int32_t drawnIceLevel = 1;
        if (!iceBox && checkCreateElement(spawner, DropElementType_IceBox, drawnIceLevel)) {
          iceBox = true;
          iceBoxLevel = drawnIceLevel;
          recordCreatedDropElement.push_back(DropElementType_IceBox);
        }
      }
      Pieces* pieces = placeNow
                           ? level->createPiecesAddToCBAndRecord(column, row, colour, effect, createLevel)
                           : level->createPieces(column, row, colour, effect, createLevel);
      newItem = pieces;
    }
  }

  // The new item is seen entering from the cell upstream of the spawner.
  const CoordinateInt direction = level->getMoveDirection(column, row);
  // With direction (0,-1), a spawner at (4,8) draws its item at (4,9) first. This must precede
  // piecesStartingMove and the ice box, which copies the position.
  newItem->CurrentPos = level->pointForColumnRow(column - direction.column, row - direction.row);
  if (placeNow) {
    piecesStartingMove(newItem, direction, true);
  } else {
    level->recordElement(newItem);
    onItemCreateNew(newItem);
  }

  // The box starts at the item's drawn position, so both enter together. A boxed item gets no
  // custom mark, and neither does one that is not a piece.
  if (iceBox) {
    if (ItemBase* box =
            level->createElementAddToCBAndRecord(column, row, Ele_IceBox, iceBoxLevel, 0, 0, 0, 0)) {
      box->CurrentPos = newItem->CurrentPos;
    }
  } else if (newItem->IsPieces && GameDirector::hasInstance()) {
    if (CustomMarkControl* marks = GameDirector::getInstance()->getCustomMarkControl()) {
      marks->tryAddMarkOnPieces(dynamic_cast<Pieces*>(newItem));
    }
  }
  chargeCreation(spawner);
}

// Books the creation in three places: the counts of this pass, the spawner's own counters and the
// level's budgets. An item from the zone or a plain colour has no recorded kinds and only raises
// the spawner's creation count.
void DropControlBase::chargeCreation(ItemPiecesCreate* spawner) {
  spawner->increaseCreateEleCount(1);
  for (DropElementTypeEnum type : recordCreatedDropElement) {
    decreaseRemainDropNum(type);
    // Every charged kind passed the spawner's mask, so its counters exist.
    if (spawner->checkDropAvailable(type)) {
      spawner->increaseSumElementDrop(type);
      spawner->setIntervalWithElementDrop(type, -1);
      // Read after increaseCreateEleCount above; checkCreateElement measures the next gap from
      // this value.
      spawner->setTotalDropWhenLastDrop(type, spawner->getTotalDropCount());
    }
    // The level budgets are lowered as well because updateRemainDropNum reads them again at the
    // next pass; otherwise the same items would be owed once more.
    if (type == DropElementType_ChameleonPieces) --level->NeedCreateChameleonNum;
    if (type == DropElementType_Collect) --level->NeedCreateCollectNum;
  }
}

}  // namespace MatchThree
