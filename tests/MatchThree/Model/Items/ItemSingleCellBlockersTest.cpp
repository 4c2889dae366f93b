/*
 * Checks how blockers that fill a single cell take hits, answer the query hooks and run their
 * countdowns. A sequence row holds a label, a factory that builds the item in an arena, the hits
 * to play and an optional check of the final state. A hit reads as cell, strength, match id,
 * whether it should be accepted and the level expected afterwards. The other tests call the items
 * directly, without a script. The settings are static members of MatchConfig, so the fixture
 * resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "ItemHitSequence.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

using ItemHitSequence::Sequence;

class ItemSingleCellBlockersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchConfig::resetToDefaults();
    // Has to follow the reset, which would otherwise put the model back to its default. The model
    // matters to results here: the last test switches to 2 and expects a lamp to report no recover
    // time.
    MatchConfig::Cof_MatchModel = 1;
  }
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

TEST_F(ItemSingleCellBlockersTest, HitSequences) {
  // Levels stop at 0 and a refused hit changes nothing. The black candy starts at 2, falls to 1,
  // then strength 5 takes it to 0 and not to -4, and the third hit is refused at 0. Kinds with
  // their own rule ignore the strength: the cup holder loses one level even to 999.
  const std::vector<Sequence> sequences{
      {"black candy: stays at level 0 for its control",
       [](ItemArena& a) { return a.make<ItemBlackCandy>(2); },
       {{0, 1, 1, true, 1}, {0, 5, 2, true, 0}, {0, 1, 3, false, 0}},
       [](ItemBase& i) { EXPECT_EQ(i.MatchState(), MatchState_None); }},
      {"cat nest: the base rule",
       [](ItemArena& a) { return a.make<ItemCatNest>(2, true); },
       {{0, 1, 1, true, 1}, {0, 1, 2, true, 0}, {0, 1, 3, false, 0}},
       [](ItemBase& i) { EXPECT_EQ(i.MatchState(), MatchState_Matching); }},
      {"cup holder: one level per hit whatever the strength",
       [](ItemArena& a) { return a.make<ItemCupHolder>(3, 4); },
       {{0, 999, 1, true, 2}, {0, 1, 1, true, 1}, {0, 1, 2, true, 0}, {0, 1, 3, false, 0}},
       [](ItemBase& i) { EXPECT_EQ(i.MatchState(), MatchState_None); }},
      {"dog food: hits never lower it",
       [](ItemArena& a) { return a.make<ItemDogFood>(2); },
       {{0, 1, 1, true, 2}, {0, 999, 2, true, 2}, {0, 1, 3, true, 2}},
       [](ItemBase& i) { EXPECT_EQ(i.MatchRecoverState(), MatchRecover_Ing); }},
      {"hard stone: the base rule",
       [](ItemArena& a) { return a.make<ItemHardStone>(2); },
       {{0, 1, 1, true, 1}, {0, 999, 2, true, 0}},
       [](ItemBase& i) { EXPECT_EQ(i.MatchState(), MatchState_Matching); }},
      {"lamp: a hit that leaves it lit sets the countdown to 2",
       [](ItemArena& a) { return a.make<ItemLamp>(2); },
       {{0, 1, 1, true, 1}, {0, 1, 2, true, 0}, {0, 1, 3, false, 0}},
       [](ItemBase& i) {
         EXPECT_EQ(i.MatchState(), MatchState_Matching);
         // The first hit took the lamp from 2 to 1 and set this value. It is still 2 after the hit
         // that emptied the lamp and the refused one.
         EXPECT_EQ(static_cast<ItemLamp&>(i).getRecoverCountDown(), 2);
       }},
      {"magic box: level 1 arms it, a hit while waiting is refused",
       [](ItemArena& a) { return a.make<ItemMagicBox>(3); },
       {{0, 999, 1, true, 2}, {0, 1, 2, true, 1}, {0, 1, 3, true, 1}, {0, 1, 4, false, 1}},
       [](ItemBase& i) {
         auto& box = static_cast<ItemMagicBox&>(i);
         // The levels ran 3, 2, 1. The third hit was accepted without lowering the box and moved
         // it to this state, in which the fourth was refused.
         EXPECT_EQ(box.MagicBoxState, MB_State_WaitStrike);
         EXPECT_EQ(box.CutDownTime, MatchConfig::Cof_MagicBoxWaitStrikeTime);
       }},
      {"cauldron: a hit that would empty it leaves 1 and spreads",
       [](ItemArena& a) { return a.make<ItemCauldron>(3); },
       {{0, 1, 1, true, 2}, {0, 2, 2, true, 1}, {0, 1, 3, false, 1}},
       [](ItemBase& i) { EXPECT_TRUE(static_cast<ItemCauldron&>(i).NeedSpread); }},
      {"egg: strength 999 at level 3 ends at 1 and broods, then refuses",
       [](ItemArena& a) { return a.make<ItemEgg>(1, 1, 3); },
       {{0, 999, 1, true, 1}, {0, 1, 2, false, 1}},
       [](ItemBase& i) { EXPECT_TRUE(static_cast<ItemEgg&>(i).NeedBrood); }},
      {"egg: ordinary hits lower it, a last hit at level 1 keeps 1",
       [](ItemArena& a) { return a.make<ItemEgg>(1, 1, 2); },
       {{0, 1, 1, true, 1}, {0, 1, 2, true, 1}, {0, 1, 3, false, 1}},
       nullptr},
      {"egg: frozen refuses",
       [](ItemArena& a) {
         // The freeze is set inside the factory so that it is in place before the first hit. The
         // level then stays at 3.
         auto* egg = a.make<ItemEgg>(1, 1, 3);
         egg->FreezeRound = 1;
         return egg;
       },
       {{0, 1, 1, false, 3}},
       nullptr},
  };
  ItemHitSequence::runAll(sequences);
}

TEST_F(ItemSingleCellBlockersTest, Hooks) {
  ItemArena arena;
  const MatchRoundInfoDef colourB(MatchType_Color, PiecesType_B, PiecesEffect_None);
  const MatchRoundInfoDef colourSpecial(MatchType_Color, PiecesType_A, PiecesEffect_Color);
  const MatchRoundInfoDef colourA(MatchType_Color, PiecesType_A, PiecesEffect_None);
  // Carries the colour of the colour stone below, so when that stone refuses it, the match type
  // must be the reason and not the colour.
  const MatchRoundInfoDef bomb(MatchType_Bomb, PiecesType_B, PiecesEffect_None);

  auto* stone = arena.make<ItemHardStone>(1);
  EXPECT_TRUE(stone->itemNeedEffectMatch(MatchType_Horizontal));
  EXPECT_FALSE(stone->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_FALSE(stone->itemNeedEffectRoundMatch(colourA));
  EXPECT_TRUE(stone->isFishFirstMatchTarget());
  // A stone already being matched must drop out of the fish targets, or a fish could be spent on
  // it.
  stone->setMatchState(MatchState_Matching);
  EXPECT_FALSE(stone->isFishFirstMatchTarget());

  auto* colourStone = arena.make<ItemColourStone>(1, PiecesType_B);
  EXPECT_TRUE(colourStone->itemNeedPiecesRoundMatch(PiecesType_B));
  EXPECT_FALSE(colourStone->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_TRUE(colourStone->itemNeedEffectRoundMatch(colourB));
  // The colour is A and the stone is B, yet the colour effect is accepted whatever colour it
  // carries.
  EXPECT_TRUE(colourStone->itemNeedEffectRoundMatch(colourSpecial));
  EXPECT_FALSE(colourStone->itemNeedEffectRoundMatch(colourA));
  EXPECT_FALSE(colourStone->itemNeedEffectRoundMatch(bomb));

  auto* chocolate = arena.make<ItemChocolate>(1);
  EXPECT_TRUE(chocolate->itemNeedEffectRoundMatch(bomb));
  EXPECT_FALSE(arena.make<ItemCatNest>(1, false)->itemNeedEffectRoundMatch(bomb));

  auto* machine = arena.make<ItemChocMachine>(4, 5);
  EXPECT_FALSE(machine->itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_TRUE(machine->getBreakJamSpread());
  EXPECT_TRUE(machine->IsPermanent());
  EXPECT_EQ(machine->getCell(), CoordinateInt(4, 5));

  auto* holder = arena.make<ItemCupHolder>(1, 3);
  EXPECT_TRUE(holder->IsLinkItemAppear());
  EXPECT_TRUE(holder->isFishFirstMatchTarget());
  // A cup holder at level 0 keeps MatchState_None, as its sequence shows, so both hooks have to
  // look at the level.
  holder->setItemLevel(0);
  EXPECT_FALSE(holder->itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_FALSE(holder->isFishFirstMatchTarget());

  auto* cauldron = arena.make<ItemCauldron>(0);
  EXPECT_FALSE(cauldron->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_FALSE(cauldron->itemMatchDecreaseLevel(1, MatchInfoDef()));
  // The maximum is the kind's own and does not follow the starting level, which is 0 here.
  EXPECT_EQ(cauldron->getMaxLevel(), 3);

  auto* box = arena.make<ItemMagicBox>(2);
  EXPECT_FALSE(box->itemNeedEffectRoundMatch(colourA));
  EXPECT_TRUE(box->IsPermanent());
  EXPECT_EQ(box->itemMatchProcessTime(), 0.0f);
}

TEST_F(ItemSingleCellBlockersTest, LampUpgradeAndCountdowns) {
  ItemLamp lamp(1);
  EXPECT_EQ(lamp.getRecoverCountDown(), 1);
  lamp.decreaseRecoverCountDown();
  // The second call finds the countdown at 0 and must leave it there instead of going to -1.
  lamp.decreaseRecoverCountDown();
  EXPECT_EQ(lamp.getRecoverCountDown(), 0);
  lamp.resetRecoverCountDown();
  EXPECT_EQ(lamp.getRecoverCountDown(), 1);
  EXPECT_TRUE(lamp.tryUpgrade());
  EXPECT_EQ(lamp.ItemLevel(), 2);
  // Level 2 is the ceiling: the refused upgrade reports false and leaves the level alone.
  EXPECT_FALSE(lamp.tryUpgrade());
  EXPECT_EQ(lamp.ItemLevel(), 2);

  // A lamp on its way out starts no recover.
  ItemLamp last(1);
  EXPECT_TRUE(last.itemMatchDecreaseLevel(1, MatchInfoDef()));
  EXPECT_EQ(last.MatchState(), MatchState_Matching);
  EXPECT_EQ(last.MatchRecoverState(), MatchRecover_None);

  ItemMagicBox box(1);
  box.CutDownTime = 0.05f;
  // The call that crosses zero still answers true, and the result is not clamped: 0.05 - 0.1 gives
  // -0.05. The next call finds the time already used up, answers false and subtracts nothing.
  EXPECT_TRUE(box.decreaseCDTime(0.1f));
  EXPECT_FLOAT_EQ(box.CutDownTime, -0.05f);
  EXPECT_FALSE(box.decreaseCDTime(0.1f));
  EXPECT_FLOAT_EQ(box.CutDownTime, -0.05f);

  ItemEgg egg(2, 3, 2);
  EXPECT_EQ(egg.getCell(), CoordinateInt(2, 3));
  EXPECT_FALSE(egg.decreaseCDTime(0.1f));
  EXPECT_FALSE(egg.isBroodEnable());
  // Brooding needs this flag, an empty waitTimeList, Egg_State_Normal and no running recover. The
  // steps below break one condition at a time and restore it before the next, so each refusal has
  // a single cause.
  egg.NeedBrood = true;
  EXPECT_TRUE(egg.isBroodEnable());
  egg.waitTimeList.emplace_back(1, 0.5f);
  EXPECT_FALSE(egg.isBroodEnable());
  egg.waitTimeList.clear();
  egg.EggState = Egg_State_Wait;
  EXPECT_FALSE(egg.isBroodEnable());
  egg.EggState = Egg_State_Normal;
  egg.setMatchRecoverState(MatchRecover_Ing);
  EXPECT_FALSE(egg.isBroodEnable());
  // The egg keeps its recover in match model 2.
  MatchConfig::Cof_MatchModel = 2;
  MatchConfig::Cof_MatchRecoverTime_Egg = 0.3f;
  EXPECT_EQ(egg.itemMatchRecoverTime(), 0.3f);
  EXPECT_EQ(lamp.itemMatchRecoverTime(), 0.0f);
}

}  // namespace
}  // namespace MatchThree
