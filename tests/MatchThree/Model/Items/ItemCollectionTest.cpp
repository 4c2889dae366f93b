/*
 * Exercises collectable items, their exit cell, a bear in honey and a hiding cat as bare objects,
 * with no board or match controller around them. The fixture restores the configuration around
 * each test, because the tests read and overwrite static settings. One test reads fixed traits,
 * the other drives the cat's hide timer through a strict sequence of calls.
 */
#include <gtest/gtest.h>

#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

class ItemCollectionTest : public ::testing::Test {
 protected:
  void SetUp() override { MatchConfig::resetToDefaults(); }
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

TEST_F(ItemCollectionTest, IngredientsFallAndSwapButNoHitReachesThem) {
  ItemCollectionA a(1);
  ItemCollectionB b(2);
  const MatchRoundInfoDef colour(MatchType_Color, PiecesType_A, PiecesEffect_None);
  // The casts give the braced list one element type; two different derived pointers would not let
  // the loop deduce it.
  for (ItemCollection* item : {static_cast<ItemCollection*>(&a), static_cast<ItemCollection*>(&b)}) {
    EXPECT_TRUE(item->getEnableDrop());
    EXPECT_TRUE(item->getEnableSwap());
    EXPECT_FALSE(item->itemNeedEffectMatch(MatchType_Horizontal));
    EXPECT_FALSE(item->itemNeedPiecesRoundMatch(PiecesType_A));
    EXPECT_FALSE(item->itemNeedEffectRoundMatch(colour));
    EXPECT_FALSE(item->getBreakJamSpread());
    EXPECT_EQ(item->MatchBaseScore, 10000);
    EXPECT_EQ(item->OrderType(), OrderType_Middle);
    EXPECT_FALSE(item->WillBeCollect);
    EXPECT_EQ(item->itemMatchProcessTime(), MatchConfig::Cof_PiecesMatchNeedTime);
  }
  EXPECT_EQ(a.ElementType(), Ele_CollectA);
  EXPECT_EQ(a.getMissionType(), Mission_CollectA);
  EXPECT_EQ(b.ElementType(), Ele_CollectB);
  EXPECT_EQ(b.getMissionType(), Mission_CollectB);
  EXPECT_EQ(b.ItemType, ItemType_CollectionB);

  ItemCollectionHole hole(3, 0);
  EXPECT_EQ(hole.ItemLevel(), 0);
  EXPECT_EQ(hole.getCell(), CoordinateInt(3, 0));
  EXPECT_EQ(hole.OrderType(), OrderType_None);
  EXPECT_EQ(hole.ElementType(), Ele_CollectOut);

  ItemBearInHoney bear(2);
  EXPECT_FALSE(bear.itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_EQ(bear.MatchBaseScore, MatchConfig::Cof_Score_BearInHoney);
}

TEST_F(ItemCollectionTest, CatHidesOnceAndCountsDownWithoutFloor) {
  // With a hide time of 2, the steps run 2 - 1.5 = 0.5, then 0.5 - 1 = -0.5. These values are
  // exact in binary, so plain equality is enough.
  MatchConfig::Cof_Time_CatHide = 2.0f;
  ItemCat cat;
  EXPECT_EQ(cat.ItemLevel(), 1);
  EXPECT_EQ(cat.OrderType(), OrderType_None);
  EXPECT_FALSE(cat.getIsHide());
  // Cancelling before any hide must be harmless and leave the remaining time at zero.
  cat.cancleHide();
  EXPECT_EQ(cat.getHideRemainTime(), 0.0f);

  cat.intoHide();
  EXPECT_TRUE(cat.getIsHide());
  EXPECT_EQ(cat.getHideRemainTime(), 2.0f);
  cat.decreaseHideRemainTime(1.5f);
  cat.intoHide();  // already hidden: the countdown goes on
  EXPECT_EQ(cat.getHideRemainTime(), 0.5f);
  cat.decreaseHideRemainTime(1.0f);
  // The countdown is not clamped, so code waiting for its end must test for zero or less, not for
  // equality with zero.
  EXPECT_EQ(cat.getHideRemainTime(), -0.5f);
  cat.cancleHide();
  EXPECT_FALSE(cat.getIsHide());
  EXPECT_EQ(cat.getHideRemainTime(), 0.0f);
}

}  // namespace
}  // namespace MatchThree
