/*
 * Runs bomb blasts on a 7 by 5 board frame by frame and checks which cells are hit, when, and how
 * long they stay closed to refilling. A blast's reach comes from rings in MatchConfig, each a flat
 * list of column and row offsets, so a test sets the rings, starts the blast and then ticks. Hits
 * are read from recorded highlight messages and holds from the forbid-fill state. The recorder has
 * to exist before the ticks whose messages it should catch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThree/Match/BombWithBombMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchHandlerBomb.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"

namespace MatchThree {
namespace {

// No two neighbouring cells carry the same letter, so the board holds no run before a blast.
constexpr const char* kBoard =
    "ABCDABC\n"
    "CDABCDA\n"
    "BCDABCD\n"
    "DABCDAB\n"
    "ABCDABC\n";

// Matches the text the recorder gives for a cell, so expected and recorded lists compare directly.
std::string cell(int32_t column, int32_t row) {
  return "(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

class MatchHandlerBombTest : public MatchControlFixture {
 protected:
  // The base SetUp comes first because board needs what it prepares, and the setting written here
  // must not be overwritten by it.
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    board(kBoard);
  }
  void expectNoHolds() {
    for (int32_t column = 0; column < 7; ++column) {
      for (int32_t row = 0; row < 5; ++row) EXPECT_FALSE(forbidFill(column, row)) << cell(column, row);
    }
  }
  // The cells of the rings around (column, row) that lie on the 7 x 5 board, in ring order.
  static std::vector<std::string> onBoard(const BombRingList& rings, int32_t column, int32_t row,
                                          bool skipOrigin) {
    std::vector<std::string> cells;
    for (const std::vector<int32_t>& ring : rings) {
      // Steps through offset pairs. The bound i + 1 drops an unpaired number at the end, the same
      // rule the blast must follow for an odd ring.
      for (std::size_t i = 0; i + 1 < ring.size(); i += 2) {
        const int32_t c = column + ring[i];
        const int32_t r = row + ring[i + 1];
        if (c < 0 || c > 6 || r < 0 || r > 4 || (skipOrigin && c == column && r == row)) continue;
        cells.push_back(cell(c, r));
      }
    }
    return cells;
  }
};

TEST_F(MatchHandlerBombTest, SquareRingsAreWalkedColumnByColumn) {
  const BombRingList one = makeSquareBombRings(1);
  EXPECT_EQ(one, (BombRingList{{-1, -1, -1, 0, -1, 1, 0, -1, 0, 1, 1, -1, 1, 0, 1, 1}}));
  const BombRingList four = makeSquareBombRings(4);
  ASSERT_EQ(four.size(), 4u);
  // Ring n around a cell has 8n cells with two numbers each, so the second ring holds 16 cells and
  // 32 numbers.
  for (std::size_t ring = 0; ring < 4; ++ring) EXPECT_EQ(four[ring].size(), 2 * 8 * (ring + 1)) << ring;
  // Model 2 builds the squares for itself whatever is configured.
  MatchConfig::Cof_MatchModel = 2;
  // A deliberately different ring, so the checks below show that building the handlers replaces it
  // with two rings for a bomb and four for a bomb pair.
  MatchConfig::Cof_Match_Bomb_Range = {{1, 0}};
  MatchHandlerBomb bomb(pool, match);
  MatchHandlerBombWithBomb both(pool, match);
  EXPECT_EQ(MatchConfig::Cof_Match_Bomb_Range, makeSquareBombRings(2));
  EXPECT_EQ(MatchConfig::Cof_Match_BombWithBomb_Range, four);
}

TEST_F(MatchHandlerBombTest, ABombBlastsRingByRingAndReleasesTogether) {
  // Two frames of 0.0625 s, which gives one frame where both rings have blasted and the cells are
  // still held.
  MatchConfig::Cof_BombMatchWaitTime_2 = 0.125f;
  const BombRingList rings = makeSquareBombRings(2);
  MatchConfig::Cof_Match_Bomb_Range = rings;
  Pieces* bomb = at(3, 2);
  bomb->changePiecesEffect(PiecesEffect_Bomb);
  testsupport::MessageRecorder recorder;
  match->tryMakePiecesMatch(bomb, MatchInfoDef(bomb->getMatchTypeWhenStriked()));
  tick(1);  // fired: the origin is held
  EXPECT_EQ(recorder.fieldsOf(Msg_BombMatch), std::vector<std::string>{"(3,2)"});
  EXPECT_TRUE(forbidFill(3, 2));
  tick(1);
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), onBoard({rings[0]}, 3, 2, true));
  tick(1);
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), onBoard(rings, 3, 2, true));
  // (1,0) and (5,4) are opposite corners of the second ring around (3,2). They stay held until the
  // whole blast lets go.
  EXPECT_TRUE(forbidFill(1, 0) && forbidFill(5, 4));
  tick(1);  // the wait before the release
  EXPECT_TRUE(forbidFill(1, 0));
  tick(1);
  expectNoHolds();
  tick(10);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  EXPECT_NE(at(0, 2), nullptr);
  // Two rings cover columns 1 to 5 over the full height, so column 1 ends empty while column 0
  // keeps its pieces.
  EXPECT_EQ(at(1, 2), nullptr);
}

// The gap between rings is counted from each ring's blast: a frame's overshoot does not shorten it.
TEST_F(MatchHandlerBombTest, TheGapBetweenRingsStartsAtEachBlast) {
  MatchConfig::Cof_BombMatchWaitTime_1 = 0.0f;
  MatchConfig::Cof_BombMatchGapTime = 0.1f;
  const BombRingList rings = makeSquareBombRings(2);
  MatchConfig::Cof_Match_Bomb_Range = rings;
  Pieces* bomb = at(3, 2);
  bomb->changePiecesEffect(PiecesEffect_Bomb);
  testsupport::MessageRecorder recorder;
  match->tryMakePiecesMatch(bomb, MatchInfoDef(bomb->getMatchTypeWhenStriked()));
  int32_t frames = 0;
  // The limit of ten frames makes a blast that never comes fail at the assertion below instead of
  // looping forever.
  while (recorder.fieldsOf(Msg_MatchPosHighLight).empty() && frames < 10) {
    tick(1);
    ++frames;
  }
  ASSERT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), onBoard({rings[0]}, 3, 2, true));
  tick(1);  // 0.0625 s of the 0.1 s gap
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), onBoard({rings[0]}, 3, 2, true));
  // After the second frame 0.125 s have passed since the first ring, more than the 0.1 s gap, so
  // the second ring follows.
  tick(1);
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), onBoard(rings, 3, 2, true));
  tick(20);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchHandlerBombTest, ABombOnJamSpreadsItOverItsRingButNotUnderHoney) {
  MatchConfig::Cof_Match_Bomb_Range = makeSquareBombRings(1);
  // The jam lies under the bomb itself and is the source of the spread; the honey covers one cell
  // of the ring.
  ASSERT_NE(pool->createElementAddToCBAndRecord(3, 2, Ele_Jam, 1, 0, 0, 0, 0), nullptr);
  ASSERT_NE(pool->createElementAddToCBAndRecord(4, 2, Ele_Honey, 2, 0, 0, 0, 0), nullptr);
  Pieces* bomb = at(3, 2);
  bomb->changePiecesEffect(PiecesEffect_Bomb);
  match->tryMakePiecesMatch(bomb, MatchInfoDef(bomb->getMatchTypeWhenStriked()));
  tick(30);
  std::vector<std::string> jam;
  for (int32_t column = 0; column < 7; ++column) {
    for (int32_t row = 0; row < 5; ++row) {
      if (pool->getMatchItem(column, row)->isHaveFixedItem(Ele_Jam)) jam.push_back(cell(column, row));
    }
  }
  // The ring and its centre make nine cells, and the honey cell (4,2) is missing, which leaves
  // eight.
  EXPECT_EQ(jam, (std::vector<std::string>{"(2,1)", "(2,2)", "(2,3)", "(3,1)", "(3,2)", "(3,3)", "(4,1)",
                                           "(4,3)"}));
}

TEST_F(MatchHandlerBombTest, BlastsTakeOnlyBoardCellsAndNeverTheirOwn) {
  struct Case {
    const char* name;
    BombRingList rings;
    int32_t column;
    int32_t row;
    std::vector<std::string> hit;
  };
  // At the corner only three of the eight ring cells are on the board. The odd ring's last 1 has
  // no row and is ignored. Without a ring nothing is hit, but the record must still finish and
  // release its hold.
  const Case cases[] = {
      {"corner", makeSquareBombRings(1), 0, 0, {"(0,1)", "(1,0)", "(1,1)"}},
      {"own cell in a ring", {{0, 0, 1, 0}}, 3, 2, {"(4,2)"}},
      {"odd ring", {{1, 0, 1}}, 3, 2, {"(4,2)"}},
      {"no ring", {}, 3, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilt for each case, since the previous blast has emptied cells.
    board(kBoard);
    MatchConfig::Cof_Match_Bomb_Range = c.rings;
    testsupport::MessageRecorder recorder;
    match->effectBombPiecesMatch(c.column, c.row);
    tick(30);
    EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), c.hit);
    EXPECT_EQ(match->getDelayMatchCount(), 0);
    expectNoHolds();
  }
}

TEST_F(MatchHandlerBombTest, TheBoosterHitsItsTwentyFiveCellsCentreFirst) {
  MatchConfig::Cof_BombPropMatchHandleType = 1;
  testsupport::MessageRecorder recorder;
  match->effectBombPropMatch(3, 2);
  // Unlike a bomb piece, the booster neither holds its centre nor sends the bomb message when it
  // starts.
  EXPECT_FALSE(forbidFill(3, 2));
  EXPECT_EQ(recorder.count(Msg_BombMatch), 0);
  tick(1);
  // One centre, eight cells around it and sixteen beyond, all in a single frame. Each ring starts
  // one row step above the previous start and runs round, unlike the column by column order of the
  // square rings.
  const std::vector<std::string> order{"(3,2)", "(3,3)", "(4,3)", "(4,2)", "(4,1)", "(3,1)", "(2,1)",
                                       "(2,2)", "(2,3)", "(3,4)", "(4,4)", "(5,4)", "(5,3)", "(5,2)",
                                       "(5,1)", "(5,0)", "(4,0)", "(3,0)", "(2,0)", "(1,0)", "(1,1)",
                                       "(1,2)", "(1,3)", "(1,4)", "(2,4)"};
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), order);
  tick(20);
  expectNoHolds();
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchHandlerBombTest, TwoBombsSpareBothOwnCells) {
  MatchConfig::Cof_Match_BombWithBomb_Range = makeSquareBombRings(4);
  // The combination that starts the blast holds both bomb cells.
  pool->increaseStateAtColumnRow(3, 2, ChessBoardState_ForbidFill, 1);
  pool->increaseStateAtColumnRow(4, 2, ChessBoardState_ForbidFill, 1);
  auto* record = match->increaseDelayMatch<BombWithBombMatchDelay>();
  record->setData(3, 2, 4, 2, MatchConfig::Cof_BombWithBombWaitTime_1);
  testsupport::MessageRecorder recorder;
  tick(40);
  // Four rings around either bomb reach past every edge, so all 35 cells are covered and only the
  // two bomb cells are left out.
  EXPECT_EQ(recorder.count(Msg_MatchPosHighLight), 7 * 5 - 2);
  EXPECT_NE(at(3, 2), nullptr);
  EXPECT_NE(at(4, 2), nullptr);
  EXPECT_EQ(at(0, 0), nullptr);
  // Includes the two holds raised by hand above: the blast has to release them when it ends.
  expectNoHolds();
}

}  // namespace
}  // namespace MatchThree
