/*
 * Runs colour bombs on a small board and checks which pieces they strike, in what order, and which
 * locks they hold until they end. Four of the tests place a bomb, start it through hit or
 * swapQueued and step frames with tick, while the last calls the handler directly and reads the
 * record it queues. Results are gathered by message taps, so a tap has to exist before the tick
 * whose messages it should catch. Frame counts are exact where the wait per target is set to one
 * kDt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Match/MatchHandlerColor.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Seven columns, five rows, no chain; A is the most common colour (twelve pieces, on the even columns of
// the top, middle and bottom rows). The colour bomb goes on the centre (3, 2).
constexpr const char* kBoard =
    "ABACABA\n"
    "CDBDCDB\n"
    "ABACABA\n"
    "DCDBDCD\n"
    "ABACABA\n";

using Cell = std::pair<int32_t, int32_t>;

// Every A, top row first, each row left to right.
std::vector<Cell> aCellsInScanOrder() {
  // Row 4 is the first string of the board, so index 0 is (0, 4) and index 11, the last target, is
  // (6, 0).
  std::vector<Cell> cells;
  for (int32_t row : {4, 2, 0}) {
    for (int32_t column : {0, 2, 4, 6}) cells.push_back({column, row});
  }
  return cells;
}

// The using-declaration for special is needed: the one-argument overload would otherwise hide the
// base's three-argument one, which it calls.
class MatchHandlerColorTest : public MatchControlFixture {
 protected:
  // The base set-up goes first, so nothing it sets can overwrite the match time chosen here.
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    board(kBoard);
  }
  using MatchControlFixture::special;
  // The centre of the board unless told otherwise.
  Pieces* special(PiecesEffectType effect) { return special(effect, 3, 2); }
  // Looks at the middle layer alone, so a cell that still has an item on another layer counts as
  // empty.
  bool emptyAt(Cell cell) const {
    return pool->getMatchItem(cell.first, cell.second)->getMidOrderPieces() == nullptr;
  }
};

TEST_F(MatchHandlerColorTest, StrikesTheMostCommonColourOneTargetPerWaitTopRowFirstThenDestroysThemAll) {
  // One kDt per target makes strikes and frames match: the bomb starts on frame 1 and the twelve
  // strikes fall on frames 2 to 13.
  MatchConfig::Cof_ColorEffectMatchEachWaitTime = kDt;
  std::vector<std::pair<Cell, bool>> struck;
  testsupport::MessageTap<MsgColorMatchInProcess> inProcess([&](const MsgColorMatchInProcess& msg) {
    struck.push_back({{msg.pieces->Column, msg.pieces->Row}, msg.isTheLastOne});
  });
  PiecesType aimed = PiecesType_None;
  std::size_t listed = 0;
  testsupport::MessageTap<MsgColorMatch> start([&](const MsgColorMatch& msg) {
    aimed = msg.targetPiecesType;
    // The message carries a pointer to the list, so its size is read while the message is being
    // delivered.
    listed = msg.willMatchRecordList->size();
  });
  std::size_t ended = 0;
  testsupport::MessageTap<MsgColorMatchEnd> end(
      [&](const MsgColorMatchEnd& msg) { ended = msg.targetPiecesIDList->size(); });
  hit(special(PiecesEffect_Color));
  tick(1);
  EXPECT_EQ(aimed, PiecesType_A);
  EXPECT_EQ(listed, 12u);
  // A hit colour bomb holds swaps, marks its colour and holds the colour's chains.
  EXPECT_TRUE(pool->isGlobalSwapLocked());
  EXPECT_TRUE(pool->isPiecesTypeBeColorAimLocked(PiecesType_A));
  EXPECT_TRUE(match->isNormalChainMatchLocked(PiecesType_A));
  EXPECT_TRUE(at(0, 4)->isMoveLocked() && at(0, 4)->isSwapLocked() && at(0, 4)->isBeEffectMatchLocked());
  // Frames 2 to 6, hence five strikes; the next seven frames bring the other seven.
  tick(5);
  EXPECT_EQ(struck.size(), 5u);
  tick(7);
  const std::vector<Cell> order = aCellsInScanOrder();
  ASSERT_EQ(struck.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(struck[i].first, order[i]) << i;
    // The last-one flag may be true for index 11 alone.
    EXPECT_EQ(struck[i].second, i + 1 == order.size()) << i;
  }
  // A strike does not remove its piece: the first target is still on the board twelve frames after
  // the bomb started.
  EXPECT_FALSE(emptyAt(order[0]));
  tick(2);  // the chains are given back, then every target is destroyed at once
  EXPECT_EQ(ended, 12u);
  EXPECT_FALSE(pool->isGlobalSwapLocked());
  // Leaves time for the destroyed pieces to go before the cells are checked.
  tick(10);
  for (const Cell& cell : order) EXPECT_TRUE(emptyAt(cell));
  EXPECT_TRUE(emptyAt({3, 2}));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchHandlerColorTest, ATargetTakenMeanwhileIsPassedOverButStillCostsItsWait) {
  MatchConfig::Cof_ColorEffectMatchEachWaitTime = kDt;
  std::vector<Cell> struck;
  testsupport::MessageTap<MsgColorMatchInProcess> inProcess([&](const MsgColorMatchInProcess& msg) {
    struck.push_back({msg.pieces->Column, msg.pieces->Row});
  });
  std::vector<uint64_t> ended;
  testsupport::MessageTap<MsgColorMatchEnd> end(
      [&](const MsgColorMatchEnd& msg) { ended = *msg.targetPiecesIDList; });
  hit(special(PiecesEffect_Color));
  tick(2);
  Pieces* taken = at(6, 0);  // the last target
  // The identifier is read before the hit, because the piece may be gone by the time the lists are
  // compared.
  const uint64_t takenId = taken->ObjUUID();
  match->tryMakePiecesMatch(taken, MatchInfoDef(MatchType_Auto));
  // This reaches frame 13, where an undisturbed bomb makes its twelfth strike. Only eleven are
  // seen and the end has not come, so the missing target still used up its frame.
  tick(11);
  std::vector<Cell> expected = aCellsInScanOrder();
  expected.pop_back();
  EXPECT_EQ(struck, expected);
  EXPECT_TRUE(ended.empty());
  tick(2);
  EXPECT_EQ(ended.size(), 11u);
  EXPECT_EQ(std::count(ended.begin(), ended.end(), takenId), 0);
  tick(10);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchHandlerColorTest, WithNothingToStrikeTheBombEndsAndGivesEverythingBack) {
  struct Case {
    const char* name;
    bool lockPieces;  // no piece may be aimed at: the first colour is chosen with no target
    bool aimColours;  // every colour is taken by another effect: none is chosen
  };
  const Case cases[] = {
      {"no piece can be aimed at", true, false},
      {"every colour is already aimed at", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new board, so the bomb and the changes of the previous case do not carry
    // over.
    board(kBoard);
    Pieces* bomb = special(PiecesEffect_Color);
    std::vector<Pieces*> others;
    for (int32_t column = 0; column < 7; ++column) {
      for (int32_t row = 0; row < 5; ++row) {
        // The bomb is left out of the list, so the locks below never touch the piece that is about
        // to be hit.
        if (at(column, row) != bomb) others.push_back(at(column, row));
      }
    }
    if (c.lockPieces)
      for (Pieces* p : others) p->increaseBeEffectMatchLock();
    if (c.aimColours)
      for (PiecesType colour : pool->NormalPiecesTypeOrder) pool->lockPiecesTypeBeColorAim(colour);
    PiecesType aimed = PiecesType_F;
    // A start value that cannot pass for the expected 0: if no start message arrives, the size
    // check fails.
    std::size_t listed = 99;
    testsupport::MessageTap<MsgColorMatch> start([&](const MsgColorMatch& msg) {
      aimed = msg.targetPiecesType;
      listed = msg.willMatchRecordList->size();
    });
    hit(bomb);
    tick(1);
    EXPECT_EQ(aimed, c.aimColours ? PiecesType_None : pool->NormalPiecesTypeOrder.front());
    EXPECT_EQ(listed, 0u);
    tick(8);
    EXPECT_EQ(match->getDelayMatchCount(), 0);
    // The test's own locks are undone one for one before the board is checked as settled, so they
    // are not mistaken for something the bomb kept.
    if (c.lockPieces)
      for (Pieces* p : others) p->decreaseBeEffectMatchLock();
    if (c.aimColours)
      for (PiecesType colour : pool->NormalPiecesTypeOrder) pool->unlockPiecesTypeBeColorAim(colour);
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(MatchHandlerColorTest, ColourBombWithALineTurnsEveryTargetIntoADrawnLineAndTheLineFirstFiresToo) {
  // The twelve expected effects are drawn in advance, then the same seed is set again so the
  // handler repeats the sequence. This holds only while the handler draws once per target, in
  // order, and nothing else draws from that sequence in between.
  MatchRandom::setChessBoardSeed(11);
  std::vector<PiecesEffectType> drawn;
  for (int32_t i = 0; i < 12; ++i) {
    drawn.push_back(MatchDataPool::RandomInt(1, 100) <= 50 ? PiecesEffect_Horizontal : PiecesEffect_Vertical);
  }
  MatchRandom::setChessBoardSeed(11);
  // The row special, of colour A, sits below the centre; the colour bomb is dragged onto it.
  special(PiecesEffect_Color, 3, 2);
  Pieces* line = special(PiecesEffect_Horizontal, 3, 1);
  // The cell held a B, so the special is recoloured to share the bomb's target colour.
  line->PiecesType = PiecesType_A;
  std::vector<std::pair<Pieces*, bool>> converted;
  std::vector<PiecesEffectType> effects;
  testsupport::MessageTap<MsgColorWithNormalEffectMatchInProcess> inProcess(
      [&](const MsgColorWithNormalEffectMatchInProcess& msg) {
        converted.push_back({msg.pieces, msg.willAutoMatch});
        // The effect is copied during delivery, which records it as it was at the moment of
        // conversion.
        effects.push_back(msg.pieces->EffectType);
      });
  swapQueued(3, 2, 3, 1);
  tick(1);
  // Twelve A from the board plus the special itself, all converted within a single frame.
  ASSERT_EQ(converted.size(), 13u);
  EXPECT_EQ(converted[0].first, line);
  EXPECT_EQ(effects[0], PiecesEffect_Horizontal);
  for (std::size_t i = 0; i < converted.size(); ++i) {
    EXPECT_TRUE(converted[i].second) << i;
    if (i > 0) {
      // The special comes first and uses no draw, so target i matches draw i - 1.
      EXPECT_EQ(effects[i], drawn[i - 1]) << i;
    }
  }
  EXPECT_EQ(match->getAutoMatchCount(), 13);
  EXPECT_FALSE(pool->isGlobalSwapLocked());
  EXPECT_FALSE(pool->isPiecesTypeBeColorAimLocked(PiecesType_A));
}

TEST_F(MatchHandlerColorTest, EachColourBombSwappedWithASpecialTestsOnlyItsOwnPairForJam) {
  // One handler serves both swaps, so a jam result kept from the first pair would show up in the
  // second.
  MatchHandlerColorWithEffect handler(pool, match);
  // 35 is the cell count of the board, seven columns by five rows.
  handler.reserveForLevel(35);
  ASSERT_NE(pool->createElementAddToCBAndRecord(0, 4, Ele_Jam, 1, 0, 0, 0, 0), nullptr);
  struct Swap {
    Cell colour;
    Cell line;
    bool attackJam;
  };
  // The first pair stands on the jam (and spreads it to its other cell); the second is far from it.
  const Swap swaps[] = {{{0, 4}, {1, 4}, true}, {{5, 0}, {6, 0}, false}};
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.colour.first);
    Pieces* colour = special(PiecesEffect_Color, swap.colour.first, swap.colour.second);
    Pieces* line = special(PiecesEffect_Horizontal, swap.line.first, swap.line.second);
    handler.swapEffectColorWithEffectMatch(colour, line, line->PiecesType, line);
    ASSERT_FALSE(match->getEffectMatchDelayList().empty());
    // No frame is ticked here, so the newest record is at the back. A leftover record from the
    // first swap would carry true and fail the second case.
    const MatchEffectDelay* record = match->getEffectMatchDelayList().back();
    ASSERT_EQ(record->DelayMatchType(), DelayMatch_ColorWithNormalEffect);
    EXPECT_EQ(record->matchInfo.attackJam, swap.attackJam);
  }
}

}  // namespace
}  // namespace MatchThree
