/*
 * Checks how BearBottomIceControl places random bears under ice before play and collects a bear
 * once no ice covers its cells. Placement tests build an iced board, fill the pool's random-bear
 * lists and call placeWithSeed, which runs the control's setup and reads the bears back from the
 * element index. Collection tests put a bear down themselves, call update with fixed time steps
 * and watch the index, match state, messages and mission progress. The match zone and the rules
 * are static values, so a test sets them before the step that depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/BearBottomIceControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

class BearBottomIceControlTest : public ScriptedBoardFixture {
 protected:
  // An empty board of the given size, iced wherever iced(column, row) says, every cell a random-bear cell.
  template <class Iced>
  void icedBoard(int32_t columns, int32_t rows, Iced iced) {
    std::string text;
    for (int32_t r = 0; r < rows; ++r) text += std::string(static_cast<std::size_t>(columns), '.') + "\n";
    board(text);
    for (int32_t c = 0; c < columns; ++c) {
      for (int32_t r = 0; r < rows; ++r) {
        if (iced(c, r)) pool->createElementAddToCBAndRecord(c, r, Ele_Ice, 1, 0, 0, 0, 0);
        // The cell is listed even where it has no ice, so keeping bears off bare cells is left to
        // the control and not to this list.
        pool->couldRandomBearPosList.emplace_back(c, r);
      }
    }
  }
  // The bears of the index as "column,row,level,turned" in index order.
  std::vector<std::string> bears() const {
    std::vector<std::string> out;
    // A null list gives an empty vector, so a test can compare sizes without checking whether a
    // bear was ever recorded.
    if (const std::vector<ItemBase*>* list = pool->getElementList(Ele_BearBottomIce)) {
      for (ItemBase* item : *list) {
        const auto* bear = dynamic_cast<const ItemBearBottomIce*>(item);
        out.push_back(std::to_string(bear->Column) + "," + std::to_string(bear->Row) + "," +
                      std::to_string(bear->ItemLevel()) + "," + (bear->Rotate ? "t" : "u"));
      }
    }
    return out;
  }
  // The board and the bear lists must be filled before this call. The seed is set first because
  // the generator is shared through MatchDataPool, and draws made earlier would otherwise change
  // where the bears land.
  std::vector<std::string> placeWithSeed(uint64_t seed) {
    MatchDataPool::setChessBoardSeed(seed);
    BearBottomIceControl control(pool);
    control.initData();
    control.readyBeforeInitChessBoard();
    return bears();
  }
};

// Column is the bear's left column and Row its top row. Turned, the level 2 bear has a single
// place on this board, columns 0 to 3 and rows 0 to 1, and reads back as "0,1,2,t", so the seed
// cannot move it.
TEST_F(BearBottomIceControlTest, RandomBearsFitOnlyOnIcedFreeCellsInTheirDrawnOrTheOtherTurn) {
  struct Case {
    const char* name;
    int32_t rotate;
    bool placed;
    bool turned;
  };
  // Four columns by two rows: a bear of level 2 fits there only turned (four wide, two high).
  const std::vector<Case> cases = {
      {"upright only", 0, false, false},
      {"turned only", 1, true, true},
      {"either way", 2, true, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    icedBoard(4, 2, [](int32_t, int32_t) { return true; });
    // An entry's index plus one is the level, and its values are the count and the allowed turn:
    // no bear of level 1 and one of level 2.
    pool->randomBearDataList = {{0, 0}, {1, test.rotate}};
    const std::vector<std::string> placed = placeWithSeed(5);
    ASSERT_EQ(placed.size(), test.placed ? 1u : 0u);
    if (test.placed) {
      EXPECT_EQ(placed[0], std::string("0,1,2,") + (test.turned ? "t" : "u"));
    }
  }
}

TEST_F(BearBottomIceControlTest, ACellWithoutIceOrHeldByABearTakesNoRandomBear) {
  // One column of four rows: room for two bears of level 1 (two rows each) when all is iced.
  icedBoard(1, 4, [](int32_t, int32_t row) { return row != 0; });
  // Two bears are asked for, but three iced rows cannot hold two bears of two rows each.
  pool->randomBearDataList = {{2, 0}};
  // Row 0 has no ice, so only the bear on rows 2 and 3 fits.
  EXPECT_EQ(placeWithSeed(3), (std::vector<std::string>{"0,3,1,u"}));

  icedBoard(1, 4, [](int32_t, int32_t) { return true; });
  // The new bear has row 3 as its top row, which leaves rows 0 and 1 for one of the two random
  // bears. The index keeps the order of creation, so this one is expected first.
  pool->createElementAddToCBAndRecord(0, 3, Ele_BearBottomIce, 1, 1, 0, 0, 0);
  pool->randomBearDataList = {{2, 0}};
  // The bear already there holds rows 2 and 3.
  EXPECT_EQ(placeWithSeed(3), (std::vector<std::string>{"0,3,1,u", "0,1,1,u"}));
}

TEST_F(BearBottomIceControlTest, LargerBearsArePlacedFirstWhateverTheLevelFileOrder) {
  icedBoard(6, 6, [](int32_t, int32_t) { return true; });
  // One bear for each of levels 1, 2 and 3, listed from small to large. The index order of the
  // result shows the order in which they were placed.
  pool->randomBearDataList = {{1, 0}, {1, 0}, {1, 0}};
  const std::vector<std::string> placed = placeWithSeed(11);
  ASSERT_EQ(placed.size(), 3u);
  // The text ends in level, comma and turn, so the third character from the end is the level. In
  // "0,1,3,u" that is index 4, the 3. This holds for levels of one digit.
  EXPECT_EQ(placed[0].substr(placed[0].size() - 3, 1), "3");
  EXPECT_EQ(placed[1].substr(placed[1].size() - 3, 1), "2");
  EXPECT_EQ(placed[2].substr(placed[2].size() - 3, 1), "1");
}

TEST_F(BearBottomIceControlTest, ACrowdedBoardGetsFewerBearsTheSameForTheSameSeed) {
  struct Case {
    const char* name;
    bool iced;
    std::size_t bears;
  };
  // One column of four iced rows holds two bears of level 1, never the five asked for.
  const std::vector<Case> cases = {{"room for two", true, 2}, {"no ice at all", false, 0}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::vector<std::string>> runs;
    std::vector<int32_t> nextDraws;
    // Each run builds its board again, because the first run leaves its bears in the pool.
    for (int run = 0; run < 2; ++run) {
      icedBoard(1, 4, [&](int32_t, int32_t) { return test.iced; });
      pool->randomBearDataList = {{5, 0}};
      runs.push_back(placeWithSeed(42));
      // Drawn right after placing, this number shows where the generator stands. Equal values mean
      // that both runs left it in the same state, so whatever is drawn next also replays; the wide
      // range makes a chance match unlikely.
      nextDraws.push_back(MatchDataPool::RandomInt(0, 1 << 30));
    }
    EXPECT_EQ(runs[0].size(), test.bears);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(nextDraws[0], nextDraws[1]);
  }
}

TEST_F(BearBottomIceControlTest, SubBoardBearsArePlacedInTheirOwnZone) {
  icedBoard(4, 4, [](int32_t, int32_t) { return true; });
  pool->addOverSizeSubZone(OverSizeSubZoneInfo(0, 1, 0, 3));
  pool->addOverSizeSubZone(OverSizeSubZoneInfo(2, 3, 0, 3));
  // The outer list has one entry for each zone in the order they were added: none for columns 0
  // and 1, two bears for columns 2 and 3.
  pool->multiCBRandomElementConfigList = {{}, {MultiCBRandomEle(Ele_BearBottomIce, 1, 2)}};
  const std::vector<std::string> placed = placeWithSeed(9);
  ASSERT_EQ(placed.size(), 2u);
  // The first character is the whole column number, since the board has only four columns.
  for (const std::string& bear : placed) EXPECT_GE(bear[0], '2') << bear;
  // Placing in the second zone must not leave the pool focused there.
  EXPECT_EQ(pool->getCurrentFocusIndex(), 0);
}

TEST_F(BearBottomIceControlTest, AnUncoveredBearIsHitOnceItsCellsQueuedAndItsMissionCounted) {
  board(
      "ABCD\n"
      "BCDA\n"
      "CDAB\n");
  MatchConfig::Cof_MatchTime_ItemBearBottomIce = 0.25f;
  pool->missionTargetList[Mission_BearBottomIce] = 1;
  pool->missionProgressList[Mission_BearBottomIce] = 0;
  // A bear of level 1 on column 1, rows 1 and 2, each under ice.
  ItemBase* ice = pool->createElementAddToCBAndRecord(1, 2, Ele_Ice, 1, 0, 0, 0, 0);
  pool->createElementAddToCBAndRecord(1, 1, Ele_Ice, 1, 0, 0, 0, 0);
  ItemBase* bear = pool->createElementAddToCBAndRecord(1, 2, Ele_BearBottomIce, 1, 1, 0, 0, 0);
  BearBottomIceControl control(pool);
  testsupport::MessageRecorder recorder;

  pool->getMatchItem(1, 2)->removeItem(ice);  // one cell still iced
  control.update(0.1f);
  EXPECT_EQ(pool->getElementCount(Ele_BearBottomIce), 1);
  pool->getMatchItem(1, 1)->removeItem(pool->getFixedTypeItem(1, 1, Ele_Ice));
  control.update(0.1f);
  EXPECT_EQ(pool->getElementCount(Ele_BearBottomIce), 0);
  EXPECT_EQ(bear->MatchState(), MatchState_Matching);
  EXPECT_EQ(recorder.count(Msg_ItemMatch), 1);
  EXPECT_EQ(pool->missionProgressList[Mission_BearBottomIce], 1);
  EXPECT_FALSE(control.handleComplete());
  // The bear has already left the index, so a further update must not report it again.
  control.update(0.1f);
  EXPECT_EQ(recorder.count(Msg_ItemMatch), 1);

  // The match control's next update hits both held cells.
  director->getMatchControl()->update(0.01f);
  EXPECT_FALSE(at(1, 1)->isMatchStateNone());
  EXPECT_FALSE(at(1, 2)->isMatchStateNone());
  EXPECT_TRUE(at(0, 1)->isMatchStateNone());
  // Together with the update above, 0.4 has passed since the hit, which is more than the match
  // time of 0.25, so the control no longer holds the turn.
  for (int i = 0; i < 3; ++i) control.update(0.1f);
  EXPECT_TRUE(control.handleComplete());
}

TEST_F(BearBottomIceControlTest, AnUncoveredBearOutsideTheMatchZoneWaitsForItsZone) {
  board(
      "ABCD\n"
      "BCDA\n"
      "CDAB\n");
  // No ice is laid here, so the bear is uncovered from the start and only the zone can hold it
  // back.
  ItemBase* bear = pool->createElementAddToCBAndRecord(1, 2, Ele_BearBottomIce, 1, 1, 0, 0, 0);
  BearBottomIceControl control(pool);
  // The match control takes off only what is matched inside the zone.
  MatchDataPool::MZ_EndRow = 1;
  // The bear covers rows 1 and 2. With the zone ending at row 1 it is only partly inside, which is
  // not enough.
  control.update(0.1f);
  EXPECT_EQ(pool->getElementCount(Ele_BearBottomIce), 1);
  EXPECT_EQ(bear->MatchState(), MatchState_None);
  MatchDataPool::MZ_EndRow = 2;
  control.update(0.1f);
  EXPECT_EQ(pool->getElementCount(Ele_BearBottomIce), 0);
  EXPECT_EQ(bear->MatchState(), MatchState_Matching);
}

TEST_F(BearBottomIceControlTest, WithoutImmediateCollectionOnlyTheTurnEndCheckCollects) {
  board(kPlainBoard);
  MatchConfig::Cof_IceBearCollectImmediately = false;
  pool->createElementAddToCBAndRecord(0, 2, Ele_BearBottomIce, 1, 1, 0, 0, 0);
  BearBottomIceControl control(pool);
  control.update(0.1f);
  EXPECT_EQ(pool->getElementCount(Ele_BearBottomIce), 1);
  // The result tells whether a bear was collected: true for the uncovered bear, then false once
  // the index is empty.
  EXPECT_TRUE(control.checkBearBottomIceCollect());
  EXPECT_EQ(pool->getElementCount(Ele_BearBottomIce), 0);
  EXPECT_FALSE(control.checkBearBottomIceCollect());
}

}  // namespace
}  // namespace MatchThree
