/*
 * Plays a large board zone by zone, with focusIndex naming the zone in play. Walls cut the board
 * into bands joined by hidden portals, and readyAfterInitChessBoard works out what each zone must
 * bring to the missions. update compares the progress with that share and, when it is met, takes a
 * swap lock and waits; checkMoveChessboardFocus then shifts the focus. Without walls it gives the
 * lock back at once, with walls updateMove does so after opening the new exits and handing over
 * leftover items. initData has to run first, because the shares are counted over the zones it sets
 * up.
 */
#include "MatchThree/Director/OverSizeChessboardControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Drop/DropControlV3.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/Items/ItemWall.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

namespace {

// Both flags together take an element off the board and out of the list of its type.
constexpr int32_t kDeleteEverywhere = DelFromChessBoard | DelFromTypeRecord;

// Missions whose zone share is the count of one element kind on the zone.
struct CountedMission {
  MissionTypeEnum mission;
  MyElement element;
  bool levels;  // the sum of the levels instead of the number of items
};

// Read by the default branch of computeZoneShare. Two items at level 3 give a share of 6 where the
// flag is true and 2 where it is false. A mission found neither here nor in that switch gets 0, so
// it drops out of the share and does not hold the zone back.
constexpr CountedMission kCountedMissions[] = {
    {Mission_Snow, Ele_Snow, false},
    {Mission_ColourStone, Ele_ColourStone, false},
    {Mission_BearBottomIce, Ele_BearBottomIce, false},
    {Mission_Marshmallow, Ele_Marshmallow_Lump, false},
    {Mission_BearInHoney, Ele_BearInHoney, false},
    {Mission_HardStone, Ele_HardStone, false},
    {Mission_Lamp, Ele_Lamp, false},
    {Mission_Cat, Ele_Cat, false},
    {Mission_Pearl, Ele_Shell, false},
    {Mission_SafeBox, Ele_SafeBox, false},
    {Mission_WoodBox, Ele_WoodBox, false},
    {Mission_Butter, Ele_Butter, false},
    {Mission_CeramicTile, Ele_CeramicTile, false},
    {Mission_IceCrusher, Ele_IceCrusher, false},
    {Mission_JadeRock, Ele_JadeRock, false},
    {Mission_RoofTile, Ele_RoofTile, false},
    {Mission_MetalTube, Ele_MetalTube, false},
    {Mission_EasterEgg, Ele_EasterEgg, false},
    {Mission_Vase, Ele_Vase, false},
    {Mission_DuckSoap, Ele_DuckSoap, false},
    {Mission_Soil, Ele_Soil, false},
    {Mission_Frog, Ele_Frog, false},
    {Mission_Bowtie, Ele_Bowtie, false},
    {Mission_Lantern, Ele_Lantern, false},
    {Mission_TreasureMap, Ele_TreasureMap, false},
    {Mission_PolarBear, Ele_IceCubeBear, false},
    {Mission_SlotMachine, Ele_SlotMachine, false},
    {Mission_DuckShooting, Ele_DuckShooting, false},
    {Mission_Magnet, Ele_Magnet, false},
    {Mission_ConveyorBeltJam, Ele_PackedJamJar, false},
    {Mission_TeslaCoil, Ele_TeslaCoil, false},
    {Mission_NewMushroomGround, Ele_NewMushroomGround, false},
    {Mission_PoppingCandy, Ele_PoppingCandy, true},
    {Mission_Potion, Ele_Potion, true},
    {Mission_Bowling, Ele_Bowling, true},
    {Mission_Gopher, Ele_Gopher, true},
    {Mission_Dynamite, Ele_DynamiteBox, true},
    {Mission_LightBulb, Ele_LightBulb, true},
    {Mission_FruitDish, Ele_FruitDish, true},
    {Mission_CupBoardPlate, Ele_CupBoard, true},
};

// The journey drop control of the director, when that model is in play.
DropControlV3* journeyDrop() {
  // Null under any other drop model, without a director, or when the director's control is of
  // another class. Callers take null to mean that there are no journeys to adjust.
  if (MatchConfig::Cof_DropModel != 3 || !GameDirector::hasInstance()) return nullptr;
  return dynamic_cast<DropControlV3*>(GameDirector::getInstance()->getDropControl());
}

// Idle means neither being matched nor moving; a falling item has a move direction other than (0,
// 0).
bool isIdle(const ItemBase* item) {
  return item->isMatchStateNone() && item->MoveDirection() == CoordinateInt(0, 0);
}

// Only what could fall out of its cell is dropped again from a spawner: a stone, a held piece or one cell
// of a multi-cell item stays in the band left behind.
bool canHandOver(const MatchDataPool* level, const ItemBase* item, int32_t column, int32_t row) {
  if (!item->getEnableDrop() || item->IsMultiLinkItem || item->isMoveLocked()) return false;
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  return stack != nullptr && !stack->isHaveForbidItemDropOut(false);
}

}  // namespace

// ---- set-up ----

void OverSizeChessboardControl::initData() {
  focusIndex = 0;
  isWaitIntoNextZone = false;
  movingStage = 0;
  movingLockReleaseHandleCount = 0;
  movingLockReleaseCount = 0;
  movingLockReleaseTime = 0.0f;
  remainMoveTime = 0.0f;
  // The link maps must be emptied before the split, which appends to them; portals of the level
  // before would otherwise be opened and served as if they were on this board.
  subZoneMissionTargetList.clear();
  currentTargetList.clear();
  autoLinkEntranceMap.clear();
  autoLinkExitMap.clear();

  splitWallSubZone();
  // Zones can also come from the level itself, without walls. The focus has to be set before
  // refreshZoneData, which counts inside the focused zone.
  if (level->getOverSizeSubZoneCount() > 0) {
    focusIndex = 0;
    level->changeFocusPoint(0);
    refreshZoneData();
  }
}

void OverSizeChessboardControl::splitWallSubZone() {
  const std::vector<ItemBase*>* walls = level->getElementList(Ele_Wall);
  // Without walls the zones the level already has stay as they are; with walls they are cleared
  // and replaced by the bands.
  if (walls == nullptr || walls->empty()) return;
  level->IsWallSubZone = true;
  level->clearOverSizeSubZone();
  // Walls are taken from the top down, with top carrying the last row still unassigned. If the
  // board has rows 0 to 17 and one wall stands at row 9 with height 2, the first band is rows 11
  // to 17, top becomes 8, and the closing call adds rows 0 to 8.
  level->sortElementList(Ele_Wall, [](ItemBase* a, ItemBase* b) { return a->Row > b->Row; });

  // A band left with no row (a wall reaching past the board's top or into the wall above) is no zone;
  // exits are keyed by the index the band below the wall gets.
  auto addBand = [this](int32_t startRow, int32_t endRow) {
    if (startRow > endRow) return;
    level->addOverSizeSubZone(
        OverSizeSubZoneInfo(MatchDataPool::S_StartColumn, MatchDataPool::S_EndColumn, startRow, endRow));
  };

  int32_t top = MatchDataPool::S_EndRow;
  const std::size_t wallCount = walls->size();
  for (std::size_t i = 0; i < wallCount; ++i) {
    const auto* wall = dynamic_cast<const ItemWall*>((*walls)[i]);
    if (wall == nullptr) continue;
    const int32_t wallRow = wall->Row;
    const int32_t wallTop = wallRow + wall->Height;  // first row above the wall
    for (int32_t column = wall->Column; column < wall->Column + wall->Width; ++column) {
      for (int32_t row = wallRow; row < wallTop; ++row) {
        // The wall's own tiles go before portals are placed, so the tile searches below cannot end
        // inside the wall.
        if (MatchDataPool::isValidColumnRow(column, row)) level->deleteTile(column, row);
      }
    }
    const int32_t zoneTop = top;
    addBand(wallTop, zoneTop);
    // Read right after the upper band was added, so the last index is the band above and the next
    // free one will be the band below: zones 0 and 1 at the first wall of the usual board.
    // upperZone is -1 while no band exists.
    const int32_t upperZone = level->getOverSizeSubZoneCount() - 1;
    const int32_t lowerZone = level->getOverSizeSubZoneCount();
    top = wallRow - 1;
    // The band below ends at the next wall: a column with no tile in it gets no portal, rather than one
    // into the next wall's rows, whose tiles go when that wall is split.
    int32_t lowerBandBottom = MatchDataPool::S_StartRow;
    // A next wall at row 3 with height 2 gives 5 as the lowest row searched. For the last wall the
    // search goes down to the board's first row.
    if (i + 1 < wallCount) {
      if (const auto* next = dynamic_cast<const ItemWall*>((*walls)[i + 1]))
        lowerBandBottom = std::max(lowerBandBottom, next->Row + next->Height);
    }

    for (int32_t column = wall->Column; column < wall->Column + wall->Width; ++column) {
      if (column < MatchDataPool::S_StartColumn || column > MatchDataPool::S_EndColumn) continue;
      int32_t upperRow = -1;
      // Finds the lowest tile of the upper band in this column; the next loop finds the highest
      // tile of the lower band. Holes beside the wall are skipped this way, and a column that
      // lacks either tile gets no portal.
      for (int32_t row = std::max(wallTop, MatchDataPool::S_StartRow); row <= zoneTop; ++row) {
        if (level->isExistTile(column, row)) {
          upperRow = row;
          break;
        }
      }
      int32_t lowerRow = -1;
      for (int32_t row = std::min(wallRow - 1, MatchDataPool::S_EndRow); row >= lowerBandBottom; --row) {
        if (level->isExistTile(column, row)) {
          lowerRow = row;
          break;
        }
      }
      if (upperRow < 0 || lowerRow < 0) continue;
      // The two portal ends name each other's cell: items enter at the bottom of the upper band
      // and come out at the top of the lower one. Both are hidden on the board.
      auto* in = level->makeItem<ItemTransmit>(column, upperRow, column, lowerRow, TransmitType_In);
      auto* out = level->makeItem<ItemTransmit>(column, lowerRow, column, upperRow, TransmitType_Out);
      in->IsShowOnChessboard = false;
      out->IsShowOnChessboard = false;
      level->addItemToCBAndRecord(in, column, upperRow);
      level->addItemToCBAndRecord(out, column, lowerRow);
      autoLinkEntranceMap[static_cast<int32_t>(i)].emplace_back(column, upperRow);
      autoLinkExitMap[lowerZone].emplace_back(column, lowerRow);

      // The lower band also needs a spawner of its own, because the move deletes those of the band
      // above. A spawner already in the cell is kept; otherwise the highest one in this column of
      // the upper band is repeated here with its level. finishWallMove later looks for it in this
      // cell.
      if (level->getFixedTypeItemSafe(column, lowerRow, Ele_ItemExit) != nullptr || upperZone < 0) continue;
      for (int32_t row = zoneTop; row >= wallTop; --row) {
        const ItemBase* spawner = level->getFixedTypeItemSafe(column, row, Ele_ItemExit);
        if (spawner == nullptr) continue;
        level->createElementAddToCBAndRecord(column, lowerRow, Ele_ItemExit, spawner->ItemLevel(), 0, 0, 0,
                                             0);
        break;
      }
    }
  }
  addBand(MatchDataPool::S_StartRow, top);

  // The exits into a band stay shut until the focus moves there, so neither the portals nor the spawners
  // copied under the walls fill a band before it is played; the move opens them one by one.
  for (const auto& [zone, exits] : autoLinkExitMap) {
    (void)zone;
    for (const CoordinateInt& exit : exits) {
      // Raised once per exit here and lowered once per exit in openNextExit. The two must stay in
      // balance, or an exit would remain shut.
      level->increaseStateAtColumnRow(exit.column, exit.row, ChessBoardState_ForbidFill, 1);
    }
  }

  // The zones below the first start without pieces; they fill through the portals when played.
  for (int32_t zone = 1; zone < level->getOverSizeSubZoneCount(); ++zone) {
    const OverSizeSubZoneInfo info = level->getOverSizeSubZoneInfo(zone);
    for (int32_t column = info.startColumn; column <= info.endColumn; ++column) {
      for (int32_t row = info.startRow; row <= info.endRow; ++row) {
        if (!MatchDataPool::isValidColumnRow(column, row)) continue;
        // Cells that already hold a middle-order item, such as a blocker placed by the level, keep
        // it. The others get an Ele_Empty element.
        if (!level->isHaveMiddleOrderItem(column, row))
          level->createElement(column, row, Ele_Empty, 0, 0, 0, 0, 0);
      }
    }
  }
}

void OverSizeChessboardControl::refreshZoneData() {
  // Counts jam in the focused zone alone, so it has to follow changeFocusPoint; called before it,
  // the number would belong to the zone just left.
  level->ExistJamNum = getElementCountInChessboard(Ele_Jam, false, -1);
}

void OverSizeChessboardControl::readyAfterInitChessBoard() {
  const int32_t zones = level->getOverSizeSubZoneCount();
  if (zones == 0) return;
  subZoneMissionTargetList.clear();
  std::vector<MissionTypeEnum> additional;
  for (int32_t zone = 0; zone < zones; ++zone) {
    // The counting functions look at the focused zone, so the focus visits each zone in turn while
    // its share is computed. It is put back afterwards, before the current target is taken.
    level->changeFocusPoint(zone);
    additional.clear();
    subZoneMissionTargetList.push_back(computeZoneShare(additional));
  }
  level->changeFocusPoint(focusIndex);
  takeCurrentZoneTarget();
}

void OverSizeChessboardControl::takeCurrentZoneTarget() {
  const MissionTargetMap* share = getZoneMissionTarget(focusIndex);
  if (share != nullptr) {
    // A copy, so addMissionTargetNum can raise the running target while the stored shares, which
    // getCompleteZoneMissionCount sums, stay as computed.
    currentTargetList = *share;
  } else {
    currentTargetList.clear();
  }
}

// Splits the level's targets into what the focused zone has to bring. Most missions take the
// number of matching elements in the zone; where a source such as a cauldron or mailbox is
// present, the level's whole target is used instead of a count. Missions with a share of 0 are
// left out, unless marked additional.
OverSizeChessboardControl::MissionTargetMap OverSizeChessboardControl::computeZoneShare(
    std::vector<MissionTypeEnum>& additional) const {
  const bool model2 = MatchConfig::Cof_MatchModel == 2;
  auto count = [this](MyElement kind) { return getElementCountInChessboard(kind, false, -1); };
  auto holds = [&count](MyElement kind) { return count(kind) > 0; };
  auto markAdditional = [&additional](MissionTypeEnum type) {
    if (std::find(additional.begin(), additional.end(), type) == additional.end()) additional.push_back(type);
  };

  MissionTargetMap share;
  for (const auto& [type, target] : level->missionTargetList) {
    int32_t value = 0;
    switch (type) {
      case Mission_ColorA:
      case Mission_ColorB:
      case Mission_ColorC:
      case Mission_ColorD:
      case Mission_ColorE:
        value = target;
        break;
      case Mission_ColorF:
        value = level->getPiecesCountInMatchZone(PiecesType_F) > 0 || holds(Ele_MagicHat) ? target : 0;
        break;
      case Mission_CollectA:
        // With model 2, 4 collect items and 2 penguin houses give 4 + 3 * 2 = 10. In the other
        // models the share is 0 and the mission drops out; isZoneCollectWorkClear watches the
        // collect items there.
        value = model2 ? wrapAdd(count(Ele_CollectA), 3 * count(Ele_PenguinHouse)) : 0;
        break;
      case Mission_Ice:
        // With a SeedBox in the zone, the ice lying there now is not used as the measure and the
        // full target applies.
        value = holds(Ele_SeedBox) ? target : count(Ele_Ice);
        break;
      case Mission_Chocolate:
        value = wrapAdd(count(Ele_Chocolate), count(Ele_WhiteChoc));
        break;
      case Mission_SecondLevelFly:
        // The two fly missions split the same elements by their present level, so a fly at level 2
        // is counted here and not in the first-level share.
        value = getElementCountInChessboard(Ele_Fly, false, 2);
        break;
      case Mission_FirstLevelFly:
        value = getElementCountInChessboard(Ele_Fly, false, 1);
        break;
      case Mission_Jam:
        // Model 2 asks for jam on all tiles of the zone, provided the zone holds jam or a machine
        // for it. The other models add the jams outside the zone, because mission progress starts
        // with all the jam on the board: 40 tiles and 6 jams outside give 46.
        if (model2) {
          value = holds(Ele_Jam) || holds(Ele_CandyCaneMachine) ? level->getTileCountInMatchZone() : 0;
        } else {
          int32_t outside = 0;
          if (const std::vector<ItemBase*>* jams = level->getElementList(Ele_Jam)) {
            for (const ItemBase* jam : *jams) {
              if (!level->isMatchZoneColumnRow(jam->Column, jam->Row, true)) ++outside;
            }
          }
          value = wrapAdd(level->getTileCountInMatchZone(), outside);
        }
        break;
      case Mission_Liquorice:
        // When the level has a drop rule for this element, more can arrive than is on the board,
        // so the full target replaces the count.
        value = level->elementDropControlInfoMap.contains(DropElementType_Liquorice) ? target
                                                                                     : count(Ele_Liquorice);
        break;
      case Mission_Walnut:
        value =
            level->elementDropControlInfoMap.contains(DropElementType_Walnut) ? target : count(Ele_Walnut);
        break;
      case Mission_Pumpkin:
        value = holds(Ele_Cauldron) ? target : count(Ele_Pumpkin);
        break;
      case Mission_Mail:
        value = holds(Ele_MailBox) ? target : 0;
        break;
      case Mission_DogFood:
        value = holds(Ele_DogFood) ? target : 0;
        break;
      case Mission_UFO:
        value = holds(Ele_UFOLauncher) ? target : 0;
        break;
      case Mission_Cup:
        value = getElementCountInChessboard(Ele_CupHolder, false, 1);
        break;
      case Mission_Bush:
        value = count(Ele_Bush);
        // Keeps ice in the share even at 0. addMissionTargetNum changes only missions already in
        // the share, so ice added later in this zone could not be counted in otherwise.
        if (value > 0) markAdditional(Mission_Ice);
        break;
      case Mission_FlowerPot:
        value = count(Ele_FlowerPot);
        if (value > 0) markAdditional(Mission_Ice);
        break;
      case Mission_GummyBear:
        // Four per maker, so 3 makers give 12. The product is formed in unsigned arithmetic, where
        // overflow is defined.
        value = static_cast<int32_t>(4u * static_cast<uint32_t>(count(Ele_GummyMaker)));
        break;
      case Mission_ButterPot:
        value = count(Ele_ButterPot);
        if (value > 0) markAdditional(Mission_Butter);
        break;
      default:
        for (const CountedMission& counted : kCountedMissions) {
          if (counted.mission != type) continue;
          value = getElementCountInChessboard(counted.element, counted.levels, -1);
          break;
        }
        break;
    }
    share[type] = value;
  }
  // A type marked additional stays in the zone's share even at 0.
  for (MissionTypeEnum type : additional) {
    if (!share.contains(type)) share[type] = 0;
  }
  MissionTargetMap kept;
  for (const auto& [type, value] : share) {
    const bool marked = std::find(additional.begin(), additional.end(), type) != additional.end();
    if (value > 0 || marked) kept[type] = value;
  }
  return kept;
}

// ---- queries ----

const OverSizeChessboardControl::MissionTargetMap* OverSizeChessboardControl::getZoneMissionTarget(
    int32_t zoneIndex) const {
  // An index outside the list gives null, which is also the answer before readyAfterInitChessBoard
  // has filled it. The pointer refers into the vector and must not be kept across a rebuild.
  if (zoneIndex < 0 || zoneIndex >= static_cast<int32_t>(subZoneMissionTargetList.size())) return nullptr;
  return &subZoneMissionTargetList[static_cast<std::size_t>(zoneIndex)];
}

// Sums the planned shares of the zones before the focus, not what was really collected there. With
// the focus at 2 it adds zones 0 and 1; at 0 the sum is 0.
int32_t OverSizeChessboardControl::getCompleteZoneMissionCount(MissionTypeEnum missionType) const {
  int32_t sum = 0;
  for (int32_t zone = 0; zone < focusIndex && zone < static_cast<int32_t>(subZoneMissionTargetList.size());
       ++zone) {
    if (const int32_t* share = subZoneMissionTargetList[static_cast<std::size_t>(zone)].tryGet(missionType)) {
      sum = wrapAdd(sum, *share);
    }
  }
  return sum;
}

int32_t OverSizeChessboardControl::getElementCountInChessboard(MyElement eleType, bool multiLevel,
                                                               int32_t fixedLevel) const {
  const std::vector<ItemBase*>* list = level->getElementList(eleType);
  if (list == nullptr) return 0;
  int32_t sum = 0;
  for (const ItemBase* item : *list) {
    const int32_t itemLevel = item->ItemLevel();
    // Used-up items at level 0 are never counted, even if they are still in the list. A negative
    // fixedLevel accepts all other levels. For items at levels 1, 0 and 3 in the zone the result
    // is 2, or 4 with multiLevel.
    if (itemLevel == 0) continue;
    if (fixedLevel >= 0 && itemLevel != fixedLevel) continue;
    if (!level->isMatchZoneColumnRow(item->Column, item->Row, true)) continue;
    sum = wrapAdd(sum, multiLevel ? itemLevel : 1);
  }
  return sum;
}

void OverSizeChessboardControl::addMissionTargetNum(MissionTypeEnum missionType, int32_t count) {
  // A mission absent from the current share is ignored, not added.
  if (int32_t* share = currentTargetList.tryGet(missionType)) *share = wrapAdd(*share, count);
}

bool OverSizeChessboardControl::isWillChangeFocus() const {
  return isWaitIntoNextZone && focusIndex < level->getOverSizeSubZoneCount() - 1;
}

// ---- the completion test ----

bool OverSizeChessboardControl::isZoneCollectWorkClear() const {
  // Model 2 handles collect items through the zone shares, so nothing is checked here. In the
  // other models a collection creator or penguin house left in the zone holds the focus back.
  if (MatchConfig::Cof_MatchModel == 2) return true;
  if (getElementCountInChessboard(Ele_CollectionCreator, false, -1) > 0) return false;
  if (getElementCountInChessboard(Ele_PenguinHouse, false, -1) > 0) return false;
  constexpr std::pair<MissionTypeEnum, MyElement> kCollects[] = {{Mission_CollectA, Ele_CollectA},
                                                                 {Mission_CollectB, Ele_CollectB}};
  for (const auto& [mission, kind] : kCollects) {
    if (!level->missionTargetList.contains(mission)) continue;
    const std::vector<ItemBase*>* list = level->getElementList(kind);
    if (list == nullptr) continue;
    for (const ItemBase* item : *list) {
      // Items being matched or moving do not hold the zone. An idle one does, unless its cell also
      // belongs to the next zone, where it can still be collected. update asks only while a next
      // zone exists, so focusIndex + 1 is valid there.
      if (!isIdle(item) || !level->isMatchZoneColumnRow(item->Column, item->Row, true)) continue;
      if (!level->isInFixedFocusZoneColumnRow(item->Column, item->Row, focusIndex + 1)) return false;
    }
  }
  return true;
}

bool OverSizeChessboardControl::isCurrentZoneComplete() const {
  if (!isZoneCollectWorkClear()) return false;
  for (const auto& [type, share] : currentTargetList) {
    const int32_t* progress = level->missionProgressList.tryGet(type);
    // What this zone has brought is the total progress less the shares of the zones before it.
    // With a progress of 20 and earlier shares of 12, 8 are credited here, enough for a share of 8
    // but not of 9. An empty share is met at once.
    const int32_t brought = wrapSub(progress == nullptr ? 0 : *progress, getCompleteZoneMissionCount(type));
    if (brought < share) return false;
  }
  return true;
}

void OverSizeChessboardControl::update(float dTime) {
  if (level->getOverSizeSubZoneCount() == 0) return;
  // The last zone has none to wait for: its completion is the level's, and a swap lock taken here would
  // outlast the game.
  if (!isWaitIntoNextZone && focusIndex < level->getOverSizeSubZoneCount() - 1 && isCurrentZoneComplete()) {
    // The flag keeps the lock from being taken again on the next tick. The matching release comes
    // from checkMoveChessboardFocus without walls and from updateMove with them.
    isWaitIntoNextZone = true;
    level->increaseGlobalSwapLock();
  }
  if (movingStage != 0) updateMove(dTime);
}

// ---- the focus move ----

const std::vector<CoordinateInt>* OverSizeChessboardControl::currentExitList() const {
  // Null for the first zone, which has no wall above it, and for a band that got no portals.
  return autoLinkExitMap.tryGet(focusIndex);
}

// Shifts the focus to the next zone if one is waited for and returns its index, or -1 when nothing
// changes. The old zone's bounds are read before focusIndex grows, because its spawners are still
// to be found; jam count and target are refreshed after the focus point has moved.
int32_t OverSizeChessboardControl::checkMoveChessboardFocus() {
  if (!isWillChangeFocus()) return -1;
  const OverSizeSubZoneInfo previous = level->getOverSizeSubZoneInfo(focusIndex);
  isWaitIntoNextZone = false;
  ++focusIndex;
  level->changeFocusPoint(focusIndex);
  refreshZoneData();
  takeCurrentZoneTarget();

  const OverSizeSubZoneInfo zone = level->getOverSizeSubZoneInfo(focusIndex);
  MsgChessboardFocusChange* msg =
      MsgFactory::NewMsgChessboardFocusChange(zone.focusColumn, zone.focusRow, focusIndex);
  if (level->IsWallSubZone) {
    // The message gets the same duration that updateMove counts down, so whoever shows the move
    // and this control work with one length.
    remainMoveTime = WallMoveDuration;
    msg->moveDuration = WallMoveDuration;
    movingStage = 1;
    movingLockReleaseHandleCount = 0;
    movingLockReleaseCount = 0;
    movingLockReleaseTime = 0.0f;
    // The band left behind stops making pieces.
    std::vector<ItemBase*> oldSpawners;
    if (const std::vector<ItemBase*>* spawners = level->getElementList(Ele_ItemExit)) {
      for (ItemBase* spawner : *spawners) {
        if (spawner->Row >= previous.startRow && spawner->Row <= previous.endRow &&
            spawner->Column >= previous.startColumn && spawner->Column <= previous.endColumn) {
          oldSpawners.push_back(spawner);
        }
      }
    }
    // Spawners are gathered first and deleted afterwards, so their list does not change while it
    // is being walked. Those repeated under the wall lie in the new band's rows and are spared.
    for (ItemBase* spawner : oldSpawners) level->deleteElement(spawner, kDeleteEverywhere);
    // Only the start of the journey range moves on now. Its end follows in finishWallMove, when
    // the leftover items are handed over.
    if (DropControlV3* drop = journeyDrop()) drop->setJourneyStartRange(zone.startColumn, zone.startRow);
    // The new band's exits, shut since the split, are opened one by one by the move.
  } else {
    // Without walls there are no exits to open, so swapping is allowed again at once.
    level->decreaseGlobalSwapLock();
  }
  msg->Post();
  return focusIndex;
}

// Stage 1 opens the exits, stage 2 waits until the remaining time falls to WallMoveLastPart, stage
// 3 has handed over the leftovers and waits for the end, and 0 is rest. The swap lock is released
// as the stage returns to 0, after which update no longer calls this, so it is released once per
// move.
void OverSizeChessboardControl::updateMove(float dTime) {
  remainMoveTime -= dTime;
  if (movingStage == 1) {
    openNextExit(dTime);
  } else if (movingStage == 2 && remainMoveTime <= WallMoveLastPart) {
    movingStage = 3;
    finishWallMove();
  }
  if (remainMoveTime <= 0.0f) {
    // Frames long enough to end the move early (a stalled host, a slow device) must not leave exits shut
    // or the band above unfinished: what the move had still to do is done now.
    while (movingStage == 1) {
      // Clearing the timer lets each turn try an exit without waiting for the gap. The loop ends
      // because the tried positions spread from the middle until all exits have been opened.
      movingLockReleaseTime = 0.0f;
      openNextExit(0.0f);
    }
    if (movingStage == 2) {
      movingStage = 3;
      finishWallMove();
    }
    movingStage = 0;
    remainMoveTime = 0.0f;
    level->decreaseGlobalSwapLock();
  }
}

void OverSizeChessboardControl::openNextExit(float dTime) {
  const std::vector<CoordinateInt>* exits = currentExitList();
  const int32_t n = exits == nullptr ? 0 : static_cast<int32_t>(exits->size());
  movingLockReleaseTime -= dTime;
  // The timer starts at 0, so the first exit opens on the first tick of the move. At most one is
  // opened per call.
  if (n > 0 && movingLockReleaseTime <= 0.0f) {
    const int32_t k = movingLockReleaseCount;
    // The middle exit first, then alternately one to the right and one to the left, moving outward.
    const int32_t position = n / 2 + (k % 2 == 1 ? k / 2 + 1 : -(k / 2));
    // With 4 exits the positions come as 2, 3, 1, 4, 0. Position 4 lies outside and is passed over
    // without starting the gap, so the next call tries 0 at once; only the tries counter advances,
    // not the count of opened exits.
    if (position >= 0 && position < n) {
      const CoordinateInt exit = (*exits)[static_cast<std::size_t>(position)];
      level->decreaseStateAtColumnRow(exit.column, exit.row, ChessBoardState_ForbidFill, 1);
      movingLockReleaseTime = ExitOpenGap;
      ++movingLockReleaseHandleCount;
    }
    ++movingLockReleaseCount;
  }
  // Compares the exits opened, not the positions tried. A band without exits goes straight to
  // stage 2.
  if (movingLockReleaseHandleCount >= n) {
    movingLockReleaseHandleCount = 0;
    movingLockReleaseCount = 0;
    movingLockReleaseTime = 0.0f;
    movingStage = 2;
  }
}

// Makes the new band independent of the one above: in each exit column with a spawner the portal
// exit is removed and the leftover items above are passed to that spawner. Without exits there is
// nothing to hand over.
void OverSizeChessboardControl::finishWallMove() {
  const std::vector<CoordinateInt>* exits = currentExitList();
  if (exits == nullptr || focusIndex == 0) return;
  const OverSizeSubZoneInfo previous = level->getOverSizeSubZoneInfo(focusIndex - 1);
  DropControlV3* drop = journeyDrop();
  if (drop != nullptr) {
    const OverSizeSubZoneInfo zone = level->getOverSizeSubZoneInfo(focusIndex);
    drop->setJourneyEndRange(zone.endColumn, zone.endRow);
  }
  for (const CoordinateInt& exit : *exits) {
    auto* spawner =
        dynamic_cast<ItemPiecesCreate*>(level->getFixedTypeItemSafe(exit.column, exit.row, Ele_ItemExit));
    // With no spawner in this cell the portal stays, as it is then the column's way to receive
    // items.
    if (spawner == nullptr) continue;
    // The spawner feeds this column from now on: the portal exit on it goes.
    if (ItemBase* out = level->getFixedTypeItemSafe(exit.column, exit.row, Ele_Transmit_Out)) {
      // The tile keeps its own flag for the portal exit, so it is cleared together with the
      // element; otherwise the tile would still report an exit that is gone.
      if (MatchTile* tile = level->getTileSafe(exit.column, exit.row)) tile->ExistTransmitOut = false;
      level->deleteElement(out, kDeleteEverywhere);
    }
    // What is left of the column above is dropped again from the spawner, top first.
    for (int32_t row = previous.endRow; row >= previous.startRow; --row) {
      ItemBase* item = level->getMidOrderItem(exit.column, row, true);
      if (item == nullptr || !canHandOver(level, item, exit.column, row)) continue;
      if (!isIdle(item)) {
        // On its way below the band left behind: it arrives by itself. Any other journey ends here.
        const ItemJourneyInfo* journey = item->getJourneyInfo();
        // A moving item is left alone when no journey control exists, since its journey could not
        // be ended, or when its destination row lies below the old band. Otherwise its journey is
        // ended first, so that it can be taken from its cell like an idle one.
        if (drop == nullptr || (journey != nullptr && journey->destinationCell.row < previous.startRow))
          continue;
        drop->overItemJourney(item);
      }
      // The item leaves its cell before the spawner gets it, so the same object is not both on the
      // board and in the spawner's queue.
      level->takeItem(item);
      spawner->addLastZoneNeedDropItems(item);
    }
  }
}

}  // namespace MatchThree
