/*
 * Tests the control for elements that ride on or move pieces: covers that follow the item they are
 * attached to, transfer boards that pass their cells' contents round a loop, and flies that jump
 * or split onto neighbours. Most tests lay a board by hand, link covers or boards through the
 * control's set-up calls, then run one step and compare cells, pointers and messages. Links have
 * to be made before a step, as jumps and moves work from them. The last test plays a whole level
 * through the director to show the steps working together over several turns.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../Director/DirectorFixture.h"
#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/ItemControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/Items/ItemTransBoard.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

using Cell = std::pair<int32_t, int32_t>;

// Reads the position the item itself records; the tests compare it with what the cell holds, since
// both have to change together.
Cell cellOf(const ItemBase* item) { return {item->Column, item->Row}; }

class ItemControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    // The control belongs to the director, so the tests use the one that play uses. The seed is
    // fixed because a fly with more than one free neighbour picks one at random.
    control = director->getItemControl();
    MatchDataPool::setChessBoardSeed(5);
  }
  ItemFly* fly(int32_t column, int32_t row, int32_t flyLevel = 1) {
    return dynamic_cast<ItemFly*>(
        pool->createElementAddToCBAndRecord(column, row, Ele_Fly, flyLevel, 0, 0, 0, 0));
  }
  // The target is given as a cell, not as a board, because the target board may not exist yet when
  // this one is created. The set-up calls of the control turn the cells into links.
  ItemTransBoard* transBoard(int32_t column, int32_t row, int32_t toColumn, int32_t toRow) {
    return dynamic_cast<ItemTransBoard*>(pool->createElementAddToCBAndRecord(
        column, row, Ele_TransBoard, Direction_None, toColumn, toRow, 0, 0));
  }
  ItemBase* high(int32_t column, int32_t row) const { return pool->getHighOrderItem(column, row, true); }

  ItemControl* control = nullptr;
};

// The false results mean that there was no work of that kind, and the recorder proves that no
// empty messages were posted either.
TEST_F(ItemControlTest, ALevelWithoutItsElementsHasNothingToDo) {
  board(kPlainBoard);
  testsupport::MessageRecorder recorder;
  control->setItemsBeforeStart();
  control->update(0.1f);
  EXPECT_FALSE(control->checkTransBoard());
  EXPECT_FALSE(control->checkFlyJump());
  EXPECT_FALSE(control->checkFlyBreakDown());
  EXPECT_TRUE(control->handleComplete());
  EXPECT_TRUE(recorder.entries().empty());
}

TEST_F(ItemControlTest, CoversFollowTheirItemsEveryTick) {
  board(
      "ABC\n"
      "BCA\n"
      "CAB\n");
  ItemFly* onPiece = fly(1, 2);
  auto* box = dynamic_cast<ItemIceBox*>(pool->createElementAddToCBAndRecord(0, 2, Ele_IceBox, 1, 0, 0, 0, 0));
  control->setItemAttachWithPieces();
  ASSERT_EQ(onPiece->AttachPieces, at(1, 2));
  ASSERT_EQ(box->AttachItem, at(0, 2));

  // The piece under the fly falls two rows and is drawn half way.
  Pieces* falling = at(1, 2);
  // The landing cell is emptied first, then the piece alone is moved. The fly stays registered at
  // (1,2) until the update, so the checks below show that it was the control that brought it
  // along.
  pool->deleteElement(at(1, 0), DelFromChessBoard | DelFromTypeRecord);
  pool->moveMidOrderItem(1, 2, 1, 0, false);
  // A position that matches no resting cell shows that the cover copies where its piece is drawn,
  // while its cell is taken from the piece's column and row.
  falling->CurrentPos = MatchVec2(3.0f, 7.5f);

  std::vector<std::vector<ItemBase*>> moved;
  // The list is copied out of the message inside the handler, so it can be compared after the
  // update has returned.
  testsupport::MessageTap<MsgItemMove> tap(
      [&](const MsgItemMove& msg) { moved.push_back(*msg.needMoveItemList); });
  control->update(0.1f);

  EXPECT_EQ(cellOf(onPiece), Cell(1, 0));
  EXPECT_EQ(high(1, 0), onPiece);
  EXPECT_EQ(high(1, 2), nullptr);
  EXPECT_EQ(onPiece->CurrentPos, falling->CurrentPos);
  EXPECT_EQ(box->CurrentPos, at(0, 2)->CurrentPos);
  EXPECT_EQ(high(0, 2), box);
  // Every cover in every tick, moved or not: flies first.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], (std::vector<ItemBase*>{onPiece, box}));

  // A stale link (to a piece no cell holds) or a taken slot leaves the cover where it is.
  Pieces* stray = pool->createPieces(2, 2, PiecesType_A, PiecesEffect_None, 1);
  onPiece->AttachPieces = stray;
  control->update(0.1f);
  EXPECT_EQ(high(1, 0), onPiece);
  // The link is replaced below before the next update, so the control does not meet a piece that
  // has been given back.
  pool->despawnPieces(stray);
  pool->addItemToCB(pool->createElement(2, 2, Ele_Fly, 1, 0, 0, 0, 0), 2, 2);
  // This link is valid, but the cell's cover slot already holds another fly. Moving there would
  // displace that one, so the fly keeps its cell.
  onPiece->AttachPieces = at(2, 2);
  control->update(0.1f);
  EXPECT_EQ(high(1, 0), onPiece);
  EXPECT_EQ(cellOf(onPiece), Cell(1, 0));
}

// Five cells take part in links to the next board and two of the links close a pair, so two
// separate loops turn in the same call. The cell at (2,0) has no board and must keep its piece.
TEST_F(ItemControlTest, LoopsOfBoardsMoveEveryCellOneBoardAlong) {
  board(
      "ABC\n"
      "BCA\n"
      "CAB\n");
  // A square loop, clockwise seen on the board: (0,0) -> (0,1) -> (1,1) -> (1,0) -> (0,0); and a pair that
  // swaps.
  ItemTransBoard* a = transBoard(0, 0, 0, 1);
  ItemTransBoard* b = transBoard(0, 1, 1, 1);
  ItemTransBoard* c = transBoard(1, 1, 1, 0);
  ItemTransBoard* d = transBoard(1, 0, 0, 0);
  ItemTransBoard* e = transBoard(2, 2, 2, 1);
  ItemTransBoard* f = transBoard(2, 1, 2, 2);
  ItemFly* rider = fly(0, 0);
  // Resolves the target cells to board pointers; the loops are followed through these links.
  control->setItemsBeforeStart();
  EXPECT_EQ(a->TargetTransBoard, b);
  EXPECT_EQ(d->TargetTransBoard, a);
  EXPECT_EQ(e->TargetTransBoard, f);

  // The pieces are remembered by address, which proves that the same objects travelled and that no
  // equal-looking ones were created in their place.
  const Pieces* before[3][3];
  for (int32_t column = 0; column < 3; ++column) {
    for (int32_t row = 0; row < 3; ++row) before[column][row] = at(column, row);
  }
  std::vector<std::pair<const ItemTransBoard*, const ItemTransBoard*>> hops;
  testsupport::MessageTap<MsgItemTransBoard> tap([&](const MsgItemTransBoard& msg) {
    hops.emplace_back(msg.fromTransBoard, msg.toTransBoard);
    EXPECT_FALSE(msg.transItemList->empty());
  });
  EXPECT_TRUE(control->checkTransBoard());

  EXPECT_EQ(at(0, 1), before[0][0]);
  EXPECT_EQ(at(1, 1), before[0][1]);
  EXPECT_EQ(at(1, 0), before[1][1]);
  EXPECT_EQ(at(0, 0), before[1][0]);
  EXPECT_EQ(at(2, 1), before[2][2]);
  EXPECT_EQ(at(2, 2), before[2][1]);
  EXPECT_EQ(at(2, 0), before[2][0]);
  // The fly rode along with its piece and the boards stayed.
  EXPECT_EQ(high(0, 1), rider);
  EXPECT_EQ(cellOf(rider), Cell(0, 1));
  EXPECT_EQ(pool->getFixedTypeItem(0, 0, Ele_TransBoard), a);
  // One message per hop, against the direction of travel: the hop into the first board's cell first.
  using Hop = std::pair<const ItemTransBoard*, const ItemTransBoard*>;
  EXPECT_EQ(hops, (std::vector<Hop>{{d, a}, {c, d}, {b, c}, {a, b}, {f, e}, {e, f}}));
  // The mark for a finished transfer has to be cleared by the end of the call, so that the boards
  // can carry again in the next turn.
  for (ItemBase* board : *pool->getElementList(Ele_TransBoard)) {
    EXPECT_FALSE(dynamic_cast<ItemTransBoard*>(board)->HadTransOver);
  }
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// A corner names the side the contents come from, then the side they leave by. In the first loop
// the board on (0,0) is fed from (1,0) on its right and sends up to (0,1), which gives
// Corner_Right_Top. The second loop runs the other way round, so the same cell is fed from above
// and sends right, which gives Corner_Top_Right.
TEST_F(ItemControlTest, BoardsWhereTheLoopTurnsGetTheirCorner) {
  struct Case {
    const char* name;
    std::vector<Cell> loop;  // each board targets the next, the last the first
    std::vector<CornerTypeEnum> corners;
  };
  const std::vector<Case> cases = {
      {"up, right, down, left",
       {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
       {Corner_Right_Top, Corner_Down_Right, Corner_Left_Down, Corner_Top_Left}},
      {"right, up, left, down",
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
       {Corner_Top_Right, Corner_Left_Top, Corner_Down_Left, Corner_Right_Down}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    board(
        "AB\n"
        "BA\n");
    std::vector<ItemTransBoard*> boards;
    for (std::size_t i = 0; i < test.loop.size(); ++i) {
      // The remainder wraps the last index to 0, so the last board targets the first and the loop
      // closes.
      const Cell& to = test.loop[(i + 1) % test.loop.size()];
      boards.push_back(transBoard(test.loop[i].first, test.loop[i].second, to.first, to.second));
    }
    control->processTransBoard();
    for (std::size_t i = 0; i < boards.size(); ++i) {
      EXPECT_EQ(boards[i]->CornerType, test.corners[i]) << "board " << i;
      EXPECT_FALSE(boards[i]->TransLongDistance);
    }
  }
}

// A corner needs a feeder and a target that are both next to the board and not in one line. The
// middle boards run straight, the first is fed from three cells away, and the last jumps that
// distance itself. The missing corner does not stop the transfer: the piece from (3,0) still
// arrives on (0,0).
TEST_F(ItemControlTest, StraightAndLongBoardsGetNoCorner) {
  board("ABAB\n");
  // A row loop: three boards carry to the right and the last one jumps back to the start.
  ItemTransBoard* first = transBoard(0, 0, 1, 0);
  ItemTransBoard* middle = transBoard(1, 0, 2, 0);
  ItemTransBoard* last = transBoard(2, 0, 3, 0);
  ItemTransBoard* back = transBoard(3, 0, 0, 0);
  const Pieces* start = at(3, 0);
  control->processTransBoard();
  EXPECT_EQ(middle->CornerType, Corner_None);
  EXPECT_EQ(last->CornerType, Corner_None);
  EXPECT_EQ(first->CornerType, Corner_None) << "its feeder is not next to it";
  EXPECT_TRUE(back->TransLongDistance);
  EXPECT_EQ(back->CornerType, Corner_None);
  EXPECT_FALSE(first->TransLongDistance);
  EXPECT_TRUE(control->checkTransBoard());
  EXPECT_EQ(at(0, 0), start);
}

// No board stands on (2,0), so the chain has no way back to its start, and moving along it would
// leave a piece without a cell. The call still returns true, so its result does not say that
// something moved; the unchanged board text and the missing messages do.
TEST_F(ItemControlTest, AChainThatDoesNotCloseKeepsItsContents) {
  board("ABAB\n");
  transBoard(0, 0, 1, 0);
  transBoard(1, 0, 2, 0);
  transBoard(3, 0, 2, 0);  // targets a cell another board already feeds
  const std::string before = testsupport::boardToText(*pool);
  control->processTransBoard();
  testsupport::MessageRecorder recorder;
  EXPECT_TRUE(control->checkTransBoard());
  EXPECT_EQ(testsupport::boardToText(*pool), before);
  EXPECT_EQ(recorder.count(Msg_ItemTransBoard), 0);
}

// Flies are handled from the top row down and by column within a row, and each sees the board as
// the ones before left it. The special piece under the first fly is bared when that fly leaves,
// yet it is no landing place for the second. The third takes (3,1), which leaves (2,0) as the
// single choice for the last.
TEST_F(ItemControlTest, FliesJumpOnlyOntoFreePlainPieces) {
  // Row 2 is the top row.
  board(
      "ABAB\n"
      "BA#A\n"
      "ABAB\n");
  ItemFly* left = fly(1, 2);  // onto (0,2) or (1,1); leaves a special behind
  pool->getPieces(1, 2)->changePiecesEffect(PiecesEffect_Horizontal);
  // Above is off the board, below a hole, left the special, right another fly.
  ItemFly* boxedIn = fly(2, 2);
  ItemFly* right = fly(3, 2);  // only (3,1)
  ItemFly* marked = fly(0, 0, 2);
  marked->NeedBreakDown = true;
  ItemFly* last = fly(3, 0);  // (3,1) is taken by then: only (2,0)
  control->setItemAttachWithPieces();

  std::vector<ItemFly*> jumped;
  testsupport::MessageTap<MsgItemFlyJump> tap([&](const MsgItemFlyJump& msg) { jumped = *msg.flyJumpList; });
  ASSERT_TRUE(control->checkFlyJump());

  // Two landings are free and the choice is random, so both are allowed here. The other flies have
  // one outcome whichever is picked.
  EXPECT_TRUE((std::set<Cell>{{0, 2}, {1, 1}}).count(cellOf(left)));
  EXPECT_EQ(cellOf(boxedIn), Cell(2, 2));
  EXPECT_EQ(cellOf(right), Cell(3, 1));
  EXPECT_EQ(cellOf(marked), Cell(0, 0)) << "a fly marked for its split does not jump";
  EXPECT_EQ(cellOf(last), Cell(2, 0));
  EXPECT_EQ(jumped, (std::vector<ItemFly*>{left, right, last}));
  for (ItemFly* moved : jumped) {
    // A jump has to change the link as well as the cell; with the old link the next update would
    // pull the fly back to the piece it left.
    EXPECT_EQ(moved->AttachPieces, at(moved->Column, moved->Row));
    EXPECT_EQ(high(moved->Column, moved->Row), moved);
  }
  EXPECT_EQ(high(1, 2), nullptr);
  EXPECT_EQ(high(3, 2), nullptr);
  // The index stays in jump order: higher rows first, lower columns first.
  EXPECT_EQ(*pool->getElementList(Ele_Fly), (std::vector<ItemBase*>{left, boxedIn, right, marked, last}));
}

// If both flies were judged on the board as it was before the jumps, both would land on (1,1). The
// lower fly has to see the cell as taken and stay.
TEST_F(ItemControlTest, AJumpedFlyBlocksTheCellForTheFliesAfterIt) {
  // Both flies' only free neighbour is (1,1); the higher one is handled first.
  board(
      "#A#\n"
      "#A#\n"
      "#A#\n");
  ItemFly* top = fly(1, 2);
  ItemFly* bottom = fly(1, 0);
  control->setItemAttachWithPieces();
  ASSERT_TRUE(control->checkFlyJump());
  EXPECT_EQ(cellOf(top), Cell(1, 1));
  EXPECT_EQ(cellOf(bottom), Cell(1, 0));
}

// The piece on (1,1) is plain and has no fly, but the butter over it closes the cell. With no fly
// able to move, the call returns false.
TEST_F(ItemControlTest, AFlyDoesNotJumpUnderACover) {
  board(
      "#A#\n"
      "#A#\n");
  pool->createElementAddToCBAndRecord(1, 1, Ele_Butter, 1, 0, 0, 0, 0);
  ItemFly* stays = fly(1, 0);
  control->setItemAttachWithPieces();
  EXPECT_FALSE(control->checkFlyJump());
  EXPECT_EQ(cellOf(stays), Cell(1, 0));
}

// The flies are created in the order low, right, left, so the expected order cannot come from
// creation. It has to come from sorting by row downwards and then by column upwards.
TEST_F(ItemControlTest, MarkedFliesSplitHigherRowsFirstThenLowerColumns) {
  board(
      "ABA\n"
      "BAB\n"
      "ABA\n");
  ItemFly* low = fly(1, 0, 2);
  ItemFly* right = fly(2, 1, 2);
  ItemFly* left = fly(0, 1, 2);
  for (ItemFly* marked : {low, right, left}) marked->NeedBreakDown = true;
  control->setItemAttachWithPieces();
  std::vector<ItemFly*> order;
  testsupport::MessageTap<MsgItemFlyBreakDown> tap(
      [&](const MsgItemFlyBreakDown& msg) { order.push_back(msg.breakDownFly); });
  ASSERT_TRUE(control->checkFlyBreakDown());
  EXPECT_EQ(order, (std::vector<ItemFly*>{left, right, low}));
}

// A split lowers the marked fly by one level and puts a new fly of level 1 on a free neighbour.
// The open fly goes from 3 to 2 and gets its new fly. The closed one has no free neighbour, but
// still drops from 2 to 1 and is reported with a null new fly, so listeners have to expect null.
TEST_F(ItemControlTest, MarkedFliesSplitOntoAFreeNeighbour) {
  board(
      "AB#\n"
      "BAA\n");
  ItemFly* open = fly(0, 1, 3);    // onto (0,0) or (1,1)
  ItemFly* closed = fly(2, 0, 2);  // above is a hole, left a fly
  fly(1, 0);
  open->NeedBreakDown = true;
  closed->NeedBreakDown = true;
  control->setItemAttachWithPieces();

  std::vector<std::pair<ItemFly*, ItemFly*>> splits;
  testsupport::MessageTap<MsgItemFlyBreakDown> tap(
      [&](const MsgItemFlyBreakDown& msg) { splits.emplace_back(msg.breakDownFly, msg.newCreateFly); });
  ASSERT_TRUE(control->checkFlyBreakDown());

  ASSERT_EQ(splits.size(), 2u);
  EXPECT_EQ(splits[0].first, open);
  ItemFly* made = splits[0].second;
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE((std::set<Cell>{{0, 0}, {1, 1}}).count(cellOf(made)));
  EXPECT_EQ(made->ItemLevel(), 1);
  EXPECT_EQ(made->AttachPieces, at(made->Column, made->Row));
  EXPECT_EQ(high(made->Column, made->Row), made);
  EXPECT_EQ(splits[1], (std::pair<ItemFly*, ItemFly*>{closed, nullptr}));
  EXPECT_EQ(open->ItemLevel(), 2);
  EXPECT_EQ(closed->ItemLevel(), 1);
  EXPECT_FALSE(open->NeedBreakDown);
  EXPECT_FALSE(closed->NeedBreakDown);
  // Three flies were placed and one of the two splits made a new one, which gives four. Both marks
  // are cleared, so a second call finds nothing to split.
  EXPECT_EQ(pool->getElementCount(Ele_Fly), 4);
  EXPECT_FALSE(control->checkFlyBreakDown());
}

// A level with a loop of transfer boards and flies, played from its text: every stepped turn rotates the
// loop once (four hops) and ends on a settled board with every fly on the piece of its cell.
class ItemControlPlayTest : public directortest::DirectorTest {};

TEST_F(ItemControlPlayTest, StepsRotateTheLoopAndFliesStayOnTheirPieces) {
  directortest::LevelText text;
  text.columns = 5;
  text.rows = 5;
  for (int column = 0; column < 5; ++column) text.elements[{column, 4}] = "1,1";  // spawners on top
  text.elements[{0, 0}] = "30,0,0,1";
  text.elements[{0, 1}] = "30,0,1,1";
  text.elements[{1, 1}] = "30,0,1,0";
  text.elements[{1, 0}] = "30,0,0,0";
  text.elements[{3, 0}] = "24,2";
  text.elements[{4, 2}] = "24,1";
  text.elements[{2, 1}] = "53,1";
  text.extra = R"(,"mission":[1,999],"missionLimit":[0,3,100,200,300])";
  GameDirector* director = load(text);
  // Both the board and the move picker are seeded, so a run makes the same moves and refills each
  // time.
  director->setChessBoardSeed(31, true);
  director->setMoveAiSeed(3);
  MatchDataPool* pool = director->getDataPool();
  ASSERT_EQ(pool->getElementCount(Ele_TransBoard), 4);
  testsupport::MessageRecorder recorder;
  testsupport::FrameStepper stepper(1.0f / 30.0f);
  director->gameStart();
  const auto tick = [director](float dt) { director->matchGameLoop(dt); };
  const auto over = [&recorder] { return recorder.count(Msg_GameOver) > 0; };

  // Each pass waits for the board to ask for a move, checks it, then makes one move. The boards
  // turn once per move, so the message count before turns 0, 1 and 2 is 0, 4 and 8.
  for (int turn = 0; turn < 3 && !over(); ++turn) {
    ASSERT_TRUE(stepper.runUntil([&] { return director->MatchState() == GameState_WaitSwap || over(); }, tick,
                                 20000));
    if (over()) break;
    ASSERT_TRUE(testsupport::isSettledBoard(*pool)) << "before turn " << turn;
    for (ItemBase* item : *pool->getElementList(Ele_Fly)) {
      const auto* onBoard = dynamic_cast<ItemFly*>(item);
      ASSERT_NE(onBoard->AttachPieces, nullptr);
      // The link, the piece on the fly's cell and the fly in the cell's cover slot must all agree.
      // Falling pieces, the loop and jumps have all had a chance to separate them by now.
      EXPECT_EQ(onBoard->AttachPieces, pool->getPieces(onBoard->Column, onBoard->Row));
      EXPECT_EQ(pool->getHighOrderItem(onBoard->Column, onBoard->Row, true), onBoard);
    }
    EXPECT_EQ(recorder.count(Msg_ItemTransBoard), 4 * turn);
    MatchControl* match = director->getMatchControl();
    // The possible swaps are collected from the settled board first, so the picker chooses among
    // moves that are valid now.
    match->detectPossibleSwaps();
    const MatchSwap* swap = match->randomSwapOnceAI();
    ASSERT_NE(swap, nullptr);
    // A click move uses just the first cell; its second position is not read.
    const bool moved =
        swap->clickMatch
            ? director->tryClickEffectPiecesMatch(swap->posA.column, swap->posA.row)
            : director->trySwapPieces(swap->posA.column, swap->posA.row, swap->posB.column, swap->posB.row);
    ASSERT_TRUE(moved);
    // Waits until the director has left the waiting state. Otherwise the wait at the top of the
    // next pass could be met at once, before this move had been played.
    ASSERT_TRUE(
        stepper.runUntil([&] { return director->MatchState() != GameState_WaitSwap || over(); }, tick, 600));
  }
  ASSERT_TRUE(stepper.runUntil(over, tick, 20000));
  // The last move turns the loop as well before the game ends, which brings the total to twelve
  // hops.
  EXPECT_EQ(recorder.count(Msg_ItemTransBoard), 4 * 3);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
