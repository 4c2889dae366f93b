/*
 * Checks that an emptied creator puts a collectable on one of the listed cells, refills itself and
 * disappears with its last one. The tests set its level directly instead of hitting it, run
 * frames, and read the recorded messages and the pool. A creator that is recovering, or that finds
 * no free plain piece on the listed cells, keeps its level and tries again later.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/CollectionCreatorControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemCollectionCreator.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

// The creator covers the empty top-left square; collectables go to the bottom-right cells.
constexpr const char* kCreatorBoard =
    "..AB\n"
    "..CA\n"
    "ABCB\n"
    "CABC\n";

class CollectionCreatorControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kCreatorBoard);
    MatchDataPool::setChessBoardSeed(4);
    control = std::make_unique<CollectionCreatorControl>(pool);
    ItemBase* item = pool->createElement(0, 3, Ele_CollectionCreator, 2, 0, 0, 0, 0);
    pool->addItemToCBAndRecord(item, 0, 3);
    creator = static_cast<ItemCollectionCreator*>(item);
    // Two cells are allowed, so a test knows where a collectable can land and can close them one
    // by one.
    pool->couldRandomCollectionCreatePosList = {CoordinateInt(2, 0), CoordinateInt(3, 0)};
  }
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }
  // Waits for both the collectable on its way and the creator's recovery, since a recovering
  // creator would ignore the next emptying. It stops after 100 frames, 6.25 seconds.
  void tickUntilIdle() {
    for (int32_t i = 0; i < 100 && !(control->handleComplete() && creator->isMatchRecoverStateNone()); ++i)
      tick();
  }

  static constexpr float kDt = 0.0625f;
  std::unique_ptr<CollectionCreatorControl> control;
  ItemCollectionCreator* creator = nullptr;
  testsupport::MessageRecorder recorder;
};

TEST_F(CollectionCreatorControlTest, ACreatorMakesOneCollectablePerEmptyingAndGoesAfterTheLast) {
  // Level 1 counts as emptied here, not level 0.
  creator->setItemLevel(1);
  tick();
  EXPECT_EQ(recorder.count(Msg_ItemCollectionCreate), 1);
  EXPECT_EQ(creator->ItemLevel(), ItemCollectionCreator::CC_Max_Level);
  EXPECT_EQ(creator->getRemainCollectionCreateNum(), 1);
  EXPECT_EQ(creator->MatchRecoverState(), MatchRecover_Ing);
  ASSERT_EQ(pool->getElementCount(Ele_CollectA), 1);
  ItemBase* first = pool->getElementList(Ele_CollectA)->front();
  EXPECT_TRUE(first->getCell() == CoordinateInt(2, 0) || first->getCell() == CoordinateInt(3, 0));
  tickUntilIdle();
  // Checked after the wait, when the collectable has settled on its cell.
  EXPECT_EQ(pool->getMidOrderItem(first->Column, first->Row, true), first);

  creator->setItemLevel(1);
  tick();
  EXPECT_EQ(recorder.count(Msg_ItemCollectionCreate), 2);
  EXPECT_EQ(pool->getElementCount(Ele_CollectionCreator), 0);
  // The last collectable takes the creator out of the type record at once, while all its linked
  // parts go into the matching state.
  for (ItemMultiLink* part : creator->getAllObject()) EXPECT_EQ(part->MatchState(), MatchState_Matching);
  ASSERT_EQ(pool->getElementCount(Ele_CollectA), 2);
  // The first collectable still occupies its cell, so the second has to take the other one.
  EXPECT_NE(pool->getElementList(Ele_CollectA)->back()->getCell(), first->getCell());
}

TEST_F(CollectionCreatorControlTest, ARecoveringCreatorOrOneWithoutAFreeCellWaits) {
  creator->setItemLevel(1);
  creator->setMatchRecoverState(MatchRecover_Ing);
  // Ten seconds are far more than the single frame of 0.0625 that follows, so the recovery cannot
  // run out during the check.
  creator->MatchRecoverTime = 10.0f;
  control->update(kDt);
  EXPECT_EQ(recorder.count(Msg_ItemCollectionCreate), 0);

  creator->setMatchRecoverState(MatchRecover_None);
  // The bomb rules out (2, 0) for the whole test, while (3, 0) is busy just as long as its piece
  // is matching.
  pool->getPieces(2, 0)->changePiecesEffect(PiecesEffect_Bomb);
  pool->getPieces(3, 0)->setMatchState(MatchState_Matching);
  control->update(kDt);
  EXPECT_EQ(recorder.count(Msg_ItemCollectionCreate), 0);
  // The level stays at 1, so the request survives and the next update can serve it without a new
  // hit.
  EXPECT_EQ(creator->ItemLevel(), 1);

  pool->getPieces(3, 0)->setMatchState(MatchState_None);
  control->update(kDt);
  EXPECT_EQ(recorder.count(Msg_ItemCollectionCreate), 1);
  // With the bomb still on (2, 0), the freed cell is the sole choice, so the exact position can be
  // checked.
  EXPECT_EQ(pool->getElementList(Ele_CollectA)->front()->getCell(), CoordinateInt(3, 0));
}

}  // namespace
}  // namespace MatchThree
