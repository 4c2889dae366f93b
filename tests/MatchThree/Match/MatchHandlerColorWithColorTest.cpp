#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Match/ColorWithColorMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Seven columns, five rows, top row first; no three in a row anywhere.
constexpr const char* kBoard =
    "ABCDABC\n"
    "CDABCDA\n"
    "BCDABCD\n"
    "DABCDAB\n"
    "ABCDABC\n";

using Ring = std::vector<std::string>;

std::string cell(int32_t column, int32_t row) {
  return "(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

struct Cell {
  int32_t column;
  int32_t row;
};

// Two colour bombs swapped by the player, frame by frame through the director.
class MatchHandlerColorWithColorTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    MatchConfig::Cof_SwapPiecesTime = 2 * kDt;
    MatchConfig::Cof_ColorWithColorMatchWaitTime = 2 * kDt;
    MatchConfig::Cof_ColorWithColorMatchGapTime = kDt;
    MatchConfig::Cof_SuperColorWithColorSecondWaitTime = 8 * kDt;
    MatchConfig::Cof_PiecesMatchNeedTime = 4 * kDt;
    board(kBoard);
  }
  void placeBombs(Cell a, Cell b) {
    at(a.column, a.row)->changePiecesEffect(PiecesEffect_Color);
    at(b.column, b.row)->changePiecesEffect(PiecesEffect_Color);
    director->setMatchState(GameState_WaitSwap);
  }
  // Swaps from `from` onto `to` and plays until the sweep has ended and the board has had time to settle;
  // the sweep's hits come back grouped by the frame they were dealt in.
  std::vector<Ring> swapAndSweep(Cell from, Cell to) {
    std::vector<Ring> rings;
    Ring frame;
    testsupport::MessageTap<MsgPiecesMatch> hits([&](const MsgPiecesMatch& m) {
      if (m.matchType == MatchType_ColorWithColor) {
        frame.push_back(cell(m.matchedPieces->Column, m.matchedPieces->Row));
      }
    });
    testsupport::MessageTap<MsgColorWithColorMatch> start([&](const MsgColorWithColorMatch& m) {
      started.push_back(cell(m.piecesA->Column, m.piecesA->Row) + cell(m.piecesB->Column, m.piecesB->Row) +
                        " stage " + std::to_string(m.stage));
      startFrame = frameNo;
    });
    EXPECT_TRUE(director->trySwapPieces(from.column, from.row, to.column, to.row));
    for (frameNo = 0; frameNo < 200; ++frameNo) {
      director->matchGameLoop(kDt);
      if (!frame.empty()) {
        rings.push_back(frame);
        ringFrames.push_back(frameNo);
        // The sweep holds the whole board while its rings run.
        EXPECT_TRUE(pool->isGlobalDropLocked() && match()->isChainMatchLocked()) << "frame " << frameNo;
        EXPECT_TRUE(pool->isGlobalSwapLocked());
        frame.clear();
      }
    }
    return rings;
  }
  MatchControl* match() const { return director->getMatchControl(); }

  static constexpr float kDt = 0.0625f;
  std::vector<std::string> started;
  std::vector<int32_t> ringFrames;
  int32_t startFrame = -1;
  int32_t frameNo = 0;
};

TEST_F(MatchHandlerColorWithColorTest, SweepsRingByRingInRectangleOrderWhicheverBombWasDragged) {
  struct Case {
    const char* name;
    Cell a;
    Cell b;
    std::vector<Ring> rings;
  };
  const Case cases[] = {
      {"side by side",
       {2, 2},
       {3, 2},
       {{"(1,1)", "(1,2)", "(1,3)", "(2,3)", "(2,1)", "(4,1)", "(4,2)", "(4,3)", "(3,3)", "(3,1)"},
        {"(0,0)", "(0,1)", "(0,2)", "(0,3)", "(0,4)", "(2,4)", "(2,0)", "(1,4)", "(1,0)", "(5,0)", "(5,1)",
         "(5,2)", "(5,3)", "(5,4)", "(3,4)", "(3,0)", "(4,4)", "(4,0)"},
        {"(6,0)", "(6,1)", "(6,2)", "(6,3)", "(6,4)"}}},
      // The left half has no edge column on the board, yet grows while its top and bottom cells are on it.
      {"at the left edge",
       {0, 2},
       {1, 2},
       {{"(0,3)", "(0,1)", "(2,1)", "(2,2)", "(2,3)", "(1,3)", "(1,1)"},
        {"(0,4)", "(0,0)", "(3,0)", "(3,1)", "(3,2)", "(3,3)", "(3,4)", "(1,4)", "(1,0)", "(2,4)", "(2,0)"},
        {"(4,0)", "(4,1)", "(4,2)", "(4,3)", "(4,4)"},
        {"(5,0)", "(5,1)", "(5,2)", "(5,3)", "(5,4)"},
        {"(6,0)", "(6,1)", "(6,2)", "(6,3)", "(6,4)"}}},
      {"one above the other",
       {3, 1},
       {3, 2},
       {{"(2,3)", "(3,3)", "(4,3)", "(2,2)", "(4,2)", "(2,0)", "(3,0)", "(4,0)", "(2,1)", "(4,1)"},
        {"(1,4)", "(2,4)", "(3,4)", "(4,4)", "(5,4)", "(1,2)", "(5,2)", "(1,3)", "(5,3)", "(1,1)", "(5,1)",
         "(1,0)", "(5,0)"},
        {"(0,2)", "(6,2)", "(0,3)", "(6,3)", "(0,4)", "(6,4)", "(0,1)", "(6,1)", "(0,0)", "(6,0)"}}},
  };
  for (const Case& c : cases) {
    for (const bool fromA : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fromA ? ", A dragged" : ", B dragged"));
      board(kBoard);
      placeBombs(c.a, c.b);
      const Cell from = fromA ? c.a : c.b;
      const Cell to = fromA ? c.b : c.a;
      Pieces* dragged = at(from.column, from.row);
      Pieces* other = at(to.column, to.row);
      const uint64_t draggedID = dragged->ObjUUID();
      const uint64_t otherID = other->ObjUUID();
      started.clear();
      ringFrames.clear();
      EXPECT_EQ(swapAndSweep(from, to), c.rings);
      // The dragged piece is the first of the pair; one message when the swap lands, the first ring after
      // the wait and then one ring per frame.
      EXPECT_EQ(started,
                std::vector<std::string>{cell(to.column, to.row) + cell(from.column, from.row) + " stage 0"});
      ASSERT_FALSE(ringFrames.empty());
      EXPECT_EQ(ringFrames.front(), startFrame + 1);
      EXPECT_EQ(ringFrames.back(), ringFrames.front() + static_cast<int32_t>(c.rings.size()) - 1);
      EXPECT_EQ(pool->getPiecesWithID(draggedID), nullptr);
      EXPECT_EQ(pool->getPiecesWithID(otherID), nullptr);
      EXPECT_FALSE(pool->isGlobalSwapLocked());
      EXPECT_EQ(match()->ChainMatchLockCount, 0);
      EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    }
  }
}

TEST_F(MatchHandlerColorWithColorTest, BombsStayUntilTheSweepEndsAndThenGoLikeAHitPiece) {
  placeBombs({2, 2}, {3, 2});
  // (6,2) is hit by the last ring that reaches the board; the sweep ends at the next ring, which finds
  // nothing on the board, and the bombs then take a hit piece's time to go.
  const uint64_t bombs[] = {at(2, 2)->ObjUUID(), at(3, 2)->ObjUUID()};
  const uint64_t lastHit = at(6, 2)->ObjUUID();
  int32_t lastHitGone = -1;
  int32_t bombsGone[] = {-1, -1};
  ASSERT_TRUE(director->trySwapPieces(2, 2, 3, 2));
  for (frameNo = 0; frameNo < 60; ++frameNo) {
    director->matchGameLoop(kDt);
    if (lastHitGone < 0 && pool->getPiecesWithID(lastHit) == nullptr) lastHitGone = frameNo;
    for (int32_t i = 0; i < 2; ++i) {
      if (bombsGone[i] < 0 && pool->getPiecesWithID(bombs[i]) == nullptr) bombsGone[i] = frameNo;
    }
  }
  ASSERT_GT(lastHitGone, 0);
  EXPECT_EQ(bombsGone[0], lastHitGone + 1);
  EXPECT_EQ(bombsGone[1], lastHitGone + 1);
}

TEST_F(MatchHandlerColorWithColorTest, ASuperLightBallSweepsTwiceUnderANewIdentifier) {
  for (const bool superLight : {false, true}) {
    SCOPED_TRACE(superLight ? "super light ball" : "one sweep");
    board(kBoard);
    pool->IsSuperLightBall = superLight;
    // Floor ice of level 2 loses one level per sweep.
    pool->createElementAddToCBAndRecord(0, 0, Ele_Ice, 2, 0, 0, 0, 0);
    placeBombs({2, 2}, {3, 2});
    std::vector<uint64_t> identifiers;
    bool releasedBetween = false;
    ASSERT_TRUE(director->trySwapPieces(3, 2, 2, 2));
    for (frameNo = 0; frameNo < 200; ++frameNo) {
      director->matchGameLoop(kDt);
      for (MatchEffectDelay* record : match()->getEffectMatchDelayList()) {
        if (record->DelayMatchType() != DelayMatch_ColorWithColor) continue;
        if (identifiers.empty() || identifiers.back() != record->getMatchUUID()) {
          identifiers.push_back(record->getMatchUUID());
        }
        // Between the sweeps the board may fall again.
        if (static_cast<ColorWithColorMatchDelay*>(record)->completeCount == 1) {
          releasedBetween |= !pool->isGlobalDropLocked() && !match()->isChainMatchLocked();
        }
      }
    }
    EXPECT_EQ(identifiers.size(), superLight ? 2u : 1u);
    EXPECT_EQ(releasedBetween, superLight);
    ItemBase* ice = pool->getMatchItem(0, 0)->getBottomOrderItem();
    if (superLight) {
      EXPECT_EQ(ice, nullptr);
    } else {
      ASSERT_NE(ice, nullptr);
      EXPECT_EQ(ice->ItemLevel(), 1);
    }
    EXPECT_FALSE(pool->isGlobalSwapLocked());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(MatchHandlerColorWithColorTest, ABombOnJamSpreadsJamOverEverySweptCell) {
  pool->createElementAddToCBAndRecord(2, 2, Ele_Jam, 1, 0, 0, 0, 0);
  placeBombs({2, 2}, {3, 2});
  ASSERT_TRUE(director->trySwapPieces(2, 2, 3, 2));
  for (frameNo = 0; frameNo < 200; ++frameNo) director->matchGameLoop(kDt);
  for (int32_t column = 0; column < 7; ++column) {
    for (int32_t row = 0; row < 5; ++row) {
      EXPECT_TRUE(pool->getMatchItem(column, row)->isHaveFixedItem(Ele_Jam)) << cell(column, row);
    }
  }
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
