/*
 * Feeds chains, single item hits and direct progress calls into a MissionControl, then checks what
 * it leaves in the MatchDataPool it was built on. Three results are followed there: progress per
 * mission, running statistics, and a list of records whose units say what was counted and on which
 * cell. Progress needs a target and stops at it, while statistics also rise without one. A target
 * therefore has to be in the pool before the call under test. The delay that a completed unit puts
 * on the end of the turn is read from the control itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/RecordMission.h"

namespace MatchThree {
namespace {

// A bare item with its kind, level, state and element set by hand. The level given is the one left
// after the hit, since the hit itself is never played here.
class KindItem : public ItemBase {
 public:
  KindItem(ItemTypeEnum itemType, int32_t level, ::MatchThree::MatchState state = MatchState_None,
           MyElement element = Ele_Init) {
    ItemType = itemType;
    setItemLevel(level);
    setMatchState(state);
    setElementType(element);
  }
};

class MissionControlTest : public ::testing::Test {
 protected:
  // The configuration is static and one test changes its delays, so it is reset on both sides of
  // each test to keep values from leaking into the next.
  void SetUp() override { MatchConfig::resetToDefaults(); }
  void TearDown() override {
    // The list holds plain pointers, so the records go back to the pool before the list is
    // cleared; clearing first would lose them.
    for (RecordMission* record : pool.missionRecordList) pool.despawnRecordMission(record);
    pool.missionRecordList.clear();
    MatchConfig::resetToDefaults();
  }

  // The fixture owns the piece. The returned pointer stays good while the vector grows, because
  // only the unique_ptr moves. Creation order is the index that tests use later, as in pieces[2].
  Pieces* piece(int32_t column, int32_t row, PiecesType colour, PiecesEffectType effect = PiecesEffect_None) {
    auto& p = pieces.emplace_back(std::make_unique<Pieces>());
    p->PiecesType = colour;
    p->EffectType = effect;
    p->setColumnRow(column, row);
    return p.get();
  }
  // A mission with no entry reads as 0 here, so a test that must tell absent from zero asks the
  // list with contains.
  int32_t progress(MissionTypeEnum mission) const {
    const int32_t* value = pool.missionProgressList.tryGet(mission);
    return value == nullptr ? 0 : *value;
  }
  int32_t statistic(StatisticTypeEnum type) const {
    const int32_t* value = pool.statisticList.tryGet(type);
    return value == nullptr ? 0 : *value;
  }
  // Writes goal and progress together, so calling it again for the same mission also overwrites
  // the progress made so far.
  void target(MissionTypeEnum mission, int32_t goal, int32_t done = 0) {
    pool.missionTargetList[mission] = goal;
    pool.missionProgressList[mission] = done;
  }

  // Must stay above the control, which is built with its address and has to be destroyed before
  // it.
  MatchDataPool pool;
  MissionControl control{&pool};
  MatchChain chain;
  std::vector<std::unique_ptr<Pieces>> pieces;
};

// With 7 of 10 done, three units remain. The five pieces raise progress by 3 and the statistic by
// 5, and the first three in the chain, columns 0 to 2, supply the units.
TEST_F(MissionControlTest, FiveChainAgainstThreeRemaining) {
  target(Mission_ColorA, 10, 7);
  for (int32_t i = 0; i < 5; ++i) chain.addPieces(piece(i, 0, PiecesType_A));
  control.completeNormalPiecesCollectMissionWithChain(&chain);

  EXPECT_EQ(progress(Mission_ColorA), 10);
  EXPECT_EQ(statistic(Statistic_PiecesA), 5);
  ASSERT_EQ(pool.missionRecordList.size(), 1u);
  const RecordMission* record = pool.missionRecordList[0];
  EXPECT_FALSE(record->isPiecesCombine);
  ASSERT_EQ(record->missionUnitList.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(record->missionUnitList[i].missionType, Mission_ColorA);
    EXPECT_EQ(record->missionUnitList[i].count, 1);
    EXPECT_EQ(record->missionUnitList[i].column, i);
  }
  // The flag marks pieces that gave a unit: index 2 is the last one needed, index 3 comes after
  // the goal is met.
  EXPECT_TRUE(pieces[2]->MatchCompleteMission);
  EXPECT_FALSE(pieces[3]->MatchCompleteMission);
}

// The combining piece is pieces[1] at (2,1), so all four units carry that cell although their
// pieces stand on rows 0 to 3.
TEST_F(MissionControlTest, CombiningChainShowsItsUnitsAtTheNewSpecial) {
  target(Mission_ColorB, 9);
  for (int32_t i = 0; i < 4; ++i) chain.addPieces(piece(2, i, PiecesType_B));
  chain.CombineEffectPieces = pieces[1].get();
  control.completeNormalPiecesCollectMissionWithChain(&chain);
  ASSERT_EQ(pool.missionRecordList.size(), 1u);
  const RecordMission* record = pool.missionRecordList[0];
  EXPECT_TRUE(record->isPiecesCombine);
  ASSERT_EQ(record->missionUnitList.size(), 4u);
  for (const MissionUnit& unit : record->missionUnitList) {
    EXPECT_EQ(unit.column, 2);
    EXPECT_EQ(unit.row, 1);
  }
}

// Without a target the three pieces reach the statistic but make no record and no delay, so the
// turn can end at once.
TEST_F(MissionControlTest, ChainWithoutProgressLeavesNoRecord) {
  for (int32_t i = 0; i < 3; ++i) chain.addPieces(piece(i, 0, PiecesType_C));
  control.completeNormalPiecesCollectMissionWithChain(&chain);
  EXPECT_TRUE(pool.missionRecordList.empty());
  EXPECT_EQ(statistic(Statistic_PiecesC), 3);
  EXPECT_TRUE(control.handleComplete());
}

// All five pieces share one colour, yet colour progress and its statistic rise by just 1. The two
// dice differ in level, 0 and 1, and add 1 to the dice mission between them.
TEST_F(MissionControlTest, SpecialsGiftsDiceAndResistedPiecesInAChain) {
  target(Mission_ColorA, 9);
  target(Mission_EffectHorVer, 9);
  target(Mission_Dice, 9);
  chain.addPieces(piece(0, 0, PiecesType_A, PiecesEffect_Horizontal));
  chain.addPieces(piece(1, 0, PiecesType_A, PiecesEffect_Gift));
  Pieces* liveDice = piece(2, 0, PiecesType_A, PiecesEffect_Dice);
  liveDice->setItemLevel(0);
  chain.addPieces(liveDice);
  Pieces* heldDice = piece(3, 0, PiecesType_A, PiecesEffect_Dice);
  heldDice->setItemLevel(1);
  chain.addPieces(heldDice);
  Pieces* resisted = piece(4, 0, PiecesType_A);
  resisted->ChainMatchBeResist = true;
  chain.addPieces(resisted);
  control.completeNormalPiecesCollectMissionWithChain(&chain);

  EXPECT_EQ(progress(Mission_ColorA), 1);
  EXPECT_EQ(progress(Mission_EffectHorVer), 1);
  EXPECT_EQ(progress(Mission_Dice), 1);
  EXPECT_EQ(statistic(Statistic_Dice), 1);
  EXPECT_EQ(statistic(Statistic_PiecesA), 1);
  EXPECT_FALSE(liveDice->MatchCompleteMission);
  // The line special's own record comes first, then the chain's shared one.
  ASSERT_EQ(pool.missionRecordList.size(), 2u);
  EXPECT_EQ(pool.missionRecordList[0]->missionUnitList[0].missionType, Mission_EffectHorVer);
  // One unit in the special's record and two here make three, matching the three missions that
  // each moved by 1.
  EXPECT_EQ(pool.missionRecordList[1]->missionUnitList.size(), 2u);
}

// The return value is the amount really added: from 3 of 5, asking for 4 gives 2, and asking again
// gives 0. An untargeted mission gives 0 and must not gain an entry in the progress list.
TEST_F(MissionControlTest, ProgressIsCutToTheTargetAndIgnoredForOtherMissions) {
  target(Mission_Ice, 5, 3);
  EXPECT_EQ(control.tryCompleteMissionProgress(Mission_Ice, 4), 2);
  EXPECT_EQ(control.tryCompleteMissionProgress(Mission_Ice, 1), 0);
  EXPECT_EQ(control.tryCompleteMissionProgress(Mission_Snow, 1), 0);
  EXPECT_EQ(control.tryCompleteMissionProgress(Mission_Ice, 0), 0);
  EXPECT_FALSE(pool.missionProgressList.contains(Mission_Snow));
  EXPECT_FALSE(control.checkPiecesTypeInMission(PiecesType_A));
  target(Mission_ColorA, 2, 1);
  EXPECT_TRUE(control.checkPiecesTypeInMission(PiecesType_A));
  EXPECT_FALSE(control.checkPiecesTypeInMission(PiecesType_None));
}

// With a goal of 1, the second identical call adds no progress and no record but still counts,
// giving a statistic of 2. The untargeted combination reaches its statistic alone.
TEST_F(MissionControlTest, CombinationMissionsCountTheirStatisticAlways) {
  target(Mission_SwapColorColor, 1);
  control.completeFixedTypeMission(Mission_SwapColorColor, 3, 3);
  control.completeFixedTypeMission(Mission_SwapColorColor, 3, 3);
  control.completeFixedTypeMission(Mission_SwapFishFish, 3, 3);
  control.completeFixedTypeMission(Mission_None, 3, 3);
  EXPECT_EQ(progress(Mission_SwapColorColor), 1);
  EXPECT_EQ(statistic(Statistic_ColorWithColor), 2);
  EXPECT_EQ(statistic(Statistic_FishWithFish), 1);
  EXPECT_EQ(pool.missionRecordList.size(), 1u);
}

TEST_F(MissionControlTest, ItemHitTable) {
  struct Case {
    ItemTypeEnum kind;
    // Level after the hit. A cup holder at 0 with a decrease of 2 stood at 2 before it and scores
    // 2.
    int32_t level;
    ::MatchThree::MatchState state;
    int32_t decrease;
    MissionTypeEnum mission;
    // Expected progress, which is also the count on the single unit; 0 means that no record may
    // appear.
    int32_t added;
    StatisticTypeEnum statistic;
    int32_t statisticCount;
  };
  const Case cases[] = {
      // Counted once in matching; a hit that leaves the item idle counts nothing.
      {ItemType_IceCake, 0, MatchState_None, 1, Mission_Ice, 0, Statistic_Ice, 0},
      {ItemType_IceCake, 0, MatchState_Matching, 1, Mission_Ice, 1, Statistic_Ice, 1},
      {ItemType_WhiteChoc, 0, MatchState_Matching, 1, Mission_Chocolate, 1, Statistic_Chocolate, 1},
      {ItemType_Chocolate, 0, MatchState_None, 1, Mission_Chocolate, 1, Statistic_Chocolate, 1},
      // Only the hit that brings the level to 0, by the levels it took.
      {ItemType_CupHolder, 1, MatchState_None, 2, Mission_Cup, 0, Statistic_Cup, 0},
      {ItemType_CupHolder, 0, MatchState_None, 2, Mission_Cup, 2, Statistic_Cup, 1},
      {ItemType_CupHolder, 0, MatchState_None, 0, Mission_Cup, 0, Statistic_Cup, 0},
      {ItemType_PackedJamJar, 0, MatchState_None, 3, Mission_ConveyorBeltJam, 1, Statistic_None, 0},
      // Levels as the amount.
      {ItemType_PoppingCandy, 2, MatchState_None, 3, Mission_PoppingCandy, 3, Statistic_None, 0},
      {ItemType_Potion, 2, MatchState_None, 0, Mission_Potion, 0, Statistic_Potion, 0},
      {ItemType_Potion, 2, MatchState_None, 2, Mission_Potion, 2, Statistic_Potion, 1},
      // One unit per hit whatever the levels.
      {ItemType_WoodBox, 3, MatchState_None, 2, Mission_WoodBox, 1, Statistic_WoodBox, 1},
      {ItemType_Fly, 2, MatchState_None, 1, Mission_SecondLevelFly, 1, Statistic_None, 0},
      {ItemType_Fly, 1, MatchState_None, 1, Mission_FirstLevelFly, 1, Statistic_None, 0},
      {ItemType_Shell, 0, MatchState_Matching, 1, Mission_Pearl, 1, Statistic_Shell, 1},
      {ItemType_NewMushroomGround, 0, MatchState_None, 1, Mission_NewMushroomGround, 1, Statistic_None, 0},
      // Outside the table.
      {ItemType_None, 0, MatchState_Matching, 1, Mission_None, 0, Statistic_None, 0},
  };
  for (const Case& c : cases) {
    // Each row gets its own pool and control, so nothing counted for one kind carries over to the
    // next.
    MatchDataPool fresh;
    MissionControl missions(&fresh);
    // The goal of 10 is above the largest expected amount, 3, so no row is cut short by its
    // target.
    if (c.mission != Mission_None) fresh.missionTargetList[c.mission] = 10;
    KindItem item(c.kind, c.level, c.state);
    missions.completeItemMatchMission(&item, 1, 2, c.decrease);
    const int32_t* got = fresh.missionProgressList.tryGet(c.mission);
    EXPECT_EQ(got == nullptr ? 0 : *got, c.added) << "kind " << c.kind;
    const int32_t* stat = fresh.statisticList.tryGet(c.statistic);
    // Rows with Statistic_None leave the statistic unchecked.
    if (c.statistic != Statistic_None) {
      EXPECT_EQ(stat == nullptr ? 0 : *stat, c.statisticCount) << "kind " << c.kind;
    }
    EXPECT_EQ(fresh.missionRecordList.size(), c.added > 0 ? 1u : 0u) << "kind " << c.kind;
    if (c.added > 0) {
      const MissionUnit& unit = fresh.missionRecordList[0]->missionUnitList.at(0);
      EXPECT_EQ(unit.count, c.added);
      EXPECT_EQ(unit.column, 1);
      EXPECT_EQ(unit.row, 2);
    }
    // TearDown empties just the fixture's pool, so this local one has its records handed back
    // here.
    for (RecordMission* record : fresh.missionRecordList) fresh.despawnRecordMission(record);
    fresh.missionRecordList.clear();
  }
}

// A dish at level 2 after losing 1 is expected to report 3, which equals its level before the hit.
TEST_F(MissionControlTest, FruitDishUnitCarriesItsLevel) {
  target(Mission_FruitDish, 10);
  KindItem dish(ItemType_FruitDish, 2, MatchState_None, Ele_FruitDish);
  control.completeItemMatchMission(&dish, 0, 0, 1);
  ASSERT_EQ(pool.missionRecordList.size(), 1u);
  EXPECT_EQ(pool.missionRecordList[0]->missionUnitList[0].option_1, 3);
}

TEST_F(MissionControlTest, ProgressHoldsTheTurnForTheLongestDelay) {
  MatchConfig::Cof_CompleteMissionDefault = 0.2f;
  MatchConfig::Cof_CompleteMissionDelayTimeInfo.set(Mission_Ice, 1.0f);
  target(Mission_Ice, 5);
  target(Mission_Snow, 5);
  // The temporary item lives until the end of this statement, long enough for the call but not
  // beyond it.
  control.completeItemMatchMission(std::make_unique<KindItem>(ItemType_Snow, 0, MatchState_Matching).get(), 0,
                                   0, 1);
  // Snow has no delay of its own set here and is expected to take the default of 0.2.
  EXPECT_FLOAT_EQ(control.getMissionDelayTime(), 0.2f);
  control.completeItemMatchMission(std::make_unique<KindItem>(ItemType_IceCake, 0, MatchState_Matching).get(),
                                   0, 0, 1);
  EXPECT_FLOAT_EQ(control.getMissionDelayTime(), 1.0f);
  // A shorter delay after it keeps the longer one.
  control.completeItemMatchMission(std::make_unique<KindItem>(ItemType_Snow, 0, MatchState_Matching).get(), 0,
                                   0, 1);
  EXPECT_FLOAT_EQ(control.getMissionDelayTime(), 1.0f);
  // Nine steps of 0.1 use up about 0.9 of the 1.0 delay, so the turn is still held; the tenth
  // releases it.
  for (int32_t i = 0; i < 9; ++i) {
    control.update(0.1f);
    EXPECT_FALSE(control.handleComplete()) << i;
  }
  control.update(0.1f);
  EXPECT_TRUE(control.handleComplete());
  // One more step after the delay has run out must not take it below zero.
  control.update(0.1f);
  EXPECT_GE(control.getMissionDelayTime(), 0.0f);
}

// The first call finds no target and must leave no entry, which is why contains is used. After
// target sets progress to 0, the same call replaces it with 7.
TEST_F(MissionControlTest, InitialProgressIsSetOnlyForATargetedMission) {
  control.initMissionCompleteNum(Mission_Jam, 7);
  EXPECT_FALSE(pool.missionProgressList.contains(Mission_Jam));
  target(Mission_Jam, 20);
  control.initMissionCompleteNum(Mission_Jam, 7);
  EXPECT_EQ(progress(Mission_Jam), 7);
}

}  // namespace
}  // namespace MatchThree
