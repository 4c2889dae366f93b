/*
 * Checks the blast that dynamite boxes, jelly bombs and jelly cakes share: when it starts, which
 * cells it hits in which order, and how long it holds the swap and drop locks. The tests build a
 * board with one or two 2x2 blocks, set block parts to level 0, ask the block's control to start,
 * and then let the director run until the board settles. On the way they watch the blast's record
 * in the match control, the recorded messages and the cells of the vases hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Elements/DynamiteBoxControl.h"
#include "MatchThree/Elements/JellyBombControl.h"
#include "MatchThree/Elements/JellyCakeControl.h"
#include "MatchThree/Match/SquareBombMatchDelay.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/BoardInvariants.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

constexpr int32_t kVase = Ele_Vase;

// A 5x4 board of vases with the 2x2 block in its bottom-left corner (root at column 0, row 1).
directortest::LevelText blockLevel(MyElement element,
                                   const std::map<std::pair<int, int>, std::string>& more = {}) {
  // Four of the 20 cells belong to the block, so 16 get a vase. The block needs a record at its
  // root alone.
  directortest::LevelText text;
  text.columns = 5;
  text.rows = 4;
  text.pieces = false;
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (c > 1 || r > 1) text.elements[{c, r}] = std::to_string(kVase) + ",1";
    }
  }
  text.elements[{0, 1}] = std::to_string(element) + ",1";
  // Extra records go behind what a cell already holds, with a comma just where there is something
  // to separate. Jam at (0, 1) follows the block's own record, while jam at (1, 1) starts an empty
  // cell.
  for (const auto& [cell, records] : more) {
    std::string& held = text.elements[cell];
    held += (held.empty() ? "" : ",") + records;
  }
  return text;
}

class SquareBlastControlTest : public elementtest::BreakPlayTest {
 protected:
  ItemMultiLink* block(MyElement element) { return dynamic_cast<ItemMultiLink*>(first(element)); }
  // Sets the block off the way its control is asked to.
  bool trigger(MyElement element) {
    // The dynamite box check gives no result to pass on, so true says nothing about a blast there;
    // the tests look at the record or the message count instead. Elements not named here are
    // handled as a jelly cake.
    switch (element) {
      case Ele_DynamiteBox:
        director->getDynamiteBoxControl()->checkExplodeTrigger();
        return true;
      case Ele_JellyBomb:
        return director->getJellyBombControl()->checkJellyBombTrigger();
      default:
        return director->getJellyCakeControl()->checkJellyCakeTrigger();
    }
  }
  // Returns the first square blast in the delay list, or null when there is none. Comparing the
  // result with a stored pointer shows whether that blast is still running.
  SquareBombMatchDelay* blast() const {
    for (MatchEffectDelay* record : director->getMatchControl()->getEffectMatchDelayList()) {
      if (auto* square = dynamic_cast<SquareBombMatchDelay*>(record)) return square;
    }
    return nullptr;
  }

  std::vector<CoordinateInt> hitCells;
  // Other items hit by the blast are left out, so the list holds the order of the vases alone.
  testsupport::MessageTap<MsgItemMatch> hits{[this](const MsgItemMatch& m) {
    if (m.matchItem != nullptr && m.matchItem->ElementType() == kVase)
      hitCells.push_back(m.matchItem->getCell());
  }};
};

TEST_F(SquareBlastControlTest, TheBlastSweepsItsRingsCornerByCornerAndHoldsTheLocksUntilItEnds) {
  struct Case {
    MyElement element;
    MsgDispatchType started;
  };
  const Case cases[] = {{Ele_DynamiteBox, Msg_DynamiteBoxBombStart},
                        {Ele_JellyBomb, Msg_JellyBombBombStart},
                        {Ele_JellyCake, Msg_JellyCakeBombStart}};
  // Ring 1 from the corners LT, RT, RB (LB has no cell on the board), then rings 2 and 3.
  const std::vector<CoordinateInt> order = {{0, 2}, {1, 2}, {2, 1}, {2, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3},
                                            {3, 1}, {3, 2}, {3, 3}, {3, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 0}};
  // Ring 1 has 5 cells on this board, ring 2 has 7 and ring 3 has 4, since row 4 does not exist.
  // That makes 16, so the expected order names every vase exactly once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    start(blockLevel(c.element));
    // The fence stands in the top right corner, which ring 3 reaches, and must have lost a level
    // by the end. Fence matching is switched on for it.
    pool->FenceMatchEnable = true;
    auto* fence =
        dynamic_cast<ItemFence*>(pool->createElementAddToCBAndRecord(4, 3, Ele_Fence, 2, 1, 0, 0, 0));
    ASSERT_NE(fence, nullptr);
    // Clears what an earlier case and the start of this one left behind, or the hit order and the
    // message count would include it.
    hitCells.clear();
    recorder.clear();
    ItemMultiLink* root = block(c.element);
    ASSERT_NE(root, nullptr);
    for (ItemMultiLink* part : root->getAllObject()) part->setItemLevel(0);
    ASSERT_TRUE(trigger(c.element));
    EXPECT_EQ(recorder.count(c.started), 1);
    EXPECT_EQ(pool->getElementCount(c.element), 0);
    EXPECT_EQ(root->MatchState(), MatchState_Matching);
    EXPECT_TRUE(pool->isGlobalSwapLocked());
    EXPECT_FALSE(pool->isGlobalDropLocked());
    SquareBombMatchDelay* record = blast();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->matchInfo.attackJam);

    director->setMatchState(GameState_Matching);
    // The first wait: nothing hit and drops still free; then the first ring takes the drop lock.
    while (blast() == record && record->MatchTimes == 0 && hitCells.empty()) tick(stepper.dt());
    EXPECT_TRUE(pool->isGlobalSwapLocked());
    EXPECT_TRUE(pool->isGlobalDropLocked());
    // Both locks are checked before every tick for as long as the record is listed, so a lock let
    // go between two rings would be noticed.
    while (blast() == record) {
      EXPECT_TRUE(pool->isGlobalSwapLocked() && pool->isGlobalDropLocked());
      tick(stepper.dt());
    }
    EXPECT_EQ(hitCells, order);
    EXPECT_LT(fence->ItemLevel(), 2);
    EXPECT_FALSE(pool->isGlobalSwapLocked());
    EXPECT_FALSE(pool->isGlobalDropLocked());
    ASSERT_TRUE(settle());
    EXPECT_EQ(pool->getFixedTypeItemSafe(0, 1, c.element), nullptr);
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(SquareBlastControlTest, OnlyJamUnderAllFourCornersGivesTheBlastTheJamFlag) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> jam;
    bool attackJam;
  };
  const Case cases[] = {{"all four", {{0, 1}, {1, 1}, {0, 0}, {1, 0}}, true},
                        {"three", {{0, 1}, {1, 1}, {0, 0}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::pair<int, int>, std::string> jam;
    for (const auto& cell : c.jam) jam[cell] = std::to_string(Ele_Jam) + ",1";
    start(blockLevel(Ele_DynamiteBox, jam));
    recorder.clear();
    // Setting the root to level 0 is enough to make a dynamite box ready; a jelly cake needs its
    // linked parts at 0 as well.
    block(Ele_DynamiteBox)->setItemLevel(0);
    ASSERT_TRUE(trigger(Ele_DynamiteBox));
    ASSERT_NE(blast(), nullptr);
    EXPECT_EQ(blast()->matchInfo.attackJam, c.attackJam);
    director->setMatchState(GameState_Matching);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(SquareBlastControlTest, AJellyCakeWaitsForItsLastPartAndJelliesSpareTheirOwnKind) {
  // A second cake to the right of the first, in its rings' way.
  directortest::LevelText text = blockLevel(Ele_JellyCake);
  // Clears the vases from columns 2 and 3 of rows 0 and 1, the four cells that the second cake
  // will cover.
  for (int c = 2; c < 4; ++c) {
    for (int r = 0; r < 2; ++r) text.elements.erase({c, r});
  }
  text.elements[{2, 1}] = std::to_string(Ele_JellyCake) + ",1";
  start(text);
  const std::vector<ItemBase*> cakes = *pool->getElementList(Ele_JellyCake);
  ASSERT_EQ(cakes.size(), 2u);
  // Tells the cakes apart by column, so the test does not depend on the order of the element list.
  auto* first = dynamic_cast<ItemMultiLink*>(cakes[0]->Column == 0 ? cakes[0] : cakes[1]);
  auto* other = dynamic_cast<ItemMultiLink*>(cakes[0]->Column == 0 ? cakes[1] : cakes[0]);
  first->setItemLevel(0);
  // Leaves out the last linked part, so one part still stands at the first trigger. Writing the
  // bound as i + 1 also keeps an empty list from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < first->getLinkedObject().size(); ++i)
    first->getLinkedObject()[i]->setItemLevel(0);
  EXPECT_FALSE(trigger(Ele_JellyCake));
  EXPECT_EQ(recorder.count(Msg_JellyCakeBombStart), 0);
  first->getLinkedObject().back()->setItemLevel(0);
  ASSERT_TRUE(trigger(Ele_JellyCake));
  EXPECT_EQ(recorder.count(Msg_JellyCakeBombStart), 1);
  director->setMatchState(GameState_Matching);
  // Rings 1 and 2 cross columns 2 and 3, so all four cells of the other cake lie in the blast's
  // path.
  ASSERT_TRUE(settle());
  // The blast passed over the other cake without a hit.
  for (ItemMultiLink* part : other->getAllObject()) EXPECT_EQ(part->ItemLevel(), ItemJellyCake::CellLevel);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(SquareBlastControlTest, ReadyDynamiteBoxesAllStartInOneTickAndReadyJellyBombsOneAtATime) {
  for (MyElement element : {Ele_DynamiteBox, Ele_JellyBomb}) {
    SCOPED_TRACE(element);
    directortest::LevelText text;
    text.columns = 4;
    text.rows = 6;
    text.pieces = false;
    text.elements[{0, 1}] = std::to_string(element) + ",1";
    text.elements[{2, 5}] = std::to_string(element) + ",1";
    start(text);
    recorder.clear();
    for (ItemBase* item : *pool->getElementList(element)) item->setItemLevel(0);
    trigger(element);
    // Counted before any frame runs: two boxes give 2 blasts and leave none listed, while two
    // jelly bombs give 1 and leave one waiting.
    const int32_t blasts = director->getMatchControl()->getDelayMatchCount();
    EXPECT_EQ(blasts, element == Ele_DynamiteBox ? 2 : 1);
    EXPECT_EQ(pool->getElementCount(element), element == Ele_DynamiteBox ? 0 : 1);
    director->setMatchState(GameState_Matching);
    ASSERT_TRUE(settle());
    // The second jelly bomb went off at the settled-board check after the first.
    EXPECT_EQ(pool->getElementCount(element), 0);
    EXPECT_EQ(recorder.count(element == Ele_DynamiteBox ? Msg_DynamiteBoxBombStart : Msg_JellyBombBombStart),
              2);
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

}  // namespace
}  // namespace MatchThree
