/*
 * Fires specials, boosters and the strikes of board elements on a small board and follows them by
 * the frame: cells held, pieces struck, holds given back, messages sent. A test sets the config
 * waits, places a special or builds a record by hand, starts it through the match control and
 * ticks. A special that is fired waits in a queue and starts during the first tick, while a strike
 * called directly has its delay record at once, so frame counts differ by one between the two.
 * Other tests cover the choice of a colour to aim at and the colour changes of chameleons.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Match/HorizontalMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/RandomPropMatchDelay.h"
#include "MatchThree/Match/VerticalMatchDelay.h"
#include "MatchThree/Model/Items/ItemMagicStone.h"
#include "MatchThree/Model/Items/ItemRocketShell.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"

namespace MatchThree {
namespace {

// Seven columns, five rows, no chain anywhere; the specials go on the centre (3, 2).
constexpr const char* kBoard =
    "ABCDABC\n"
    "CDABCDA\n"
    "BCDABCD\n"
    "DABCDAB\n"
    "ABCDABC\n";

using Cells = std::set<std::pair<int32_t, int32_t>>;

class MatchControlEffectsTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    // A struck piece stays on its cell in MatchState_Matching for a while before the cell empties.
    // Tests read that state right after a hit and tick some more frames before they ask for
    // emptyCells().
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    board(kBoard);
  }
  using MatchControlFixture::special;
  // The centre of the board unless told otherwise.
  Pieces* special(PiecesEffectType effect) { return special(effect, 3, 2); }
  // The bounds are those of kBoard, so tests that lay out a board of another size must not use
  // this.
  Cells emptyCells() const {
    Cells cells;
    for (int32_t column = 0; column < 7; ++column) {
      for (int32_t row = 0; row < 5; ++row) {
        if (pool->getMatchItem(column, row)->getMidOrderPieces() == nullptr) cells.insert({column, row});
      }
    }
    return cells;
  }
  static std::string cell(int32_t column, int32_t row) {
    return "(" + std::to_string(column) + "," + std::to_string(row) + ")";
  }
};

Cells row2() {
  Cells cells;
  for (int32_t column = 0; column < 7; ++column) cells.insert({column, 2});
  return cells;
}
Cells column3() {
  Cells cells;
  for (int32_t row = 0; row < 5; ++row) cells.insert({3, row});
  return cells;
}
// Two cells out from the centre (3,2) to each side: columns 1 to 5 and all five rows, 25 cells.
Cells square5() {
  Cells cells;
  for (int32_t column = 1; column <= 5; ++column) {
    for (int32_t row = 0; row < 5; ++row) cells.insert({column, row});
  }
  return cells;
}

TEST_F(MatchControlEffectsTest, EachSpecialHitsItsCellsHowEverItIsFired) {
  struct Kind {
    const char* name;
    PiecesEffectType effect;
    MsgDispatchType start;
    Cells cells;
  };
  const Kind kinds[] = {
      {"row", PiecesEffect_Horizontal, Msg_HorizontalMatch, row2()},
      {"column", PiecesEffect_Vertical, Msg_VerticalMatch, column3()},
      {"bomb", PiecesEffect_Bomb, Msg_BombMatch, square5()},
  };
  using Fire = std::function<void(Pieces*)>;
  // A fire function returns void, as ASSERT_TRUE in the tap entry needs. A failure there leaves
  // just the lambda, and the checks after it still run.
  const std::pair<const char*, Fire> ways[] = {
      {"alone",
       [this](Pieces* p) { match->tryMakePiecesMatch(p, MatchInfoDef(p->getMatchTypeWhenStriked())); }},
      {"hit",
       [this](Pieces* p) {
         // The hit is of bomb type for each kind of special, yet the special must answer with its
         // own shape.
         MatchInfoDef hit(MatchType_Bomb);
         match->fixedPosHappenEffectMatch(hit, p->Column, p->Row, true);
       }},
      {"tap", [this](Pieces* p) { ASSERT_TRUE(match->tryClickEffectPiecesMatch(p)); }},
      {"swap with a plain piece",
       [this](Pieces* p) {
         // Describes a swap that is already done: the positions are where the pieces stand now,
         // and noneColorEffectPieces tells which of the two is to fire.
         MatchSwap* swap = pool->spawnMatchSwap();
         swap->PiecesA = p;
         swap->PiecesB = at(3, 3);
         swap->posA = CoordinateInt(3, 2);
         swap->posB = CoordinateInt(3, 3);
         swap->noneColorEffectSwapWithNormal = true;
         swap->noneColorEffectPieces = p;
         match->increaseEffectSwapWaitMatch(swap);
       }},
  };
  for (const Kind& kind : kinds) {
    for (const auto& [way, fire] : ways) {
      SCOPED_TRACE(std::string(kind.name) + ", " + way);
      board(kBoard);
      // Created before the special is fired, so that the start message is caught however early it
      // is sent.
      testsupport::MessageRecorder recorder;
      fire(special(kind.effect));
      tick(60);
      // In the swap case this also shows that the plain partner on (3,3) is not taken by the swap
      // itself: it must survive the row special, whose cells are all on row 2.
      EXPECT_EQ(emptyCells(), kind.cells);
      EXPECT_EQ(recorder.fieldsOf(kind.start), std::vector<std::string>{"(3,2)"});
      // Every cell but the origin is highlighted once.
      EXPECT_EQ(recorder.count(Msg_MatchPosHighLight), static_cast<int>(kind.cells.size()) - 1);
      EXPECT_EQ(match->getDelayMatchCount(), 0);
      EXPECT_TRUE(match->handleComplete());
      EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    }
  }
}

TEST_F(MatchControlEffectsTest, ARowSpecialSwappedOffJamMakesJamUnderItselfAndSpreadsIt) {
  ASSERT_NE(pool->createElementAddToCBAndRecord(3, 3, Ele_Jam, 1, 0, 0, 0, 0), nullptr);
  Pieces* row = special(PiecesEffect_Horizontal);
  // The swap is done: the special stands at (3,2), the plain piece where it came from.
  MatchSwap* swap = pool->spawnMatchSwap();
  swap->PiecesA = row;
  swap->PiecesB = at(3, 3);
  swap->posA = CoordinateInt(3, 2);
  swap->posB = CoordinateInt(3, 3);
  swap->noneColorEffectSwapWithNormal = true;
  swap->noneColorEffectPieces = row;
  match->increaseEffectSwapWaitMatch(swap);
  tick(60);
  Cells jam;
  for (int32_t column = 0; column < 7; ++column) {
    for (int32_t r = 0; r < 5; ++r) {
      if (pool->getMatchItem(column, r)->isHaveFixedItem(Ele_Jam)) jam.insert({column, r});
    }
  }
  // The seven cells of the row, which had no jam before, plus the source cell (3,3), which the
  // beam does not reach: eight in all.
  Cells expected = row2();
  expected.insert({3, 3});
  EXPECT_EQ(jam, expected);
}

TEST_F(MatchControlEffectsTest, BeamsSpreadOneCellPerArmPerFrameAndHoldTheirCells) {
  MatchConfig::Cof_HorizontalMatchWaitTime_2 = 0.0625f;
  Pieces* row = special(PiecesEffect_Horizontal);
  match->tryMakePiecesMatch(row, MatchInfoDef(row->getMatchTypeWhenStriked()));
  testsupport::MessageRecorder recorder;
  tick(1);  // fired at the end of the frame: the origin is held, nothing reached yet
  EXPECT_TRUE(forbidFill(3, 2));
  EXPECT_EQ(recorder.count(Msg_MatchPosHighLight), 0);
  tick(1);
  // Both arms move in the same frame, and the left one reports first.
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), (std::vector<std::string>{"(2,2)", "(4,2)"}));
  EXPECT_EQ(at(2, 2)->MatchState(), MatchState_Matching);
  // The cell two steps out is still untouched, which shows that an arm takes one cell in a frame.
  EXPECT_TRUE(at(1, 2)->isMatchStateNone());
  tick(2);
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight),
            (std::vector<std::string>{"(2,2)", "(4,2)", "(1,2)", "(5,2)", "(0,2)", "(6,2)"}));
  // The holds outlast the spreading: cells reached first are still closed when the arms are at the
  // edges.
  for (int32_t column = 0; column < 7; ++column) EXPECT_TRUE(forbidFill(column, 2)) << column;
  EXPECT_FALSE(forbidFill(3, 3));
  // A frame of a long gap still moves the beam one step; then the pause and the release.
  tick(8);
  for (int32_t column = 0; column < 7; ++column) EXPECT_FALSE(forbidFill(column, 2)) << column;
  EXPECT_EQ(match->getDelayMatchCount(), 0);
}

TEST_F(MatchControlEffectsTest, LineReleaseOrderFollowsTheModelAndTheUnlockSetting) {
  struct Case {
    const char* name;
    PiecesEffectType effect;
    int32_t model;
    // Matters for the column beam only, where 1 frees the cells at once and 0 one by one. The
    // first row case has 1 as well and still releases in steps.
    int32_t unlock;
    // Frames from the last spreading step until every hold is gone.
    int32_t releaseFrames;
  };
  // The row beam steps the release one cell per arm outside model 2 (origin, then three per arm).
  const Case cases[] = {
      {"row, one by one", PiecesEffect_Horizontal, 1, 1, 4},
      {"row, model 2 at once", PiecesEffect_Horizontal, 2, 1, 1},
      {"column, at once", PiecesEffect_Vertical, 1, 1, 1},
      {"column, one by one", PiecesEffect_Vertical, 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchConfig::Cof_MatchModel = c.model;
    MatchConfig::Cof_VerticalMatchUnlockType = c.unlock;
    // Without this pause the release follows directly on the spreading, so the frames can be
    // counted exactly.
    MatchConfig::Cof_HorizontalMatchWaitTime_2 = 0.0f;
    MatchConfig::Cof_VerticalMatchWaitTime_2 = 0.0f;
    board(kBoard);
    Pieces* pieces = special(c.effect);
    match->tryMakePiecesMatch(pieces, MatchInfoDef(pieces->getMatchTypeWhenStriked()));
    const int32_t spread = c.effect == PiecesEffect_Horizontal ? 4 : 3;  // one more to find the edge
    // The first frame takes the special from the queue. For the row the total is 1 + 4 = 5 frames:
    // three cells per arm, then the step that meets the edge.
    tick(1 + spread);
    EXPECT_EQ(match->getDelayMatchCount(), 1);
    // Stops one frame short of the end to catch an early release; when releaseFrames is 1 this
    // ticks zero frames and the check just repeats.
    tick(c.releaseFrames - 1);
    EXPECT_EQ(match->getDelayMatchCount(), 1);
    tick(1);
    EXPECT_EQ(match->getDelayMatchCount(), 0);
    for (int32_t column = 0; column < 7; ++column) {
      for (int32_t row = 0; row < 5; ++row) EXPECT_FALSE(forbidFill(column, row)) << cell(column, row);
    }
  }
}

TEST_F(MatchControlEffectsTest, BeamFromTheEdgeRunsOneArm) {
  Pieces* pieces = special(PiecesEffect_Horizontal, 0, 2);
  testsupport::MessageRecorder recorder;
  match->tryMakePiecesMatch(pieces, MatchInfoDef(pieces->getMatchTypeWhenStriked()));
  tick(40);
  // The left arm has no cell to go to, so the right one reports alone, in the order of its steps.
  const std::vector<std::string> reached{"(1,2)", "(2,2)", "(3,2)", "(4,2)", "(5,2)", "(6,2)"};
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), reached);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchControlEffectsTest, SkippedCellsAreHeldButNotHit) {
  VerticalMatchDelay* beam =
      match->effectVerticalPiecesMatch(3, 2, EffectSwap_LineWithLine, MatchType_Vertical);
  // Must come before the first tick, because the beam reaches (3,3) in that frame.
  beam->addNeedSkipPos(CoordinateInt(3, 3));
  testsupport::MessageRecorder recorder;
  tick(1);
  EXPECT_TRUE(forbidFill(3, 3));
  // Held and struck are separate: the skipped cell refuses a fill like the rest of the column, but
  // its piece stays out of the match.
  EXPECT_TRUE(at(3, 3)->isMatchStateNone());
  EXPECT_EQ(at(3, 1)->MatchState(), MatchState_Matching);
  EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), std::vector<std::string>{"(3,1)"});
  // A combination's beam announces nothing.
  EXPECT_EQ(recorder.count(Msg_VerticalMatch), 0);
  tick(20);
  EXPECT_FALSE(forbidFill(3, 3));
}

TEST_F(MatchControlEffectsTest, ATappedSpecialThatStaysGetsItsLocksBack) {
  Pieces* pieces = special(PiecesEffect_Bomb);
  // With item level 2 the special is still on its cell after it has fired, so the locks taken by
  // the tap have to be given back.
  pieces->setItemLevel(2);
  ASSERT_TRUE(match->tryClickEffectPiecesMatch(pieces));
  EXPECT_TRUE(pieces->isSwapLocked());
  tick(1);
  EXPECT_EQ(at(3, 2), pieces);
  EXPECT_FALSE(pieces->isSwapLocked());
  tick(20);
  EXPECT_TRUE(match->handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchControlEffectsTest, ASwappedSpecialIsSwapLockedUntilItFires) {
  for (int32_t itemLevel : {1, 2}) {
    SCOPED_TRACE(itemLevel);
    board(kBoard);
    Pieces* pieces = special(PiecesEffect_Bomb);
    pieces->setItemLevel(itemLevel);
    Pieces* plain = at(3, 3);
    MatchSwap* swap = pool->spawnMatchSwap();
    swap->PiecesA = pieces;
    swap->PiecesB = plain;
    swap->posA = CoordinateInt(3, 2);
    swap->posB = CoordinateInt(3, 3);
    swap->noneColorEffectSwapWithNormal = true;
    swap->noneColorEffectPieces = pieces;
    match->increaseEffectSwapWaitMatch(swap);
    // A tap before the queue runs would fire the special a second time.
    EXPECT_TRUE(pieces->isSwapLocked());
    EXPECT_FALSE(match->tryClickEffectPiecesMatch(pieces));
    EXPECT_FALSE(plain->isSwapLocked());
    tick(1);
    // At level 1 the special is used up by firing, so the pointer is looked at again only for
    // level 2.
    if (itemLevel > 1) {
      EXPECT_EQ(at(3, 2), pieces);
      EXPECT_FALSE(pieces->isSwapLocked());
    }
    tick(60);
    EXPECT_TRUE(match->handleComplete());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(MatchControlEffectsTest, ColourAimCountsAimablePiecesAndBreaksTiesByColourOrder) {
  board(
      "AAB\n"
      "CDB\n");
  pool->NormalPiecesTypeOrder = {PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D};
  PiecesType best = PiecesType_None;
  PiecesType second = PiecesType_None;
  ASSERT_TRUE(match->getColorAimPiecesType(best, second, false));
  // A and B both count two; A wins because it comes first in the colour order, and B becomes
  // second.
  EXPECT_EQ(best, PiecesType_A);
  EXPECT_EQ(second, PiecesType_B);
  // The locked A no longer counts, which leaves A with one against two B. A ties with C and D for
  // second place and wins by order.
  at(0, 1)->increaseBeEffectMatchLock();
  ASSERT_TRUE(match->getColorAimPiecesType(best, second, false));
  EXPECT_EQ(best, PiecesType_B);
  EXPECT_EQ(second, PiecesType_A);
  EXPECT_EQ(match->getColorAimPiecesType(false), PiecesType_B);
  // Pairs with the increase above; without it A would still count one in the next step.
  at(0, 1)->decreaseBeEffectMatchLock();

  // A cell waiting to be swallowed is not aimed at: with both B so held, C is second.
  pool->increaseStateAtColumnRow(2, 1, ChessboardState_WaitSwallow, 1);
  // Both B drop out, so the counts are A two, C one and D one, and C comes before D in the order.
  pool->increaseStateAtColumnRow(2, 0, ChessboardState_WaitSwallow, 1);
  ASSERT_TRUE(match->getColorAimPiecesType(best, second, false));
  EXPECT_EQ(best, PiecesType_A);
  EXPECT_EQ(second, PiecesType_C);

  // A colour as many as the best is second (the last of them); one only as many as the second is not.
  struct Case {
    const char* board;
    PiecesType second;
  };
  // The first board has two each of A, B and C, so second moves on to C. The second has three A
  // and one each of B, C and D, so it stays with B.
  const Case cases[] = {{"ABC\nABC\n", PiecesType_C}, {"AAB\nACD\n", PiecesType_B}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    board(c.board);
    // Set again after board(), so that the tie-break does not depend on what that call leaves in
    // the order.
    pool->NormalPiecesTypeOrder = {PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D};
    ASSERT_TRUE(match->getColorAimPiecesType(best, second, false));
    EXPECT_EQ(best, PiecesType_A);
    EXPECT_EQ(second, c.second);
  }
}

TEST_F(MatchControlEffectsTest, AtLevelEndTheRemainingSpecialsFireOneByOne) {
  MatchConfig::Cof_AutoMatchTimeGap = 0.25f;
  // Placed in an order other than the firing order, and out of reach of one another: row 4, column
  // 5 and the bomb's columns 1 to 5 on rows 0 to 2 contain no other special. Each start therefore
  // comes from the list and not from a hit.
  special(PiecesEffect_Vertical, 5, 3);
  special(PiecesEffect_Bomb, 3, 0);
  special(PiecesEffect_Horizontal, 1, 4);
  match->IntoFinalMatching = true;
  testsupport::MessageRecorder recorder;
  // Keeps the start messages of the three kinds in the order they were sent; the other messages
  // would get in the way of the comparison.
  auto starts = [&] {
    std::vector<std::string> fired;
    for (const auto& entry : recorder.entries()) {
      if (entry.type == Msg_HorizontalMatch || entry.type == Msg_VerticalMatch ||
          entry.type == Msg_BombMatch) {
        fired.push_back(entry.fields);
      }
    }
    return fired;
  };
  tick(1);  // the final phase lists them
  EXPECT_EQ(match->getAutoMatchCount(), 3);
  tick(1);  // the highest row first, on one row the leftmost
  EXPECT_EQ(starts(), std::vector<std::string>{"(1,4)"});
  // The gap of 0.25 s ends on the fourth frame after a start, so three frames must bring nothing
  // new.
  tick(3);
  EXPECT_EQ(starts(), std::vector<std::string>{"(1,4)"});
  tick(1);  // one gap later the next
  EXPECT_EQ(starts(), (std::vector<std::string>{"(1,4)", "(5,3)"}));
  tick(60);
  EXPECT_EQ(starts(), (std::vector<std::string>{"(1,4)", "(5,3)", "(3,0)"}));
  EXPECT_EQ(match->getAutoMatchCount(), 0);
  EXPECT_TRUE(match->handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchControlEffectsTest, ChameleonsToggleUnderRuleOne) {
  MatchConfig::Cof_ChameleonType = 1;
  pool->NormalPiecesTypeOrder = {PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D};
  // Opens all four colours to the draw; the next test closes them again to leave a single one.
  for (PiecesType colour : pool->NormalPiecesTypeOrder) pool->normalPiecesTypeEnable[colour] = true;
  Pieces* chameleon = special(PiecesEffect_Chameleon);
  chameleon->PiecesType = PiecesType_A;
  testsupport::MessageRecorder recorder;
  match->MatchBonus = 4;
  ASSERT_TRUE(match->picesChameleon());
  // Which colour is drawn is not fixed, so the test remembers it and requires only that it is not
  // the old one.
  const PiecesType drawn = chameleon->PiecesType;
  EXPECT_NE(drawn, PiecesType_A);
  EXPECT_EQ(match->MatchBonus, 0);
  // After the first draw the piece goes back and forth between its old colour and the drawn one,
  // with no new draw.
  const PiecesType expected[] = {PiecesType_A, drawn, PiecesType_A};
  for (PiecesType colour : expected) {
    ASSERT_TRUE(match->picesChameleon());
    EXPECT_EQ(chameleon->PiecesType, colour);
  }
  // One message per call: the first draw and the three turns of the loop.
  EXPECT_EQ(recorder.fieldsOf(Msg_ChameleonEffect), std::vector<std::string>(4, "pieces=1"));
}

TEST_F(MatchControlEffectsTest, ChameleonsAvoidChainsUnderRuleTwo) {
  MatchConfig::Cof_ChameleonType = 2;
  // The chameleon at (1, 2) stands between two A on its row and above two B: only C and D avoid a chain.
  board(
      "CDCD\n"
      "AEAB\n"
      "DBCA\n"
      "CBDC\n");
  pool->NormalPiecesTypeOrder = {PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D, PiecesType_E};
  for (PiecesType colour : pool->NormalPiecesTypeOrder) pool->normalPiecesTypeEnable[colour] = true;
  Pieces* chameleon = at(1, 2);
  chameleon->EffectType = PiecesEffect_Chameleon;
  // A single turn could avoid the chain by luck, so the draw is repeated; each turn starts from
  // the colour the last one left.
  for (int32_t turn = 0; turn < 20; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(match->picesChameleon());
    EXPECT_FALSE(match->hasChainAtColumnRow(1, 2));
  }
  // With no other colour enabled it keeps its own and is still listed.
  for (PiecesType colour : pool->NormalPiecesTypeOrder) pool->normalPiecesTypeEnable[colour] = false;
  // Read only now, because the colour after twenty turns is not known beforehand.
  const PiecesType own = chameleon->PiecesType;
  pool->normalPiecesTypeEnable[own] = true;
  EXPECT_TRUE(match->picesChameleon());
  EXPECT_EQ(chameleon->PiecesType, own);
  // Rule 1 with a single colour keeps it too.
  MatchConfig::Cof_ChameleonType = 1;
  EXPECT_TRUE(match->picesChameleon());
  EXPECT_EQ(chameleon->PiecesType, own);
}

TEST_F(MatchControlEffectsTest, ALiquoriceStopsAPieceBeamButABoosterBeamGoesOn) {
  struct Case {
    const char* name;
    MatchTypeEnum matchType;
    bool stops;
  };
  const Case cases[] = {{"row special", MatchType_Vertical, true},
                        {"row booster", MatchType_PropHorizontal, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kBoard);
    // The plain piece has to leave both the board and the type record before the liquorice takes
    // its cell.
    pool->deleteElement(at(5, 2), DelFromChessBoard | DelFromTypeRecord);
    ASSERT_NE(pool->createElementAddToCBAndRecord(5, 2, Ele_Liquorice, 1, 0, 0, 0, 0), nullptr);
    // A beam strikes the fence of each cell on the side it comes from: the one beyond a stop stays.
    ASSERT_NE(pool->createElementAddToCBAndRecord(5, 2, Ele_Fence, 1, 1, 1, 0, 0), nullptr);
    testsupport::MessageRecorder recorder;
    match->effectHorizontalPiecesMatch(3, 2, EffectSwap_None, c.matchType);
    tick(40);
    // The fence stands between (5,2) and (6,2). A beam that stops on (5,2) does not reach the far
    // side, so the fence and the piece on (6,2) both stay.
    EXPECT_EQ(pool->checkItemFenceExist(5, 2, MatchDefine::CoorDirection_Right), c.stops);
    EXPECT_EQ(recorder.fieldsOf(Msg_LineMatchBroken),
              c.stops ? std::vector<std::string>{"(5,2)"} : std::vector<std::string>{});
    EXPECT_EQ(at(6, 2) != nullptr, c.stops);
    // The left arm runs to the edge in both cases; a stop ends one arm only.
    EXPECT_EQ(at(0, 2), nullptr);
    EXPECT_EQ(match->getDelayMatchCount(), 0);
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(MatchControlEffectsTest, MagicBoxStrikesHitTheirCellsAfterTheWaitAndGiveBackTheirHolds) {
  MatchConfig::Cof_MagicBoxHandleMatchTime = 0.1f;
  Pieces* held = at(2, 2);
  // The cells are reserved before the call, once each, and the strike gives back exactly that one.
  // A count left over would show in the state check below.
  for (const CoordinateInt& reserved : {CoordinateInt(1, 1), CoordinateInt(5, 3)})
    pool->increaseStateAtColumnRow(reserved.column, reserved.row, ChessBoardState_SingleMatch, 1);
  // The first entry names a piece that is held until the strike, the second passes 0 and holds
  // none.
  match->eleStrikeMatch_MagicBox({{CoordinateInt(1, 1), held->ObjUUID()}, {CoordinateInt(5, 3), 0}});
  EXPECT_TRUE(held->isMoveLocked());
  tick(1);
  EXPECT_TRUE(at(1, 1)->isMatchStateNone());
  tick(1);
  for (const CoordinateInt& hit : {CoordinateInt(1, 1), CoordinateInt(5, 3)}) {
    EXPECT_EQ(at(hit.column, hit.row)->MatchState(), MatchState_Matching);
    EXPECT_FALSE(pool->getExistStateAtColumnRow(hit.column, hit.row, ChessBoardState_SingleMatch));
  }
  EXPECT_FALSE(held->isMoveLocked());
  tick(10);
  // The held piece on (2,2) was locked but not struck, so its cell is not in the set.
  EXPECT_EQ(emptyCells(), (Cells{{1, 1}, {5, 3}}));
  EXPECT_TRUE(match->handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchControlEffectsTest, AMagicStoneBlastsTheEightCellsItFacesOnceAndEndsItsShow) {
  MatchConfig::Cof_MagicStoneMatchWaitTime = 0.1f;
  MatchConfig::Cof_MagicStoneBombGapTime = 0.25f;
  struct Case {
    DirectionTypeEnum direction;
    CoordinateInt at;
    Cells cells;
  };
  // Two cells to each side on the stone's own row, three on the next row it faces and one on the
  // row after that. For the stone at (3,1) facing up that is 4 + 3 + 1 = 8.
  const Case cases[] = {
      {Direction_Top, {3, 1}, {{1, 1}, {2, 1}, {4, 1}, {5, 1}, {2, 2}, {3, 2}, {4, 2}, {3, 3}}},
      {Direction_Down, {3, 3}, {{1, 3}, {2, 3}, {4, 3}, {5, 3}, {2, 2}, {3, 2}, {4, 2}, {3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    board(kBoard);
    // The stone is a local object and not on the board. It must live until the show has ended,
    // because NeedShowMagic is cleared frames after the call.
    ItemMagicStone stone(1, c.direction);
    stone.setColumnRow(c.at.column, c.at.row);
    stone.NeedShowMagic = true;
    testsupport::MessageRecorder recorder;
    match->checkMagicStoneShowMagic(&stone);
    EXPECT_EQ(recorder.count(Msg_MagicStoneBombStart), 1);
    tick(1);
    EXPECT_EQ(emptyCells(), Cells{});
    EXPECT_TRUE(at(3, 2)->isMatchStateNone());
    tick(1);
    // The strike comes with the second frame, after 0.1 s, while the show goes on until the
    // fourth, after 0.25 s.
    EXPECT_EQ(at(3, 2)->MatchState(), MatchState_Matching);
    // The show lasts its gap from the start, then the stone may show again.
    tick(1);
    EXPECT_TRUE(stone.NeedShowMagic);
    tick(1);
    EXPECT_FALSE(stone.NeedShowMagic);
    EXPECT_EQ(match->getDelayMatchCount(), 0);
    tick(10);
    EXPECT_EQ(emptyCells(), c.cells);
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(MatchControlEffectsTest, ARocketShellFiresTheBeamOfItsPlacementAtItsOwnPace) {
  const std::pair<PlaceTypeEnum, Cells> cases[] = {
      {Place_Vertical, {{3, 0}, {3, 1}, {3, 3}, {3, 4}}},
      {Place_Horizontal, {{0, 2}, {1, 2}, {2, 2}, {4, 2}, {5, 2}, {6, 2}}},
      {Place_None, {}},
  };
  for (const auto& [place, cells] : cases) {
    SCOPED_TRACE(place);
    board(kBoard);
    ItemRocketShell shell(1, place);
    shell.setColumnRow(3, 2);
    match->eleStrikeMatch_RocketShell(&shell);
    // Place_None must create no record. The assertion also guards the front() call below, which
    // needs a list that is not empty.
    ASSERT_EQ(match->getDelayMatchCount(), cells.empty() ? 0 : 1);
    if (!cells.empty()) {
      const MatchEffectDelay* beam = match->getEffectMatchDelayList().front();
      // The list holds base pointers, so the placement decides which beam type to cast to; the
      // wrong branch would read a different class.
      const float gap = place == Place_Vertical
                            ? static_cast<const VerticalMatchDelay*>(beam)->GapTimeEachSpread
                            : static_cast<const HorizontalMatchDelay*>(beam)->GapTimeEachSpread;
      // An exact comparison of floats is fine here, as the gap is expected to be the config value
      // itself and not a computed one.
      EXPECT_EQ(gap, MatchConfig::Cof_RocketGapTimeEachSpread);
    }
    tick(40);
    // The shell's own cell is not the beam's to take.
    EXPECT_EQ(emptyCells(), cells);
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(MatchControlEffectsTest, RandomBoosterStrikesHitEveryReservedCellAtOnceAfterTheWait) {
  MatchConfig::Cof_UsePropRandomMatchWaitTime = 0.1f;
  const std::vector<CoordinateInt> targets{{0, 0}, {6, 4}, {3, 2}};
  // The record returned is already in the match control's list, so ticking runs it and the test
  // does not delete it.
  auto* record = match->increaseDelayMatch<RandomPropMatchDelay>();
  record->setData();
  record->randomMatchPosList = targets;
  for (const CoordinateInt& cell : targets)
    pool->increaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch, 1);
  tick(1);
  EXPECT_TRUE(at(0, 0)->isMatchStateNone());
  tick(1);
  // All three targets are struck in the same frame although they lie far apart, and each
  // reservation is given back with its hit.
  for (const CoordinateInt& cell : targets) {
    EXPECT_EQ(at(cell.column, cell.row)->MatchState(), MatchState_Matching);
    EXPECT_FALSE(pool->getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch));
  }
  // The record ends with the strike; the struck pieces finish their own match time during the
  // frames that follow.
  EXPECT_EQ(match->getDelayMatchCount(), 0);
  tick(10);
  EXPECT_EQ(emptyCells(), (Cells{{0, 0}, {6, 4}, {3, 2}}));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
