/*
 * Drives the player's operations on the director, frame by frame, on scripted boards: boosters,
 * the forced swap, the random booster and continuing after a loss. A MessageTap notes the cell,
 * type and frame of piece hits, and a MessageRecorder keeps the order of messages, so the tests
 * can check when something happens as well as where. A booster is accepted in WaitSwap, may wait
 * in DelayToNext, and is then fired in Matching by the EliminatePropUseControl. Some tests call
 * handleEliminate on that control directly, which leaves out the wait and the state changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/ProfitItemControl.h"
#include "MatchThree/Match/EliminatePropUseControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"
#include "ScriptedBoardFixture.h"
#include "support/BoardInvariants.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Five by five, no three in a row; rows grow upward, the text's top row is row 4.
constexpr const char* kBoosterBoard =
    "ABCAB\n"
    "BCABC\n"
    "CABCA\n"
    "ABCAB\n"
    "BCABC\n";

// The frame is the fixture's tick count at the moment of the hit, so a hit during the first tick
// after a reset carries 1.
struct Hit {
  int32_t column;
  int32_t row;
  MatchTypeEnum type;
  int32_t frame;
};

class GameDirectorOperationsTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kBoosterBoard, 5);
  }
  void tick() {
    // Counted up before the loop runs, because the hits are reported from inside it and must carry
    // the number of the current frame.
    ++frame;
    director->matchGameLoop(1.0f / 60.0f);
  }
  void waitSwap() { director->setMatchState(GameState_WaitSwap); }
  // The cells hit with one of the booster match types, each once.
  std::vector<CoordinateInt> boosterCells() const {
    // Duplicates are dropped and the cells sorted by column, then row, so the result can be
    // compared with a plain list of cells however the beams spread.
    std::vector<CoordinateInt> out;
    for (const Hit& hit : hits) {
      // This relies on the booster types standing together in the enum from PropHammer to
      // PropRandom. Hits from ordinary matches that follow the booster fall outside the range.
      if (hit.type < MatchType_PropHammer || hit.type > MatchType_PropRandom) continue;
      const CoordinateInt cell(hit.column, hit.row);
      if (std::find(out.begin(), out.end(), cell) == out.end()) out.push_back(cell);
    }
    std::sort(out.begin(), out.end(), [](CoordinateInt a, CoordinateInt b) {
      return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    return out;
  }

  int32_t frame = 0;
  std::vector<Hit> hits;
  // The cell is copied while the message is being delivered, since the piece may have moved or
  // gone by the time a test looks at it.
  testsupport::MessageTap<MsgPiecesMatch> tap{[this](const MsgPiecesMatch& m) {
    hits.push_back({m.matchedPieces->Column, m.matchedPieces->Row, m.matchType, frame});
  }};
  testsupport::MessageRecorder recorder;
};

// The cells come out in the order that boosterCells sorts to, as they do from columnCells, so both
// can be compared with it directly.
std::vector<CoordinateInt> rowCells(int32_t row) {
  std::vector<CoordinateInt> out;
  for (int32_t column = 0; column < 5; ++column) out.emplace_back(column, row);
  return out;
}

std::vector<CoordinateInt> columnCells(int32_t column) {
  std::vector<CoordinateInt> out;
  for (int32_t row = 0; row < 5; ++row) out.emplace_back(column, row);
  return out;
}

TEST_F(GameDirectorOperationsTest, EachBoosterFiresInTheFirstMatchingFrameOnItsCells) {
  struct Case {
    const char* name;
    std::function<void(GameDirector*)> use;
    Hit first;  // the first hit, in the first Matching frame (the second tick)
    std::vector<CoordinateInt> cells;
  };
  // The cross covers row 2 and column 1. Their shared cell (1,2) is left out of the column part so
  // that it appears once, which makes 5 + 4 = 9 cells.
  std::vector<CoordinateInt> cross = rowCells(2);
  for (const CoordinateInt& cell : columnCells(1)) {
    if (cell.row != 2) cross.push_back(cell);
  }
  std::sort(cross.begin(), cross.end(), [](CoordinateInt a, CoordinateInt b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  });
  // The cross reports its centre as a hammer hit. The two column boosters cover their whole column
  // either way and differ in the starting end: row 0 going up, row 4 going down.
  const Case cases[] = {
      {"hammer", [](GameDirector* d) { d->useHammerItem(3, 1); }, {3, 1, MatchType_PropHammer, 2}, {{3, 1}}},
      {"cross", [](GameDirector* d) { d->useCrossMatchItem(1, 2); }, {1, 2, MatchType_PropHammer, 2}, cross},
      // The row booster starts at the match zone's first column, whatever cell was touched.
      {"row",
       [](GameDirector* d) { d->useHorPropAtRow(3); },
       {0, 3, MatchType_PropHorizontal, 2},
       rowCells(3)},
      {"column up",
       [](GameDirector* d) { d->useVerPropAtColumn(2, true); },
       {2, 0, MatchType_PropVertical, 2},
       columnCells(2)},
      {"column down",
       [](GameDirector* d) { d->useVerPropAtColumn(4, false); },
       {4, 4, MatchType_PropVertical, 2},
       columnCells(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on a new board, because the one before has removed pieces. The frame count
    // goes back to 0 too, so that frame 2 means the second tick after the booster.
    board(kBoosterBoard, 5);
    hits.clear();
    recorder.clear();
    frame = 0;
    // In Matching a booster does nothing at all.
    director->setMatchState(GameState_Matching);
    // Setting the state can itself send a message, so the recorder is emptied between that and the
    // booster; whatever it holds afterwards comes from the booster.
    recorder.clear();
    c.use(director);
    EXPECT_TRUE(recorder.entries().empty());

    waitSwap();
    recorder.clear();
    c.use(director);
    ASSERT_GE(recorder.entries().size(), 2u);
    EXPECT_EQ(recorder.entries()[0].type, Msg_ChessBoardWillChange);
    // State 1 is WaitSwap and 3 is DelayToNext, as the checks around this line show. The warning
    // that the board will change has to come before the state change.
    EXPECT_EQ(recorder.entries()[1], (testsupport::MessageRecorder::Entry{Msg_GameStateChange, "1->3"}));
    EXPECT_EQ(director->MatchState(), GameState_DelayToNext);
    EXPECT_EQ(pool->RemainStep.GetValue(), 5);  // no step is used

    tick();
    EXPECT_TRUE(hits.empty());  // the wait ends: Matching from now on
    // The limit of 240 ticks ends the test with a failed check instead of an endless loop should
    // Matching go on for ever.
    for (int i = 0; i < 240 && director->MatchState() == GameState_Matching; ++i) tick();
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].column, c.first.column);
    EXPECT_EQ(hits[0].row, c.first.row);
    EXPECT_EQ(hits[0].type, c.first.type);
    EXPECT_EQ(hits[0].frame, c.first.frame);
    EXPECT_EQ(boosterCells(), c.cells);
  }
}

TEST_F(GameDirectorOperationsTest, TheHammerWaitsItsConfiguredTime) {
  MatchConfig::Cof_UsePropSingleMatchWaitTime = 0.1f;
  waitSwap();
  director->useHammerItem(0, 0);
  // Six ticks of 1/60 s come to about 0.1 s, yet the wait still holds after them. The seventh tick
  // switches to Matching without a hit, and the eighth strikes.
  for (int i = 0; i < 6; ++i) tick();
  EXPECT_EQ(director->MatchState(), GameState_DelayToNext);
  tick();
  EXPECT_EQ(director->MatchState(), GameState_Matching);
  EXPECT_TRUE(hits.empty());
  tick();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].type, MatchType_PropHammer);
}

TEST_F(GameDirectorOperationsTest, PendingBoostersFireTogetherInTheirFixedOrder) {
  EliminatePropUseControl* props = director->getMatchControl()->getEliminatePropUseControl();
  // Queued in the reverse of the order in which they fire, so the hammer, row, column sequence
  // below can only come from handleEliminate.
  props->useVerPropAtColumn(4, true);
  props->useHorPropAtRow(2);
  props->useHammerMatchAtColumnRow(2, 4);
  bool existMatch = false;
  props->handleEliminate(existMatch);
  EXPECT_TRUE(existMatch);
  // Just the starting cell of each booster is hit in this call; the rest of the row and column
  // would follow from later updates.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].type, MatchType_PropHammer);
  EXPECT_EQ(hits[1].type, MatchType_PropHorizontal);
  EXPECT_EQ(hits[1].column, 0);
  EXPECT_EQ(hits[2].type, MatchType_PropVertical);
  EXPECT_EQ(hits[2].row, 0);
  // The stored position goes back to (-1,-1) once used. Without that the same hammer would strike
  // again on the next call.
  EXPECT_EQ(props->hammerMatchPos, CoordinateInt(-1, -1));
  existMatch = false;
  props->handleEliminate(existMatch);  // nothing pending any more
  EXPECT_FALSE(existMatch);
}

TEST_F(GameDirectorOperationsTest, InMatchModelTwoHammerRowAndColumnSpreadJamButTheCrossDoesNot) {
  struct Case {
    const char* name;
    std::function<void(EliminatePropUseControl*)> use;
    std::vector<CoordinateInt> jammed;  // the cells left with jam, the board's own at (4, 4) aside
  };
  // The honey is placed inside the action, not beforehand, because the loop builds a new board for
  // each case and the honey has to stand on that one.
  const Case cases[] = {
      {"hammer", [](EliminatePropUseControl* p) { p->useHammerMatchAtColumnRow(0, 0); }, {{0, 0}}},
      {"cross", [](EliminatePropUseControl* p) { p->useCrossMatchAtColumnRow(0, 0); }, {}},
      {"row", [](EliminatePropUseControl* p) { p->useHorPropAtRow(2); }, rowCells(2)},
      {"column", [](EliminatePropUseControl* p) { p->useVerPropAtColumn(2, true); }, columnCells(2)},
      // Honey on the first cell keeps jam off it; the beam beyond still spreads jam.
      {"row from under honey",
       [this](EliminatePropUseControl* p) {
         pool->createElementAddToCBAndRecord(0, 2, Ele_Honey, 1, 0, 0, 0, 0);
         p->useHorPropAtRow(2);
       },
       {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"column from under honey",
       [this](EliminatePropUseControl* p) {
         pool->createElementAddToCBAndRecord(2, 0, Ele_Honey, 1, 0, 0, 0, 0);
         p->useVerPropAtColumn(2, true);
       },
       {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
  };
  MatchConfig::Cof_MatchModel = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kBoosterBoard, 5);
    // The starting jam sits on (4,4), a cell that none of the boosters here covers, so it cannot
    // be mistaken for spread jam and the scan below leaves it out.
    pool->createElementAddToCBAndRecord(4, 4, Ele_Jam, 1, 0, 0, 0, 0);
    pool->ExistJamNum = 1;
    MatchControl* match = director->getMatchControl();
    c.use(match->getEliminatePropUseControl());
    bool existMatch = false;
    match->getEliminatePropUseControl()->handleEliminate(existMatch);
    // Two seconds of updates let the beams reach the far edge. The match control is updated
    // directly, without the director's game loop around it.
    for (int i = 0; i < 120; ++i) match->update(1.0f / 60.0f);
    std::vector<CoordinateInt> jammed;
    for (int32_t column = 0; column < 5; ++column) {
      for (int32_t row = 0; row < 5; ++row) {
        if (column == 4 && row == 4) continue;
        if (pool->getMatchItem(column, row)->isHaveFixedItem(Ele_Jam)) jammed.emplace_back(column, row);
      }
    }
    EXPECT_EQ(jammed, c.jammed);
  }
}

TEST_F(GameDirectorOperationsTest, TheCrossAndItsBeamsHitAMultiCellItemOnce) {
  // The bear's cells are (1,1) (2,1) (1,2) (2,2): the cross's own hit and both beams reach it. It
  // recovers at once, so only the shared id keeps the beams from taking more levels.
  MatchConfig::Cof_MatchRecoverTime_Common = 0.0f;
  ItemBase* bear = testsupport::putElementOver(*pool, 1, 1, Ele_IceCubeBear, 3);
  ASSERT_NE(bear, nullptr);
  MatchControl* match = director->getMatchControl();
  match->getEliminatePropUseControl()->useCrossMatchAtColumnRow(1, 1);
  bool existMatch = false;
  match->getEliminatePropUseControl()->handleEliminate(existMatch);
  for (int i = 0; i < 120; ++i) match->update(1.0f / 60.0f);
  // One hit takes the bear from level 3 to 2. A lower level would mean that a beam counted as a
  // new hit on it.
  EXPECT_EQ(bear->ItemLevel(), 2);
}

TEST_F(GameDirectorOperationsTest, BoostersAreRefusedWhereNoItemTakesTheHit) {
  // The top row and the middle column are nothing but holes. Row 4 and column 2 are therefore
  // refused, while row 3 is allowed although it has a hole at (2,3).
  board(
      "#####\n"
      "AB#AB\n"
      "CA#CA\n"
      "AB#AB\n"
      "BC#BC\n",
      5);
  waitSwap();
  EXPECT_TRUE(director->checkUseHammerEnable(0, 0));
  EXPECT_FALSE(director->checkUseHammerEnable(2, 1));
  EXPECT_FALSE(director->checkUseCrossMatchEnable(2, 1));
  EXPECT_FALSE(director->checkBombPropEnableAtColumnRow(9, 9));
  EXPECT_FALSE(director->checkUseHorPropEnableAtRow(4));
  EXPECT_TRUE(director->checkUseHorPropEnableAtRow(3));
  EXPECT_FALSE(director->checkUseVerPropEnableAtColumn(2));
  EXPECT_EQ(director->checkHammerItemMatchPieces(2, 1), nullptr);
  EXPECT_EQ(director->checkHammerItemMatchPieces(0, 0), at(0, 0));

  // The use calls refuse on their own, without the caller having asked the check functions first:
  // no message goes out and the board still waits for a move.
  recorder.clear();
  director->useHammerItem(2, 1);
  director->useHorPropAtRow(4);
  director->useVerPropAtColumn(2, false);
  EXPECT_TRUE(recorder.entries().empty());
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
}

TEST_F(GameDirectorOperationsTest, AForcedSwapUsesNoStepAndOnlyInWaitSwap) {
  // The bottom row begins B, C. During Matching the swap is ignored, so B stays on (0,0).
  director->setMatchState(GameState_Matching);
  director->useForceSwapItem(0, 0, 1, 0);
  EXPECT_EQ(at(0, 0)->PiecesType, PiecesType_B);
  waitSwap();
  director->useForceSwapItem(0, 0, 1, 0);
  for (int i = 0; i < 120 && director->MatchState() != GameState_WaitSwap; ++i) tick();
  // These ticks run whatever the state is, which gives the swap time to finish and a pair that was
  // going to swing back time to do so.
  for (int i = 0; i < 120; ++i) tick();
  // Unlike pieces swapped by force stay swapped without a match.
  EXPECT_EQ(at(0, 0)->PiecesType, PiecesType_C);
  EXPECT_EQ(at(1, 0)->PiecesType, PiecesType_B);
  EXPECT_EQ(pool->RemainStep.GetValue(), 5);
}

// ---- the random booster ----

class RandomBoosterTest : public GameDirectorOperationsTest {
 protected:
  void SetUp() override {
    GameDirectorOperationsTest::SetUp();
    // Ticks of 0.05 s count a 0.1 s wait down to exactly zero in two frames.
    MatchConfig::Cof_UsePropRandomMatchWaitTime = 0.1f;
  }
  // Counts frames as tick does but takes the length of the step, so that the wait can be made to
  // end on an exact frame.
  void tickBy(float dt) {
    ++frame;
    director->matchGameLoop(dt);
  }
  // Plays the turn out: the board waits for a move again or the level is over.
  void settle() {
    // Ends when the board waits for a move, when the level is over, or after 600 ticks, which is
    // 30 seconds of play.
    for (int i = 0;
         i < 600 && director->MatchState() != GameState_WaitSwap && recorder.count(Msg_GameOver) == 0; ++i)
      tickBy(0.05f);
  }
  int32_t reservations(int32_t column, int32_t row) const {
    // A cell without a status gives -1, so it cannot be taken for a cell that merely has no
    // reservation.
    const ChessboardStatus* status = pool->getChessboardStatus(column, row);
    return status == nullptr ? -1 : status->singleMatch;
  }
  std::vector<CoordinateInt> randomHitCells() const {
    // Unlike boosterCells this keeps repeats and the order of the hits, because the strikes are
    // compared with the chosen cells one by one.
    std::vector<CoordinateInt> out;
    for (const Hit& hit : hits) {
      if (hit.type == MatchType_PropRandom) out.emplace_back(hit.column, hit.row);
    }
    return out;
  }

  struct HighLight {
    CoordinateInt cell;
    MatchTypeEnum type;
  };
  std::vector<HighLight> highLights;
  testsupport::MessageTap<MsgMatchPosHighLight> highLightTap{[this](const MsgMatchPosHighLight& m) {
    highLights.push_back({CoordinateInt(m.column, m.row), m.matchType});
  }};
};

TEST_F(RandomBoosterTest, FourReservedCellsAreStruckOnceTheWaitIsOverAndASeedChoosesThemAgain) {
  std::vector<CoordinateInt> first;
  // The second run uses the same seed on the same board and must choose the same four cells. In
  // the first run the comparison with first holds trivially, as it has just been stored.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    board(kBoosterBoard, 5);
    hits.clear();
    highLights.clear();
    frame = 0;
    waitSwap();
    recorder.clear();
    // Seeded right before the call, so that random numbers drawn while the board was being set up
    // cannot shift the choice.
    MatchDataPool::setChessBoardSeed(4242);
    const std::optional<std::vector<CoordinateInt>> cells = director->useRandomMatchProp();
    // The optional tells two outcomes apart: no value means the booster was refused, while a list,
    // even an empty one, means it was accepted.
    ASSERT_TRUE(cells.has_value());
    ASSERT_EQ(cells->size(), 4u);
    // Announced, then Matching at once with no step used, then each chosen cell shown in order.
    ASSERT_GE(recorder.entries().size(), 2u);
    EXPECT_EQ(recorder.entries()[0].type, Msg_ChessBoardWillChange);
    EXPECT_EQ(recorder.entries()[1], (testsupport::MessageRecorder::Entry{Msg_GameStateChange, "1->2"}));
    EXPECT_EQ(director->MatchState(), GameState_Matching);
    EXPECT_EQ(pool->RemainStep.GetValue(), 5);
    ASSERT_EQ(highLights.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(highLights[i].cell, (*cells)[i]);
      EXPECT_EQ(highLights[i].type, MatchType_PropRandom);
      // Every cell is taken, so each reservation sent the next search elsewhere.
      EXPECT_EQ(reservations((*cells)[i].column, (*cells)[i].row), 1);
    }
    if (run == 0) first = *cells;
    EXPECT_EQ(*cells, first);

    // The first tick leaves 0.05 s of the 0.1 s wait. The second brings it to zero and strikes in
    // that same frame, which is why the hits carry frame 2.
    tickBy(0.05f);
    EXPECT_TRUE(randomHitCells().empty());
    tickBy(0.05f);
    EXPECT_EQ(randomHitCells(), *cells);
    for (const Hit& hit : hits) EXPECT_EQ(hit.frame, 2);
    settle();
    EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
    // A settled board has all its counters back at zero, so this also shows that the reservations
    // of the four cells were given back.
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(RandomBoosterTest, OutsideWaitSwapNothingHappens) {
  for (GameState state : {GameState_Matching, GameState_DelayToNext}) {
    SCOPED_TRACE(state);
    // The delay is entered through its own function, with a following state and one second to run,
    // so the director is in a real wait when the booster is tried.
    if (state == GameState_DelayToNext)
      director->intoDelayToNextState(GameState_Matching, 1.0f, nullptr);
    else
      director->setMatchState(state);
    recorder.clear();
    EXPECT_FALSE(director->useRandomMatchProp().has_value());
    EXPECT_TRUE(recorder.entries().empty());
    EXPECT_EQ(director->MatchState(), state);
    // A refused booster must leave nothing behind: no queued cell and, by the settled-board check,
    // no reservation either.
    EXPECT_TRUE(director->getMatchControl()->getEliminatePropUseControl()->randomMatchPosList.empty());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(RandomBoosterTest, WithFewerCellsThanStrikesACellIsStruckAgainAndEveryReservationIsReleased) {
  // Three pieces between holes: nothing falls, so the three cells are all there is.
  board("A#B#C\n", 5);
  waitSwap();
  MatchDataPool::setChessBoardSeed(7);
  const std::optional<std::vector<CoordinateInt>> cells = director->useRandomMatchProp();
  ASSERT_TRUE(cells.has_value());
  ASSERT_EQ(cells->size(), 4u);
  // All the cells lie in row 0, so sorting by column is enough to bring equal ones together, which
  // std::unique needs in order to drop them.
  std::vector<CoordinateInt> distinct = *cells;
  std::sort(distinct.begin(), distinct.end(),
            [](CoordinateInt a, CoordinateInt b) { return a.column < b.column; });
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(distinct, (std::vector<CoordinateInt>{{0, 0}, {2, 0}, {4, 0}}));
  // Four strikes over three cells: one cell holds two reservations and the others one each, so the
  // counter has to count and not just mark a cell as taken.
  EXPECT_EQ(reservations(0, 0) + reservations(2, 0) + reservations(4, 0), 4);
  settle();
  // The second strike on a cell finds its piece already taken.
  EXPECT_EQ(randomHitCells(), std::vector<CoordinateInt>(cells->begin(), cells->begin() + 3));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(RandomBoosterTest, ABoardWithoutATiledCellGetsNoTargetAndNothingIsReservedOrStruck) {
  board("###\n###\n", 5);
  waitSwap();
  const std::optional<std::vector<CoordinateInt>> cells = director->useRandomMatchProp();
  // With no cell to strike the booster still counts as accepted. The list is empty but present,
  // and the director moves on to Matching all the same.
  ASSERT_TRUE(cells.has_value());
  EXPECT_TRUE(cells->empty());
  EXPECT_TRUE(highLights.empty());
  EXPECT_EQ(director->MatchState(), GameState_Matching);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  tickBy(0.05f);
  tickBy(0.05f);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// ---- continuing after a loss ----

class ContinueTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kPlainBoard, 1);
  }
  // Plays the last step: the turn settles into the loss.
  void loseOnTheLastStep() {
    // The steps are set to 0 directly instead of a move being played. The match phase then finds
    // no steps left when the board settles, and reports the loss.
    pool->RemainStep = Zorvin::SafeInt(0);
    director->setMatchState(GameState_Matching);
    for (int i = 0; i < 600 && recorder.count(Msg_GameOver) == 0; ++i) director->matchGameLoop(1.0f / 30.0f);
    ASSERT_EQ(recorder.count(Msg_GameOver), 1);
  }
  testsupport::MessageRecorder recorder;
};

TEST_F(ContinueTest, ExtraStepsAfterALossResumePlay) {
  loseOnTheLastStep();
  // After the loss the director rests in GameState_None, where no move is possible. Adding the
  // steps has to bring back WaitSwap as well as raise the counter.
  EXPECT_EQ(director->MatchState(), GameState_None);
  ASSERT_TRUE(director->checkHaveRebornCondition());
  director->increaseStepToContinue(5);
  EXPECT_EQ(pool->RemainStep.GetValue(), 5);
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  // Play goes on: a move is accepted and uses a step.
  ASSERT_TRUE(director->trySwapPieces(0, 1, 1, 1));
  // The swap is accepted while the state is still WaitSwap, so the loop runs until the turn really
  // begins before the count is expected to drop from 5 to 4.
  for (int i = 0; i < 600 && director->MatchState() == GameState_WaitSwap; ++i)
    director->matchGameLoop(1.0f / 30.0f);
  EXPECT_EQ(pool->RemainStep.GetValue(), 4);
  EXPECT_EQ(recorder.count(Msg_GameOver), 1);
}

TEST_F(ContinueTest, AContinueMadeWhileTheLossIsReportedHolds) {
  // The time is added from inside the loss message, while the director is still reporting it.
  // Whatever the director does after sending must not put the state back to None over the WaitSwap
  // that the continue has set.
  testsupport::MessageTap<MsgGameOver> tap{
      [this](const MsgGameOver&) { director->increaseTimeToContinue(30); }};
  loseOnTheLastStep();
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  EXPECT_FLOAT_EQ(pool->RemainTime.GetValue(), 30.0f);
}

TEST_F(ContinueTest, RebornQueuesTheGrantedBoosters) {
  loseOnTheLastStep();
  std::vector<std::string> names;
  // Each message is reduced to name, number of target pieces and added steps, with a missing piece
  // list counted as 0.
  testsupport::MessageTap<MsgProfitItemTakeEffect> tap{[&](const MsgProfitItemTakeEffect& m) {
    names.push_back(m.putInfoName + ":" +
                    std::to_string(m.targetPiecesList ? m.targetPiecesList->size() : 0) + "+" +
                    std::to_string(m.addStepNum));
  }};
  director->reborn({{ProfitItem_Bomb, 1}, {ProfitItem_AddStep5, 1}});
  // The two boosters arrive in a single message, which carries one target piece for the bomb and
  // the 5 steps together.
  EXPECT_EQ(names, (std::vector<std::string>{":1+5"}));
  EXPECT_EQ(pool->RemainStep.GetValue(), 5);
  // A special was put in, so the board runs a match phase.
  EXPECT_EQ(director->MatchState(), GameState_Matching);
}

TEST_F(ContinueTest, NoContinueAfterALostShuffle) {
  // Two by two, four colours: no move and no arrangement with one, so the shuffle fails.
  board("AB\nCD\n", 3);
  director->setMatchState(GameState_Matching);
  for (int i = 0; i < 600 && recorder.count(Msg_GameOver) == 0; ++i) director->matchGameLoop(1.0f / 30.0f);
  ASSERT_EQ(recorder.count(Msg_GameOver), 1);
  // Three steps are left, so it is the kind of loss that rules out a continue here, not the step
  // counter.
  EXPECT_FALSE(director->checkHaveRebornCondition());
  // All three ways to go on are tried and none may act: the state stays None and the steps stay at
  // 3, where an accepted grant of five would give 8.
  director->reborn({{ProfitItem_AddStep5, 1}});
  director->increaseStepToContinue(5);
  director->increaseTimeToContinue(5);
  EXPECT_EQ(director->MatchState(), GameState_None);
  EXPECT_EQ(pool->RemainStep.GetValue(), 3);
}

}  // namespace
}  // namespace MatchThree
