/*
 * Adds progress to the level's missions from game events. An event is matched to a mission by a
 * piece's colour or through the tables below, tryCompleteMissionProgress cuts the gain to what the
 * target still needs, and a gain above zero becomes a MissionUnit in a RecordMission appended to
 * level->missionRecordList. The same gain raises missionDelayTime, which update counts down and
 * handleComplete tests. Targets, progress, statistics and records live in the level; the delay is
 * the one value kept here. Statistics are counted apart from progress, so they go on growing after
 * a target is met or when the level does not have the mission.
 */
#include "MatchThree/Director/MissionControl.h"

#include <algorithm>
#include <array>

#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/RecordMission.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

namespace {

// Shared by update and handleComplete, so the countdown stops exactly where the wait counts as
// over. A remainder of 0.0005 left by float subtraction is no longer waited for.
constexpr float kDelayEpsilon = 0.001f;

// When an item hit counts for its mission.
enum class CountWhen { EveryHit, EnteredMatching, LevelGone };
// How much one counted hit adds.
enum class Amount { One, Levels, LevelsStatisticWhenPositive };

// Ties one item type to its mission, its statistic and the rule for counting a hit. findItemRow
// takes the first row that fits, so a second row for the same item type would never be reached.
struct ItemMissionRow {
  ItemTypeEnum itemType;
  MissionTypeEnum mission;
  StatisticTypeEnum statistic;
  Amount amount;
  CountWhen when;
  MissionTypeEnum missionAtLevelTwo;  // Mission_None: the same mission at every level
};

// The defaults describe the simplest item: every hit adds one, whatever its level. A table row
// names an amount or a condition only where the item differs from that.
constexpr ItemMissionRow row(ItemTypeEnum itemType, MissionTypeEnum mission, StatisticTypeEnum statistic,
                             Amount amount = Amount::One, CountWhen when = CountWhen::EveryHit,
                             MissionTypeEnum missionAtLevelTwo = Mission_None) {
  return {itemType, mission, statistic, amount, when, missionAtLevelTwo};
}

constexpr CountWhen kEntered = CountWhen::EnteredMatching;
constexpr CountWhen kEvery = CountWhen::EveryHit;
constexpr Amount kOne = Amount::One;
constexpr Amount kLevels = Amount::Levels;
constexpr Amount kLevelsStat = Amount::LevelsStatisticWhenPositive;

// An item type without a row here gives neither progress nor statistics. Two item types may feed
// one mission, as Chocolate and WhiteChoc do. With kLevelsStat, a hit that takes 3 levels adds 3
// to the progress but 1 to the statistic, and a hit that takes 0 levels adds to neither.
constexpr std::array kItemMissionTable{
    row(ItemType_IceCake, Mission_Ice, Statistic_Ice, kOne, kEntered),
    row(ItemType_Snow, Mission_Snow, Statistic_Snow, kOne, kEntered),
    row(ItemType_CollectionA, Mission_CollectA, Statistic_None),
    row(ItemType_CollectionB, Mission_CollectB, Statistic_None),
    row(ItemType_Liquorice, Mission_Liquorice, Statistic_Liquorice, kOne, kEntered),
    row(ItemType_Walnut, Mission_Walnut, Statistic_Walnut, kOne, kEntered),
    row(ItemType_Coin, Mission_Coin, Statistic_Coin, kOne, kEntered),
    row(ItemType_JadeRock, Mission_JadeRock, Statistic_JadeRock, kOne, kEntered),
    row(ItemType_EasterEgg, Mission_EasterEgg, Statistic_EasterEgg, kOne, kEntered),
    row(ItemType_Vase, Mission_Vase, Statistic_Vase, kOne, kEntered),
    row(ItemType_Shell, Mission_Pearl, Statistic_Shell, kOne, kEntered),
    row(ItemType_DuckSoap, Mission_DuckSoap, Statistic_DuckSoap, kOne, kEntered),
    row(ItemType_Pumpkin, Mission_Pumpkin, Statistic_Pumpkin, kOne, kEntered),
    row(ItemType_Chocolate, Mission_Chocolate, Statistic_Chocolate),
    row(ItemType_WhiteChoc, Mission_Chocolate, Statistic_Chocolate, kOne, kEntered),
    row(ItemType_Lantern, Mission_Lantern, Statistic_Lantern, kOne, kEntered),
    row(ItemType_Fly, Mission_FirstLevelFly, Statistic_None, kOne, kEvery, Mission_SecondLevelFly),
    row(ItemType_ColourStone, Mission_ColourStone, Statistic_ColorStone, kOne, kEntered),
    row(ItemType_BearBottomIce, Mission_BearBottomIce, Statistic_CollectBear),
    row(ItemType_Marshmallow_Lump, Mission_Marshmallow, Statistic_Marshmallow, kOne, kEntered),
    row(ItemType_PoppingCandy, Mission_PoppingCandy, Statistic_None, kLevels),
    row(ItemType_BearInHoney, Mission_BearInHoney, Statistic_None),
    row(ItemType_HardStone, Mission_HardStone, Statistic_None, kOne, kEntered),
    row(ItemType_Lamp, Mission_Lamp, Statistic_None, kOne, kEntered),
    row(ItemType_FruitDish, Mission_FruitDish, Statistic_None, kLevels),
    row(ItemType_Cat, Mission_Cat, Statistic_None),
    row(ItemType_MailBox, Mission_Mail, Statistic_None),
    row(ItemType_SafeBox, Mission_SafeBox, Statistic_SafeBox, kOne, kEntered),
    row(ItemType_Potion, Mission_Potion, Statistic_Potion, kLevelsStat),
    row(ItemType_WoodBox, Mission_WoodBox, Statistic_WoodBox),
    row(ItemType_CupHolder, Mission_Cup, Statistic_Cup, kLevelsStat, CountWhen::LevelGone),
    row(ItemType_Bowling, Mission_Bowling, Statistic_Bowling, kLevelsStat),
    row(ItemType_Butter, Mission_Butter, Statistic_Butter, kLevelsStat),
    row(ItemType_CeramicTile, Mission_CeramicTile, Statistic_CeramicTile, kOne, kEntered),
    row(ItemType_DogFood, Mission_DogFood, Statistic_None),
    row(ItemType_IceCrusher, Mission_IceCrusher, Statistic_IceCrusher, kOne, kEntered),
    row(ItemType_RoofTile, Mission_RoofTile, Statistic_RoofTile, kLevelsStat),
    row(ItemType_Gopher, Mission_Gopher, Statistic_Gopher, kLevelsStat),
    row(ItemType_MetalTube, Mission_MetalTube, Statistic_MetalTube, kOne, kEntered),
    row(ItemType_CupBoard, Mission_CupBoardPlate, Statistic_None, kLevels),
    row(ItemType_Bush, Mission_Bush, Statistic_None, kOne, kEntered),
    row(ItemType_FlowerPot, Mission_FlowerPot, Statistic_FlowerPot, kOne, kEntered),
    row(ItemType_UFOLauncher, Mission_UFO, Statistic_None),
    row(ItemType_DynamiteBox, Mission_Dynamite, Statistic_Dynamite, kLevelsStat),
    row(ItemType_Soil, Mission_Soil, Statistic_Soil, kOne, kEntered),
    row(ItemType_LightBulb, Mission_LightBulb, Statistic_LightBulb, kLevelsStat),
    row(ItemType_Bowtie, Mission_Bowtie, Statistic_Bowtie, kOne, kEntered),
    row(ItemType_Frog, Mission_Frog, Statistic_Frog),
    row(ItemType_GummyBear, Mission_GummyBear, Statistic_Gummy),
    row(ItemType_ButterPot, Mission_ButterPot, Statistic_None, kOne, kEntered),
    row(ItemType_IceCubeBear, Mission_PolarBear, Statistic_None, kOne, kEntered),
    row(ItemType_SlotMachine, Mission_SlotMachine, Statistic_None, kOne, kEntered),
    row(ItemType_DuckShooting, Mission_DuckShooting, Statistic_None, kOne, kEntered),
    row(ItemType_Magnet, Mission_Magnet, Statistic_None, kOne, kEntered),
    row(ItemType_PackedJamJar, Mission_ConveyorBeltJam, Statistic_None, kOne, CountWhen::LevelGone),
    row(ItemType_TeslaCoil, Mission_TeslaCoil, Statistic_None, kOne, kEntered),
    row(ItemType_NewMushroomGround, Mission_NewMushroomGround, Statistic_None),
};

// The statistic each special-combination mission also counts.
constexpr std::array<std::pair<MissionTypeEnum, StatisticTypeEnum>, 10> kSwapMissionStatistic{{
    {Mission_SwapHorVer, Statistic_LineWithLine},
    {Mission_SwapBombHorVer, Statistic_WrapWithLine},
    {Mission_SwapBombBomb, Statistic_WrapWithWrap},
    {Mission_SwapColorHorVer, Statistic_ColorWithLine},
    {Mission_SwapColorBomb, Statistic_ColorWithWrap},
    {Mission_SwapColorColor, Statistic_ColorWithColor},
    {Mission_SwapFishHorVer, Statistic_FishWithLine},
    {Mission_SwapFishBomb, Statistic_FishWithWrap},
    {Mission_SwapFishFish, Statistic_FishWithFish},
    {Mission_SwapColorFish, Statistic_ColorWithFish},
}};

// The mission each used special counts for.
constexpr std::array<std::pair<PiecesEffectType, MissionTypeEnum>, 4> kEffectMission{{
    {PiecesEffect_Vertical, Mission_EffectHorVer},
    {PiecesEffect_Horizontal, Mission_EffectHorVer},
    {PiecesEffect_Bomb, Mission_EffectBomb},
    {PiecesEffect_Color, Mission_EffectColor},
}};

const ItemMissionRow* findItemRow(ItemTypeEnum itemType) {
  for (const ItemMissionRow& r : kItemMissionTable) {
    if (r.itemType == itemType) return &r;
  }
  return nullptr;
}

// A range test, so it relies on the six colours from PiecesType_A to PiecesType_F having
// consecutive enum values.
bool isBaseColor(PiecesType piecesType) { return piecesType >= PiecesType_A && piecesType <= PiecesType_F; }

}  // namespace

// The piece's number is returned unchanged and callers cast it to a mission, so the six colours
// must have the same values in both enums. Renumbering one enum alone would credit the wrong
// mission. A piece outside the six colours gives 0.
int32_t MissionControl::getMissionTypeWithPiecesType(PiecesType piecesType) {
  return isBaseColor(piecesType) ? static_cast<int32_t>(piecesType) : 0;
}

int32_t MissionControl::getPiecesTypeWithMissionType(MissionTypeEnum missionType) {
  return missionType >= Mission_ColorA && missionType <= Mission_ColorF ? static_cast<int32_t>(missionType)
                                                                        : 0;
}

// Rests on the same numbering rule as the mission lookup: the colour statistics must share their
// values with the piece colours.
int32_t MissionControl::getStatisticTypeWithPiecesType(PiecesType piecesType) {
  return isBaseColor(piecesType) ? static_cast<int32_t>(piecesType) : 0;
}

// True while the colour is targeted and its target is not yet reached. Both lookups use tryGet, so
// asking does not create a progress entry; a missing one is read as 0.
bool MissionControl::checkPiecesTypeInMission(PiecesType piecesType) const {
  if (!isBaseColor(piecesType)) return false;
  const auto mission = static_cast<MissionTypeEnum>(getMissionTypeWithPiecesType(piecesType));
  const int32_t* target = level->missionTargetList.tryGet(mission);
  if (target == nullptr) return false;
  const int32_t* progress = level->missionProgressList.tryGet(mission);
  return (progress == nullptr ? 0 : *progress) < *target;
}

void MissionControl::increaseFixedTypeStatistic(StatisticTypeEnum type, int32_t number) {
  // Lets callers pass the statistic of a table row unchecked, since many rows hold Statistic_None.
  if (type == Statistic_None) return;
  int32_t& value = level->statisticList[type];
  value = wrapAdd(value, number);
}

int32_t MissionControl::tryCompleteMissionProgress(MissionTypeEnum missionType, int32_t completeNumber) {
  // A hit that took no level arrives here with 0 and ends here, so it leaves no progress entry and
  // its caller makes no record.
  if (completeNumber <= 0) return 0;
  const int32_t* target = level->missionTargetList.tryGet(missionType);
  if (target == nullptr) return 0;
  int32_t& progress = level->missionProgressList[missionType];
  if (progress >= *target) return 0;
  // Progress is below the target here, so the result is at least 1 and progress cannot pass the
  // target. With a target of 10, progress of 8 and 5 completed, min(5, 2) adds 2; the next call
  // finds 10 of 10 and returns 0.
  const int32_t added = std::min(completeNumber, *target - progress);
  progress += added;
  return added;
}

void MissionControl::completeMissionDelayTime(MissionTypeEnum missionType) {
  const float* configured =
      MatchConfig::Cof_CompleteMissionDelayTimeInfo.tryGet(static_cast<int32_t>(missionType));
  const float delay = configured != nullptr ? *configured : MatchConfig::Cof_CompleteMissionDefault;
  // The longest delay wins instead of the sum, so missions advancing together share one wait. With
  // 0.4 seconds left and a mission configured at 0.6, the wait becomes 0.6 and not 1.0; a shorter
  // delay never cuts a longer one that is running.
  missionDelayTime = std::max(missionDelayTime, delay);
}

void MissionControl::update(float dTime) {
  if (missionDelayTime > kDelayEpsilon) missionDelayTime = std::max(0.0f, missionDelayTime - dTime);
}

// True when no wait is left, which is also the state after initData.
bool MissionControl::handleComplete() { return missionDelayTime <= kDelayEpsilon; }

// Jam already on the board counts as done from the start, so the progress begins at the number of
// jam elements. With no jam the progress list is left untouched.
void MissionControl::readyBeforeInitChessBoard() {
  const int32_t jamCount = level->getElementCount(Ele_Jam);
  if (jamCount > 0) initMissionCompleteNum(Mission_Jam, jamCount);
}

// Sets the progress instead of adding to it and does not cut it to the target, so it suits set-up
// and not play. A mission the level does not target is ignored.
void MissionControl::initMissionCompleteNum(MissionTypeEnum missionType, int32_t num) {
  if (level->missionTargetList.contains(missionType)) level->missionProgressList[missionType] = num;
}

int32_t MissionControl::completeWithOwnRecord(MissionTypeEnum missionType, int32_t amount, int32_t column,
                                              int32_t row, int32_t option_1, int32_t option_2) {
  // Progress is added before a record is spawned, so a mission that is full or not targeted leaves
  // no empty record to give back. The unit carries the amount really added, which can be smaller
  // than the amount asked for.
  const int32_t added = tryCompleteMissionProgress(missionType, amount);
  if (added <= 0) return 0;
  MissionUnit unit(missionType, column, row, added);
  unit.option_1 = option_1;
  unit.option_2 = option_2;
  RecordMission* record = level->spawnRecordMission();
  record->increaseMissionUnit(unit);
  level->missionRecordList.push_back(record);
  completeMissionDelayTime(missionType);
  return added;
}

// Gathers the colour and dice progress of a whole chain in one shared record. The specials in the
// chain also count for their effect missions, but those go into records of their own through
// completeEffectPiecesCollectMission.
void MissionControl::completeNormalPiecesCollectMissionWithChain(MatchChain* chain) {
  if (chain == nullptr) return;
  RecordMission* record = level->spawnRecordMission();
  // Walked by index: the pieces list is the chain's own and does not grow here.
  std::vector<Pieces*>& piecesList = chain->getPiecesList();
  for (std::size_t i = 0; i < piecesList.size(); ++i) {
    Pieces* pieces = piecesList[i];
    if (pieces == nullptr || pieces->ChainMatchBeResist) continue;
    // A dice that still has levels left has not been used up, so it gives no progress, no
    // statistic and no effect mission yet.
    if (pieces->EffectType == PiecesEffect_Dice && pieces->ItemLevel() > 0) continue;
    completeNormalPiecesCollectMission(pieces, record, 0);
  }
  // When the chain makes a combined special, the record is flagged and given that special's cell.
  // This comes after the loop, when the record already holds all the units the chain gave.
  if (chain->CombineEffectPieces != nullptr) {
    record->isPiecesCombine = true;
    record->unifyMissionPos(chain->CombineEffectPieces->Column, chain->CombineEffectPieces->Row);
  }
  // The record was spawned before it was known whether any piece would count. It must either go
  // back to the level or enter the record list; a chain of colours without open targets takes the
  // first way.
  if (record->isEmpty()) {
    level->despawnRecordMission(record);
  } else {
    level->missionRecordList.push_back(record);
  }
}

// Counts one piece: its statistic first, then its colour or dice mission, then the mission of its
// effect. The result speaks of the colour or dice mission alone, so it can be false although the
// effect mission advanced. A null piece or a gift counts for nothing.
bool MissionControl::completeNormalPiecesCollectMission(Pieces* pieces, RecordMission* recordMission,
                                                        int32_t option_1) {
  if (pieces == nullptr || pieces->EffectType == PiecesEffect_Gift) return false;
  const bool dice = pieces->EffectType == PiecesEffect_Dice;
  auto mission = static_cast<MissionTypeEnum>(getMissionTypeWithPiecesType(pieces->PiecesType));
  // A dice counts as a dice whatever its colour, so it adds nothing to a colour mission or colour
  // statistic.
  if (dice) {
    increaseFixedTypeStatistic(Statistic_Dice, 1);
    mission = Mission_Dice;
  } else {
    increaseFixedTypeStatistic(
        static_cast<StatisticTypeEnum>(getStatisticTypeWithPiecesType(pieces->PiecesType)), 1);
  }
  const int32_t added = tryCompleteMissionProgress(mission, 1);
  if (added > 0) {
    MissionUnit unit(mission, pieces->Column, pieces->Row, added);
    unit.option_1 = option_1;
    // The caller's record is only filled here, and the caller has to put it into the level's list.
    // A record spawned here is appended at once.
    if (recordMission != nullptr) {
      recordMission->increaseMissionUnit(unit);
    } else {
      RecordMission* record = level->spawnRecordMission();
      record->increaseMissionUnit(unit);
      level->missionRecordList.push_back(record);
    }
    if (!dice) pieces->MatchCompleteMission = true;
    completeMissionDelayTime(mission);
  }
  // Stands outside the test on added, so a used special still counts when its colour is complete
  // or not wanted.
  completeEffectPiecesCollectMission(pieces->EffectType, pieces->Column, pieces->Row);
  return added > 0;
}

// Vertical and horizontal specials share one mission, so using one of each adds 2 to it. An effect
// without a row in kEffectMission does nothing.
void MissionControl::completeEffectPiecesCollectMission(PiecesEffectType piecesEffect, int32_t column,
                                                        int32_t row) {
  for (const auto& [effect, mission] : kEffectMission) {
    if (effect == piecesEffect) {
      completeWithOwnRecord(mission, 1, column, row, 0, 0);
      return;
    }
  }
}

void MissionControl::completeFixedTypeMission(MissionTypeEnum missionType, int32_t column, int32_t row) {
  if (missionType == Mission_None) return;
  // The statistic is counted before the mission is tried and without asking for a target, so
  // combinations are counted in levels that do not ask for them. Each mission appears once in the
  // table, so at most one statistic grows per call.
  for (const auto& [mission, statistic] : kSwapMissionStatistic) {
    if (mission == missionType) increaseFixedTypeStatistic(statistic, 1);
  }
  completeWithOwnRecord(missionType, 1, column, row, 0, 0);
}

// Passes an item hit through its table row: first whether it counts, then how much, then for which
// mission. The item's level and match state are read as they stand at the call, so the caller must
// have applied the hit beforehand for a LevelGone row to see level 0.
void MissionControl::completeItemMatchMission(ItemBase* item, int32_t column, int32_t row,
                                              int32_t decreaseLevel) {
  if (item == nullptr) return;
  const ItemMissionRow* entry = findItemRow(item->ItemType);
  if (entry == nullptr) return;
  if (entry->when == CountWhen::EnteredMatching && item->isMatchStateNone()) return;
  // Such an item counts once its last level is gone: hits that leave it at level 2 or 1 return
  // here, and the one that leaves it at 0 goes on.
  if (entry->when == CountWhen::LevelGone && item->ItemLevel() > 0) return;

  int32_t amount = 1;
  bool countStatistic = true;
  // Rows with Amount::One ignore decreaseLevel altogether. For the others it is the progress asked
  // for, and a row of the third kind skips its statistic when no level was taken.
  if (entry->amount != Amount::One) {
    amount = decreaseLevel;
    countStatistic = entry->amount != Amount::LevelsStatisticWhenPositive || decreaseLevel > 0;
  }
  if (countStatistic) increaseFixedTypeStatistic(entry->statistic, 1);

  MissionTypeEnum mission = entry->mission;
  // A fly at level 2 counts for Mission_SecondLevelFly, and at any other level for
  // Mission_FirstLevelFly. Rows that leave this column at Mission_None keep their one mission.
  if (entry->missionAtLevelTwo != Mission_None && item->ItemLevel() == 2) mission = entry->missionAtLevelTwo;

  int32_t option_1 = 0;
  int32_t option_2 = 0;
  // The two options travel with the mission unit as extra data for three element kinds and stay 0
  // for the rest. A fruit dish now at level 2 reports 3. The casts guard the fields of the
  // concrete classes: an item of another class keeps 0 for that option.
  switch (item->ElementType()) {
    case Ele_FruitDish:
      option_1 = item->ItemLevel() + 1;
      break;
    case Ele_BearBottomIce:
      option_1 = item->ItemLevel();
      if (auto* bear = dynamic_cast<ItemBearBottomIce*>(item)) option_2 = bear->Rotate ? 1 : 0;
      break;
    case Ele_ColourStone:
      if (auto* stone = dynamic_cast<ItemColourStone*>(item)) option_1 = stone->MatchPiecesType;
      break;
    default:
      break;
  }
  completeWithOwnRecord(mission, amount, column, row, option_1, option_2);
}

}  // namespace MatchThree
