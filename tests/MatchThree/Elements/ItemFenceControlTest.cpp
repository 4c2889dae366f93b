#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MatchThree/Elements/ItemFenceControl.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Seven columns, five rows, no chain anywhere.
constexpr const char* kBoard =
    "ABCDABC\n"
    "CDABCDA\n"
    "BCDABCD\n"
    "DABCDAB\n"
    "ABCDABC\n";

constexpr CoordinateInt kRight{1, 0};
constexpr CoordinateInt kLeft{-1, 0};
constexpr CoordinateInt kTop{0, 1};

class ItemFenceControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    board(kBoard);
    pool->FenceMatchEnable = true;
    fences = director->getItemFenceControl();
  }
  // Level option of the side: 1 right, 2 bottom, 3 left, 4 top.
  ItemFence* fence(int32_t column, int32_t row, int32_t side, int32_t fenceLevel) {
    return dynamic_cast<ItemFence*>(
        pool->createElementAddToCBAndRecord(column, row, Ele_Fence, fenceLevel, side, 0, 0, 0));
  }

  ItemFenceControl* fences = nullptr;
  std::vector<const ItemBase*> hits;
  testsupport::MessageTap<MsgItemMatch> tap{[this](const MsgItemMatch& m) {
    hits.push_back(m.matchItem);
    EXPECT_EQ(m.matchType, MatchType_Bomb);
  }};
};

TEST_F(ItemFenceControlTest, ASideHitLowersTheFenceOnThatSideOnlyWhenItCanTakeIt) {
  struct Case {
    const char* name;
    std::function<void(ItemFence*)> prepare;
    int32_t column;
    int32_t row;
    CoordinateInt side;
    bool hit;
  };
  const Case cases[] = {
      {"own side", nullptr, 2, 2, kRight, true},
      {"the neighbour's side facing it", nullptr, 3, 2, kLeft, true},
      {"another side", nullptr, 2, 2, kTop, false},
      {"a side pointing nowhere", nullptr, 2, 2, CoordinateInt(1, 1), false},
      {"outside the board", nullptr, -1, 2, kRight, false},
      {"fence matching off", [this](ItemFence*) { pool->FenceMatchEnable = false; }, 2, 2, kRight, false},
      {"hit cell invalid",
       [this](ItemFence*) { pool->increaseStateAtColumnRow(2, 2, ChessBoardState_InvalidMatch, 1); }, 2, 2,
       kRight, false},
      {"the neighbour's cell invalid",
       [this](ItemFence*) { pool->increaseStateAtColumnRow(3, 2, ChessBoardState_InvalidMatch, 1); }, 3, 2,
       kLeft, false},
      {"fence matching", [](ItemFence* f) { f->setMatchState(MatchState_Matching); }, 2, 2, kRight, false},
      {"fence recovering", [](ItemFence* f) { f->setMatchRecoverState(MatchRecover_Ing); }, 2, 2, kRight,
       false},
      {"fence at level 0", [](ItemFence* f) { f->setItemLevel(0); }, 2, 2, kRight, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kBoard);
    pool->FenceMatchEnable = true;
    hits.clear();
    ItemFence* f = fence(2, 2, 1, 2);
    ASSERT_NE(f, nullptr);
    if (c.prepare) c.prepare(f);
    const int32_t before = f->ItemLevel();
    EXPECT_EQ(fences->tryMatchItemFence(MatchInfoDef(MatchType_Bomb), c.column, c.row, c.side), c.hit);
    EXPECT_EQ(f->ItemLevel(), c.hit ? before - 1 : before);
    EXPECT_EQ(hits, c.hit ? std::vector<const ItemBase*>{f} : std::vector<const ItemBase*>{});
  }
}

TEST_F(ItemFenceControlTest, TheListFormHitsEverySideInOrderAndRespectsTheCell) {
  ItemFence* right = fence(2, 2, 1, 3);
  ItemFence* below = fence(2, 1, 4, 3);  // the cell below, its top side
  ItemFence* left = fence(2, 2, 3, 3);
  fences->tryMatchItemFence(MatchInfoDef(MatchType_Bomb), 2, 2, MatchDefine::FourCoorDirectionList);
  EXPECT_EQ(hits, (std::vector<const ItemBase*>{below, left, right}));
  for (const ItemFence* f : {right, below, left}) EXPECT_EQ(f->ItemLevel(), 2);

  // An invalid cell keeps all four sides, even the fence the cell below owns.
  hits.clear();
  pool->increaseStateAtColumnRow(2, 2, ChessBoardState_InvalidMatch, 1);
  fences->tryMatchItemFence(MatchInfoDef(MatchType_Bomb), 2, 2, MatchDefine::FourCoorDirectionList);
  EXPECT_TRUE(hits.empty());
  for (const ItemFence* f : {right, below, left}) EXPECT_EQ(f->ItemLevel(), 2);
  pool->decreaseStateAtColumnRow(2, 2, ChessBoardState_InvalidMatch, 1);
}

TEST_F(ItemFenceControlTest, ABombBreaksTheFencesInItsSquareOnlyWhenTheLevelAllowsIt) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "fences take blasts" : "fences ignore blasts");
    board(kBoard);
    pool->FenceMatchEnable = enabled;
    hits.clear();
    ItemFence* inside = fence(2, 1, 4, 1);   // between two blasted cells
    ItemFence* edge = fence(1, 0, 3, 1);     // left side of the square's corner, facing out
    ItemFence* twice = fence(1, 2, 1, 2);    // the same at level 2: one hit from each side
    ItemFence* outside = fence(0, 4, 4, 1);  // top of a cell outside the square
    Pieces* bomb = special(PiecesEffect_Bomb, 3, 2);
    hit(bomb);
    tick(60);
    const bool gone = enabled;
    EXPECT_EQ(pool->getItemFence(2, 1, kTop) == nullptr, gone);
    EXPECT_EQ(pool->getItemFence(1, 0, kLeft) == nullptr, gone);
    EXPECT_EQ(pool->getItemFence(1, 2, kRight) == nullptr, gone);
    EXPECT_EQ(pool->getItemFence(0, 4, kTop), outside);
    EXPECT_EQ(outside->ItemLevel(), 1);
    EXPECT_EQ(hits.size(), enabled ? 4u : 0u);
    if (!enabled) {
      EXPECT_EQ(inside->ItemLevel(), 1);
      EXPECT_EQ(edge->ItemLevel(), 1);
      EXPECT_EQ(twice->ItemLevel(), 2);
    }
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

}  // namespace
}  // namespace MatchThree
