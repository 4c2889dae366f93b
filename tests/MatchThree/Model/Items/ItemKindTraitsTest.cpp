/*
 * Checks the per-kind item rows: how they are looked up, which layer, times and scores they
 * report, when a hit condition holds and which round effects reach them. Most tests fetch a row
 * with itemTraitsFamily1 and compare its answers with the lookups of ItemKindTraits, with
 * MatchDefine or with settings just written to MatchConfig. Those settings are static and outlive
 * a test, so the fixture puts the defaults back after each one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {
namespace {

class ItemKindTraitsTest : public ::testing::Test {
 protected:
  // An override such as Cof_MatchModel = 2 would otherwise carry over into whichever test runs
  // next in the same process.
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

TEST_F(ItemKindTraitsTest, LookupByTypeAndElement) {
  const ItemKindTraits& bush = itemTraitsFamily1(ItemType_Bush);
  // Addresses are compared, so every lookup has to hand out the one filed row, not an equal copy.
  EXPECT_EQ(ItemKindTraits::find(ItemType_Bush), &bush);
  EXPECT_EQ(ItemKindTraits::findByElement(Ele_Bush), &bush);
  EXPECT_EQ(&ItemKindTraits::of(ItemType_Bush), &bush);
  // The find functions report an unknown key with null, while of and itemTraitsFamily1 throw, so
  // only the find functions suit a caller that expects misses.
  EXPECT_EQ(ItemKindTraits::find(ItemType_None), nullptr);
  EXPECT_EQ(ItemKindTraits::findByElement(Ele_None), nullptr);
  EXPECT_THROW(ItemKindTraits::of(ItemType_None), std::logic_error);
  EXPECT_THROW(itemTraitsFamily1(ItemType_None), std::logic_error);
}

// The covers take their layer from the element layer table.
TEST_F(ItemKindTraitsTest, CoverLayersFollowTheElementLayerTable) {
  for (ItemTypeEnum type :
       {ItemType_Butter, ItemType_Honey, ItemType_IceBrick, ItemType_IceBox, ItemType_Fly}) {
    const ItemKindTraits& row = itemTraitsFamily1(type);
    EXPECT_EQ(row.layer, MatchDefine::getElementOrderType(row.element)) << type;
  }
}

TEST_F(ItemKindTraitsTest, TimesAndScoresReadTheConfigurationInForce) {
  const ItemKindTraits& bush = itemTraitsFamily1(ItemType_Bush);
  // The row was fetched before these writes, so the new values only show up if the row reads the
  // settings at each call.
  MatchConfig::Cof_MatchTime_ItemBush = 0.75f;
  MatchConfig::Cof_MatchRecoverTime_Common = 0.5f;
  MatchConfig::Cof_Score_Common = 321;
  MatchConfig::Cof_MatchModel = 1;
  EXPECT_EQ(bush.matchProcessTime(), 0.75f);
  EXPECT_EQ(bush.matchRecoverTime(), 0.5f);
  EXPECT_EQ(bush.baseScore(), 321);
  MatchConfig::Cof_MatchModel = 2;
  EXPECT_EQ(bush.matchRecoverTime(), 0.0f);
  // The egg and the cane machine keep their recover in model 2.
  MatchConfig::Cof_MatchRecoverTime_Egg = 0.3f;
  EXPECT_EQ(itemTraitsFamily1(ItemType_Egg).matchRecoverTime(), 0.3f);
  EXPECT_EQ(itemTraitsFamily1(ItemType_CollectionA).baseScore(), 10000);
  EXPECT_EQ(itemTraitsFamily1(ItemType_Jam).matchProcessTime(), 0.0f);
}

TEST_F(ItemKindTraitsTest, HitConditions) {
  ItemBase item(ItemType_Bush, 1);
  struct Case {
    HitWhen when;
    int32_t level;
    bool idle;
    bool expected;
  };
  // The level bounds are strict: LevelAbove1 fails at 1 and holds at 2, and LevelBelow2 holds at 1
  // and fails at 2.
  const Case cases[] = {
      {HitWhen::Never, 5, true, false},
      {HitWhen::Always, 0, false, true},
      {HitWhen::LevelAbove0, 0, true, false},
      {HitWhen::LevelAbove0, 1, true, true},
      {HitWhen::LevelAbove1, 1, true, false},
      {HitWhen::LevelAbove1, 2, true, true},
      {HitWhen::LevelBelow2, 1, true, true},
      {HitWhen::LevelBelow2, 2, true, false},
      {HitWhen::Idle, 0, false, false},
      {HitWhen::Idle, 0, true, true},
      {HitWhen::IdleLevelAbove0, 1, false, false},
      {HitWhen::IdleLevelAbove0, 0, true, false},
      {HitWhen::IdleLevelAbove0, 1, true, true},
  };
  for (const Case& c : cases) {
    // One item serves all cases, so both level and state are set each time and nothing is
    // inherited from the case before.
    item.setItemLevel(c.level);
    item.setMatchState(c.idle ? MatchState_None : MatchState_Matching);
    EXPECT_EQ(ItemKindTraits::holds(c.when, item), c.expected)
        << static_cast<int>(c.when) << " level " << c.level << " idle " << c.idle;
  }
}

TEST_F(ItemKindTraitsTest, SideEffectsOfColourOnlyKinds) {
  ItemBase item(ItemType_Bush, 3);
  const MatchRoundInfoDef colour(MatchType_Color, PiecesType_A, PiecesEffect_None);
  const MatchRoundInfoDef bomb(MatchType_Bomb, PiecesType_A, PiecesEffect_None);
  EXPECT_TRUE(itemTraitsFamily1(ItemType_Bush).effectRoundHit(item, colour));
  EXPECT_FALSE(itemTraitsFamily1(ItemType_Bush).effectRoundHit(item, bomb));
  EXPECT_TRUE(itemTraitsFamily1(ItemType_Honey).effectRoundHit(item, bomb));
  EXPECT_TRUE(itemTraitsFamily1(ItemType_Chocolate).effectRoundHit(item, bomb));
}

// Every filed row of every linked family names its own element.
TEST_F(ItemKindTraitsTest, FiledRowsHaveDistinctElements) {
  const auto rows = ItemKindTraits::allRows();
  // An empty list would let the loops below pass without comparing anything.
  ASSERT_FALSE(rows.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NE(rows[i]->element, Ele_None) << rows[i]->itemType;
    // Starting at i + 1 compares each pair once and no row with itself.
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      EXPECT_NE(rows[i]->element, rows[j]->element) << rows[i]->itemType << " " << rows[j]->itemType;
  }
}

}  // namespace
}  // namespace MatchThree
