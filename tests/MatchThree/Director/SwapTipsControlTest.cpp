/*
 * Checks how a hint is chosen from the possible swaps of a small text board. A board is loaded,
 * the state is set to wait for a swap and the match control searches the possible swaps; a hint
 * request then weighs them and posts one message, which a listener keeps for comparison. Two tests
 * leave that path out and ask the tips control directly for a chain or for a swap's priority.
 * Columns count from the left and rows from the bottom, so the first text line is the highest row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThree/Director/SwapTipsControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFlow.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "ScriptedBoardFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Keeps the hint of every MsgSwapTipsInfo.
struct TipsListener {
  std::vector<MatchSwap*> swaps;
  std::vector<MatchChain*> chains;
  // The handler captures this, so a listener must stay where it was built. Both vectors grow
  // together: the same index in each belongs to the same message.
  testsupport::MessageTap<MsgSwapTipsInfo> tap{[this](const MsgSwapTipsInfo& tips) {
    swaps.push_back(tips.matchSwap);
    chains.push_back(tips.matchChain);
  }};
};

class SwapTipsControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    // The director asked for both controls is a base member, so the base setup has to run first.
    ScriptedBoardFixture::SetUp();
    tips = director->getSwapTipsControl();
    match = director->getMatchControl();
  }
  // Both cells of a swap, lower one first, as "c,r-c,r".
  static std::string cells(const MatchSwap* swap) {
    // Works on copies, so ordering the cells leaves the swap as it is. A swap of (3,2) with (2,2)
    // reads "2,2-3,2" whichever of the two was posA.
    CoordinateInt a = swap->posA;
    CoordinateInt b = swap->posB;
    if (b.column < a.column || (b.column == a.column && b.row < a.row)) std::swap(a, b);
    return std::to_string(a.column) + "," + std::to_string(a.row) + "-" + std::to_string(b.column) + "," +
           std::to_string(b.row);
  }

  SwapTipsControl* tips = nullptr;
  MatchControl* match = nullptr;
};

TEST_F(SwapTipsControlTest, TheChainMeasureNamesTheSpecialByTheRunsAndTheSquare) {
  struct Case {
    const char* board;
    int32_t column;
    int32_t row;
    // When false, a null chain is expected and the two fields after it are not looked at.
    bool chain;
    PiecesEffectType effect;
    size_t pieces;
  };
  // Top row first.
  const std::vector<Case> cases = {
      {"AAABC\nBCDEB\nCDEBC\n", 1, 2, true, PiecesEffect_None, 3},
      {"AAAAC\nBCDEB\nCDEBC\n", 0, 2, true, PiecesEffect_Vertical, 4},
      {"ABC\nADE\nACB\nAED\n", 0, 1, true, PiecesEffect_Horizontal, 4},
      {"AAAAA\nBCDEB\nCDEBC\n", 4, 2, true, PiecesEffect_Color, 5},
      {"ABC\nADE\nAAA\n", 0, 0, true, PiecesEffect_Bomb, 5},
      {"AAB\nAAC\nBCD\n", 0, 2, true, PiecesEffect_Fish, 4},
      {"BCD\nAAC\nAAB\n", 1, 0, true, PiecesEffect_Fish, 4},
      // A run of four in the square's rows holds more than three pieces: no square is tried.
      {"AAAA\nAABC\nBCDE\n", 0, 2, true, PiecesEffect_Vertical, 4},
      {"AAB\nBCD\nCDB\n", 0, 2, false, PiecesEffect_None, 0},
  };
  for (const Case& c : cases) {
    board(c.board);
    MatchChain* chain = tips->getMatchChainAtColumnRow(c.column, c.row);
    if (!c.chain) {
      EXPECT_EQ(chain, nullptr) << c.board;
      continue;
    }
    ASSERT_NE(chain, nullptr) << c.board;
    EXPECT_EQ(chain->CreateEffectType, c.effect) << c.board;
    EXPECT_EQ(chain->getPiecesList().size(), c.pieces) << c.board;
    // The measured cell's own piece leads the list, even where it lies inside the run, as (1,2)
    // does in the first case.
    EXPECT_EQ(chain->getPiecesList().front(), at(c.column, c.row)) << c.board;
    EXPECT_EQ(chain->ChainPiecesType, PiecesType_A) << c.board;
    pool->despawnMatchChain(chain);
  }
  // Without squares in the rules the 2x2 block is no chain.
  MatchConfig::Cof_MatchSquare = 1;
  board("AAB\nAAC\nBCD\n");
  EXPECT_EQ(tips->getMatchChainAtColumnRow(0, 2), nullptr);
}

// Swapping (2,3) with (2,2) lines up four A on the top row; swapping (3,1) with (4,1) makes three C in
// column 4; swapping (2,3) with (3,3) makes three A.
constexpr const char* kFourOrThree =
    "AABAC\n"
    "DEACC\n"
    "CDECB\n"
    "EDCBE\n";

TEST_F(SwapTipsControlTest, TheHintIsTheSwapOfTheMostValuableChainAndStaysUntilMatching) {
  board(kFourOrThree);
  director->setMatchState(GameState_WaitSwap);
  match->detectPossibleSwaps();
  // The three swaps described above the board must be among those found, or the hint would have no
  // rivals to beat.
  ASSERT_GE(match->possibleSwaps.size(), 3u);
  TipsListener listener;
  tips->handleMatchChainTips();
  ASSERT_EQ(listener.swaps.size(), 1u);
  ASSERT_NE(listener.swaps[0], nullptr);
  ASSERT_NE(listener.chains[0], nullptr);
  EXPECT_EQ(cells(listener.swaps[0]), "2,2-2,3");
  EXPECT_EQ(listener.chains[0]->CreateEffectType, PiecesEffect_Vertical);
  EXPECT_EQ(listener.chains[0]->getPiecesList().size(), 4u);
  // The trial swaps leave the board as it was.
  EXPECT_EQ(testsupport::boardToText(*pool) + "\n", kFourOrThree);

  // The second request has to repeat the recorded hint: the pointers are the same and the list of
  // measured chains has not grown.
  const size_t measured = tips->getAllEnabelMatchChainList().size();
  tips->handleMatchChainTips();
  ASSERT_EQ(listener.swaps.size(), 2u);
  EXPECT_EQ(listener.swaps[1], listener.swaps[0]);
  EXPECT_EQ(listener.chains[1], listener.chains[0]);
  EXPECT_EQ(tips->getAllEnabelMatchChainList().size(), measured);

  // Nothing is called on the tips control between this change and the checks, so the state change
  // itself has to drop the recorded hint and the measured chains.
  director->setMatchState(GameState_Matching);
  EXPECT_EQ(tips->getRecordMatchSwap(), nullptr);
  EXPECT_EQ(tips->getRecordMatchChain(), nullptr);
  EXPECT_TRUE(tips->getAllEnabelMatchChainList().empty());
}

TEST_F(SwapTipsControlTest, OfTwoChainsMakingTheSameSpecialTheHintTakesTheBigger) {
  // Swapping (0,2) with (1,2) makes a bomb of five A and is found first; swapping (5,2) with (6,2), or
  // (6,2) with (6,3), makes one of six.
  board(
      "EADFEDAFC\n"
      "ABAACABAA\n"
      "DACEFCADE\n"
      "CDEFCDAEF\n");
  director->setMatchState(GameState_WaitSwap);
  match->detectPossibleSwaps();
  TipsListener listener;
  tips->handleMatchChainTips();
  ASSERT_EQ(listener.chains.size(), 1u);
  ASSERT_NE(listener.chains[0], nullptr);
  EXPECT_EQ(listener.chains[0]->CreateEffectType, PiecesEffect_Bomb);
  // After swapping (5,2) with (6,2), column 6 holds A in rows 0 to 3 and row 2 holds A in columns
  // 6 to 8: 4 + 3 - 1 shared cell = 6. The swap at the left gives 3 + 3 - 1 = 5.
  EXPECT_EQ(listener.chains[0]->getPiecesList().size(), 6u);
}

TEST_F(SwapTipsControlTest, TwoSpecialsSideBySideBeatPlainRunsAndShowNoChain) {
  // (0,0) and (1,0) are a horizontal and a vertical line special; (2,2)<->(2,1) makes three A.
  board(
      "AABC\n"
      "DEAF\n"
      "BCDE\n");
  // The specials must be in place before the search: as plain pieces, B and C line up nothing when
  // swapped, and this swap would not be found.
  at(0, 0)->EffectType = PiecesEffect_Horizontal;
  at(1, 0)->EffectType = PiecesEffect_Vertical;
  director->setMatchState(GameState_WaitSwap);
  match->detectPossibleSwaps();
  TipsListener listener;
  tips->handleMatchChainTips();
  ASSERT_EQ(listener.swaps.size(), 1u);
  ASSERT_NE(listener.swaps[0], nullptr);
  EXPECT_TRUE(listener.swaps[0]->isBothEffectPiecesSwapMatch());
  EXPECT_EQ(cells(listener.swaps[0]), "0,0-1,0");
  // The pair works through its two specials and not through a run, so the message carries a swap
  // without a chain.
  EXPECT_EQ(listener.chains[0], nullptr);
  // The possible swaps are sorted by priority in place, equal ones in their search order.
  EXPECT_EQ(match->possibleSwaps.front(), listener.swaps[0]);
  for (size_t i = 1; i < match->possibleSwaps.size(); ++i) {
    EXPECT_GE(tips->getMatchSwapPriority(match->possibleSwaps[i - 1]),
              tips->getMatchSwapPriority(match->possibleSwaps[i]));
  }
}

TEST_F(SwapTipsControlTest, SwapPrioritiesRankCombinationsColourPiecesSwapsAndTaps) {
  board(
      "ABC\n"
      "BCA\n");
  MatchSwap* swap = pool->spawnMatchSwap();
  swap->setData(at(0, 1), at(1, 1), 0, 1, 1, 1);
  EXPECT_EQ(tips->getMatchSwapPriority(swap), 98);
  // The swap is not filled again after this change, so its priority is read from the pieces at the
  // time of the call. One colour special lifts 98 to 99; a special on both sides gives 100.
  at(1, 1)->EffectType = PiecesEffect_Color;
  EXPECT_EQ(tips->getMatchSwapPriority(swap), 99);
  at(0, 1)->EffectType = PiecesEffect_Bomb;
  EXPECT_EQ(tips->getMatchSwapPriority(swap), 100);
  // A tap has one piece: the second is null with cell (-1,-1), and clickMatch marks it. It ranks
  // below the swaps above.
  swap->setData(at(0, 0), nullptr, 0, 0, -1, -1);
  swap->clickMatch = true;
  EXPECT_EQ(tips->getMatchSwapPriority(swap), 0);
  pool->despawnMatchSwap(swap);
}

TEST_F(SwapTipsControlTest, ARequestWithoutPossibleSwapsPostsAnEmptyHint) {
  board("AB\nCD\n");
  director->setMatchState(GameState_WaitSwap);
  match->detectPossibleSwaps();
  ASSERT_TRUE(match->possibleSwaps.empty());
  TipsListener listener;
  tips->handleMatchChainTips();
  // The message is sent even with nothing to show, so its receivers must cope with a null swap and
  // a null chain.
  ASSERT_EQ(listener.swaps.size(), 1u);
  EXPECT_EQ(listener.swaps[0], nullptr);
  EXPECT_EQ(listener.chains[0], nullptr);
}

}  // namespace
}  // namespace MatchThree
