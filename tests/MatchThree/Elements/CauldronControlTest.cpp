/*
 * Drives the cauldron control frame by frame on a scripted board, then through played turns of a
 * level. The fixture places two cauldrons, breakOpen hits one until it asks to spread, and tick
 * lets the control react. The recorded spread and close messages, the cauldron levels and the
 * pumpkin count then show what it did. The outcome hangs on the pumpkin need held in the shared
 * pool, so a test that wants one sets it before its first tick.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/CauldronControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// Cauldrons and pumpkins go on the empty bottom row.
constexpr const char* kCauldronBoard =
    "ABCAB\n"
    "CABCA\n"
    ".....\n";

class CauldronControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kCauldronBoard);
    // A fixed seed makes a random choice on the board repeat from run to run.
    MatchDataPool::setChessBoardSeed(9);
    control = std::make_unique<CauldronControl>(pool);
    first = cauldronAt(0, 0);
    second = cauldronAt(1, 0);
  }
  ItemCauldron* cauldronAt(int32_t column, int32_t row) {
    // Level 3 matches the three hits of one level each in breakOpen.
    ItemBase* item = pool->createElement(column, row, Ele_Cauldron, 3, 0, 0, 0, 0);
    pool->addItemToCBAndRecord(item, column, row);
    return static_cast<ItemCauldron*>(item);
  }
  void pumpkinAt(int32_t column, int32_t row) {
    pool->addItemToCBAndRecord(pool->createElement(column, row, Ele_Pumpkin, 2, 0, 0, 0, 0), column, row);
  }
  void needPumpkins(int32_t need) {
    pool->missionTargetList[Mission_Pumpkin] = need;
    pool->missionProgressList[Mission_Pumpkin] = 0;
  }
  // Takes the cauldron from level 3 to the point where it asks to spread. The hits carry the ids 1
  // to 3, so they stand for separate matches. A failed assertion in here leaves this helper but
  // not the calling test.
  void breakOpen(ItemCauldron* cauldron) {
    for (uint64_t id = 1; id <= 3; ++id) {
      MatchInfoDef hit(MatchType_Normal);
      hit.matchUUID = id;
      // No frame passes between the hits, so the recovery state is cleared by hand before each
      // one.
      cauldron->setMatchRecoverState(MatchRecover_None);
      cauldron->itemMatchDecreaseLevel(1, hit);
    }
    ASSERT_TRUE(cauldron->NeedSpread);
  }
  // Moves the match control first and the cauldron control second, both by the same frame time.
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }

  // A sixteenth of a second is exact in binary floating point, so summing frames adds no rounding
  // error.
  static constexpr float kDt = 0.0625f;
  std::unique_ptr<CauldronControl> control;
  ItemCauldron* first = nullptr;
  ItemCauldron* second = nullptr;
  testsupport::MessageRecorder recorder;
};

// No pumpkin need is set here, so one broken cauldron is enough: the second drops to level 0
// without being hit. The three further frames show that the close message is not repeated.
TEST_F(CauldronControlTest, WithoutAPumpkinMissionEveryCauldronClosesAtOnce) {
  breakOpen(first);
  tick();
  EXPECT_EQ(first->ItemLevel(), 0);
  EXPECT_EQ(second->ItemLevel(), 0);
  EXPECT_EQ(recorder.count(Msg_CauldronClose), 1);
  EXPECT_EQ(recorder.count(Msg_CauldronSpread), 0);
  EXPECT_TRUE(control->isSpreadOver());
  tick(3);
  EXPECT_EQ(recorder.count(Msg_CauldronClose), 1);
}

// The need is 5 and three pumpkins lie on the board. The first throw adds three, and 3 + 3 = 6
// covers the need, so both cauldrons close within the same frame and the second keeps its unused
// request.
TEST_F(CauldronControlTest, ACauldronThrowsThreePumpkinsAndTheCauldronsCloseOnceTheNeedIsCovered) {
  needPumpkins(5);
  pumpkinAt(2, 0);
  pumpkinAt(3, 0);
  pumpkinAt(4, 0);
  breakOpen(first);
  breakOpen(second);
  tick();
  EXPECT_EQ(recorder.count(Msg_CauldronSpread), 1);
  EXPECT_EQ(recorder.count(Msg_CauldronClose), 1);
  EXPECT_FALSE(first->NeedSpread);
  EXPECT_TRUE(second->NeedSpread) << "the need was covered before the second threw";
  EXPECT_EQ(first->ItemLevel(), 0);
  // Thrown pumpkins count as soon as they are thrown, while handleComplete stays false until they
  // have arrived.
  EXPECT_EQ(pool->getElementCount(Ele_Pumpkin), 6);
  EXPECT_FALSE(control->handleComplete());
  // The loop is bounded at 40 frames, 2.5 seconds, so a throw that does not end fails the next
  // check instead of hanging.
  for (int32_t i = 0; i < 40 && !control->handleComplete(); ++i) tick();
  EXPECT_TRUE(control->handleComplete());
  int32_t onBoard = 0;
  for (ItemBase* pumpkin : *pool->getElementList(Ele_Pumpkin)) {
    EXPECT_EQ(pool->getMidOrderItem(pumpkin->Column, pumpkin->Row, true), pumpkin);
    EXPECT_EQ(pumpkin->ItemLevel(), 2);
    ++onBoard;
  }
  EXPECT_EQ(onBoard, 6);
}

TEST_F(CauldronControlTest, ACauldronRefillsAndWaitsWhileThreeCellsAreNotFree) {
  // With 20 needed, the one pumpkin on the board and the three thrown make 4. The need stays open,
  // so the cauldron refills to level 3 instead of closing.
  needPumpkins(20);
  // Only (2, 0) and (3, 0) are left as candidates.
  pumpkinAt(4, 0);
  std::vector<CoordinateInt> blocked;
  for (int32_t column = 0; column < 5; ++column) {
    for (int32_t row = 1; row < 3; ++row) blocked.emplace_back(column, row);
  }
  for (const CoordinateInt& cell : blocked) {
    // The state is raised by one on ten cells and lowered by the same amount below, which leaves
    // no trace of it on the board.
    pool->increaseStateAtColumnRow(cell.column, cell.row, ChessboardState_WaitSwallow, 1);
  }
  breakOpen(first);
  tick(3);
  // Two candidate cells are too few for a throw of three. The request stays set, so the control
  // tries again by itself once the cells are free.
  EXPECT_TRUE(first->NeedSpread);
  EXPECT_EQ(recorder.count(Msg_CauldronSpread), 0);

  for (const CoordinateInt& cell : blocked) {
    pool->decreaseStateAtColumnRow(cell.column, cell.row, ChessboardState_WaitSwallow, 1);
  }
  tick();
  EXPECT_EQ(recorder.count(Msg_CauldronSpread), 1);
  EXPECT_FALSE(first->NeedSpread);
  EXPECT_EQ(first->ItemLevel(), 3);
  EXPECT_EQ(first->MatchRecoverState(), MatchRecover_Ing);
  EXPECT_FALSE(control->isSpreadOver());
}

// Six by six, two cauldrons in the middle, a pumpkin mission of six, spawners along the top row.
constexpr const char* kCauldronLevel = R"({
  "eVersion": 5, "column": 6, "row": 6,
  "colorEnable": [1,1,1,1,0,0],
  "color": [
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0]],
  "element": [
    [[],[],[],[],[],[]], [[],[],[],[],[],[]],
    [[],[],[89,3],[89,3],[],[]],
    [[],[],[],[],[],[]], [[],[],[],[],[],[]],
    [[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]]],
  "mission": [38,6],
  "missionLimit": [0,10,100,200,300]
})";

class CauldronLevelPlay : public testsupport::LevelPlayFixture {};

TEST_F(CauldronLevelPlay, TurnsSettleWhileCauldronsThrowPumpkins) {
  play(kCauldronLevel, 20261228);
  // The requests are set directly, so the throws do not depend on which swaps the played moves
  // find.
  for (ItemBase* item : *pool->getElementList(Ele_Cauldron))
    static_cast<ItemCauldron*>(item)->NeedSpread = true;
  playMoves(4);
  EXPECT_GE(recorder.count(Msg_CauldronSpread), 1);
  EXPECT_EQ(recorder.count(Msg_CauldronClose), 1);
  // Pumpkins collected during the moves show up in the mission progress, so board and progress are
  // added up. Two throws of three give the six.
  EXPECT_GE(pool->getElementCount(Ele_Pumpkin) + pool->getFixedMissionProgressNum(Mission_Pumpkin), 6);
}

}  // namespace
}  // namespace MatchThree
