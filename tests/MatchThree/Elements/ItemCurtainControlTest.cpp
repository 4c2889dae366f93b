#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/ItemCurtainControl.h"
#include "MatchThree/Elements/ItemFenceControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

constexpr const char* kBoard =
    "ABCDA\n"
    "CDABC\n"
    "BCDAB\n"
    "DABCD\n";

class ItemCurtainControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    MatchConfig::Cof_MatchTime_ItemCurtain = 0.5f;
    MatchConfig::Cof_EffectWithColor = 1;  // specials keep their colour
    board(kBoard);
  }
  ItemCurtain* curtain(int32_t column, int32_t row, int32_t width, int32_t height, PiecesType type,
                       int32_t count) {
    auto* made = pool->makeItem<ItemCurtain>(column, row, width, height, type, count);
    pool->addItemToCBAndRecord(made, column, row);
    return made;
  }
  int32_t invalid(int32_t column, int32_t row) const {
    return pool->getChessboardStatus(column, row)->invalidMatch;
  }
  Pieces* piece(PiecesType type, PiecesEffectType effect = PiecesEffect_None) {
    Pieces* made = pool->createPieces(0, 0, type, effect, 1);
    made->CompleteElementCollectType = Ele_None;
    made->CompleteElementCollectID = 0;
    return made;
  }
  int32_t curtainCount() const { return pool->getElementCount(Ele_Curtain); }

  // A control of the test's own over the curtains placed so far.
  ItemCurtainControl& curtains() {
    control = std::make_unique<ItemCurtainControl>(pool);
    return *control;
  }

  std::unique_ptr<ItemCurtainControl> control;
};

TEST_F(ItemCurtainControlTest, CoveredCellsStayInvalidUntilEveryCurtainOverThemIsGone) {
  // Rightward and downward from the curtain's cell; rows grow upward.
  ItemCurtain* wide = curtain(1, 3, 3, 2, PiecesType_A, 1);
  curtain(3, 2, 2, 3, PiecesType_B, 1);
  ItemCurtainControl& c = curtains();
  c.readyBeforeInitChessBoard();
  const std::vector<std::string> expected{
      "01110",  // row 3
      "01121",  // row 2
      "00011",  // row 1
      "00011",  // row 0
  };
  auto counters = [this] {
    std::vector<std::string> rows;
    for (int32_t row = 3; row >= 0; --row) {
      std::string line;
      for (int32_t column = 0; column < 5; ++column) line += std::to_string(invalid(column, row));
      rows.push_back(line);
    }
    return rows;
  };
  EXPECT_EQ(counters(), expected);
  EXPECT_FALSE(pool->isMatchValidAtColumnRow(3, 2));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));

  // The fence control leaves the covered cells alone.
  pool->FenceMatchEnable = true;
  auto* fence = dynamic_cast<ItemFence*>(pool->createElementAddToCBAndRecord(2, 3, Ele_Fence, 1, 4, 0, 0, 0));
  ASSERT_NE(fence, nullptr);
  EXPECT_FALSE(director->getItemFenceControl()->tryMatchItemFence(MatchInfoDef(MatchType_Bomb), 2, 3,
                                                                  CoordinateInt(0, 1)));

  // Opening the wide one frees only the cells nobody else covers.
  c.completePiecesCollect(piece(PiecesType_A));
  testsupport::FrameStepper stepper(0.25f);
  stepper.runUntil([&] { return wide->MatchState() == MatchState_MatchOver; },
                   [&](float dt) { c.update(dt); }, 10);
  c.update(0.25f);
  EXPECT_EQ(curtainCount(), 1);
  EXPECT_EQ(counters(), (std::vector<std::string>{"00000", "00011", "00011", "00011"}));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  EXPECT_TRUE(director->getItemFenceControl()->tryMatchItemFence(MatchInfoDef(MatchType_Bomb), 2, 3,
                                                                 CoordinateInt(0, 1)));
}

TEST_F(ItemCurtainControlTest, TheFirstCurtainOfTheColourWithRoomLeftTakesEachPiece) {
  ItemCurtain* first = curtain(0, 3, 1, 1, PiecesType_A, 2);
  ItemCurtain* other = curtain(1, 3, 1, 1, PiecesType_B, 5);
  ItemCurtain* second = curtain(2, 3, 1, 1, PiecesType_A, 1);
  ItemCurtainControl& c = curtains();
  struct Step {
    const char* name;
    PiecesType type;
    PiecesEffectType effect;
    const ItemCurtain* taker;
  };
  const Step steps[] = {
      {"gift pieces never count", PiecesType_A, PiecesEffect_Gift, nullptr},
      {"dice never count", PiecesType_A, PiecesEffect_Dice, nullptr},
      {"first A", PiecesType_A, PiecesEffect_None, first},
      {"a special of the colour counts", PiecesType_A, PiecesEffect_Bomb, first},
      {"the full curtain passes it on", PiecesType_A, PiecesEffect_None, second},
      {"nobody left for A", PiecesType_A, PiecesEffect_None, nullptr},
      {"B", PiecesType_B, PiecesEffect_None, other},
      {"no curtain of C", PiecesType_C, PiecesEffect_None, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Pieces* p = piece(step.type, step.effect);
    c.completePiecesCollect(p);
    EXPECT_EQ(p->CompleteElementCollectType, step.taker ? Ele_Curtain : Ele_None);
    EXPECT_EQ(p->CompleteElementCollectID, step.taker ? step.taker->ObjUUID() : 0u);
  }
  EXPECT_EQ(first->CollectCount, 0);
  EXPECT_EQ(second->CollectCount, 0);
  EXPECT_EQ(other->CollectCount, 4);

  // A chain counts every piece but those a cover shielded.
  ItemCurtain* chained = curtain(3, 3, 1, 1, PiecesType_C, 5);
  MatchChain chain;
  Pieces* shielded = piece(PiecesType_C);
  shielded->ChainMatchBeResist = true;
  chain.addPieces(piece(PiecesType_C));
  chain.addPieces(shielded);
  chain.addPieces(piece(PiecesType_C));
  c.completePiecesCollectWithChain(&chain);
  c.completePiecesCollectWithChain(nullptr);
  EXPECT_EQ(chained->CollectCount, 3);
  EXPECT_EQ(shielded->CompleteElementCollectType, Ele_None);
}

TEST_F(ItemCurtainControlTest, ACurtainOutsideTheMatchZoneCollectsNothing) {
  ItemCurtain* away = curtain(4, 3, 1, 1, PiecesType_A, 3);
  ItemCurtain* here = curtain(0, 3, 1, 1, PiecesType_A, 3);
  ItemCurtainControl& c = curtains();
  MatchDataPool::MZ_EndColumn = 3;
  c.completePiecesCollect(piece(PiecesType_A));
  EXPECT_EQ(away->CollectCount, 3);
  EXPECT_EQ(here->CollectCount, 2);
}

TEST_F(ItemCurtainControlTest, AFullCurtainOpensOverThreeTicksAndHoldsTheTurnMeanwhile) {
  ItemCurtain* a = curtain(0, 3, 2, 1, PiecesType_A, 1);
  ItemCurtain* b = curtain(2, 3, 1, 1, PiecesType_B, 1);
  ItemCurtainControl& c = curtains();
  c.readyBeforeInitChessBoard();
  EXPECT_TRUE(c.handleComplete());
  c.update(0.25f);
  EXPECT_TRUE(a->isMatchStateNone());

  // The presentation's signal ends only an opening curtain.
  c.completeCurtainDestroy(a->ObjUUID());
  EXPECT_TRUE(a->isMatchStateNone());
  c.completeCurtainDestroy(12345678);

  c.completePiecesCollect(piece(PiecesType_A));
  EXPECT_FALSE(c.handleComplete());  // full, not yet opening
  c.update(0.25f);
  EXPECT_EQ(a->MatchState(), MatchState_Matching);
  EXPECT_FLOAT_EQ(a->MatchProcessTime, 0.5f);
  EXPECT_FALSE(c.handleComplete());
  c.update(0.25f);
  EXPECT_EQ(a->MatchState(), MatchState_Matching);
  c.update(0.25f);
  EXPECT_EQ(a->MatchState(), MatchState_MatchOver);
  c.completeCurtainDestroy(a->ObjUUID());  // already open: nothing
  EXPECT_EQ(a->MatchState(), MatchState_MatchOver);
  c.update(0.25f);
  EXPECT_EQ(curtainCount(), 1);
  EXPECT_TRUE(pool->isMatchValidAtColumnRow(0, 3));
  EXPECT_TRUE(pool->isMatchValidAtColumnRow(1, 3));
  EXPECT_EQ(pool->getFixedTypeItemSafe(0, 3, Ele_Curtain), nullptr);
  EXPECT_FALSE(c.handleComplete());  // one more tick for the presentation
  c.update(0.25f);
  EXPECT_TRUE(c.handleComplete());

  // The signal cuts the opening short; the removed curtain's neighbour in the list is handled in the
  // same tick.
  ItemCurtain* d = curtain(3, 3, 1, 1, PiecesType_C, 1);
  pool->increaseStateAtColumnRow(3, 3, ChessBoardState_InvalidMatch, 1);  // as if there from the start
  c.completePiecesCollect(piece(PiecesType_B));
  c.completePiecesCollect(piece(PiecesType_C));
  c.update(0.25f);
  EXPECT_EQ(b->MatchState(), MatchState_Matching);
  EXPECT_EQ(d->MatchState(), MatchState_Matching);
  c.completeCurtainDestroy(b->ObjUUID());
  EXPECT_EQ(b->MatchState(), MatchState_MatchOver);
  EXPECT_FLOAT_EQ(b->MatchProcessTime, 0.0f);
  c.update(0.25f);
  EXPECT_EQ(curtainCount(), 1);
  EXPECT_FLOAT_EQ(d->MatchProcessTime, 0.25f);
  c.update(0.25f);
  c.update(0.25f);
  EXPECT_EQ(curtainCount(), 0);
  EXPECT_FALSE(c.handleComplete());
  c.update(0.25f);
  EXPECT_TRUE(c.handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// Three colours, a spawner over every column, a curtain over the top left corner that opens after four
// red pieces.
constexpr const char* kCurtainLevel = R"({
  "eVersion": 5, "column": 6, "row": 6,
  "colorEnable": [1,1,1,0,0,0],
  "color": [
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0]],
  "element": [
    [[],[],[],[],[],[]], [[],[],[],[],[],[]], [[],[],[],[],[],[]],
    [[],[],[],[],[],[]], [[],[],[],[],[],[]], [[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]]],
  "curtain": [{"x":0,"y":5,"w":2,"h":2,"t":1,"c":4}],
  "mission": [1,999],
  "missionLimit": [0,8,100,200,300]
})";

TEST_F(ItemCurtainControlTest, APlayedLevelOpensItsCurtainAfterEnoughPiecesOfItsColour) {
  testsupport::MessageRecorder recorder;
  MatchConfig::Cof_StepToEffectFlyTime = 0.0f;
  director->setChessBoardSeed(20261228, true);
  director->setMoveAiSeed(5);
  director->loadLevelData(kCurtainLevel, MatchVec2(0.0f, 0.0f));
  pool = director->getDataPool();
  ASSERT_EQ(curtainCount(), 1);
  auto* only = dynamic_cast<ItemCurtain*>(pool->getElementList(Ele_Curtain)->front());
  EXPECT_FALSE(pool->isMatchValidAtColumnRow(1, 4));
  director->gameStart();
  testsupport::FrameStepper stepper(1.0f / 30.0f);
  auto tick = [this](float dt) { director->matchGameLoop(dt); };
  bool opened = false;
  for (int32_t turn = 0; turn < 8 && recorder.count(Msg_GameOver) == 0; ++turn) {
    ASSERT_TRUE(stepper.runUntil(
        [&] { return director->MatchState() == GameState_WaitSwap || recorder.count(Msg_GameOver) > 0; },
        tick, 20000));
    if (recorder.count(Msg_GameOver) > 0) break;
    ASSERT_TRUE(testsupport::isSettledBoard(*pool)) << "after turn " << turn;
    if (curtainCount() == 0) {
      opened = true;
      break;
    }
    // While it stands, its count only goes down and its cells stay out of play.
    EXPECT_GT(only->CollectCount, 0);
    EXPECT_FALSE(pool->isMatchValidAtColumnRow(0, 4));
    MatchControl* match = director->getMatchControl();
    match->detectPossibleSwaps();
    const MatchSwap* swap = match->randomSwapOnceAI();
    ASSERT_NE(swap, nullptr);
    ASSERT_TRUE(swap->clickMatch ? director->tryClickEffectPiecesMatch(swap->posA.column, swap->posA.row)
                                 : director->trySwapPieces(swap->posA.column, swap->posA.row,
                                                           swap->posB.column, swap->posB.row));
    ASSERT_TRUE(stepper.runUntil([&] { return director->MatchState() != GameState_WaitSwap; }, tick, 600));
  }
  ASSERT_TRUE(opened);
  for (int32_t column = 0; column < 2; ++column) {
    for (int32_t row = 4; row < 6; ++row) EXPECT_TRUE(pool->isMatchValidAtColumnRow(column, row));
  }
}

}  // namespace
}  // namespace MatchThree
