/*
 * Checks the starting values of plain record types and what reset or recycling brings them back
 * to. Records are filled with values unlike their defaults before the reset, so a forgotten field
 * shows. The last test covers the comparers that let enums serve as map keys.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "MatchThree/Model/DropRecords.h"
#include "MatchThree/Model/EnumCompare.h"
#include "MatchThree/Model/FishRecords.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/ObjectPool.h"
#include "MatchThree/Model/RecordMission.h"

namespace MatchThree {
namespace {

TEST(HitRecordsTest, MatchInfoDefStartsBlankAndResets) {
  MatchInfoDef info(MatchType_Auto);
  EXPECT_EQ(info.matchType, MatchType_Auto);
  EXPECT_EQ(info.effectSwapType, EffectSwap_None);
  EXPECT_FALSE(info.attackJam);
  EXPECT_EQ(info.matchPiecesType, PiecesType_None);
  EXPECT_EQ(info.matchUUID, 0u);

  info.attackJam = true;
  info.matchPiecesType = PiecesType_C;
  info.matchUUID = 12;
  // reset goes to the blank state, not back to the constructor's argument: a record made as
  // MatchType_Auto ends as MatchType_None.
  info.reset();
  EXPECT_EQ(info.matchType, MatchType_None);
  EXPECT_FALSE(info.attackJam);
  EXPECT_EQ(info.matchPiecesType, PiecesType_None);
  EXPECT_EQ(info.matchUUID, 0u);

  const RecordColorMatch target(3, 4, 77, 9, true);
  EXPECT_FLOAT_EQ(target.delayTime, 0.0f);
  EXPECT_FALSE(target.hadHandle);
  EXPECT_TRUE(target.existCoverItem);
}

TEST(FishRecordsTest, FlightsWithoutTargetAndReset) {
  // The short constructor takes a start cell but no target, so the target cell stays at -1, -1.
  // The source type is Ele_Fish from the start and after reset too, not Ele_None.
  const FishFlyInfo shortForm(FishMix_Bomb, 2, 5);
  EXPECT_EQ(shortForm.targetColumn, -1);
  EXPECT_EQ(shortForm.targetRow, -1);
  EXPECT_EQ(shortForm.targetElementType, Ele_None);
  EXPECT_EQ(shortForm.targetElementId, 0u);
  EXPECT_EQ(shortForm.sourceElementType, Ele_Fish);
  EXPECT_FALSE(shortForm.attachJam);
  EXPECT_EQ(shortForm.uuid, 0u);

  FishFlyInfo longForm(FishMix_LineVertical, 1, 2, 6, 7, true);
  EXPECT_EQ(longForm.fishMixType, FishMix_LineVertical);
  EXPECT_EQ(longForm.targetColumn, 6);
  EXPECT_EQ(longForm.targetRow, 7);
  EXPECT_TRUE(longForm.attachJam);
  longForm.uuid = 5;
  longForm.changeGoalWaitTime = 1.5f;
  longForm.reset();
  EXPECT_EQ(longForm.fishMixType, FishMix_None);
  EXPECT_EQ(longForm.startColumn, -1);
  EXPECT_EQ(longForm.startRow, -1);
  EXPECT_EQ(longForm.targetColumn, -1);
  EXPECT_EQ(longForm.uuid, 0u);
  EXPECT_FALSE(longForm.attachJam);
  EXPECT_FLOAT_EQ(longForm.changeGoalWaitTime, 0.0f);
  EXPECT_EQ(longForm.sourceElementType, Ele_Fish);

  // Both coordinates must be non-negative; one -1 is enough to make the result invalid, while cell
  // 0, 0 counts as found.
  EXPECT_FALSE(FishFindInfo(4, -1).isValid());
  EXPECT_FALSE(FishFindInfo(-1, 4).isValid());
  EXPECT_TRUE(FishFindInfo(0, 0).isValid());
  EXPECT_EQ(FishFindInfo(0, 0).eleType, Ele_None);
}

TEST(RecordMissionTest, UnifyAndRecycle) {
  ObjectPool<RecordMission> pool(1);
  RecordMission* record = pool.spawn();
  EXPECT_TRUE(record->isEmpty());
  record->isPiecesCombine = true;
  record->increaseMissionUnit(MissionUnit(Mission_None, 1, 1, 1));
  record->increaseMissionUnit(MissionUnit(Mission_None, 2, 3, 2));
  record->increaseMissionUnit(MissionUnit(Mission_None, 0, 8, 3));
  // Moves all units to one cell and leaves their counts alone, so the third unit goes from 0, 8 to
  // 4, 5 and keeps its count of 3.
  record->unifyMissionPos(4, 5);
  for (const MissionUnit& unit : record->missionUnitList) {
    EXPECT_EQ(unit.column, 4);
    EXPECT_EQ(unit.row, 5);
    EXPECT_EQ(unit.option_1, 0);
  }
  EXPECT_EQ(record->missionUnitList[2].count, 3);
  pool.despawn(record);
  EXPECT_TRUE(record->isEmpty());
  EXPECT_FALSE(record->isPiecesCombine);
}

TEST(DropRecordsTest, ConstructorsAndSpawnerRules) {
  // The arguments after the type are the minimum on the board, then the smallest and largest gap.
  // The creation limit is not among them and stays 0.
  const ElementDropControlData gaps(DropElementType_Collect, 2, 3, 6);
  EXPECT_EQ(gaps.minNumOnChessboard, 2);
  EXPECT_EQ(gaps.defaultExitData.minCreateGap, 3);
  EXPECT_EQ(gaps.defaultExitData.maxCreateGap, 6);
  EXPECT_EQ(gaps.defaultExitData.maxCreateNum, 0);
  EXPECT_FALSE(gaps.missionLimit);

  const ElementDropControlData plain(DropElementType_Coin);
  EXPECT_EQ(plain.dropType, DropElementType_Coin);
  EXPECT_EQ(plain.minNumOnChessboard, 0);
  EXPECT_EQ(plain.defaultExitData.maxCreateGap, 0);
  EXPECT_TRUE(plain.fixedExitData.empty());
}

TEST(EnumCompareTest, ComparesAndHashesByNumber) {
  // One class serves as both hash and equality. Both must rest on the enum's number, since keys
  // that compare equal have to hash alike or lookups would miss them.
  std::unordered_map<MyElement, int, MyElementCompare, MyElementCompare> counts;
  counts[Ele_Fish] = 2;
  counts[Ele_None] = 1;
  EXPECT_EQ(counts.at(Ele_Fish), 2);
  EXPECT_EQ(counts.at(Ele_None), 1);
  const MyElementCompare compare;
  EXPECT_TRUE(compare.Equals(Ele_Fish, static_cast<MyElement>(47)));
  EXPECT_EQ(compare.GetHashCode(Ele_None), -9999);
  EXPECT_EQ(DropElementTypeEnumCompare().GetHashCode(DropElementType_Coin), 64);
}

}  // namespace
}  // namespace MatchThree
