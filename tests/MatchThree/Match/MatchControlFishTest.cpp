/*
 * Fires fish specials on small hand-drawn boards and checks where their flights go, what they take
 * when they land and what they leave behind. A fish is fired by a direct hit, by a queued swap, by
 * a direct call of a combination method or by a swap through the director. One or more frames
 * later the control's list of timed records holds one round record and one record for each flight,
 * and the tests read the aims, carried effects and source ids from these. Further ticks let the
 * flights land, after which the emptied cells and recorded messages are compared with sets built
 * from the round and the targets. Flight records belong to the control, so pointers to them are
 * good only until the flight ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Match/FishMatchDelay.h"
#include "MatchThree/Match/FishRoundMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"

namespace MatchThree {
namespace {

// Seven columns, five rows, no chain anywhere.
constexpr const char* kBoard =
    "ABCDABC\n"
    "CDABCDA\n"
    "BCDABCD\n"
    "DABCDAB\n"
    "ABCDABC\n";
// The same with a hole above the centre (3, 2).
constexpr const char* kHoleBoard =
    "ABCDABC\n"
    "CDA#CDA\n"
    "BCDABCD\n"
    "DABCDAB\n"
    "ABCDABC\n";

using Cell = std::pair<int32_t, int32_t>;
using Cells = std::set<Cell>;

// Gives "(3,2)" for column 3, row 2, the form in which the recorded message fields write a cell,
// so the results can be compared with them as strings.
std::string text(Cell cell) {
  return "(" + std::to_string(cell.first) + "," + std::to_string(cell.second) + ")";
}

// Adds set-based views of the board and of the control's record list. The cell helpers loop over
// seven columns and five rows, so they fit kBoard and kHoleBoard only; a test with a taller board
// must not use them.
class MatchControlFishTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    board(kBoard);
  }
  // Tiled cells left without a piece.
  Cells emptyCells() const {
    Cells cells;
    for (int32_t column = 0; column < 7; ++column) {
      for (int32_t row = 0; row < 5; ++row) {
        // The tile check keeps the hole of kHoleBoard out of the result: it has no piece either,
        // yet nothing was taken from it.
        if (pool->isExistTile(column, row) && at(column, row) == nullptr) cells.insert({column, row});
      }
    }
    return cells;
  }
  // A flight holds this state on the cell it aims at until it is done, so the result should equal
  // the set of current targets. A cell reserved twice appears once; tests that care about shared
  // targets compare counts as well.
  Cells reserved() const {
    Cells cells;
    for (int32_t column = 0; column < 7; ++column) {
      for (int32_t row = 0; row < 5; ++row) {
        if (pool->getExistStateAtColumnRow(column, row, ChessBoardState_SingleMatch))
          cells.insert({column, row});
      }
    }
    return cells;
  }
  // The record's type is checked before the cast, so the static_cast is valid. Flights keep the
  // order of the control's list, and the tests rely on it: index 0 is the flight that carries the
  // id of the fish that was fired.
  std::vector<FishMatchDelay*> flights() const {
    std::vector<FishMatchDelay*> list;
    for (MatchEffectDelay* record : match->getEffectMatchDelayList()) {
      if (record->DelayMatchType() == DelayMatch_Fish) list.push_back(static_cast<FishMatchDelay*>(record));
    }
    return list;
  }
  // Returns the first round record, or null when none is waiting, so callers assert on it before
  // reading its cells.
  FishRoundMatchDelay* round() const {
    for (MatchEffectDelay* record : match->getEffectMatchDelayList()) {
      if (record->DelayMatchType() == DelayMatch_FishRound) return static_cast<FishRoundMatchDelay*>(record);
    }
    return nullptr;
  }
  static Cell target(const FishMatchDelay* flight) {
    return {flight->fishFlyInfo.targetColumn, flight->fishFlyInfo.targetRow};
  }
  // The cells a landing fish takes: its target, and the row, column or blast of what it carries.
  static Cells landingArea(FishMixType mix, Cell cell) {
    // The loops clip the area to the board. A bomb landing at (3,2) covers columns 1 to 5 and rows
    // 0 to 4, 25 cells; one landing at (0,0) covers only columns 0 to 2 and rows 0 to 2, nine
    // cells. A mix without a line or bomb leaves just the target.
    Cells cells{cell};
    for (int32_t column = 0; column < 7; ++column) {
      for (int32_t row = 0; row < 5; ++row) {
        const bool take =
            (mix == FishMix_LineHorizontal && row == cell.second) ||
            (mix == FishMix_LineVertical && column == cell.first) ||
            (mix == FishMix_Bomb && std::abs(column - cell.first) <= 2 && std::abs(row - cell.second) <= 2);
        if (take) cells.insert({column, row});
      }
    }
    return cells;
  }
  // Everything a flight leaves behind once it and what it carries are done.
  void expectAllDone() {
    EXPECT_EQ(match->getDelayMatchCount(), 0);
    EXPECT_TRUE(reserved().empty());
    EXPECT_TRUE(match->handleComplete());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
};

// The round lists the cell above, below, left and right of the fish, in that order, and skips
// cells that do not exist. From the corner (0,0) only (0,1) and (1,0) remain; beside the hole the
// cell above drops out and three are left.
TEST_F(MatchControlFishTest, AFiredFishHitsItsNeighboursAndSendsItsFlightsElsewhere) {
  struct Case {
    const char* name;
    const char* board;
    Cell fish;
    bool doubleFish;
    std::vector<Cell> round;  // in hit order
  };
  const Case cases[] = {
      {"centre", kBoard, {3, 2}, false, {{3, 3}, {3, 1}, {2, 2}, {4, 2}}},
      {"double fish", kBoard, {3, 2}, true, {{3, 3}, {3, 1}, {2, 2}, {4, 2}}},
      {"corner", kBoard, {0, 0}, false, {{0, 1}, {1, 0}}},
      {"beside a hole", kHoleBoard, {3, 2}, false, {{3, 1}, {2, 2}, {4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(c.board);
    // Written for each case, false as well as true, so that no case depends on the one before it.
    pool->DoubleAmountFish = c.doubleFish;
    testsupport::MessageRecorder recorder;
    Pieces* fish = special(PiecesEffect_Fish, c.fish.first, c.fish.second);
    // Read before the hit, because a matched piece leaves the board and its object can be reused.
    const uint64_t fishID = fish->ObjUUID();
    hit(fish);
    tick(1);

    ASSERT_NE(round(), nullptr);
    std::vector<Cell> roundCells;
    for (const CoordinateInt& cell : round()->matchPosList) roundCells.push_back({cell.column, cell.row});
    EXPECT_EQ(roundCells, c.round);
    for (Cell cell : c.round) EXPECT_TRUE(forbidFill(cell.first, cell.second)) << text(cell);

    const std::vector<FishMatchDelay*> inFlight = flights();
    ASSERT_EQ(inFlight.size(), c.doubleFish ? 2u : 1u);
    // The cells that should end up empty are the round, the fish's own cell and the targets. In
    // the centre that is 4 + 1 + 1 = 6 cells, with double fish 7, in the corner 2 + 1 + 1 = 4.
    Cells expected(c.round.begin(), c.round.end());
    expected.insert(c.fish);
    Cells targets;
    for (std::size_t i = 0; i < inFlight.size(); ++i) {
      const Cell aim = target(inFlight[i]);
      EXPECT_EQ(std::count(c.round.begin(), c.round.end(), aim), 0) << "a fish aims into its own round";
      EXPECT_NE(aim, c.fish);
      // Only the first flight stands for the fish on the board; the extra one from
      // DoubleAmountFish has no source piece and carries id 0.
      EXPECT_EQ(inFlight[i]->fishFlyInfo.sourceElementId, i == 0 ? fishID : 0u);
      targets.insert(aim);
    }
    EXPECT_EQ(reserved(), targets);
    // The set drops duplicates, so it is smaller than the list of flights as soon as two of them
    // aim at one cell.
    EXPECT_EQ(targets.size(), inFlight.size()) << "two fish share a target";
    expected.insert(targets.begin(), targets.end());

    // Long enough for the flights to land and the hit pieces to leave. Emptied cells stay empty
    // under these ticks, which is what lets emptyCells() tell exactly what was taken.
    tick(40);
    EXPECT_EQ(emptyCells(), expected);
    std::vector<std::string> highlighted;
    for (Cell cell : c.round) highlighted.push_back(text(cell));
    EXPECT_EQ(recorder.fieldsOf(Msg_MatchPosHighLight), highlighted);
    // The start is announced once for the whole fish, even with two flights, while each flight
    // posts its own explosion.
    EXPECT_EQ(recorder.count(Msg_FishStartFly), 1);
    EXPECT_EQ(recorder.count(Msg_FishExplode), static_cast<int>(inFlight.size()));
    expectAllDone();
  }
}

// Each combination runs twice, once from each side. The dragged piece decides the centre, (3,2) or
// (4,2), but not the carried effect, the number of flights or the size of the round.
TEST_F(MatchControlFishTest, FishSwappedWithSpecialsPlayTheirCombinationWhicheverWasDragged) {
  struct Combo {
    const char* name;
    PiecesEffectType partner;
    MsgDispatchType message;
    MissionTypeEnum mission;
    FishMixType firstMix;
    std::size_t flights;
    std::size_t roundSize;
  };
  const Combo combos[] = {
      {"fish+row", PiecesEffect_Horizontal, Msg_FishWithLineMatch, Mission_SwapFishHorVer,
       FishMix_LineHorizontal, 1, 4},
      {"fish+column", PiecesEffect_Vertical, Msg_FishWithLineMatch, Mission_SwapFishHorVer,
       FishMix_LineVertical, 1, 4},
      {"fish+bomb", PiecesEffect_Bomb, Msg_FishWithBombMatch, Mission_SwapFishBomb, FishMix_Bomb, 1, 4},
      {"fish+fish", PiecesEffect_Fish, Msg_FishWithFishMatch, Mission_SwapFishFish, FishMix_FishFish, 3, 8},
  };
  for (const Combo& combo : combos) {
    for (const bool fishDragged : {true, false}) {
      SCOPED_TRACE(std::string(combo.name) + (fishDragged ? ", fish dragged" : ", partner dragged"));
      board(kBoard);
      pool->missionTargetList[combo.mission] = 5;
      pool->missionProgressList[combo.mission] = 0;
      testsupport::MessageRecorder recorder;
      Pieces* fish = special(PiecesEffect_Fish, 3, 2);
      Pieces* partner = special(combo.partner, 4, 2);
      Pieces* dragged = fishDragged ? fish : partner;
      Pieces* other = fishDragged ? partner : fish;
      // The fish with its own id first; of two fish the dragged one.
      const uint64_t firstID = combo.partner == PiecesEffect_Fish ? dragged->ObjUUID() : fish->ObjUUID();
      const uint64_t secondID = combo.partner == PiecesEffect_Fish ? other->ObjUUID() : 0;
      const Cell centre{dragged->Column, dragged->Row};
      // The swap comes from the pool's store and goes back there once the control has worked
      // through its queue, so it is not touched after the tick.
      MatchSwap* swap = pool->spawnMatchSwap();
      swap->PiecesA = dragged;
      swap->PiecesB = other;
      swap->posA = CoordinateInt(dragged->Column, dragged->Row);
      swap->posB = CoordinateInt(other->Column, other->Row);
      match->increaseEffectSwapWaitMatch(swap);

      tick(1);
      EXPECT_EQ(recorder.fieldsOf(combo.message), std::vector<std::string>{"step=1"});
      // The mission counts the swap at step 1, when the combination is accepted, not when it
      // fires.
      EXPECT_EQ(pool->missionProgressList[combo.mission], 1);
      // Both pieces wait for the combination to fire, and may not be swapped or tapped meanwhile.
      EXPECT_TRUE(fish->isMatchStateNone());
      EXPECT_TRUE(partner->isMatchStateNone());
      EXPECT_TRUE(fish->isSwapLocked());
      EXPECT_TRUE(partner->isSwapLocked());
      // Stops in the very frame that posts step 2, so that the round and the flights can be
      // examined as they were created, before their times run far. The limit of 20 keeps a
      // combination that never fires from hanging the test.
      for (int32_t i = 0; i < 20 && recorder.count(combo.message) < 2; ++i) tick(1);
      ASSERT_EQ(recorder.fieldsOf(combo.message), (std::vector<std::string>{"step=1", "step=2"}));
      EXPECT_FALSE(fish->isMatchStateNone());
      EXPECT_FALSE(partner->isMatchStateNone());

      ASSERT_NE(round(), nullptr);
      EXPECT_EQ((Cell{round()->OriginalColumn, round()->OriginalRow}), centre);
      EXPECT_EQ(round()->matchPosList.size(), combo.roundSize);
      const std::vector<FishMatchDelay*> inFlight = flights();
      ASSERT_EQ(inFlight.size(), combo.flights);
      // Both swapped pieces leave with the combination. Their cells may also lie in the round or
      // in a landing area; the set makes such overlaps harmless.
      Cells expected{{3, 2}, {4, 2}};
      for (const CoordinateInt& cell : round()->matchPosList) expected.insert({cell.column, cell.row});
      for (std::size_t i = 0; i < inFlight.size(); ++i) {
        const FishFlyInfo& flight = inFlight[i]->fishFlyInfo;
        EXPECT_EQ(flight.fishMixType, combo.firstMix);
        EXPECT_EQ((Cell{flight.startColumn, flight.startRow}), centre);
        EXPECT_EQ(flight.sourceElementId, i == 0 ? firstID : i == 1 ? secondID : 0u) << i;
        // A flight that carries a row and aims at (5,4), for instance, adds all seven cells of row
        // 4.
        const Cells area = landingArea(flight.fishMixType, target(inFlight[i]));
        expected.insert(area.begin(), area.end());
      }
      tick(60);
      EXPECT_EQ(emptyCells(), expected);
      EXPECT_EQ(recorder.count(Msg_FishExplode), static_cast<int>(combo.flights));
      expectAllDone();
    }
  }
}

// With swaps allowed while the board is busy, the pieces of a fish combination waiting to fire can be
// neither swapped nor tapped: the fish flies once, with the combination.
TEST_F(MatchControlFishTest, AWaitingFishCombinationRefusesSwapsAndTaps) {
  MatchConfig::Cof_SwapInMatching = 2;
  // With the value 1 taps on specials are refused in general, and the tap checks below would then
  // say nothing about the waiting combination.
  MatchConfig::Cof_EffectWithColor = 2;
  board(
      "SSSSSSS\n"
      "ABCDABC\n"
      "CDABCDA\n"
      "BCDABCD\n"
      "DABCDAB\n"
      "ABCDABC\n"
      "CDABCDA\n"
      "BCDABCD\n");
  special(PiecesEffect_Fish, 4, 4);
  special(PiecesEffect_Horizontal, 5, 4);
  testsupport::MessageRecorder recorder;
  director->setMatchState(GameState_WaitSwap);
  ASSERT_TRUE(director->trySwapPieces(4, 4, 5, 4));
  // Runs the director's whole loop rather than the match control alone, at 60 frames a second: 20
  // frames are a third of a second, 600 are ten seconds.
  const auto frames = [this](int32_t count) {
    for (int32_t i = 0; i < count; ++i) director->matchGameLoop(1.0f / 60.0f);
  };
  frames(20);
  ASSERT_EQ(recorder.fieldsOf(Msg_FishWithLineMatch), std::vector<std::string>{"step=1"});
  EXPECT_FALSE(director->trySwapPieces(5, 4, 5, 5));
  // Both cells of the pair are tapped, so both pieces are covered wherever the swap has put them.
  EXPECT_FALSE(director->tryClickEffectPiecesMatch(5, 4));
  EXPECT_FALSE(director->tryClickEffectPiecesMatch(4, 4));
  frames(600);
  EXPECT_EQ(recorder.count(Msg_FishStartFly), 1);
  EXPECT_EQ(recorder.count(Msg_FishExplode), 1);
  // The one accepted swap costs a move; the refused swap and taps cost none.
  EXPECT_EQ(pool->MoveStep.GetValue(), 1);
}

// The line and bomb combinations gain one flight that carries nothing, listed after the one that
// carries the effect. Two fish go from three flights to five, all of the same mix.
TEST_F(MatchControlFishTest, DoubleFishAddsPlainFlightsToTheCombinations) {
  struct Case {
    PiecesEffectType partner;
    std::vector<FishMixType> mixes;
  };
  const Case cases[] = {
      {PiecesEffect_Vertical, {FishMix_LineVertical, FishMix_None}},
      {PiecesEffect_Bomb, {FishMix_Bomb, FishMix_None}},
      {PiecesEffect_Fish, std::vector<FishMixType>(5, FishMix_FishFish)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partner);
    board(kBoard);
    pool->DoubleAmountFish = true;
    Pieces* fish = special(PiecesEffect_Fish, 3, 2);
    Pieces* partner = special(c.partner, 3, 3);
    if (c.partner == PiecesEffect_Fish) {
      match->swap_effectFishWithFishMatch(fish, partner, fish);
    } else if (c.partner == PiecesEffect_Bomb) {
      match->swap_effectFishWithBombMatch(fish, partner, fish);
    } else {
      match->swap_effectFishWithHorVerMatch(fish, partner, fish);
    }
    for (int32_t i = 0; i < 20 && flights().empty(); ++i) tick(1);
    std::vector<FishMixType> mixes;
    for (const FishMatchDelay* flight : flights()) mixes.push_back(flight->fishFlyInfo.fishMixType);
    EXPECT_EQ(mixes, c.mixes);
    // Two fish fly with a time of their own. The check is an upper bound because part of the time
    // may already have been counted off when the flights are read.
    const float flyTime = c.partner == PiecesEffect_Fish ? MatchConfig::Cof_FishWithFishFlyTime
                                                         : MatchConfig::Cof_FishFlyWaitTime;
    for (const FishMatchDelay* flight : flights()) EXPECT_LE(flight->DelayTime, flyTime);
    tick(80);
    expectAllDone();
  }
}

// With a colour mission open, both flights must aim at pieces of that colour, and the same seed
// must give the same cells in the same order.
TEST_F(MatchControlFishTest, FishAimAtMissionPiecesTheSameWayForTheSameSeed) {
  auto aims = [this](uint64_t seed) {
    board(kBoard);
    pool->missionTargetList.clear();
    pool->missionProgressList.clear();
    pool->missionTargetList[Mission_ColorB] = 3;
    pool->missionProgressList[Mission_ColorB] = 0;
    pool->DoubleAmountFish = true;
    // Seeded after the board is laid out and right before the hit, so that random draws made
    // during the set-up cannot shift the ones that pick the goals.
    MatchDataPool::setChessBoardSeed(seed);
    hit(special(PiecesEffect_Fish, 3, 2));
    tick(1);
    std::vector<Cell> cells;
    for (const FishMatchDelay* flight : flights()) {
      const Cell aim = target(flight);
      cells.push_back(aim);
      // An EXPECT does not stop the test, so the null case is handled again in the id check below
      // instead of being dereferenced.
      const Pieces* goal = at(aim.first, aim.second);
      EXPECT_TRUE(goal != nullptr && goal->PiecesType == PiecesType_B) << text(aim);
      EXPECT_EQ(flight->fishFlyInfo.targetElementId, goal != nullptr ? goal->ObjUUID() : 0u);
    }
    tick(40);
    expectAllDone();
    return cells;
  };
  for (const uint64_t seed : {1u, 77u, 12345u}) {
    SCOPED_TRACE(seed);
    const std::vector<Cell> first = aims(seed);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(aims(seed), first);
  }
}

// The three cases share one flight and differ in what happens to its goal in mid-air: it is taken,
// it moves, or it is taken after the missions are complete. Only in the first may the fish choose
// a new goal.
TEST_F(MatchControlFishTest, InModelTwoAFishFollowsOrReplacesItsGoalUntilTheMissionsAreDone) {
  enum class Then { GoalTaken, GoalMoved, MissionsDone };
  const std::pair<const char*, Then> cases[] = {{"goal taken", Then::GoalTaken},
                                                {"goal moved", Then::GoalMoved},
                                                {"missions done", Then::MissionsDone}};
  for (const auto& [name, then] : cases) {
    SCOPED_TRACE(name);
    board(kBoard);
    MatchConfig::Cof_MatchModel = 2;
    pool->missionTargetList.clear();
    pool->missionProgressList.clear();
    // More than this board's pieces of the colour can give, so only the test completes it.
    pool->missionTargetList[Mission_ColorB] = 30;
    pool->missionProgressList[Mission_ColorB] = 0;
    testsupport::MessageRecorder recorder;
    Pieces* fish = special(PiecesEffect_Fish, 3, 2);
    const std::string from = " from " + std::to_string(fish->ObjUUID());
    hit(fish);
    tick(1);
    ASSERT_EQ(flights().size(), 1u);
    const Cell first = target(flights()[0]);
    Pieces* goal = at(first.first, first.second);
    ASSERT_NE(goal, nullptr);
    // Must come before the goal is taken below, so that the flight finds no open mission when it
    // next looks at its goal.
    if (then == Then::MissionsDone) pool->missionProgressList[Mission_ColorB] = 30;
    // The goal moves to the corner (0,0), or to the opposite one if it is already there, so the
    // two cells always differ.
    const Cell moved = first == Cell{0, 0} ? Cell{6, 4} : Cell{0, 0};
    if (then == Then::GoalMoved) {
      // The goal and another piece change places, as a fall would move it.
      Pieces* other = at(moved.first, moved.second);
      pool->getMatchItem(moved.first, moved.second)->setMidOrderItem(goal);
      goal->setColumnRow(moved.first, moved.second);
      pool->getMatchItem(first.first, first.second)->setMidOrderItem(other);
      other->setColumnRow(first.first, first.second);
    } else {
      // Something else takes the goal while the fish flies.
      match->tryMakePiecesMatch(goal, MatchInfoDef(MatchType_Bomb));
    }
    // Enough frames for the flight to notice the change, too few for it to land.
    tick(6);
    ASSERT_EQ(flights().size(), 1u);
    const Cell now = target(flights()[0]);
    // Exactly one cell is reserved: when the aim changes, the reservation of the old cell has to
    // go.
    EXPECT_EQ(reserved(), Cells{now});
    switch (then) {
      case Then::GoalTaken:
        EXPECT_NE(now, first);
        EXPECT_EQ(recorder.count(Msg_FishChangeGoal), 1);
        // The flight starts again toward the new goal.
        EXPECT_GT(flights()[0]->DelayTime, MatchConfig::Cof_FishFlyWaitTime - 6 * kDt);
        ASSERT_NE(at(now.first, now.second), nullptr);
        EXPECT_EQ(at(now.first, now.second)->PiecesType, PiecesType_B);
        break;
      case Then::GoalMoved:
        EXPECT_EQ(now, moved);
        EXPECT_EQ(recorder.fieldsOf(Msg_FishGoalChangePos),
                  std::vector<std::string>{"0@" + text(moved) + from});
        EXPECT_EQ(recorder.count(Msg_FishChangeGoal), 0);
        // The flight was not restarted: after seven frames in all, more than five are already off
        // its time.
        EXPECT_LT(flights()[0]->DelayTime, MatchConfig::Cof_FishFlyWaitTime - 5 * kDt);
        break;
      case Then::MissionsDone:
        // With nothing left to collect the fish keeps its first cell, although the piece there is
        // gone, and lands on it.
        EXPECT_EQ(now, first);
        EXPECT_EQ(recorder.count(Msg_FishChangeGoal) + recorder.count(Msg_FishGoalChangePos), 0);
        break;
    }
    tick(40);
    EXPECT_EQ(recorder.fieldsOf(Msg_FishExplode), std::vector<std::string>{"0@" + text(now) + from});
    expectAllDone();
  }
}

// A fish that starts on jam marks its flight as carrying it, in the fly info and in the match
// info. Jam must then appear at the target and also at (3,3), the round cell above the fish.
TEST_F(MatchControlFishTest, AFishLeavingJamSpreadsItWhereItLands) {
  pool->createElementAddToCBAndRecord(3, 2, Ele_Jam, 1, 0, 0, 0, 0);
  pool->ExistJamNum = 1;
  hit(special(PiecesEffect_Fish, 3, 2));
  tick(1);
  ASSERT_EQ(flights().size(), 1u);
  EXPECT_TRUE(flights()[0]->fishFlyInfo.attachJam);
  EXPECT_TRUE(flights()[0]->matchInfo.attackJam);
  const Cell aim = target(flights()[0]);
  tick(40);
  EXPECT_TRUE(pool->getMatchItem(aim.first, aim.second)->isHaveFixedItem(Ele_Jam)) << text(aim);
  EXPECT_TRUE(pool->getMatchItem(3, 3)->isHaveFixedItem(Ele_Jam));
}

TEST_F(MatchControlFishTest, ThePresentationSetsTheTimesOfTheFlightItNames) {
  hit(special(PiecesEffect_Fish, 3, 2));
  tick(1);
  ASSERT_EQ(flights().size(), 1u);
  FishMatchDelay* flight = flights()[0];
  const uint64_t uuid = flight->fishFlyInfo.uuid;
  const float delay = flight->DelayTime;
  const float turn = flight->fishFlyInfo.changeGoalWaitTime;
  // No flight has this id, so the two calls must change nothing, neither fail nor fall back to the
  // flight that exists.
  director->setFishFlyWaitTime(uuid + 1000, 9.0f);
  director->setFishChangeGoalWaitTime(uuid + 1000, 9.0f);
  EXPECT_EQ(flight->DelayTime, delay);
  EXPECT_EQ(flight->fishFlyInfo.changeGoalWaitTime, turn);
  director->setFishFlyWaitTime(uuid, 2.0f);
  director->setFishChangeGoalWaitTime(uuid, 3.0f);
  // No frame runs between setting and reading, so the times can be compared exactly.
  EXPECT_EQ(flight->DelayTime, 2.0f);
  EXPECT_EQ(flight->fishFlyInfo.changeGoalWaitTime, 3.0f);
}

}  // namespace
}  // namespace MatchThree
