/*
 * Scores candidate moves on small scripted boards and checks which one the automatic player
 * recommends and carries out. A move is a swap of two pieces or a tap on a single special one; its
 * score comes from the special effects involved or from the mission units the resulting chain
 * completes. The control picks the best entry of the match control's list of possible swaps and
 * turns it into board coordinates. The last test goes through the director, which makes the move
 * only when a gesture is accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThree/Director/AutoPlayAiControl.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "ScriptedBoardFixture.h"

namespace MatchThree {
namespace {

class AutoPlayAiControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    // The base must run first, since the director used on the next line belongs to it.
    ScriptedBoardFixture::SetUp();
    match = director->getMatchControl();
  }
  void TearDown() override {
    // The swaps go back to the pool before the base fixture is torn down.
    for (MatchSwap* swap : made) pool->despawnMatchSwap(swap);
    ScriptedBoardFixture::TearDown();
  }
  AutoPlayAiControl& ai() {
    // Built on first use and then kept, so a test can lay out its board before the control exists.
    if (!control) control = std::make_unique<AutoPlayAiControl>(pool, director->getMissionControl());
    return *control;
  }
  MatchSwap* swapOf(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
    MatchSwap* swap = pool->spawnMatchSwap();
    // The swap takes the pieces standing on the cells at this moment, so the board has to be laid
    // out first.
    swap->setData(at(fromColumn, fromRow), at(toColumn, toRow), fromColumn, fromRow, toColumn, toRow);
    made.push_back(swap);
    return swap;
  }
  MatchSwap* tapOf(int32_t column, int32_t row) {
    MatchSwap* swap = pool->spawnMatchSwap();
    // A tap has no second piece: its target is null with the coordinates -1, and clickMatch marks
    // it as a tap.
    swap->setData(at(column, row), nullptr, column, row, -1, -1);
    swap->clickMatch = true;
    made.push_back(swap);
    return swap;
  }
  // The search's list made by hand; the swaps stay owned by the test.
  void possible(std::vector<MatchSwap*> swaps) { match->possibleSwaps = std::move(swaps); }
  void mission(MissionTypeEnum type, int32_t target, int32_t progress) {
    pool->missionTargetList[type] = target;
    pool->missionProgressList[type] = progress;
  }

  MatchControl* match = nullptr;
  std::unique_ptr<AutoPlayAiControl> control;
  std::vector<MatchSwap*> made;
};

TEST_F(AutoPlayAiControlTest, TwoSpecialsAndTapsScoreByTheTable) {
  board(
      "ABCD\n"
      "BCDA\n");
  struct Case {
    PiecesEffectType first;
    PiecesEffectType second;
    int32_t score;
  };
  // The order of the two pieces does not matter, which is why some pairs have the stronger effect
  // second. Two line pieces or two bombs score 0 here, even though each piece is special.
  const std::vector<Case> swaps = {
      {PiecesEffect_Color, PiecesEffect_Color, 1000},     {PiecesEffect_Color, PiecesEffect_Bomb, 900},
      {PiecesEffect_Horizontal, PiecesEffect_Color, 900}, {PiecesEffect_Fish, PiecesEffect_Vertical, 200},
      {PiecesEffect_Bomb, PiecesEffect_Fish, 200},        {PiecesEffect_Bomb, PiecesEffect_Horizontal, 100},
      {PiecesEffect_Vertical, PiecesEffect_Bomb, 100},    {PiecesEffect_Horizontal, PiecesEffect_Vertical, 0},
      {PiecesEffect_Bomb, PiecesEffect_Bomb, 0},
  };
  for (const Case& c : swaps) {
    at(0, 1)->EffectType = c.first;
    at(1, 1)->EffectType = c.second;
    EXPECT_EQ(ai().estimateWithFixedOperate(swapOf(0, 1, 1, 1)), c.score) << c.first << "+" << c.second;
  }
  const std::vector<std::pair<PiecesEffectType, int32_t>> taps = {{PiecesEffect_Fish, 30},
                                                                  {PiecesEffect_Bomb, 20},
                                                                  {PiecesEffect_Horizontal, 20},
                                                                  {PiecesEffect_Vertical, 20},
                                                                  {PiecesEffect_Color, 0}};
  for (const auto& [effect, score] : taps) {
    at(2, 0)->EffectType = effect;
    EXPECT_EQ(ai().estimateWithFixedOperate(tapOf(2, 0)), score) << effect;
  }
}

// Swapping (2,2) with (2,1) lines up three A on the top row.
constexpr const char* kThreeA =
    "AABC\n"
    "DEAF\n"
    "BCDE\n";

TEST_F(AutoPlayAiControlTest, AnOrdinarySwapScoresItsSpecialAndTheMissionUnitsItsChainCompletes) {
  board(kThreeA);
  // With no missions and a plain chain of three, nothing is left to score, which gives the base
  // value of 0.
  pool->missionTargetList.clear();
  pool->missionProgressList.clear();
  EXPECT_EQ(ai().estimateWithFixedOperate(swapOf(2, 2, 2, 1)), 0);
  // The chain holds three A but only 10 - 8 = 2 are still needed, so two count at 50 each. With
  // progress 0 all three count, and with progress 12, past the target, the score is 0 and not
  // negative.
  mission(Mission_ColorA, 10, 8);
  EXPECT_EQ(ai().estimateWithFixedOperate(swapOf(2, 2, 2, 1)), 2 * 50);
  mission(Mission_ColorA, 10, 0);
  EXPECT_EQ(ai().estimateWithFixedOperate(swapOf(2, 2, 2, 1)), 3 * 50);
  mission(Mission_ColorA, 10, 12);
  EXPECT_EQ(ai().estimateWithFixedOperate(swapOf(2, 2, 2, 1)), 0);

  // Ice under two cells of the chain, one of them covered above the middle layer: one uncovered ice,
  // counted once for the ice and once for the bear mission.
  pool->createElementAddToCBAndRecord(0, 2, Ele_Ice, 1, 0, 0, 0, 0);
  pool->createElementAddToCBAndRecord(1, 2, Ele_Ice, 1, 0, 0, 0, 0);
  pool->createElementAddToCBAndRecord(2, 2, Ele_Ice, 1, 0, 0, 0, 0);
  pool->createElementAddToCBAndRecord(2, 2, Ele_IceBox, 1, 0, 0, 0, 0);
  mission(Mission_Ice, 5, 0);
  // Three chain cells hold ice and the box covers the one at (2,2), so two count and give 100. The
  // bear mission then counts the same two again, and its target of 1 does not limit them.
  EXPECT_EQ(ai().estimateWithFixedOperate(swapOf(2, 2, 2, 1)), 2 * 50);
  mission(Mission_BearBottomIce, 1, 0);
  EXPECT_EQ(ai().estimateWithFixedOperate(swapOf(2, 2, 2, 1)), 2 * 50 + 2 * 50);
  // The measure leaves the board as it was.
  EXPECT_EQ(testsupport::boardToText(*pool) + "\n", kThreeA);
}

TEST_F(AutoPlayAiControlTest, TheBestSwapWinsAndEqualScoresKeepTheSearchOrder) {
  // (1,0)<->(1,1) makes three B in row 0 and (3,1)<->(3,2) three C in row 1, both plain; (0,2) and (1,2)
  // are a colour piece and a bomb.
  board(
      "ABDA\n"
      "CBEF\n"
      "BDBE\n");
  pool->missionTargetList.clear();
  pool->missionProgressList.clear();
  MatchSwap* first = swapOf(1, 0, 1, 1);
  MatchSwap* second = swapOf(2, 0, 2, 1);
  // The order check below means something only if both swaps score alike, so a difference stops
  // the test here.
  ASSERT_EQ(ai().estimateWithFixedOperate(first), ai().estimateWithFixedOperate(second));
  possible({first, second});
  EXPECT_EQ(ai().getMostValueMatchSwap(), first);
  possible({second, first});
  EXPECT_EQ(ai().getMostValueMatchSwap(), second);

  at(0, 2)->EffectType = PiecesEffect_Color;
  at(1, 2)->EffectType = PiecesEffect_Bomb;
  // A colour piece with a bomb scores 900. It stands in the middle of the list, so neither taking
  // the first nor the last entry would find it.
  MatchSwap* combination = swapOf(0, 2, 1, 2);
  possible({first, combination, second});
  EXPECT_EQ(ai().getMostValueMatchSwap(), combination);
  const OperateInfoStr operate = ai().getCommendOperate();
  EXPECT_FALSE(operate.douleClickMatch);
  EXPECT_EQ(std::vector<int32_t>({operate.startColumn, operate.startRow, operate.endColumn, operate.endRow}),
            std::vector<int32_t>({0, 2, 1, 2}));

  // For a tap the end cell comes back as 0, 0 and not as the swap's own -1, so callers must look
  // at the tap flag before using it.
  possible({tapOf(1, 2)});
  const OperateInfoStr tap = ai().getCommendOperate();
  EXPECT_TRUE(tap.douleClickMatch);
  EXPECT_EQ(std::vector<int32_t>({tap.startColumn, tap.startRow, tap.endColumn, tap.endRow}),
            std::vector<int32_t>({1, 2, 0, 0}));

  possible({});
  EXPECT_EQ(ai().getMostValueMatchSwap(), nullptr);
  // With nothing to recommend, a start column of -1 is the sign that there is no move.
  EXPECT_EQ(ai().getCommendOperate().startColumn, -1);
  match->possibleSwaps.clear();
}

TEST_F(AutoPlayAiControlTest, OperateWithAiMakesTheRecommendedSwapOnlyWhenAGestureIsTaken) {
  board(kThreeA);
  // Turned off so that the call made during matching, at the end of the test, is refused.
  director->setSwapEnableInMatching(false);
  director->setMatchState(GameState_WaitSwap);
  // Fills the list with the real search, because the recommendation is taken from it.
  match->detectPossibleSwaps();
  ASSERT_FALSE(match->possibleSwaps.empty());
  testsupport::MessageRecorder recorder;
  director->operateWithAI();
  ASSERT_NE(director->getAutoPlayAiControl(), nullptr);
  EXPECT_EQ(recorder.count(Msg_SwapPieces), 1);
  EXPECT_TRUE(director->isCurrentSwapHandling());
  // A swap in flight takes no other gesture.
  director->operateWithAI();
  EXPECT_EQ(recorder.count(Msg_SwapPieces), 1);
  // Steps just past the length of the swap animation so that the swap ends and matching starts.
  // The next call is then refused because of the state, no longer because of a swap in flight.
  director->getPiecesOperateControl()->update(MatchConfig::Cof_SwapPiecesTime + 0.01f);
  EXPECT_EQ(director->MatchState(), GameState_Matching);
  director->operateWithAI();
  EXPECT_EQ(recorder.count(Msg_SwapPieces), 1);
}

}  // namespace
}  // namespace MatchThree
