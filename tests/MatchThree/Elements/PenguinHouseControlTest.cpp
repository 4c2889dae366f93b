/*
 * Tests how a penguin house at level 0 breaks open and releases three collectables. The house
 * needs three free cells from the list that the pool keeps under its number in
 * couldRandomPenguinPosDic, so the tests fill that list before they tick. The control then posts
 * one message with the house and its penguins, and the house's parts match out together. Until
 * enough cells are free, the house stays whole and the houses behind it wait too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/PenguinHouseControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemPenguinHouse.h"
#include "MatchThree/Model/MatchConfig.h"
#include "SpreadCapture.h"

namespace MatchThree {
namespace {

// Houses cover the empty top-left and top-right squares; their penguins go to the two bottom rows.
constexpr const char* kHouseBoard =
    "....\n"
    "....\n"
    "ABCB\n"
    "CABC\n";

class PenguinHouseControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kHouseBoard);
    // A fixed seed makes the random choice of cells the same on each run.
    MatchDataPool::setChessBoardSeed(4);
    control = std::make_unique<PenguinHouseControl>(pool);
  }
  // The number picks the list of cells the house may use. The position is the house's top-left
  // cell: one at (0, 3) also covers (1, 3), (0, 2) and (1, 2). The house is created at level 1 and
  // then set to the level asked for, by default 0, at which it may break.
  ItemPenguinHouse* houseAt(int32_t column, int32_t row, int32_t number, int32_t level = 0) {
    ItemBase* item = pool->createElement(column, row, Ele_PenguinHouse, 1, number, 0, 0, 0);
    pool->addItemToCBAndRecord(item, column, row);
    auto* house = static_cast<ItemPenguinHouse*>(item);
    house->setItemLevel(level);
    return house;
  }
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }

  static constexpr float kDt = 0.0625f;
  std::unique_ptr<PenguinHouseControl> control;
  SpreadCapture creates{Msg_PenguinCreate};
};

TEST_F(PenguinHouseControlTest, ABrokenHouseReleasesThreeCollectablesOnceAndMatchesOut) {
  ItemPenguinHouse* house = houseAt(0, 3, 1);
  // Four cells are offered for three penguins, so the checks below ask for row 0 and not for exact
  // columns.
  pool->couldRandomPenguinPosDic[1] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  tick();
  ASSERT_EQ(creates.posts.size(), 1u);
  EXPECT_EQ(creates.posts[0].item, house);
  const std::vector<ItemBase*> penguins = creates.posts[0].items;
  ASSERT_EQ(penguins.size(), 3u);
  for (ItemMultiLink* part : house->getAllObject()) EXPECT_EQ(part->MatchState(), MatchState_Matching);
  // The records change in the frame of the break, while the house's parts are still matching out
  // on the board.
  EXPECT_EQ(pool->getElementCount(Ele_PenguinHouse), 0);
  EXPECT_EQ(pool->getElementCount(Ele_CollectA), 3);

  // At most 40 frames, 2.5 s, so a release that never finishes fails instead of looping forever.
  for (int32_t i = 0; i < 40 && !control->handleComplete(); ++i) tick();
  ASSERT_TRUE(control->handleComplete());
  tick(4);
  EXPECT_EQ(creates.posts.size(), 1u);
  EXPECT_EQ(pool->getMidOrderItem(0, 3, true), nullptr) << "the house is gone";
  for (ItemBase* penguin : penguins) {
    EXPECT_EQ(penguin->ElementType(), Ele_CollectA);
    EXPECT_EQ(penguin->Row, 0);
    EXPECT_EQ(pool->getMidOrderItem(penguin->Column, penguin->Row, true), penguin);
    EXPECT_FALSE(penguin->isBeMatchLocked());
  }
}

TEST_F(PenguinHouseControlTest, AHouseWaitsUntilThreeOfItsCellsAreFree) {
  struct Case {
    const char* name;
    std::vector<CoordinateInt> cells;
    // Null where the list of cells alone is what holds the house back.
    std::function<void(MatchDataPool*, ItemPenguinHouse*)> setUp;
  };
  const std::vector<Case> cases = {
      {"two cells", {{0, 0}, {1, 0}}, nullptr},
      {"a cell listed twice counts once", {{0, 0}, {0, 0}, {1, 0}}, nullptr},
      {"a special piece's cell",
       {{0, 0}, {1, 0}, {2, 0}},
       [](MatchDataPool* store, ItemPenguinHouse*) {
         store->getPieces(2, 0)->changePiecesEffect(PiecesEffect_Bomb);
       }},
      {"a cell of the house itself", {{0, 0}, {1, 0}, {0, 2}}, nullptr},
      {"cells kept for another number", {}, nullptr},
      {"a house above level 0",
       {{0, 0}, {1, 0}, {2, 0}},
       [](MatchDataPool*, ItemPenguinHouse* house) { house->setItemLevel(1); }},
      {"a recovering house",
       {{0, 0}, {1, 0}, {2, 0}},
       [](MatchDataPool*, ItemPenguinHouse* house) {
         house->setMatchRecoverState(MatchRecover_Ing);
         // Ten seconds far outlast the three frames ticked below, 0.1875 s, so the recovery cannot
         // end during the case.
         house->MatchRecoverTime = 10.0f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kHouseBoard);
    control = std::make_unique<PenguinHouseControl>(pool);
    creates.posts.clear();
    ItemPenguinHouse* house = houseAt(0, 3, 1);
    pool->couldRandomPenguinPosDic.clear();
    // An empty list marks the case in which the cells are filed under number 2 while the house has
    // number 1.
    if (c.cells.empty()) {
      pool->couldRandomPenguinPosDic[2] = {{0, 0}, {1, 0}, {2, 0}};
    } else {
      pool->couldRandomPenguinPosDic[1] = c.cells;
    }
    if (c.setUp) c.setUp(pool, house);
    tick(3);
    EXPECT_TRUE(creates.posts.empty());
    EXPECT_EQ(pool->getElementCount(Ele_PenguinHouse), 1);
    EXPECT_EQ(house->MatchState(), MatchState_None);
    // A waiting house does not keep the turn open; the player may need more moves to free its
    // cells.
    EXPECT_TRUE(control->handleComplete());
  }
}

TEST_F(PenguinHouseControlTest, AWaitingHouseHoldsBackTheHousesAfterIt) {
  ItemPenguinHouse* left = houseAt(0, 3, 1);
  ItemPenguinHouse* right = houseAt(2, 3, 2);
  pool->couldRandomPenguinPosDic[1] = {{0, 0}, {1, 0}};
  // The right house has its three cells from the start, so the left one, with two, is all that
  // holds it back.
  pool->couldRandomPenguinPosDic[2] = {{2, 0}, {3, 0}, {3, 1}};
  tick(3);
  EXPECT_TRUE(creates.posts.empty());

  // The third cell frees the left house, and both break in the same frame, left first.
  pool->couldRandomPenguinPosDic[1].push_back({0, 1});
  tick();
  ASSERT_EQ(creates.posts.size(), 2u);
  EXPECT_EQ(creates.posts[0].item, left);
  EXPECT_EQ(creates.posts[1].item, right);
  EXPECT_EQ(pool->getElementCount(Ele_PenguinHouse), 0);
}

}  // namespace
}  // namespace MatchThree
