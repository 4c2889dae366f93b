/*
 * Checks the delayed changes of cell state counters and the count of tiles in the match zone, both
 * on a bare 3x3 level without a director. A task is added with a delay in seconds, and update
 * calls use that delay up before the counter of its cell moves.
 */
#include <gtest/gtest.h>

#include "MatchThree/Director/TaskControl.h"
#include "MatchThree/Director/TileControl.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace {

using namespace MatchThree;

class TaskControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The grid size is static and has to be set before initData builds the level from it; TearDown
    // resets it for the tests that follow.
    MatchDataPool::resetStatics();
    MatchDataPool::TotalNumColumns = 3;
    MatchDataPool::TotalNumRows = 3;
    level.initData();
  }
  void TearDown() override { MatchDataPool::resetStatics(); }

  MatchDataPool level;
};

TEST_F(TaskControlTest, ATaskFiresWhenItsDelayIsUsedUpAndTwoOnOneCellCountIndependently) {
  TaskControl tasks(&level);
  tasks.addTaskChangeState(0.5f, 2, 0, ChessBoardState_ForbidFill, false);
  tasks.addTaskChangeState(0.3f, 2, 0, ChessBoardState_ForbidFill, false);
  tasks.update(0.2f);
  tasks.update(0.2f);
  // After 0.4 s the 0.3 s task has fired and the 0.5 s one still waits.
  EXPECT_EQ(level.getChessboardStatus(2, 0)->forbidFill, 1);
  ASSERT_EQ(tasks.getChangeStateTaskList().size(), 1u);
  EXPECT_FALSE(tasks.handleComplete());
  tasks.update(0.2f);  // 0.5 s reached on the third tick of 0.2 s
  EXPECT_EQ(level.getChessboardStatus(2, 0)->forbidFill, 2);
  EXPECT_TRUE(tasks.handleComplete());
}

TEST_F(TaskControlTest, PendingTasksDoNotOutliveTheirLevel) {
  for (bool teardown : {false, true}) {
    TaskControl tasks(&level);
    tasks.addTaskChangeState(0.5f, 2, 0, ChessBoardState_ForbidFill, false);
    if (teardown) {
      tasks.deleteData();
    } else {
      tasks.initData();
    }
    EXPECT_TRUE(tasks.handleComplete());
    // One second would be enough to fire the 0.5 s task if it were still held.
    tasks.update(1.0f);
    EXPECT_EQ(level.getChessboardStatus(2, 0)->forbidFill, 0);
  }
}

TEST_F(TaskControlTest, ADecreasingTaskLowersTheNamedCounter) {
  TaskControl tasks(&level);
  level.increaseStateAtColumnRow(1, 1, ChessBoardState_SingleMatch, 1);
  tasks.addTaskChangeState(0.0f, 1, 1, ChessBoardState_SingleMatch, true);
  tasks.update(0.016f);
  EXPECT_FALSE(level.getExistStateAtColumnRow(1, 1, ChessBoardState_SingleMatch));
}

TEST_F(TaskControlTest, TileCountCoversTheMatchZoneCellsWithATile) {
  TileControl tiles(&level);
  EXPECT_EQ(tiles.getCurChessBoardTileCount(), 9);
  level.deleteTile(0, 2);
  EXPECT_EQ(tiles.getCurChessBoardTileCount(), 8);
  MatchDataPool::MZ_StartColumn = 1;
  // Columns 1 and 2 with three rows each give 6; the deleted tile in column 0 is now outside the
  // zone.
  EXPECT_EQ(tiles.getCurChessBoardTileCount(), 6);
}

}  // namespace
