/*
 * Drives a SeedBoxControl by hand on a three by three board and checks when a box sows ice, where
 * that ice may land and when the boxes close. SetUp places two boxes and one ice; a test then sets
 * the ice need, breaks a box open and runs frames. Two SpreadCapture listeners record the spread
 * and close messages, and the tests compare these with the state of the board.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/SeedBoxControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemSeedBox.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchItem.h"
#include "SpreadCapture.h"

namespace MatchThree {
namespace {

// Two boxes on the bottom row's left cells and ice under the piece in its right cell: only the six cells
// of the two upper rows can take ice.
constexpr const char* kBoxBoard =
    "ABC\n"
    "BCA\n"
    "..B\n";

std::pair<int32_t, int32_t> key(const ItemBase* item) { return {item->Column, item->Row}; }

class SeedBoxControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kBoxBoard);
    MatchDataPool::setChessBoardSeed(5);
    control = std::make_unique<SeedBoxControl>(pool);
    first = boxAt(0, 0);
    second = boxAt(1, 0);
    pool->addItemToCBAndRecord(pool->createElement(2, 0, Ele_Ice, 1, 0, 0, 0, 0), 2, 0);
  }
  ItemSeedBox* boxAt(int32_t column, int32_t row) {
    ItemBase* item = pool->createElement(column, row, Ele_SeedBox, 3, 0, 0, 0, 0);
    pool->addItemToCBAndRecord(item, column, row);
    return static_cast<ItemSeedBox*>(item);
  }
  void needIce(int32_t need) {
    pool->missionTargetList[Mission_Ice] = need;
    pool->missionProgressList[Mission_Ice] = 0;
  }
  // The box starts at level 3, so three hits of one level each bring it to the point where it asks
  // to sow. The hits carry the match ids 1, 2 and 3, and the recover state is put back to none
  // before each because no frame runs between them.
  void breakOpen(ItemSeedBox* box) {
    for (uint64_t id = 1; id <= 3; ++id) {
      MatchInfoDef hit(MatchType_Normal);
      hit.matchUUID = id;
      box->setMatchRecoverState(MatchRecover_None);
      box->itemMatchDecreaseLevel(1, hit);
    }
    ASSERT_TRUE(box->NeedSow);
  }
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }
  // Allows at most 40 frames, 2.5 seconds at 0.0625 a frame, so ice that stays in flight fails the
  // assertion instead of hanging the test.
  void tickUntilLanded() {
    for (int32_t i = 0; i < 40 && !control->handleComplete(); ++i) tick();
    ASSERT_TRUE(control->handleComplete());
  }

  static constexpr float kDt = 0.0625f;
  std::unique_ptr<SeedBoxControl> control;
  ItemSeedBox* first = nullptr;
  ItemSeedBox* second = nullptr;
  SpreadCapture spreads{Msg_SeedBoxSpread};
  SpreadCapture closes{Msg_SeedBoxClose};
};

TEST_F(SeedBoxControlTest, WithoutAnIceMissionEveryBoxClosesAtOnce) {
  tick();
  ASSERT_EQ(closes.posts.size(), 1u);
  EXPECT_EQ(closes.posts[0].items, (std::vector<ItemBase*>{first, second}));
  EXPECT_EQ(first->ItemLevel(), 0);
  EXPECT_EQ(second->ItemLevel(), 0);
  EXPECT_TRUE(spreads.posts.empty());
  EXPECT_TRUE(control->isSpreadOver());
}

TEST_F(SeedBoxControlTest, ABoxSowsIceUnderThePiecesWithoutSwallowingThemAndClosesOnceCovered) {
  // The three ice sown and the one placed in SetUp make 4, exactly the need. That closes both
  // boxes, the second one included although it took no hit.
  needIce(4);
  std::vector<Pieces*> before;
  for (int32_t column = 0; column < 3; ++column) {
    for (int32_t row = 1; row < 3; ++row) before.push_back(at(column, row));
  }
  breakOpen(first);
  tick();
  ASSERT_EQ(spreads.posts.size(), 1u);
  EXPECT_EQ(spreads.posts[0].item, first);
  // A copy, because a further message during the landing frames could make the posts vector
  // reallocate.
  const std::vector<ItemBase*> sown = spreads.posts[0].items;
  ASSERT_EQ(sown.size(), 3u);
  EXPECT_FALSE(first->NeedSow);
  ASSERT_EQ(closes.posts.size(), 1u) << "the ice in flight and on the board covers the need";
  EXPECT_EQ(first->ItemLevel(), 0);
  EXPECT_EQ(second->ItemLevel(), 0);
  for (ItemBase* ice : sown) {
    EXPECT_EQ(ice->ElementType(), Ele_Ice);
    EXPECT_EQ(ice->ItemLevel(), 2);
    EXPECT_GE(ice->Row, 1);
    EXPECT_FALSE(pool->getExistStateAtColumnRow(ice->Column, ice->Row, ChessboardState_WaitSwallow));
    EXPECT_FALSE(pool->getPieces(ice->Column, ice->Row)->isSwapLocked()) << "the piece there stays free";
  }

  tickUntilLanded();
  for (ItemBase* ice : sown) {
    EXPECT_EQ(pool->getMatchItem(ice->Column, ice->Row)->getBottomOrderItem(), ice);
    EXPECT_FALSE(ice->isBeMatchLocked());
  }
  // The counter walks the cells in the same order in which the list was filled, so entry i is the
  // piece that stood there before the sowing.
  for (int32_t column = 0, i = 0; column < 3; ++column) {
    for (int32_t row = 1; row < 3; ++row, ++i) EXPECT_EQ(at(column, row), before[i]) << "nothing swallowed";
  }
}

TEST_F(SeedBoxControlTest, IceGoesOnlyWhereNoFloorStandsAndNoOtherIceFlies) {
  // One ice from SetUp and six sown make 7, far below 20, so neither box closes. The second box
  // breaks one frame after the first has sown and must pass over the cells already given to that
  // ice.
  needIce(20);
  breakOpen(first);
  tick();
  breakOpen(second);
  tick();
  ASSERT_EQ(spreads.posts.size(), 2u) << "the second box takes the three cells left";
  std::set<std::pair<int32_t, int32_t>> cells;
  for (const SpreadCapture::Post& post : spreads.posts) {
    for (ItemBase* ice : post.items) cells.insert(key(ice));
  }
  EXPECT_EQ(cells, (std::set<std::pair<int32_t, int32_t>>{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}));

  tickUntilLanded();
  breakOpen(first);
  tick(3);
  EXPECT_EQ(spreads.posts.size(), 2u) << "every cell holds ice now";
  EXPECT_TRUE(first->NeedSow);
  EXPECT_FALSE(control->isSpreadOver());
}

}  // namespace
}  // namespace MatchThree
