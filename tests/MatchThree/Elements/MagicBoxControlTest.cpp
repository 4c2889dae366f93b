/*
 * Drives boxes that strike and shells that launch once their charge is used up, first with a
 * control updated by hand and then in a whole level. Hits lower the charge; the last one puts the
 * item in a waiting state, and the control's updates then fire it, post a message and bring it
 * back to normal with a new level. StrikeCapture copies a strike's targets while its message is
 * delivered, so that tests can compare them with the board. The targets depend on the pool's
 * target count, priority list and cell reservations, which have to be set before the strike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Elements/MagicBoxControl.h"
#include "MatchThree/Elements/RocketShellControl.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/Pieces.h"
#include "StepChangeFixture.h"
#include "support/BoardFromText.h"
#include "support/BoardInvariants.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

// Each strike's targets, with whether every target cell was reserved while the message was delivered.
class StrikeCapture : public MsgDispatchDelegate {
 public:
  // Strikes are recorded only while this object lives, so a test has to create it before the
  // strike it wants to see.
  explicit StrikeCapture(const MatchDataPool* pool) : pool(pool) {
    MsgDispatch::getInstance()->registMsgReceive(this);
  }
  // Captures live on a test's stack, so without this the dispatcher would go on calling an object
  // that is gone.
  ~StrikeCapture() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
  void receiveMsg(MsgDispatchType msg, MsgBase* data) override {
    if (msg != Msg_MagicBoxStrikeMatch) return;
    auto* strike = static_cast<MsgMagicBoxStrikeMatch*>(data);
    // The list is copied, not its pointer, so the tests can read it after the delivery has ended.
    strikes.push_back(*strike->targetPosList);
    for (const auto& [cell, id] : *strike->targetPosList) {
      // One unreserved cell turns the flag false for good, so a single check at the end covers the
      // strikes seen so far. A strike with no targets leaves it as it was.
      reserved =
          reserved && pool->getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch);
    }
  }
  const MatchDataPool* pool;
  std::vector<MagicBoxControl::TargetList> strikes;
  bool reserved = true;
};

const MatchInfoDef kHit{MatchType_Vertical};

// A pair has the ordering that std::set needs, so cells can be collected and counted without
// repeats.
std::pair<int32_t, int32_t> key(CoordinateInt cell) { return {cell.column, cell.row}; }

class ChargeFireTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board("ABCD\nBCDA\nCDAB\n");
  }
  // Frames until the control has nothing left to do, at most the given count.
  template <class Control>
  void settle(Control& control, int32_t count = 40) {
    // Running out of frames is not reported here, so callers check the item's state afterwards.
    for (int32_t i = 0; i < count && !control.handleComplete(); ++i) control.update(kDt);
  }

  // A box or shell takes the place of the piece in its cell.
  ItemBase* over(MyElement element, int32_t column, int32_t row, int32_t level, int32_t option1 = 0) {
    return testsupport::putElementOver(*pool, column, row, element, level, option1);
  }

  testsupport::MessageRecorder recorder;
};

// The box starts at level 3 and takes three hits, then comes back at level 2 and takes two for
// each later strike. Every round goes through waiting, recovering and normal, and the single
// updates pin down the frame in which the strike happens.
TEST_F(ChargeFireTest, BoxStrikesAtItsLastLevelAndRechargesToTwo) {
  MagicBoxControl control(pool);
  pool->MagicboxMatchNum = 2;
  auto* box = dynamic_cast<ItemMagicBox*>(over(Ele_MagicBox, 1, 1, 3));
  StrikeCapture capture(pool);
  // Hits per strike: the starting level first, the recharged level after.
  for (int32_t hits : {3, 2, 2}) {
    for (int32_t i = 0; i < hits; ++i) {
      // Checked before each hit: a box that has lost only part of its charge gives the control no
      // work.
      EXPECT_TRUE(control.handleComplete());
      EXPECT_TRUE(box->itemMatchDecreaseLevel(1, kHit));
    }
    EXPECT_EQ(box->MagicBoxState, MB_State_WaitStrike);
    EXPECT_FALSE(box->itemMatchDecreaseLevel(1, kHit)) << "a waiting box takes no hit";
    EXPECT_FALSE(control.handleComplete());
    control.update(kDt);
    control.update(kDt);  // the wait is spent by this frame; it strikes in the next
    EXPECT_EQ(box->MagicBoxState, MB_State_WaitStrike);
    control.update(kDt);
    EXPECT_EQ(box->MagicBoxState, MB_State_Recovering);
    EXPECT_FALSE(control.handleComplete());
    settle(control);
    EXPECT_EQ(box->MagicBoxState, MB_State_Normal);
    EXPECT_EQ(box->ItemLevel(), 2);
  }
  ASSERT_EQ(capture.strikes.size(), 3u);
  EXPECT_TRUE(capture.reserved);
  for (const auto& targets : capture.strikes) EXPECT_EQ(targets.size(), 2u);
  EXPECT_EQ(recorder.count(Msg_MagicBoxStrikeMatch), 3);
}

// Starting at level 1, the shell launches after one hit. It recharges to 3, so the second launch
// takes three hits, and it ends at 3 again.
TEST_F(ChargeFireTest, ShellLaunchesAndRechargesToThree) {
  RocketShellControl control(pool);
  auto* shell = dynamic_cast<ItemRocketShell*>(over(Ele_RocketShell, 2, 1, 1, Place_Horizontal));
  for (int32_t hits : {1, 3}) {
    for (int32_t i = 0; i < hits; ++i) EXPECT_TRUE(shell->itemMatchDecreaseLevel(1, kHit));
    EXPECT_EQ(shell->RocketShellState, RS_State_WaitLaunch);
    EXPECT_FALSE(control.handleComplete());
    settle(control);
    EXPECT_EQ(shell->RocketShellState, RS_State_Normal);
    EXPECT_EQ(shell->ItemLevel(), 3);
  }
  EXPECT_EQ(recorder.count(Msg_RocketShellLuanch), 2);
}

// Which phase fills a strike of four targets, by what the board offers.
TEST_F(ChargeFireTest, BoxTargetsComeFromPriorityPiecesDroppingPiecesThenAnyCell) {
  // The flags decide what the board can offer. With neither set, idle pieces fill the strike;
  // falling pieces are used when none is idle; when the other cells are already reserved, cells
  // are chosen without a piece.
  struct Case {
    const char* name;
    bool dropping;       // every piece is falling
    bool reserveOthers;  // every cell but the box's is already reserved by another strike
  };
  for (const Case& c : {Case{"idle pieces", false, false}, Case{"dropping pieces", true, false},
                        Case{"any cell", false, true}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh board, since drop states and reservations left by the case before
    // would change which targets are found.
    SetUp();
    MagicBoxControl control(pool);
    pool->MagicboxMatchNum = 4;
    auto* box = dynamic_cast<ItemMagicBox*>(over(Ele_MagicBox, 0, 0, 1));
    std::set<uint64_t> pieceIds;
    for (int32_t column = 0; column < 4; ++column) {
      for (int32_t row = 0; row < 3; ++row) {
        Pieces* piece = pool->getPieces(column, row);
        // The box took the place of the piece in its cell, so that cell adds no id and is not
        // reserved.
        if (piece == nullptr) continue;
        pieceIds.insert(piece->ObjUUID());
        if (c.dropping) piece->setDropState(DropState_Dropping);
        if (c.reserveOthers) pool->increaseStateAtColumnRow(column, row, ChessBoardState_SingleMatch, 1);
      }
    }
    StrikeCapture capture(pool);
    // Called directly, without charging or waiting, because only the choice of targets matters
    // here.
    control.strikeMatch(box);
    ASSERT_EQ(capture.strikes.size(), 1u);
    const auto& targets = capture.strikes[0];
    ASSERT_EQ(targets.size(), 4u);
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const auto& [cell, id] : targets) {
      cells.insert(key(cell));
      EXPECT_FALSE(cell == box->getCell());
      if (c.reserveOthers) {
        // An id of 0 marks a target that is a bare cell, with no piece held for the strike.
        EXPECT_EQ(id, 0u);
      } else {
        EXPECT_TRUE(pieceIds.count(id)) << "the struck piece is held in place";
      }
    }
    EXPECT_EQ(cells.size(), 4u) << "no cell is chosen twice";
    TearDown();
  }
}

// Two flies are the only priority targets and two targets are wanted, so no other piece comes in.
// The first fly carries the piece of its own cell and yields that piece's id. The second points at
// a piece in (3, 2) while standing at (2, 1), so its cell is struck with id 0.
TEST_F(ChargeFireTest, PriorityCoversYieldWhatTheyCarryAndNothingWhenEmpty) {
  MagicBoxControl control(pool);
  auto* box = dynamic_cast<ItemMagicBox*>(over(Ele_MagicBox, 0, 0, 1));
  auto* fly = dynamic_cast<ItemFly*>(place(Ele_Fly, 1, 1, 1));
  auto* bare = dynamic_cast<ItemFly*>(place(Ele_Fly, 2, 1, 1));
  ASSERT_NE(fly, nullptr);
  fly->AttachPieces = pool->getPieces(1, 1);
  bare->AttachPieces = pool->getPieces(3, 2);  // not in its cell: carries nothing any more
  pool->magicboxMatchPriorityList = {{Ele_Fly, 1}};
  pool->MagicboxMatchNum = 2;
  StrikeCapture capture(pool);
  control.strikeMatch(box);
  ASSERT_EQ(capture.strikes.size(), 1u);
  std::set<std::pair<std::pair<int32_t, int32_t>, uint64_t>> targets;
  for (const auto& [cell, id] : capture.strikes[0]) targets.insert({key(cell), id});
  EXPECT_EQ(targets, (std::set<std::pair<std::pair<int32_t, int32_t>, uint64_t>>{
                         {{1, 1}, pool->getPieces(1, 1)->ObjUUID()}, {{2, 1}, 0}}));
}

// The board has 4 x 3 = 12 cells and the boxes take two, which leaves 10 for 6 + 6 wanted targets.
// One strike can fill its six; cells it has reserved are closed to the other, which has to make do
// with the four left.
TEST_F(ChargeFireTest, TwoBoxesInOneFrameNeverShareACellAndZeroTargetsStillPost) {
  MagicBoxControl control(pool);
  pool->MagicboxMatchNum = 6;
  auto* first = dynamic_cast<ItemMagicBox*>(over(Ele_MagicBox, 0, 0, 1));
  auto* second = dynamic_cast<ItemMagicBox*>(over(Ele_MagicBox, 3, 2, 1));
  StrikeCapture capture(pool);
  first->itemMatchDecreaseLevel(1, kHit);
  second->itemMatchDecreaseLevel(1, kHit);
  // Both boxes were charged before the first update, so they wait through the same two frames and
  // strike in the third.
  for (int32_t i = 0; i < 3; ++i) control.update(kDt);
  ASSERT_EQ(capture.strikes.size(), 2u);
  std::set<std::pair<int32_t, int32_t>> cells;
  for (const auto& targets : capture.strikes) {
    for (const auto& target : targets) cells.insert(key(target.first));
  }
  EXPECT_EQ(cells.size(), 10u) << "ten free cells for twelve wanted targets";
  // A strike that wants nothing still posts its message, with an empty list rather than a null
  // one, so a receiver has to cope with zero targets.
  pool->MagicboxMatchNum = 0;
  control.strikeMatch(first);
  ASSERT_EQ(capture.strikes.size(), 3u);
  EXPECT_TRUE(capture.strikes[2].empty());
}

// A level with a box and a shell, played through the director.
class ChargeFirePlayTest : public elementtest::BreakPlayTest {};

// Goes through the same turn under two rule sets, striking the box and then the shell, and checks
// that both return to normal on a settled board.
TEST_F(ChargeFirePlayTest, StrikesReleaseTheirCellsAndTheGameGoesOn) {
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    useRules(rules);
    directortest::LevelText text;
    text.columns = 6;
    text.rows = 6;
    text.elements = {{{2, 2}, "37,1"}, {{4, 4}, "44,1,1"}};
    for (int c = 0; c < 6; ++c) text.elements[{c, 5}] = "1,1";  // spawners over the top row
    text.extra = R"(,"magicboxMatchNum":4)";
    start(text);
    // Drops what loading the level posted and, on the second pass, the launches counted under the
    // first rule set.
    recorder.clear();
    StrikeCapture capture(pool);
    // Settling runs the whole turn, so the box has struck and recovered by the time this returns.
    ASSERT_TRUE(strikeAndSettle(first(Ele_MagicBox)));
    // Cascades next to the box may charge it again within the turn.
    ASSERT_GE(capture.strikes.size(), 1u);
    // The level text asks for four targets, and each strike has to find all of them, including
    // those set off by cascades.
    for (const auto& targets : capture.strikes) EXPECT_EQ(targets.size(), 4u);
    EXPECT_TRUE(capture.reserved);
    ASSERT_TRUE(strikeAndSettle(first(Ele_RocketShell)));
    EXPECT_GE(recorder.count(Msg_RocketShellLuanch), 1);
    EXPECT_EQ(dynamic_cast<ItemMagicBox*>(first(Ele_MagicBox))->MagicBoxState, MB_State_Normal);
    EXPECT_EQ(dynamic_cast<ItemRocketShell*>(first(Ele_RocketShell))->RocketShellState, RS_State_Normal);
    EXPECT_TRUE(testsupport::settledBoardViolations(*pool).empty());
    // Further moves show that the board can still be played after both items have fired.
    playMoves(3);
  }
}

}  // namespace
}  // namespace MatchThree
