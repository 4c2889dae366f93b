/*
 * Plays swaps of two special pieces on an 11 by 9 board and checks which cells empty, which
 * messages and mission steps follow, and in which frame a stage begins and ends. The first test
 * drives whole swaps through the operate control; the others call the match control's swap methods
 * directly, so no swap time comes before the frames they count. Stages are read from the list of
 * delay records, the fill locks and the jam on the board. The timing tests set the config waits
 * before the swap, and their frame counts depend on those values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"

namespace MatchThree {
namespace {

using Cells = std::set<std::pair<int32_t, int32_t>>;

constexpr int32_t kColumns = 11;
constexpr int32_t kRows = 9;

// No chain anywhere: rows repeat ABCD, columns alternate two colours.
std::string boardText() {
  // The text starts with the top row, so the loop counts down. Row 8 begins at index 16 % 4 = 0
  // and reads ABCD, row 7 at 14 % 4 = 2 and reads CDAB; the shift by two keeps equal letters apart
  // within a column.
  std::string text;
  for (int32_t row = kRows - 1; row >= 0; --row) {
    for (int32_t column = 0; column < kColumns; ++column) text += "ABCD"[(column + 2 * row) % 4];
    text += '\n';
  }
  return text;
}

// Must match the recorder's text for a position, because the result is compared with its fields as
// a string.
std::string cell(CoordinateInt at) {
  return "(" + std::to_string(at.column) + "," + std::to_string(at.row) + ")";
}

// The cells within the columns [c0, c1] and rows [r0, r1] that lie on the board.
void addBlock(Cells& cells, int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
  // Both ends are clipped, so callers may pass bounds off the board: rows 7 to 9 around a centre
  // on row 8 become 7 to 8, and kColumns as the last column becomes 10.
  for (int32_t column = std::max(c0, 0); column <= std::min(c1, kColumns - 1); ++column) {
    for (int32_t row = std::max(r0, 0); row <= std::min(r1, kRows - 1); ++row) cells.insert({column, row});
  }
}

class MatchControlCombineTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    board(boardText());
  }
  void tick(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      // The operate control goes first, so whatever it hands to the match control in a frame is
      // seen by that control's update in the same frame.
      director->getPiecesOperateControl()->update(kDt);
      match->update(kDt);
    }
  }
  // Turns the piece already on the cell into a special, so the cell must be occupied. The
  // parameter hides the fixture's at(), hence this->at.
  Pieces* special(PiecesEffectType effect, CoordinateInt at) {
    Pieces* pieces = this->at(at.column, at.row);
    pieces->changePiecesEffect(effect);
    return pieces;
  }
  // Emptied cells are not refilled while these tests tick, so this is the sum of all that was
  // destroyed since the last board().
  Cells emptyCells() const {
    Cells cells;
    for (int32_t column = 0; column < kColumns; ++column) {
      for (int32_t row = 0; row < kRows; ++row) {
        if (pool->getMatchItem(column, row)->getMidOrderPieces() == nullptr) cells.insert({column, row});
      }
    }
    return cells;
  }
  int32_t records(DelayMatchTypeEnum type) const {
    int32_t count = 0;
    for (const MatchEffectDelay* record : match->getEffectMatchDelayList())
      count += record->DelayMatchType() == type;
    return count;
  }
};

TEST_F(MatchControlCombineTest, EveryLineAndBombPairSwappedTogetherPlaysItsCombinationAroundTheDraggedPiece) {
  struct Kind {
    char name;
    PiecesEffectType effect;
  };
  const Kind kinds[] = {
      {'h', PiecesEffect_Horizontal}, {'v', PiecesEffect_Vertical}, {'b', PiecesEffect_Bomb}};
  struct Drag {
    const char* name;
    CoordinateInt from, to;
  };
  const Drag drags[] = {
      {"right", {5, 4}, {6, 4}},
      {"up", {5, 4}, {5, 5}},
      {"left along the top row", {6, 8}, {5, 8}},
  };
  // The outcome depends on how many of the pair are bombs, not on the directions of the lines: two
  // row specials also play a row and a column.
  for (const Kind& dragged : kinds) {
    for (const Kind& target : kinds) {
      for (const Drag& drag : drags) {
        SCOPED_TRACE(std::string(1, dragged.name) + " dragged onto " + target.name + ", " + drag.name);
        board(boardText());
        // The later check expects a progress of exactly 1 in every round, so it relies on board()
        // leaving the progress at zero.
        pool->missionTargetList[Mission_SwapHorVer] = 9;
        pool->missionTargetList[Mission_SwapBombHorVer] = 9;
        pool->missionTargetList[Mission_SwapBombBomb] = 9;
        director->setMatchState(GameState_WaitSwap);
        special(dragged.effect, drag.from);
        special(target.effect, drag.to);
        testsupport::MessageRecorder recorder;
        ASSERT_TRUE(director->getPiecesOperateControl()->trySwapPieces(drag.from.column, drag.from.row,
                                                                       drag.to.column, drag.to.row, false));
        tick(150);

        // The dragged piece now stands on the target cell: the centre of every combination.
        const CoordinateInt c = drag.to;
        const int32_t bombs = (dragged.effect == PiecesEffect_Bomb) + (target.effect == PiecesEffect_Bomb);
        Cells expected{{drag.from.column, drag.from.row}};
        MsgDispatchType start = Msg_LineWithLineMatch;
        MissionTypeEnum mission = Mission_SwapHorVer;
        if (bombs == 0) {
          // A cross of one row and one column: centre (6,4) gives 11 + 9 - 1 = 19 cells.
          addBlock(expected, 0, kColumns, c.row, c.row);
          addBlock(expected, c.column, c.column, 0, kRows);
        } else if (bombs == 1) {
          start = Msg_BombWithLineMatch;
          mission = Mission_SwapBombHorVer;
          // Three rows and three columns: centre (6,4) gives 33 + 27 - 9 = 51 cells, while (5,8)
          // loses the row above the board and gives 22 + 27 - 6 = 43.
          addBlock(expected, 0, kColumns, c.row - 1, c.row + 1);
          addBlock(expected, c.column - 1, c.column + 1, 0, kRows);
        } else {
          start = Msg_BombWithBombMatch;
          mission = Mission_SwapBombBomb;
          // Four cells out to each side: centre (6,4) covers columns 2 to 10 and rows 0 to 8, 81
          // cells; (5,8) keeps rows 4 to 8, 45 cells.
          addBlock(expected, c.column - 4, c.column + 4, c.row - 4, c.row + 4);
        }
        EXPECT_EQ(emptyCells(), expected);
        EXPECT_EQ(recorder.fieldsOf(start), std::vector<std::string>{cell(c)});
        // The parts of a combination announce nothing of their own, and each cell is reached once; the two
        // specials are taken by the swap itself.
        EXPECT_EQ(recorder.count(Msg_HorizontalMatch) + recorder.count(Msg_VerticalMatch) +
                      recorder.count(Msg_BombMatch),
                  0);
        // The cross of 19 cells, for instance, must give 17 highlights; a cell struck by both
        // beams would raise the number.
        EXPECT_EQ(recorder.count(Msg_MatchPosHighLight), static_cast<int>(expected.size()) - 2);
        for (MissionTypeEnum counted : {Mission_SwapHorVer, Mission_SwapBombHorVer, Mission_SwapBombBomb}) {
          EXPECT_EQ(pool->missionProgressList[counted], counted == mission ? 1 : 0) << counted;
        }
        EXPECT_EQ(match->getDelayMatchCount(), 0);
        EXPECT_TRUE(match->handleComplete());
        EXPECT_TRUE(testsupport::isSettledBoard(*pool));
      }
    }
  }
}

TEST_F(MatchControlCombineTest, LineWithLineStartsBothBeamsAfterItsWaitAndHoldsTheTwoCellsUntilTheyEnd) {
  MatchConfig::Cof_LineWithLineWaitTime_1 = 0.1f;
  MatchConfig::Cof_HorizontalMatchWaitTime_1 = 0.08f;
  Pieces* a = special(PiecesEffect_Horizontal, {5, 4});
  Pieces* b = special(PiecesEffect_Vertical, {6, 4});
  match->swap_effectHorWithVerMatch(a, b, a);
  // The locks are taken within the call itself, before any frame, so nothing can drop into the
  // pair during the wait.
  EXPECT_TRUE(forbidFill(5, 4) && forbidFill(6, 4));
  tick(1);
  EXPECT_EQ(records(DelayMatch_Horizontal) + records(DelayMatch_Vertical), 0);
  tick(1);
  // The wait of 0.1 s outlasts one frame but not two, so both beams appear on the second.
  EXPECT_EQ(records(DelayMatch_Horizontal), 1);
  EXPECT_EQ(records(DelayMatch_Vertical), 1);
  // Released 0.2 s after the beams' own first wait: 0.28 s, the fifth frame.
  tick(4);
  EXPECT_EQ(records(DelayMatch_LineWithLine), 1);
  tick(1);
  EXPECT_EQ(records(DelayMatch_LineWithLine), 0);
  tick(60);
  EXPECT_TRUE(match->handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchControlCombineTest, BombWithLineFiresRowsThenColumnsAndEndsHalfASecondLater) {
  MatchConfig::Cof_BombWithLineWaitTime_1 = 0.1f;
  MatchConfig::Cof_BombWithLineWaitTime_2 = 0.2f;
  Pieces* bomb = special(PiecesEffect_Bomb, {5, 8});
  Pieces* line = special(PiecesEffect_Vertical, {6, 8});
  // The line was dragged onto the bomb: the centre is the line's cell on the top row.
  match->swap_effectBombWithHorVerMatch(bomb, line, line);
  // The hold covers the three by three block around (6,8); its upper row is off the board, which
  // leaves rows 7 and 8.
  for (int32_t column = 5; column <= 7; ++column) EXPECT_TRUE(forbidFill(column, 8) && forbidFill(column, 7));
  tick(1);
  EXPECT_EQ(records(DelayMatch_Horizontal), 0);
  tick(1);
  // No row above the top one.
  EXPECT_EQ(records(DelayMatch_Horizontal), 2);
  EXPECT_EQ(records(DelayMatch_Vertical), 0);
  tick(3);
  EXPECT_EQ(records(DelayMatch_Vertical), 0);
  tick(1);
  // The second wait counts from the row beams: 0.2 s ends on the fourth frame after them, the
  // sixth in all. The beams take columns 5, 6 and 7.
  EXPECT_EQ(records(DelayMatch_Vertical), 3);
  tick(7);
  EXPECT_EQ(records(DelayMatch_BombWithLine), 1);
  tick(1);
  EXPECT_EQ(records(DelayMatch_BombWithLine), 0);
  tick(60);
  EXPECT_TRUE(match->handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchControlCombineTest, JamUnderACombinationSpreadsToItsPairAndLaterToTheBombsBlock) {
  // A long first wait keeps the beams away, so the jam seen in the first two frames comes from the
  // swap and the centre bomb alone.
  MatchConfig::Cof_BombWithLineWaitTime_1 = 1.0f;
  MatchConfig::Cof_BombWithLineCenterBombWaitTime = 0.1f;
  auto jamCells = [this] {
    Cells cells;
    for (int32_t column = 0; column < kColumns; ++column) {
      for (int32_t row = 0; row < kRows; ++row) {
        if (pool->getMatchItem(column, row)->isHaveFixedItem(Ele_Jam)) cells.insert({column, row});
      }
    }
    return cells;
  };
  ASSERT_NE(pool->createElementAddToCBAndRecord(6, 4, Ele_Jam, 1, 0, 0, 0, 0), nullptr);
  // Honey stops jam spreading into its cell.
  ASSERT_NE(pool->createElementAddToCBAndRecord(4, 3, Ele_Honey, 2, 0, 0, 0, 0), nullptr);
  Pieces* bomb = special(PiecesEffect_Bomb, {5, 4});
  Pieces* line = special(PiecesEffect_Horizontal, {6, 4});
  match->swap_effectBombWithHorVerMatch(bomb, line, bomb);
  // The jam lay under the line only; the swap call itself carries it to the bomb's cell.
  EXPECT_EQ(jamCells(), (Cells{{5, 4}, {6, 4}}));
  tick(1);
  EXPECT_EQ(jamCells(), (Cells{{5, 4}, {6, 4}}));
  tick(1);
  Cells block;
  // The block around the centre (5,4) has nine cells; the honey on (4,3) leaves eight.
  addBlock(block, 4, 6, 3, 5);
  block.erase({4, 3});
  EXPECT_EQ(jamCells(), block);
  tick(60);
  ASSERT_EQ(match->getDelayMatchCount(), 0);

  // The double bomb's blast spreads jam when the swap found some.
  board(boardText());
  ASSERT_NE(pool->createElementAddToCBAndRecord(6, 4, Ele_Jam, 1, 0, 0, 0, 0), nullptr);
  // The two special() calls may run in either order, which is harmless as they change different
  // cells.
  match->swap_effectBombWithBombMatch(special(PiecesEffect_Bomb, {5, 4}), special(PiecesEffect_Bomb, {6, 4}));
  ASSERT_EQ(match->getDelayMatchCount(), 1);
  EXPECT_TRUE(match->getEffectMatchDelayList().front()->matchInfo.attackJam);
}

}  // namespace
}  // namespace MatchThree
