#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DirectorFixture.h"
#include "MatchThree/Director/MoveLineTipsControl.h"
#include "MatchThree/Messages/MsgFlow.h"
#include "MatchThree/Model/MatchTile.h"
#include "ScriptedBoardFixture.h"
#include "support/LevelPlayFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// The tipped cells of every MsgMoveLineTipsInfo, as "c,r".
struct TipsListener {
  std::string take() { return std::exchange(current, std::string()); }
  std::string current;
  testsupport::MessageTap<MsgMoveLineTipsInfo> tap{[this](const MsgMoveLineTipsInfo& tips) {
    if (!current.empty()) current += " ";
    current += std::to_string(tips.matchTile->Column) + "," + std::to_string(tips.matchTile->Row);
  }};
};

class MoveLineTipsControlTest : public ScriptedBoardFixture {
 protected:
  void lines(const std::string& text) {
    board(text);
    pool->setTotalMoveLine();
  }
  // The cells tipped in each frame until the wave ends (at most 20 frames).
  std::vector<std::string> wave(MoveLineTipsControl& control, float frame) {
    std::vector<std::string> passes;
    for (int i = 0;
         i < 20 && control.getMoveLineTipsStatus() == MoveLineTipsControl::MoveLineTipsStatus_Running; ++i) {
      control.update(frame);
      passes.push_back(listener.take());
    }
    return passes;
  }

  TipsListener listener;
};

TEST_F(MoveLineTipsControlTest, ABoardFallingStraightDownNeedsNoTips) {
  lines("...\n...\n");
  MoveLineTipsControl control(pool);
  EXPECT_FALSE(control.getNeedMoveLineTips());
  EXPECT_FALSE(control.startMoveLineTips());
  control.update(1.0f);
  EXPECT_EQ(listener.take(), "");
}

TEST_F(MoveLineTipsControlTest, EachPassTipsOneCellOfEveryLineFromWhereItemsEnterIt) {
  // Line of 3: (0,0) (1,0) into (2,0). Line of 5: (0,1) .. (3,1) and down into (3,0).
  lines(
      ">>>.\n"
      ">>..\n");
  ASSERT_EQ(pool->totalMoveLineList.size(), 2u);
  MoveLineTipsControl control(pool);
  EXPECT_TRUE(control.getNeedMoveLineTips());
  ASSERT_TRUE(control.startMoveLineTips());
  EXPECT_FALSE(control.startMoveLineTips());
  // With a 0.048 s gap and 0.1 s frames one pass runs per frame; the surplus carries over.
  EXPECT_EQ(wave(control, 0.1f), (std::vector<std::string>{"0,0 0,1", "1,0 1,1", "2,0 2,1", "3,1", "3,0"}));
  EXPECT_EQ(control.getMoveLineTipsTimes(), 5);
  // A new wave tips every cell again.
  ASSERT_TRUE(control.startMoveLineTips());
  EXPECT_EQ(wave(control, 0.1f).front(), "0,0 0,1");
}

TEST_F(MoveLineTipsControlTest, ACellOnTwoLinesIsTippedByTheLongerOnly) {
  // Lines of 6 (from the left) and 4 (from the right) meet at (4,1) and end at (4,0).
  lines(
      ">>>>.<<\n"
      "####.##\n");
  ASSERT_EQ(pool->totalMoveLineList.size(), 2u);
  MoveLineTipsControl control(pool);
  ASSERT_TRUE(control.startMoveLineTips());
  EXPECT_EQ(wave(control, 0.05f),
            (std::vector<std::string>{"0,1 6,1", "1,1 5,1", "2,1", "3,1", "4,1", "4,0"}));
}

TEST_F(MoveLineTipsControlTest, ALineOfOnlyItsEndCellIsNotTipped) {
  // (0,1) (1,1) down into (1,0); the still tile (2,0) is a line of its own with nothing feeding it.
  lines(
      ">.#\n"
      "#.o\n");
  ASSERT_EQ(pool->totalMoveLineList.size(), 2u);
  ASSERT_EQ(pool->totalMoveLineList[1], (std::vector<CoordinateInt>{{2, 0}}));
  MoveLineTipsControl control(pool);
  ASSERT_TRUE(control.startMoveLineTips());
  EXPECT_EQ(wave(control, 0.1f), (std::vector<std::string>{"0,1", "1,1", "1,0"}));
}

TEST_F(MoveLineTipsControlTest, PassesWaitForTheGapTime) {
  lines(">.\n");
  MoveLineTipsControl control(pool);
  ASSERT_TRUE(control.startMoveLineTips());
  control.update(0.0f);  // the first pass is due at once
  EXPECT_EQ(listener.take(), "0,0");
  control.update(MatchConfig::Cof_MoveLineTipsGapTime * 0.5f);
  EXPECT_EQ(listener.take(), "");
  control.update(MatchConfig::Cof_MoveLineTipsGapTime * 0.5f);
  EXPECT_EQ(listener.take(), "1,0");
  EXPECT_EQ(control.getMoveLineTipsStatus(), MoveLineTipsControl::MoveLineTipsStatus_Wait);
}

// The director's tips follow the level it has loaded last, not the first one.
class MoveLineTipsLevelTest : public testsupport::LevelPlayFixture {
 protected:
  // A level whose cells (0, top) .. (columns - 2, top) point right.
  static std::string rightwardTopRow(int columns, int rows) {
    directortest::LevelText text;
    text.columns = columns;
    text.rows = rows;
    for (int column = 0; column + 1 < columns; ++column) text.elements[{column, rows - 1}] = "45,1,2";
    return text.str();
  }
  // The cells tipped by one whole wave, in order.
  std::string wave() {
    director->startMoveLineTips();
    for (int frame = 0; frame < 60; ++frame) tick(stepper.dt());
    return listener.take();
  }
  TipsListener listener;
};

TEST_F(MoveLineTipsLevelTest, EveryLoadWorksTheTipsOutForItsOwnBoard) {
  play(rightwardTopRow(3, 2));
  ASSERT_TRUE(director->isMoveWithMultiDirection());
  EXPECT_EQ(wave(), "0,1 1,1 2,1 2,0");

  directortest::LevelText plain;
  play(plain.str());
  EXPECT_FALSE(director->isMoveWithMultiDirection());
  EXPECT_EQ(wave(), "");

  // A longer line on a wider board: every cell of it, and again in the next wave.
  play(rightwardTopRow(5, 2));
  EXPECT_EQ(wave(), "0,1 1,1 2,1 3,1 4,1 4,0");
  EXPECT_EQ(wave(), "0,1 1,1 2,1 3,1 4,1 4,0");
}

}  // namespace
}  // namespace MatchThree
