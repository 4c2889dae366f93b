/*
 * Checks covers, floor items and cell features at the level of single items. Hit behaviour is
 * written as data and replayed by the shared sequence runner, while layers, forbids and match
 * hooks are compared row by row against a table. The remaining tests cover the rectangle held by a
 * bear under the ice and the constructor-set fields of curtain, belt, fence and ice box. The
 * fixture resets the static configuration around each test, so an altered setting does not reach
 * the next one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ItemHitSequence.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

using ItemHitSequence::Sequence;

class ItemCoversTest : public ::testing::Test {
 protected:
  void SetUp() override { MatchConfig::resetToDefaults(); }
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

TEST_F(ItemCoversTest, HitSequences) {
  // Each hit reads as object, strength, match identifier, accepted, level afterwards. For honey at
  // level 2, the hits give 2 to 1, then 1 to 0, and the third is refused at 0. Identifiers differ
  // within a sequence, so a refusal cannot come from a repeated match.
  const std::vector<Sequence> sequences{
      {"fly at level 2: a first hit only readies it to be knocked down",
       [](ItemArena& a) { return a.make<ItemFly>(2); },
       {{0, 1, 1, true, 2}, {0, 1, 2, false, 2}},
       [](ItemBase& i) {
         auto& fly = static_cast<ItemFly&>(i);
         // The flag is raised by the first hit while the level stays 2. The second hit is refused,
         // and the state is still none, so readying the fly does not count as matching.
         EXPECT_TRUE(fly.NeedBreakDown);
         EXPECT_FALSE(fly.isFishFirstMatchTarget());
         EXPECT_EQ(fly.MatchState(), MatchState_None);
       }},
      {"fly knocked down to level 1: one level per hit, then removal",
       [](ItemArena& a) {
         // The flag is set by hand to start from a fly already readied. A strength of 999 then
         // takes level 1 to exactly 0, not below.
         auto* fly = a.make<ItemFly>(1);
         fly->NeedBreakDown = true;
         return fly;
       },
       {{0, 999, 1, true, 0}},
       [](ItemBase& i) { EXPECT_EQ(i.MatchState(), MatchState_Matching); }},
      {"bear under the ice: the first hit uncovers it, the level never changes",
       [](ItemArena& a) { return a.make<ItemBearBottomIce>(2); },
       {{0, 999, 1, true, 2}, {0, 1, 2, false, 2}},
       [](ItemBase& i) {
         // Even strength 999 leaves the level at 2, so progress has to be read from this flag and
         // not from the level.
         EXPECT_TRUE(static_cast<ItemBearBottomIce&>(i).beFound);
         EXPECT_EQ(i.MatchState(), MatchState_Matching);
       }},
      {"honey: the base rule",
       [](ItemArena& a) { return a.make<ItemHoney>(2); },
       {{0, 1, 1, true, 1}, {0, 1, 2, true, 0}, {0, 1, 3, false, 0}},
       [](ItemBase& i) { EXPECT_EQ(i.MatchState(), MatchState_Matching); }},
      {"ice floor: the base rule",
       [](ItemArena& a) { return a.make<ItemIceCake>(1); },
       {{0, 1, 1, true, 0}},
       nullptr},
  };
  ItemHitSequence::runAll(sequences);
}

// Layer, forbids and which hooks reach each cover, floor and feature.
TEST_F(ItemCoversTest, LayersForbidsAndHooks) {
  // Rows are filled by position and nine of the fields are bool, so a reordered or inserted column
  // would still compile while shifting the expectations.
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each one must spell
    // out its ItemBase* return type, since a lambda returning a derived pointer would not convert
    // to this type.
    ItemBase* (*make)(ItemArena&);
    OrderTypeEnum layer;
    bool dropOut, dropIn, swap, normalMatch;
    bool effect, piecesRound, bombRound, colourRound, attach;
  };
  // The two fly rows show that hooks can depend on level: at level 2 neither the pieces round nor
  // the colour round reaches it, at level 1 both do. Honey is the only row reached by the bomb
  // round.
  const Case cases[] = {
      {"butter", [](ItemArena& a) -> ItemBase* { return a.make<ItemButter>(1); }, OrderType_Top, false, false,
       true, true, true, true, false, true, false},
      {"honey", [](ItemArena& a) -> ItemBase* { return a.make<ItemHoney>(1); }, OrderType_High, true, true,
       true, true, true, true, true, true, false},
      {"ice brick", [](ItemArena& a) -> ItemBase* { return a.make<ItemIceBrick>(1); }, OrderType_High, true,
       true, true, true, true, true, false, true, false},
      {"ice box", [](ItemArena& a) -> ItemBase* { return a.make<ItemIceBox>(1); }, OrderType_High, false,
       false, true, false, true, false, false, false, true},
      {"fly level 2", [](ItemArena& a) -> ItemBase* { return a.make<ItemFly>(2); }, OrderType_High, false,
       false, true, true, true, false, false, false, true},
      {"fly level 1", [](ItemArena& a) -> ItemBase* { return a.make<ItemFly>(1); }, OrderType_High, false,
       false, true, true, true, true, false, true, true},
      {"ice floor", [](ItemArena& a) -> ItemBase* { return a.make<ItemIceCake>(1); }, OrderType_Bottom, false,
       false, false, false, true, false, false, false, false},
      {"ceramic tile", [](ItemArena& a) -> ItemBase* { return a.make<ItemCeramicTile>(1); }, OrderType_Bottom,
       false, false, false, false, true, false, false, false, false},
      {"bear under ice", [](ItemArena& a) -> ItemBase* { return a.make<ItemBearBottomIce>(1); },
       OrderType_None, false, false, false, false, false, false, false, false, false},
      {"jam", [](ItemArena& a) -> ItemBase* { return a.make<ItemJam>(1, 2); }, OrderType_None, false, false,
       false, false, false, false, false, false, false},
      {"fence", [](ItemArena& a) -> ItemBase* { return a.make<ItemFence>(1, 2, 2, CoordinateInt(0, 1)); },
       OrderType_None, false, false, false, false, false, false, false, false, false},
      {"belt",
       [](ItemArena& a) -> ItemBase* { return a.make<ItemConveyorBeltJam>(1, 2, Direction_Left, 0, 2); },
       OrderType_None, false, false, false, false, false, false, false, false, false},
  };
  // Both rounds carry the same piece type and effect, so a row that answers them differently does
  // so because of the match type alone.
  const MatchRoundInfoDef bomb(MatchType_Bomb, PiecesType_A, PiecesEffect_None);
  const MatchRoundInfoDef colour(MatchType_Color, PiecesType_A, PiecesEffect_None);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemArena arena;
    ItemBase* item = c.make(arena);
    EXPECT_EQ(item->OrderType(), c.layer);
    EXPECT_EQ(item->IsForbidItemDropOut(), c.dropOut);
    EXPECT_EQ(item->IsForbidItemDropIn(), c.dropIn);
    EXPECT_EQ(item->IsForbidItemSwap(), c.swap);
    EXPECT_EQ(item->IsForbidPiecesNormalMatch, c.normalMatch);
    EXPECT_EQ(item->itemNeedEffectMatch(MatchType_Bomb), c.effect);
    EXPECT_EQ(item->itemNeedPiecesRoundMatch(PiecesType_A), c.piecesRound);
    EXPECT_EQ(item->itemNeedEffectRoundMatch(bomb), c.bombRound);
    EXPECT_EQ(item->itemNeedEffectRoundMatch(colour), c.colourRound);
    EXPECT_EQ(item->isAttachPieces(), c.attach);
    // These two are not table columns because the answer is false for every row, whatever the
    // layer.
    EXPECT_FALSE(item->getEnableDrop());
    EXPECT_FALSE(item->getEnableSwap());
  }
}

TEST_F(ItemCoversTest, BearUnderIceCoversItsRectangle) {
  ItemBearBottomIce bear(2);
  bear.setPositionAndRotate(2, 8, false);
  // Level 2 upright holds 2 columns by 4 rows. Columns grow upwards from the anchor, 2 to 3, and
  // rows run downwards, 8 to 5. The vectors are compared in order, so the anchor must come first
  // and each column must be finished before the next.
  const std::vector<CoordinateInt> upright{{2, 8}, {2, 7}, {2, 6}, {2, 5}, {3, 8}, {3, 7}, {3, 6}, {3, 5}};
  EXPECT_EQ(bear.getHoldPositionList(), upright);
  EXPECT_EQ(bear.HoldColumn(), 2);
  EXPECT_EQ(bear.HoldRow(), 4);
  EXPECT_EQ(bear.getCell(), CoordinateInt(2, 8));

  bear.setPositionAndRotate(2, 8, true);
  // Turning swaps the extents to 4 columns by 2 rows around the same anchor: columns 2 to 5, rows
  // 8 and 7. Placing the bear again replaces the old cells instead of adding to them.
  const std::vector<CoordinateInt> turned{{2, 8}, {2, 7}, {3, 8}, {3, 7}, {4, 8}, {4, 7}, {5, 8}, {5, 7}};
  EXPECT_EQ(bear.getHoldPositionList(), turned);
  EXPECT_EQ(bear.HoldColumn(), 4);
  EXPECT_EQ(bear.HoldRow(), 2);
  EXPECT_TRUE(bear.Rotate);

  // A level outside the range is accepted by the constructor; the exception comes only when the
  // cells are worked out, so building a bear does not prove its level valid.
  ItemBearBottomIce huge(ItemBearBottomIce::MaxBearLevel + 1);
  EXPECT_THROW(huge.setPositionAndRotate(0, 0, false), std::out_of_range);
  ItemBearBottomIce negative(-1);
  EXPECT_THROW(negative.setPositionAndRotate(0, 0, false), std::out_of_range);
}

TEST_F(ItemCoversTest, CellFeatureFields) {
  ItemCurtain curtain(1, 9, 3, 2, PiecesType_C, 12);
  EXPECT_FALSE(curtain.CheckStatusInMatchControl);
  EXPECT_EQ(curtain.ItemLevel(), 1);
  EXPECT_EQ(curtain.Width, 3);
  EXPECT_EQ(curtain.CollectCount, 12);
  EXPECT_EQ(curtain.ElementType(), Ele_Curtain);
  // Unlike the bear, the curtain rejects a bad size while being constructed, here a width of 0 and
  // then a fourth argument of 129, so no such object ever exists.
  EXPECT_THROW(ItemCurtain(0, 0, 0, 2, PiecesType_C, 1), std::out_of_range);
  EXPECT_THROW(ItemCurtain(0, 0, 2, 129, PiecesType_C, 1), std::out_of_range);

  ItemConveyorBeltJam belt(3, 4, Direction_Right, 4, 4);
  EXPECT_EQ(belt.ConveyColumn, 4);
  EXPECT_TRUE(belt.IsUpStreamAdjacent);
  EXPECT_TRUE(belt.IsDownStreamAdjacent);
  EXPECT_EQ(belt.CornerType, Corner_None);
  EXPECT_EQ(belt.ItemLevel(), 1);

  // Set before the fence is built, so the check holds whether the time is read at construction or
  // at the call.
  MatchConfig::Cof_MatchTime_ItemFence = 0.35f;
  ItemFence fence(2, 2, 3, CoordinateInt(-1, 0));
  EXPECT_EQ(fence.ElementType(), Ele_Fence);
  EXPECT_EQ(fence.itemMatchProcessTime(), 0.35f);
  EXPECT_TRUE(fence.itemMatchDecreaseLevel(1, MatchInfoDef()));
  EXPECT_EQ(fence.ItemLevel(), 2);

  ItemIceBox box(1);
  ItemHoney honey(1);
  box.AttachItem = &honey;
  // Compared by address: the box must refer to this very honey object, not to a copy.
  EXPECT_EQ(box.AttachItem, &honey);
}

}  // namespace
}  // namespace MatchThree
