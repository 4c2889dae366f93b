/*
 * Checks how collectables leave the board through collection exits and how many of them the refill
 * still owes. checkCollect marks and locks a collectable that rests free on an exit. The first
 * update after that lets it wait, and the next one collects it, raises the mission progress and
 * sends the message tapped here. The tests make these calls by hand in that order, except for the
 * last one, which runs the director's whole loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/CollectPiecesControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/BoardFromText.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

constexpr const char* kBoard =
    "ABCD\n"
    "CDAB\n"
    "BCDA\n"
    "DABC\n";

class CollectPiecesControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kBoard);
    collect = std::make_unique<CollectPiecesControl>(pool);
  }
  // A collectable in place of the piece of the cell, over a collection exit unless told otherwise.
  ItemCollection* collectable(int32_t column, int32_t row, bool exit = true) {
    // The piece has to go first, because the collectable takes its place. The exit then shares the
    // cell with the collectable.
    pool->deleteElement(at(column, row), DelFromChessBoard | DelFromTypeRecord);
    auto* made = dynamic_cast<ItemCollection*>(
        pool->createElementAddToCBAndRecord(column, row, Ele_CollectA, 1, 0, 0, 0, 0));
    if (exit) pool->createElementAddToCBAndRecord(column, row, Ele_CollectOut, 1, 0, 0, 0, 0);
    return made;
  }

  std::unique_ptr<CollectPiecesControl> collect;
  std::vector<const ItemCollectionHole*> occurred;
  testsupport::MessageTap<MsgDropCollectOccur> tap{
      [this](const MsgDropCollectOccur& m) { occurred.push_back(m.itemCollectionHole); }};
};

TEST_F(CollectPiecesControlTest, OnlyACollectableRestingFreeOnAnExitIsMarked) {
  // One situation of a collectable. prepare changes a single condition before the check, and null
  // leaves the collectable at rest.
  struct Case {
    const char* name;
    bool exit;
    std::function<void(ItemCollection*)> prepare;
    bool marked;
  };
  // The two fence cases differ in the number after the level: 2 closes the side the collectable
  // drops out of and blocks it, while 4 lies on another side and does not matter.
  const Case cases[] = {
      {"resting on an exit", true, nullptr, true},
      {"no exit under it", false, nullptr, false},
      {"still falling", true, [](ItemCollection* c) { c->setDropState(DropState_Dropping); }, false},
      {"falling but arrived", true,
       [](ItemCollection* c) {
         c->setDropState(DropState_Dropping);
         c->ArriveTargetPos = true;
       },
       true},
      {"being swapped", true, [](ItemCollection* c) { c->BeInSwapping = true; }, false},
      {"matching", true, [](ItemCollection* c) { c->setMatchState(MatchState_Matching); }, false},
      {"move-locked", true, [](ItemCollection* c) { c->increaseDropLock(); }, false},
      {"under a vine", true,
       [this](ItemCollection*) { pool->createElementAddToCBAndRecord(1, 0, Ele_Vine, 1, 0, 0, 0, 0); },
       false},
      {"a fence on the side it drops out of", true,
       [this](ItemCollection*) { pool->createElementAddToCBAndRecord(1, 0, Ele_Fence, 1, 2, 0, 0, 0); },
       false},
      {"a fence on another side", true,
       [this](ItemCollection*) { pool->createElementAddToCBAndRecord(1, 0, Ele_Fence, 1, 4, 0, 0, 0); },
       true},
      {"a match-invalid cell", true,
       [this](ItemCollection*) { pool->increaseStateAtColumnRow(1, 0, ChessBoardState_InvalidMatch, 1); },
       false},
      {"outside the match zone", true, [](ItemCollection*) { MatchDataPool::MZ_StartColumn = 2; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The board and the control are rebuilt for each case, so no lock, fence or marked item
    // carries over.
    board(kBoard);
    collect = std::make_unique<CollectPiecesControl>(pool);
    ItemCollection* item = collectable(1, 0, c.exit);
    ASSERT_NE(item, nullptr);
    // The comma runs prepare first and reads the lock count afterwards. The move-locked case thus
    // starts from 1 and must still be at 1 after the check, because an unmarked collectable gets
    // no further lock.
    const int32_t dropLocks = c.prepare ? (c.prepare(item), item->dropLockedTimes) : 0;
    collect->checkCollect();
    EXPECT_EQ(item->WillBeCollect, c.marked);
    EXPECT_EQ(collect->willBeCollectedPiecesList.size(), c.marked ? 1u : 0u);
    // Marking adds one drop lock and one swap lock, so the collectable can neither fall on nor be
    // swapped away before it is collected. Until then handleComplete is false.
    EXPECT_EQ(item->dropLockedTimes, dropLocks + (c.marked ? 1 : 0));
    EXPECT_EQ(item->beSwapLockedTimes, c.marked ? 1 : 0);
    EXPECT_EQ(collect->handleComplete(), !c.marked);
    // The zone bound is static, so it is put back by hand. Set to 2, it left the collectable in
    // column 1 outside.
    MatchDataPool::MZ_StartColumn = 0;
  }
}

TEST_F(CollectPiecesControlTest, AMarkedCollectableIsCollectedInTheNextUpdate) {
  pool->missionTargetList[Mission_CollectA] = 3;
  pool->missionProgressList[Mission_CollectA] = 0;
  ItemCollection* item = collectable(2, 0);
  const auto* hole =
      dynamic_cast<const ItemCollectionHole*>(pool->getFixedTypeItemSafe(2, 0, Ele_CollectOut));
  collect->checkCollect();
  // The frame time is zero in both updates, so the wait is counted in updates and not in seconds.
  collect->update(0.0f);  // the frame that marked it
  EXPECT_TRUE(occurred.empty());
  EXPECT_FALSE(collect->handleComplete());
  collect->checkCollect();  // already marked: not again
  // The first update has already taken the item off this list, and its mark keeps checkCollect
  // from adding it again. The work is still pending, as handleComplete showed above.
  EXPECT_TRUE(collect->willBeCollectedPiecesList.empty());
  collect->update(0.0f);
  EXPECT_EQ(occurred, std::vector<const ItemCollectionHole*>{hole});
  EXPECT_FALSE(item->WillBeCollect);
  // The collected item can still be read here: it is in the matching state, although the pool no
  // longer counts it among the collectables.
  EXPECT_EQ(item->MatchState(), MatchState_Matching);
  EXPECT_EQ(pool->getElementCount(Ele_CollectA), 0);
  EXPECT_EQ(pool->missionProgressList[Mission_CollectA], 1);
  EXPECT_TRUE(collect->handleComplete());
}

// The refill has to bring the board up to the minimum. With one collectable there and a minimum of
// 2 it owes 1. The cap adds up both missions: 4 + 5 wanted, less 2 + 1 collected, less 1 on the
// board, leaves 5, so a debt of 7 is cut to 5.
TEST_F(CollectPiecesControlTest, TheRefillOwesCollectablesUpToTheMinimumButNotBeyondTheMissions) {
  struct Case {
    const char* name;
    int32_t minimum;
    int32_t owedBefore;
    bool creator;
    int32_t owed;
  };
  // Targets 4 + 5, 3 collected, 1 on the board: the missions can take 5 more.
  const Case cases[] = {
      {"one short of the minimum", 2, 0, false, 1},
      {"owed already, capped by the missions", 2, 7, false, 5},
      {"at the minimum", 1, 0, false, 0},
      {"a collection creator makes them instead", 3, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kBoard);
    // Placed without an exit, since this one has to stay on the board and be counted.
    collectable(0, 3, false);
    pool->missionTargetList[Mission_CollectA] = 4;
    pool->missionTargetList[Mission_CollectB] = 5;
    pool->missionProgressList[Mission_CollectA] = 2;
    pool->missionProgressList[Mission_CollectB] = 1;
    pool->CollectMinNum = c.minimum;
    pool->NeedCreateCollectNum = c.owedBefore;
    if (c.creator) {
      ASSERT_NE(testsupport::putElementOver(*pool, 1, 1, Ele_CollectionCreator, 1), nullptr);
    }
    CollectPiecesControl control(pool);
    // Called after the targets, the progress and the minimum are in the pool, because the debt is
    // worked out from them.
    control.readyAfterInitChessBoard();
    // A creator on the board leaves the debt as it was, so that case compares with the earlier
    // value.
    EXPECT_EQ(pool->NeedCreateCollectNum, c.creator ? c.owedBefore : c.owed);
  }
}

TEST_F(CollectPiecesControlTest, APlayedTurnCollectsTheCollectableOnItsExit) {
  pool->missionTargetList[Mission_CollectA] = 2;
  pool->missionProgressList[Mission_CollectA] = 0;
  collectable(3, 0);
  // Enters the matching state without a swap, so the loop plays the turn and finds the collectable
  // already on its exit.
  director->setMatchState(GameState_Matching);
  testsupport::FrameStepper stepper(1.0f / 30.0f);
  // The turn gets at most 2000 frames, roughly 67 seconds of game time, before the test gives up.
  ASSERT_TRUE(stepper.runUntil([&] { return director->MatchState() != GameState_Matching; },
                               [&](float dt) { director->matchGameLoop(dt); }, 2000));
  EXPECT_EQ(occurred.size(), 1u);
  // One of two is collected, so the mission is still open when the turn ends.
  EXPECT_EQ(pool->missionProgressList[Mission_CollectA], 1);
  EXPECT_EQ(pool->getElementCount(Ele_CollectA), 0);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
