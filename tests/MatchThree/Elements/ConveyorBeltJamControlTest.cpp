/*
 * Lays loops of belts carrying jars and checks how the control groups them, shifts the jars after
 * a used step and breaks a loop once its jars are at level zero. A belt names its downstream cell;
 * readyBeforeInitChessBoard follows these links and fills a belt list and a jar list per group id,
 * which the later frames work from. Within a frame the break check comes before the owed move, so
 * a loop that breaks does not move again. The first fixture drives the control directly, while
 * ConveyorBeltJamLevelTest plays moves on a level through the director.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Elements/ConveyorBeltJamControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemPackedJamJar.h"
#include "StepChangeFixture.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

// Six columns, two rows: loop 1 turns round the 2x2 square at the left, loop 2 round the 3x2 block at
// the right (listed from its middle cell, so its first belt is not its lowest-left one).
constexpr const char* kBeltBoard =
    "......\n"
    "......\n";

using Cell = std::pair<int32_t, int32_t>;
// A pair is a belt's cell and the cell it hands its jar to. Loop 2 is walked from (4,0) through
// (5,0), (5,1), (4,1) and (3,1) to (3,0), whose pair closes it.
const std::vector<std::pair<Cell, Cell>> kTwoLoops = {
    {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}},                    // loop 1
    {{4, 0}, {5, 0}}, {{5, 0}, {5, 1}}, {{5, 1}, {4, 1}}, {{4, 1}, {3, 1}}, {{3, 1}, {3, 0}},  // loop 2
    {{3, 0}, {4, 0}}};

class ConveyorBeltJamControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board(kBeltBoard);
    control = std::make_unique<ConveyorBeltJamControl>(pool);
  }
  // Lays belts (each with a level-2 jar) from (cell, downstream cell) pairs and groups them.
  void lay(const std::vector<std::pair<Cell, Cell>>& belts) {
    for (const auto& [cell, next] : belts) {
      // The downstream cell travels as the belt's last option, packed into one number by
      // getEncodeColumnRow.
      place(Ele_ConveyorBeltJam, cell.first, cell.second, 1, 0,
            MatchDataPool::getEncodeColumnRow(next.first, next.second));
      place(Ele_PackedJamJar, cell.first, cell.second, 2);
    }
    // Grouping waits until the whole list is placed, because a belt may point to one that comes
    // later in it.
    control->readyBeforeInitChessBoard();
  }
  ItemConveyorBeltJam* belt(int32_t column, int32_t row) const {
    return pool->getItemWithType<ItemConveyorBeltJam>(column, row, Ele_ConveyorBeltJam);
  }
  ItemBase* middle(int32_t column, int32_t row) const { return pool->getMidOrderItem(column, row, true); }
  // The cells of a group's belts, in walking order.
  std::vector<Cell> loop(int32_t groupId) const {
    std::vector<Cell> cells;
    // tryGet gives null for an id without a group; the caller then gets an empty list.
    if (const auto* belts = control->getAllConveyorBeltJam().tryGet(groupId)) {
      for (const ItemConveyorBeltJam* b : *belts) cells.emplace_back(b->Column, b->Row);
    }
    return cells;
  }
  // Writes the levels directly instead of striking the jars. The group must still exist, since the
  // result of tryGet is used without a check.
  void levelAll(int32_t groupId, int32_t itemLevel) {
    for (ItemPackedJamJar* jar : *control->itemPackedJamJarGroupList.tryGet(groupId))
      jar->setItemLevel(itemLevel);
  }

  std::unique_ptr<ConveyorBeltJamControl> control;
  testsupport::MessageRecorder recorder;
};

TEST_F(ConveyorBeltJamControlTest, LoopsAreGroupedInTheOrderTheirFirstBeltsAreListed) {
  lay(kTwoLoops);
  EXPECT_EQ(control->getAllConveyorBeltJam().size(), 2u);
  EXPECT_EQ(loop(1), (std::vector<Cell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(loop(2), (std::vector<Cell>{{4, 0}, {5, 0}, {5, 1}, {4, 1}, {3, 1}, {3, 0}}));
  for (int32_t id : {1, 2}) {
    const auto& jars = *control->getAllPackedJamJar().tryGet(id);
    const auto& belts = *control->getAllConveyorBeltJam().tryGet(id);
    ASSERT_EQ(jars.size(), belts.size());
    // The two lists of a group run in parallel: jar i rides on belt i.
    for (std::size_t i = 0; i < jars.size(); ++i) {
      EXPECT_EQ(jars[i]->GroupID, id);
      EXPECT_EQ(belts[i]->GroupID, id);
      EXPECT_EQ(jars[i]->getCell(), belts[i]->getCell());
    }
  }
}

TEST_F(ConveyorBeltJamControlTest, BeltsTellThePresentationTheirCornersAndStraights) {
  lay(kTwoLoops);
  // A corner's name gives the upstream side first, then the downstream side. Belt (0,0) is fed
  // from (0,1) above it and hands on to (1,0) at its right, hence Corner_Top_Right. Belt (4,0) is
  // fed from the left and hands on to the right, which is a straight, hence Corner_None.
  const std::pair<Cell, CornerTypeEnum> expected[] = {
      {{0, 0}, Corner_Top_Right},  {{1, 0}, Corner_Left_Top}, {{1, 1}, Corner_Down_Left},
      {{0, 1}, Corner_Right_Down}, {{4, 0}, Corner_None},     {{5, 0}, Corner_Left_Top},
      {{5, 1}, Corner_Down_Left},  {{4, 1}, Corner_None},     {{3, 1}, Corner_Right_Down},
      {{3, 0}, Corner_Top_Right}};
  for (const auto& [cell, corner] : expected) {
    const ItemConveyorBeltJam* b = belt(cell.first, cell.second);
    EXPECT_EQ(b->CornerType, corner) << cell.first << "," << cell.second;
    EXPECT_TRUE(b->IsUpStreamAdjacent);
    EXPECT_TRUE(b->IsDownStreamAdjacent);
  }
}

TEST_F(ConveyorBeltJamControlTest, ABeltHandingOnToADistantCellIsNoCorner) {
  // Two of the four links span three columns: (0,1) to (3,1) and (3,0) to (0,0). That leaves each
  // belt with one near and one far neighbour, and a single far one is enough for Corner_None.
  lay({{{0, 0}, {0, 1}}, {{0, 1}, {3, 1}}, {{3, 1}, {3, 0}}, {{3, 0}, {0, 0}}});
  EXPECT_FALSE(belt(0, 1)->IsDownStreamAdjacent);
  EXPECT_TRUE(belt(0, 1)->IsUpStreamAdjacent);
  EXPECT_FALSE(belt(3, 1)->IsUpStreamAdjacent);
  EXPECT_FALSE(belt(3, 0)->IsDownStreamAdjacent);
  EXPECT_FALSE(belt(0, 0)->IsUpStreamAdjacent);
  for (const Cell& cell : std::vector<Cell>{{0, 0}, {0, 1}, {3, 1}, {3, 0}}) {
    EXPECT_EQ(belt(cell.first, cell.second)->CornerType, Corner_None);
  }
}

TEST_F(ConveyorBeltJamControlTest, EachMoveShiftsTheJarsOfEveryLoopOneBeltDownstream) {
  lay(kTwoLoops);
  std::vector<std::pair<Cell, ItemBase*>> before;
  // Stored under the downstream cell: the jar now on (0,0) is kept with (1,0), where it must stand
  // after the move.
  for (const auto& [cell, next] : kTwoLoops) before.emplace_back(next, middle(cell.first, cell.second));
  struct Hops : MsgDispatchDelegate {
    std::vector<int32_t> groups;
    void receiveMsg(MsgDispatchType type, MsgBase* msg) override {
      if (type != Msg_ConveyorBeltJamRun) return;
      auto* run = static_cast<MsgConveyorBeltJamRun*>(msg);
      groups.push_back(run->fromConveyorBeltJam->GroupID);
      // The jar already reports its new cell when the message arrives, so a receiver that needs
      // the old cell has to take it from fromConveyorBeltJam.
      EXPECT_EQ(run->conveyItem->getCell(), run->toConveyorBeltJam->getCell());
    }
  } hops;
  MsgDispatch::getInstance()->registMsgReceive(&hops);
  step(*control);
  // hops is a local object, so it has to be unregistered before the test returns, or the
  // dispatcher would be left with a dangling pointer.
  MsgDispatch::getInstance()->removeMsgReceive(&hops);
  for (const auto& [next, jar] : before) {
    EXPECT_EQ(middle(next.first, next.second), jar);
    EXPECT_EQ(jar->getCell(), (CoordinateInt{next.first, next.second}));
  }
  // One report per hop, loop 1 first.
  EXPECT_EQ(hops.groups, (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
  // A single run time covers all ten hops: the loops move together, not one after the other.
  EXPECT_FLOAT_EQ(control->changeWaitTime, MatchConfig::Cof_Time_ConveyorBeltJamRun);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(ConveyorBeltJamControlTest, ALoopBreaksOnceAllItsJarsAreDownToLevelZero) {
  lay(kTwoLoops);
  levelAll(1, 1);
  frames(*control, 1);
  ASSERT_TRUE(control->getAllConveyorBeltJam().contains(1)) << "jars at level 1 still stand";
  // Back to level 2, so that the next step meets a loop with one jar at zero and three above it,
  // which must not break.
  levelAll(1, 2);
  ItemPackedJamJar* rider = control->itemPackedJamJarGroupList.tryGet(1)->front();
  rider->setItemLevel(0);
  step(*control);
  EXPECT_EQ(rider->getCell(), (CoordinateInt{1, 0}));  // a jar at level 0 keeps riding
  EXPECT_EQ(rider->MatchState(), MatchState_None);
  frames(*control, 10);

  // The first of the countdown's two frames passes here. The step thus becomes owed in the very
  // frame that finds the jars at zero, which puts the break and the move in competition.
  control->happenConsumeStep();
  frames(*control, 1);
  levelAll(1, 0);
  recorder.clear();
  frames(*control, 1);  // the loop breaks before this frame's change runs
  EXPECT_EQ(recorder.fieldsOf(Msg_ConveyorBeltJamBroken).size(), 1u);
  // Six hops are those of loop 2 alone; had loop 1 moved before breaking, there would be ten.
  EXPECT_EQ(recorder.count(Msg_ConveyorBeltJamRun), 6);
  EXPECT_FALSE(control->getAllConveyorBeltJam().contains(1));
  EXPECT_FALSE(control->getAllPackedJamJar().contains(1));
  for (const Cell& cell : std::vector<Cell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    EXPECT_EQ(belt(cell.first, cell.second)->MatchState(), MatchState_Matching);
    EXPECT_FLOAT_EQ(belt(cell.first, cell.second)->MatchProcessTime,
                    MatchConfig::Cof_MatchTime_ConveyorBeltJam);
    EXPECT_EQ(middle(cell.first, cell.second)->MatchState(), MatchState_Matching);
  }
  // The counts fall from 10 to 6 as soon as the loop breaks, although its belts and jars still
  // stand on the board with their match time running.
  EXPECT_EQ(pool->getElementCount(Ele_PackedJamJar), 6);
  EXPECT_EQ(pool->getElementCount(Ele_ConveyorBeltJam), 6);

  // Once every loop has broken, owed changes are used up without effect or wait.
  frames(*control, 10);
  levelAll(2, 0);
  frames(*control, 1);
  EXPECT_TRUE(control->getAllConveyorBeltJam().empty());
  recorder.clear();
  step(*control);
  EXPECT_EQ(recorder.count(Msg_ConveyorBeltJamRun), 0);
  EXPECT_EQ(control->changeWaitTime, 0.0f);
  EXPECT_TRUE(control->handleComplete());
}

// Belt links come from level data: a chain that does not close on its first belt still moves every jar
// on without losing one, and the walk ends.
TEST_F(ConveyorBeltJamControlTest, AChainThatDoesNotCloseKeepsEveryJar) {
  // In the second chain (2,1) hands back to (1,0), the second belt, so a walk that waited to
  // return to (0,0) would not end.
  const std::vector<std::vector<std::pair<Cell, Cell>>> chains = {
      {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {5, 1}}},  // open end
      {{{0, 0}, {1, 0}},
       {{1, 0}, {1, 1}},
       {{1, 1}, {2, 1}},
       {{2, 1}, {1, 0}}},   // loop joined below the first
      {{{0, 0}, {0, 0}}}};  // a belt handing on to itself
  for (const auto& chain : chains) {
    // Each chain gets a game of its own. The pool comes from the director, so it has to be fetched
    // again after the director is replaced, and the control built anew on it.
    if (GameDirector::hasInstance()) director->exitGame();
    director = GameDirector::getInstance();
    pool = director->getDataPool();
    board(kBeltBoard);
    control = std::make_unique<ConveyorBeltJamControl>(pool);
    lay(chain);
    std::vector<ItemBase*> jars;
    for (const auto& [cell, next] : chain) jars.push_back(middle(cell.first, cell.second));
    step(*control);
    std::size_t found = 0;
    for (const auto& [cell, next] : chain) {
      ItemBase* item = middle(cell.first, cell.second);
      ASSERT_NE(item, nullptr) << chain.size();
      EXPECT_EQ(item->getCell(), (CoordinateInt{cell.first, cell.second}));
      // An item whose own cell agrees with the place it was found in can be counted there once, so
      // a total equal to the chain's length means that no jar was lost or doubled.
      found += std::count(jars.begin(), jars.end(), item);
    }
    EXPECT_EQ(found, chain.size());
  }
}

TEST_F(ConveyorBeltJamControlTest, ABeltUnderAMultiCellItemStandsStillAndTheItemKeepsItsCells) {
  // Belt (1,0) hands on to (2,0) and back; a 2x2 item grown down from (0,1) covers the first belt, where
  // moving its one cell would carry the others off the board.
  struct Case {
    const char* name;
    MyElement element;
    int32_t level;
    int32_t option1;
  };
  for (const Case& c : {Case{"bush", Ele_Bush, 1, 0}, Case{"penguin house", Ele_PenguinHouse, 1, 1},
                        Case{"gummy maker", Ele_GummyMaker, 2, 1}}) {
    SCOPED_TRACE(c.name);
    if (GameDirector::hasInstance()) director->exitGame();
    director = GameDirector::getInstance();
    pool = director->getDataPool();
    board(kBeltBoard);
    control = std::make_unique<ConveyorBeltJamControl>(pool);
    place(Ele_ConveyorBeltJam, 1, 0, 1, 0, MatchDataPool::getEncodeColumnRow(2, 0));
    place(Ele_ConveyorBeltJam, 2, 0, 1, 0, MatchDataPool::getEncodeColumnRow(1, 0));
    place(Ele_PackedJamJar, 2, 0, 2);
    // From (0,1) the item takes (0,0), (1,0), (0,1) and (1,1), which is why a jar is laid on (2,0)
    // but none on (1,0).
    ItemBase* big = place(c.element, 0, 1, c.level, c.option1);
    ASSERT_NE(big, nullptr);
    ASSERT_TRUE(big->IsMultiLinkItem);
    ASSERT_NE(middle(1, 0), nullptr);
    ASSERT_TRUE(middle(1, 0)->IsMultiLinkItem);
    control->readyBeforeInitChessBoard();
    ItemBase* jar = middle(2, 0);
    ItemBase* covered = middle(1, 0);
    step(*control);
    EXPECT_EQ(middle(1, 0), covered);
    // The jar stays as well: the cell it would move to is held by an item that cannot make room.
    EXPECT_EQ(middle(2, 0), jar);
    EXPECT_EQ(recorder.count(Msg_ConveyorBeltJamRun), 0);
  }
}

class ConveyorBeltJamLevelTest : public StepChangeLevelFixture {};

// The last number of a cell's entry is the key of its downstream cell: 6 is 1 * 6 + 0, cell (1,0);
// 7 is 1 * 6 + 1, cell (1,1); 1 is cell (0,1) and 0 is cell (0,0), which closes the loop.
TEST_F(ConveyorBeltJamLevelTest, ALevelsLoopMovesItsJarsOnceAMoveAndEveryTurnSettles) {
  // A 2x2 loop at the bottom left of a 6x6 board; a cell key is column * rows + row.
  play(levelText(6, 6, 5,
                 {{"0,0", "109,1,0,6"}, {"1,0", "109,1,0,7"}, {"1,1", "109,1,0,1"}, {"0,1", "109,1,0,0"}}));
  ASSERT_TRUE(settle());
  const auto* groups = director->getAllConveyorBeltJam();
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->size(), 1u);
  const auto* jars = director->getAllPackedJamJar()->tryGet(1);
  ASSERT_NE(jars, nullptr);
  ASSERT_EQ(jars->size(), 4u);
  const ItemPackedJamJar* first = jars->front();
  // The stops of the jar that starts on (0,0), one per move; the fourth move brings it back.
  const CoordinateInt path[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (const CoordinateInt& want : path) {
    ASSERT_TRUE(playMove());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    // Asked before first is read again, because the jars of a broken loop leave the board.
    if (!director->getAllPackedJamJar()->contains(1)) break;  // the loop was broken by the moves
    EXPECT_EQ(first->getCell(), want);
  }
}

TEST_F(ConveyorBeltJamLevelTest, ABrokenLoopLeavesTheBoardWithinTheTurn) {
  play(levelText(6, 6, 5,
                 {{"0,0", "109,1,0,6"}, {"1,0", "109,1,0,7"}, {"1,1", "109,1,0,1"}, {"0,1", "109,1,0,0"}}));
  ASSERT_TRUE(settle());
  for (ItemPackedJamJar* jar : *director->getAllPackedJamJar()->tryGet(1)) jar->setItemLevel(0);
  testsupport::MessageRecorder recorder;
  ASSERT_TRUE(playMove());
  EXPECT_EQ(recorder.fieldsOf(Msg_ConveyorBeltJamBroken).size(), 1u);
  // The move owed by this step finds no loop left, so the break goes without a last hop.
  EXPECT_EQ(recorder.count(Msg_ConveyorBeltJamRun), 0);
  EXPECT_TRUE(director->getAllConveyorBeltJam()->empty());
  // By the end of the move the match time has played out, so the cells must be rid of belts and
  // jars, not just hold them in the matching state.
  for (const CoordinateInt cell : {CoordinateInt{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    EXPECT_EQ(pool->getFixedTypeItemSafe(cell.column, cell.row, Ele_ConveyorBeltJam), nullptr);
    EXPECT_EQ(pool->getFixedTypeItemSafe(cell.column, cell.row, Ele_PackedJamJar), nullptr);
  }
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  ASSERT_TRUE(playMove());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
