/*
 * Tests the lantern, the bowtie and the frog, which are single items built without linked cells.
 * Hit tables run through ItemHitSequence::runAll check how levels fall, and direct calls to the
 * hooks check which matches may reach an item at all. The two are separate questions, so an item
 * can refuse in its hooks and still be free to swap or fall.
 */
#include <gtest/gtest.h>

#include "ItemHitSequence.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

using ItemHitSequence::Sequence;

class ItemMovableGoalsTest : public ::testing::Test {
 protected:
  // Scores and hooks can depend on static settings, so each test starts from the defaults and
  // leaves them in place.
  void SetUp() override { MatchConfig::resetToDefaults(); }
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

TEST_F(ItemMovableGoalsTest, HitSequences) {
  // The lantern takes both hits of match 1, going from 3 to 2 to 1, so it does not count a match
  // only once. Strength 5 at level 1 then stops at 0.
  const std::vector<Sequence> sequences{
      {"lantern: the base rule, counting accepted hits",
       [](ItemArena& a) { return a.make<ItemLantern>(3); },
       {{0, 1, 1, true, 2}, {0, 1, 1, true, 1}, {0, 5, 2, true, 0}, {0, 1, 3, false, 0}},
       [](ItemBase& i) {
         // Three of the four hits were accepted. The strength 5 hit counts as one and the refused
         // hit not at all.
         EXPECT_EQ(static_cast<ItemLantern&>(i).CountMatched, 3);
         EXPECT_EQ(i.MatchState(), MatchState_Matching);
       }},
      {"open bowtie: removed by its first hit",
       [](ItemArena& a) { return a.make<ItemBowtie>(false); },
       {{0, 1, 1, true, 0}, {0, 1, 2, false, 0}},
       [](ItemBase& i) { EXPECT_EQ(i.MatchState(), MatchState_Matching); }},
  };
  ItemHitSequence::runAll(sequences);
}

// Which hits reach a closed and an open bowtie.
TEST_F(ItemMovableGoalsTest, BowtieHooks) {
  struct Case {
    MatchTypeEnum matchType;
    bool closedHit;
  };
  // A closed bowtie yields to the props and the drill listed here and to none of the other four
  // types, while an open one takes all eight.
  const Case cases[] = {{MatchType_PropHammer, true}, {MatchType_PropRandom, true},
                        {MatchType_PropBomb, true},   {MatchType_Drill, true},
                        {MatchType_Bomb, false},      {MatchType_Horizontal, false},
                        {MatchType_Normal, false},    {MatchType_TeslaCoil, false}};
  // The constructor flag means closed, which is why the hit table above passes false for the open
  // one.
  ItemBowtie closed(true);
  ItemBowtie open(false);
  for (const Case& c : cases) {
    EXPECT_EQ(closed.itemNeedEffectMatch(c.matchType), c.closedHit) << c.matchType;
    EXPECT_TRUE(open.itemNeedEffectMatch(c.matchType)) << c.matchType;
  }
  const MatchRoundInfoDef colour(MatchType_Color, PiecesType_A, PiecesEffect_None);
  EXPECT_FALSE(closed.itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_FALSE(closed.itemNeedEffectRoundMatch(colour));
  EXPECT_TRUE(open.itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_TRUE(open.itemNeedEffectRoundMatch(colour));
  EXPECT_EQ(closed.ItemLevel(), 1);
  EXPECT_EQ(closed.ElementType(), Ele_Bowtie);
  EXPECT_EQ(closed.ItemType, ItemType_Bowtie);
  // Being closed blocks hits from ordinary matches, but not swapping.
  EXPECT_TRUE(closed.getEnableSwap());
}

TEST_F(ItemMovableGoalsTest, FrogFallsAndSwapsButIsNeverHit) {
  ItemFrog frog(2);
  EXPECT_TRUE(frog.getEnableDrop());
  EXPECT_TRUE(frog.getEnableSwap());
  // All three hit hooks have to refuse, since each covers a different way for a match to reach the
  // item.
  EXPECT_FALSE(frog.itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_FALSE(frog.itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_FALSE(
      frog.itemNeedEffectRoundMatch(MatchRoundInfoDef(MatchType_Color, PiecesType_A, PiecesEffect_None)));
  EXPECT_FALSE(frog.getBreakJamSpread());
  EXPECT_EQ(frog.ElementType(), Ele_Frog);
  EXPECT_EQ(frog.ItemType, ItemType_Frog);
  EXPECT_EQ(frog.OrderType(), OrderType_Middle);
  frog.setColumnRow(4, 6);
  // Copies the current cell into LastPos, so it has to follow setColumnRow to give (4, 6).
  frog.resetLastPos();
  EXPECT_EQ(frog.LastPos, CoordinateInt(4, 6));
  EXPECT_EQ(frog.JumpTargetItem, nullptr);

  ItemLantern lantern(1);
  EXPECT_EQ(lantern.ItemType, ItemType_Lantern);
  EXPECT_EQ(lantern.ElementType(), Ele_Lantern);
  EXPECT_TRUE(lantern.itemNeedPiecesRoundMatch(PiecesType_B));
  EXPECT_EQ(lantern.MatchBaseScore, MatchConfig::Cof_Score_Common);
}

}  // namespace
}  // namespace MatchThree
