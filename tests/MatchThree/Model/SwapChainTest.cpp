/*
 * Checks how a swap of two board items is classified and how a chain of matched pieces reports
 * cells and clears itself. Tests build pieces through Board, hand them to a swap or chain as raw
 * pointers, and compare the answers with tables or known cells. Swaps and chains do not keep these
 * pieces alive, so the board is declared in the same test. Both types are also taken from an
 * object pool, where giving one back must restore its starting state.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/ObjectPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {
namespace {

// An item that is not a piece, used to show that the predicates look at the kind of item and not
// just at its type and level.
class TestItem : public ItemBase {
 public:
  TestItem(MyElement element, int32_t level) {
    setElementType(element);
    setItemLevel(level);
  }
};

// Keeps its pieces at stable addresses for the life of a test.
class Board {
 public:
  Pieces* piece(PiecesType color, PiecesEffectType effect = PiecesEffect_None, int32_t column = 0,
                int32_t row = 0) {
    Pieces& p = pieces_.emplace_back();
    p.PiecesType = color;
    p.EffectType = effect;
    p.setColumnRow(column, row);
    return &p;
  }

 private:
  // A deque keeps references to its elements valid when more are added at the end. A vector could
  // move them and break the pointers that piece has already returned.
  std::deque<Pieces> pieces_;
};

MatchSwap swapOf(ItemBase* a, ItemBase* b) {
  MatchSwap swap;
  swap.setData(a, b, 1, 2, 1, 3);
  return swap;
}

TEST(MatchSwapTest, StartsEmptySetsOnlyItsItemsAndCellsAndResetsOnRecycle) {
  ObjectPool<MatchSwap> pool(1);
  MatchSwap* swap = pool.spawn();
  EXPECT_EQ(swap->swapStep, 0);
  EXPECT_TRUE(swap->posA.isNull());
  EXPECT_TRUE(swap->posB.isNull());
  EXPECT_EQ(swap->PiecesA, nullptr);

  Board board;
  Pieces* a = board.piece(PiecesType_A);
  // Each field gets a value other than its default, so the checks after despawn would show one
  // that the reset missed.
  swap->swapStep = 1;
  swap->swapWaitTime = 0.2f;
  swap->forceSwap = true;
  swap->effectPiecesSwapMatch = true;
  swap->swapWithEmptyTile = true;
  swap->clickMatch = true;
  swap->noneColorEffectSwapWithNormal = true;
  swap->noneColorEffectPieces = a;
  swap->colorPiecesAimPiecesType = PiecesType_D;
  // The numbers are column and row of the first cell, then of the second. A null second item is
  // accepted and its cell is still stored, which describes a move into an empty cell.
  swap->setData(a, nullptr, 4, 5, 4, 4);
  EXPECT_EQ(swap->PiecesA, a);
  EXPECT_EQ(swap->posA, CoordinateInt(4, 5));
  EXPECT_EQ(swap->posB, CoordinateInt(4, 4));
  EXPECT_EQ(swap->swapStep, 1) << "setData leaves the other fields";
  EXPECT_TRUE(swap->forceSwap);

  pool.despawn(swap);
  EXPECT_EQ(swap->swapStep, 0);
  EXPECT_EQ(swap->swapWaitTime, 0.0f);
  EXPECT_EQ(swap->PiecesA, nullptr);
  EXPECT_TRUE(swap->posA.isNull());
  EXPECT_TRUE(swap->posB.isNull());
  EXPECT_FALSE(swap->forceSwap || swap->effectPiecesSwapMatch || swap->swapWithEmptyTile ||
               swap->clickMatch || swap->noneColorEffectSwapWithNormal);
  EXPECT_EQ(swap->noneColorEffectPieces, nullptr);
  EXPECT_EQ(swap->colorPiecesAimPiecesType, PiecesType_None);
}

// Pieces match on colour, effect and level together, and other items on element type and level.
// Two colour specials count as alike although both have PiecesType_None. A piece never matches a
// plain item, and a missing item on either side gives false.
TEST(MatchSwapTest, SameTypeNeedsTwoAlikePiecesOrTwoAlikeItems) {
  Board board;
  Pieces* redLevel2 = board.piece(PiecesType_A);
  redLevel2->setItemLevel(2);
  TestItem honey1(Ele_Honey, 1);
  TestItem honey1b(Ele_Honey, 1);
  TestItem honey2(Ele_Honey, 2);
  TestItem butter1(Ele_Butter, 1);
  struct Case {
    const char* name;
    ItemBase* a;
    ItemBase* b;
    bool same;
  };
  const Case cases[] = {
      {"two plain reds", board.piece(PiecesType_A), board.piece(PiecesType_A), true},
      {"red line and plain red", board.piece(PiecesType_A, PiecesEffect_Horizontal),
       board.piece(PiecesType_A), false},
      {"red and blue", board.piece(PiecesType_A), board.piece(PiecesType_B), false},
      {"red of other level", board.piece(PiecesType_A), redLevel2, false},
      {"two colour specials", board.piece(PiecesType_None, PiecesEffect_Color),
       board.piece(PiecesType_None, PiecesEffect_Color), true},
      {"honey and honey", &honey1, &honey1b, true},
      {"honey levels differ", &honey1, &honey2, false},
      {"honey and butter", &honey1, &butter1, false},
      {"piece and item", board.piece(PiecesType_A), &honey1, false},
      {"empty target", board.piece(PiecesType_A), nullptr, false},
      {"empty source", nullptr, &honey1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(swapOf(c.a, c.b).isSamePiecesType(), c.same) << c.name;
}

// The predicates overlap, so callers must mind the order in which they ask. A colour special with
// a red line satisfies both the effect and the pieces check, as the line also has a colour; a bare
// line satisfies just the effect check. Dice does not count as a normal effect, but its colour
// makes it a normal piece. A double click needs one empty side and an effect other than colour on
// the other.
TEST(MatchSwapTest, SpecialPairPredicatesClassifyEveryPairAndNeedBothItems) {
  Board board;
  TestItem honey(Ele_Honey, 1);
  Pieces* color = board.piece(PiecesType_None, PiecesEffect_Color);
  Pieces* color2 = board.piece(PiecesType_None, PiecesEffect_Color);
  Pieces* redLine = board.piece(PiecesType_A, PiecesEffect_Horizontal);
  Pieces* bareLine = board.piece(PiecesType_None, PiecesEffect_Vertical);
  Pieces* fish = board.piece(PiecesType_C, PiecesEffect_Fish);
  Pieces* bomb = board.piece(PiecesType_B, PiecesEffect_Bomb);
  Pieces* red = board.piece(PiecesType_A);
  Pieces* dice = board.piece(PiecesType_D, PiecesEffect_Dice);
  struct Case {
    const char* name;
    ItemBase* a;
    ItemBase* b;
    bool both, doubleClick, containColor, colorNormalEffect, colorNormalPieces, colorColor;
  };
  const Case cases[] = {
      {"colour + red line", color, redLine, true, false, true, true, true, false},
      {"bare line + colour", bareLine, color, true, false, true, true, false, false},
      {"colour + colour", color, color2, true, false, true, false, false, true},
      {"colour + plain red", red, color, false, false, true, false, true, false},
      {"colour + dice", color, dice, false, false, true, false, true, false},
      {"fish + bomb", fish, bomb, true, false, false, false, false, false},
      {"line + plain", redLine, red, false, false, false, false, false, false},
      {"colour + item", color, &honey, false, false, true, false, false, false},
      {"line into empty cell", redLine, nullptr, false, true, false, false, false, false},
      {"tap on a bomb", nullptr, bomb, false, true, false, false, false, false},
      {"fish alone", fish, nullptr, false, true, false, false, false, false},
      {"colour alone", color, nullptr, false, false, true, false, false, false},
      {"plain alone", red, nullptr, false, false, false, false, false, false},
      {"item alone", &honey, nullptr, false, false, false, false, false, false},
      {"nothing", nullptr, nullptr, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const MatchSwap swap = swapOf(c.a, c.b);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(swap.isBothEffectPiecesSwapMatch(), c.both);
    EXPECT_EQ(swap.isDoubleClickEffect(), c.doubleClick);
    EXPECT_EQ(swap.isContainColorPieces(), c.containColor);
    EXPECT_EQ(swap.isColorEffectWithNormalEffect(), c.colorNormalEffect);
    EXPECT_EQ(swap.isColorEffectWithNormalPieces(), c.colorNormalPieces);
    EXPECT_EQ(swap.isColorEffectWithColorEffect(), c.colorColor);
  }
}

TEST(MatchChainTest, ShowScoreCellIsTheTopmostThenLeftmostPieceAndIsKeptUntilReset) {
  Board board;
  MatchChain vertical;
  // Rows grow upwards, so the topmost piece is the one in row 7, although it was neither the first
  // nor the last added.
  for (int row : {5, 7, 6}) vertical.addPieces(board.piece(PiecesType_A, PiecesEffect_None, 2, row));
  EXPECT_EQ(vertical.getShowScorePos(), CoordinateInt(2, 7));

  MatchChain horizontal;
  for (int column : {4, 5, 3}) horizontal.addPieces(board.piece(PiecesType_A, PiecesEffect_None, column, 4));
  EXPECT_EQ(horizontal.getShowScorePos(), CoordinateInt(3, 4));
  EXPECT_EQ(horizontal.getFarLeftBottomPieces()->getCell(), CoordinateInt(3, 4));

  // A T shape: the top row ties between columns 1 and 3 and goes to the lower column; the bottom row
  // has one piece.
  MatchChain shape;
  Pieces* topRight = board.piece(PiecesType_B, PiecesEffect_None, 3, 6);
  Pieces* topLeft = board.piece(PiecesType_B, PiecesEffect_None, 1, 6);
  Pieces* stem = board.piece(PiecesType_B, PiecesEffect_None, 2, 4);
  for (Pieces* p : {topRight, board.piece(PiecesType_B, PiecesEffect_None, 2, 6), topLeft, stem}) {
    shape.addPieces(p);
  }
  EXPECT_EQ(shape.getShowScorePos(), CoordinateInt(1, 6));
  EXPECT_EQ(shape.getFarLeftBottomPieces(), stem);

  // Moving the piece does not change the stored answer; reset is what drops it. An empty chain's
  // null answer is not stored, or the piece added next would not be seen.
  topLeft->setColumnRow(0, 9);  // the cell is computed once
  EXPECT_EQ(shape.getShowScorePos(), CoordinateInt(1, 6));
  shape.reset();
  EXPECT_TRUE(shape.getShowScorePos().isNull()) << "an empty chain has no cell";
  shape.addPieces(topLeft);
  EXPECT_EQ(shape.getShowScorePos(), CoordinateInt(0, 9)) << "computed afresh after an empty answer";
}

// The row decides before the column: the piece at 1, 3 is further left but higher, so it loses to
// those in row 1. Among columns 4, 2 and 3 there, column 2 wins.
TEST(MatchChainTest, FarLeftBottomBreaksRowTiesByLowestColumnAndIsNullWhenEmpty) {
  Board board;
  MatchChain chain;
  EXPECT_EQ(chain.getFarLeftBottomPieces(), nullptr);
  Pieces* lowLeft = board.piece(PiecesType_C, PiecesEffect_None, 2, 1);
  chain.addPieces(board.piece(PiecesType_C, PiecesEffect_None, 4, 1));
  chain.addPieces(board.piece(PiecesType_C, PiecesEffect_None, 1, 3));
  chain.addPieces(lowLeft);
  chain.addPieces(board.piece(PiecesType_C, PiecesEffect_None, 3, 1));
  EXPECT_EQ(chain.getFarLeftBottomPieces(), lowLeft);
}

TEST(MatchChainTest, ListsPositionsMovementAndStatusClearing) {
  Board board;
  ObjectPool<MatchChain> pool(1);
  MatchChain* chain = pool.spawn();
  Pieces* a = board.piece(PiecesType_A, PiecesEffect_None, 1, 1);
  Pieces* b = board.piece(PiecesType_A, PiecesEffect_None, 2, 1);
  chain->addPieces(a);
  chain->addPieces(a);  // no duplicate check
  chain->addPieces(b);
  EXPECT_EQ(chain->getPiecesList().size(), 3u);
  EXPECT_TRUE(chain->isPiecesExist(b));
  // A new piece of the same colour is not found, so membership is about the piece itself and not
  // its look.
  EXPECT_FALSE(chain->isPiecesExist(board.piece(PiecesType_A)));
  chain->addSamePiecesCombineOther(b);

  chain->recordPiecesPos();
  EXPECT_EQ(chain->getPiecesPosList(), (std::vector<CoordinateInt>{{1, 1}, {1, 1}, {2, 1}}));
  b->setColumnRow(2, 0);
  // Recording replaces the earlier positions instead of adding to them: the list still has three
  // entries, and b now shows row 0. Until this call the old cells remain.
  chain->recordPiecesPos();
  EXPECT_EQ(chain->getPiecesPosList(), (std::vector<CoordinateInt>{{1, 1}, {1, 1}, {2, 0}}));

  EXPECT_FALSE(chain->existMovingPieces());
  b->setDropState(DropState_Dropping);
  EXPECT_TRUE(chain->existMovingPieces());

  for (Pieces* p : {a, b}) {
    p->MatchCompleteMission = true;
    p->MatchCompleteSkillCollect = true;
    p->ChainMatchBeResist = true;
    p->CompleteElementCollectType = Ele_Curtain;
    p->CompleteElementCollectID = 9;
    p->BeColorEffectHit = true;
  }
  chain->ChainType = ChainType_T;
  chain->MatchBouns = 3;
  // Clears the match marks on the listed pieces and then drops the list. The combine list, the
  // recorded positions and the chain type stay, so they can still be read afterwards; a full reset
  // clears those too.
  chain->clearPiecesStatus();
  for (Pieces* p : {a, b}) {
    EXPECT_FALSE(p->MatchCompleteMission || p->MatchCompleteSkillCollect || p->ChainMatchBeResist);
    EXPECT_EQ(p->CompleteElementCollectType, Ele_None);
    EXPECT_EQ(p->CompleteElementCollectID, 0u);
    EXPECT_TRUE(p->BeColorEffectHit) << "other marks stay";
  }
  EXPECT_TRUE(chain->getPiecesList().empty());
  EXPECT_EQ(chain->getSamePiecesCombineOther().size(), 1u);
  EXPECT_EQ(chain->getPiecesPosList().size(), 3u);
  EXPECT_EQ(chain->ChainType, ChainType_T);

  chain->ChainPiecesType = PiecesType_A;
  chain->CreateEffectType = PiecesEffect_Bomb;
  chain->CombineEffectPieces = a;
  pool.despawn(chain);
  EXPECT_EQ(chain->ChainType, ChainType_None);
  EXPECT_EQ(chain->ChainPiecesType, PiecesType_None);
  EXPECT_EQ(chain->CreateEffectType, PiecesEffect_None);
  EXPECT_EQ(chain->CombineEffectPieces, nullptr);
  // The resting value is 1, not 0, unlike the other fields, which go back to none or null.
  EXPECT_EQ(chain->MatchBouns, 1);
  EXPECT_TRUE(chain->getSamePiecesCombineOther().empty());
  EXPECT_TRUE(chain->getPiecesPosList().empty());
  EXPECT_EQ(chain->reset(), chain);
}

}  // namespace
}  // namespace MatchThree
