/*
 * Checks the state, rules and recycling of Pieces, the matchable item of a cell. The fresh state
 * is defined once, in expectFreshPiece, and compared after creation, initPieces and a trip through
 * the ObjectPool, with dirty spoiling the fields in between. The remaining tests set colour,
 * effect or locks on a piece and read its answers. Several rules come from the static fields of
 * MatchConfig, which tests overwrite, so they run under a fixture that puts the defaults back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/ObjectPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {
namespace {

class PiecesTest : public ::testing::Test {
 protected:
  // MatchConfig is shared by the whole process; without this reset, a mode or time set in one test
  // would carry over into the next.
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

// Writes the stored element value, which a piece never reports.
class ElementWritingPieces : public Pieces {
 public:
  // Makes the setter callable from the test, so it can store an element that ElementType must then
  // ignore.
  void writeElement(MyElement element) { setElementType(element); }
};

// Gives each field that expectFreshPiece reads directly a value other than its fresh one, so a
// reset that misses one is noticed. A field added to the fresh state belongs in both functions.
void dirty(Pieces& p) {
  p.PiecesType = PiecesType_C;
  p.EffectType = PiecesEffect_Dice;
  p.CombineFirst = true;
  p.BeInCombining = true;
  p.CombineRemainTime = 0.5f;
  p.AutoMatchLockTime = 0.4f;
  p.ChainMatchWaitTime = 0.032f;
  p.ChainMatchBeResist = true;
  p.MatchCompleteMission = true;
  p.MatchCompleteSkillCollect = true;
  p.CompleteElementCollectType = Ele_Honey;
  p.CompleteElementCollectID = 77;
  p.ColorMatchJoinType = PiecesType_B;
  p.BeColorEffectHit = true;
  p.DiceChangeType = PiecesType_E;
  p.IsConvertedByStep = true;
  p.beChainMatchLockedTimes = 3;
  p.beEffectMatchLockedTimes = -2;
  p.BlockType = Block_Item;
  p.setOrderType(OrderType_Top);
  p.setItemLevel(4);
  p.IsPieces = false;
  // Replaces any earlier list, so a second call again leaves two colours.
  p.chameleonTypeList.emplace({PiecesType_A, PiecesType_D});
}

void expectFreshPiece(const Pieces& p, const char* when) {
  // Adds the stage name to each failure message, as the same checks run for three stages.
  SCOPED_TRACE(when);
  EXPECT_EQ(p.PiecesType, PiecesType_None);
  EXPECT_EQ(p.EffectType, PiecesEffect_None);
  EXPECT_FALSE(p.CombineFirst);
  EXPECT_FALSE(p.BeInCombining);
  EXPECT_EQ(p.CombineRemainTime, 0.0f);
  EXPECT_EQ(p.AutoMatchLockTime, 0.0f);
  EXPECT_EQ(p.ChainMatchWaitTime, 0.0f);
  EXPECT_FALSE(p.ChainMatchBeResist);
  EXPECT_FALSE(p.MatchCompleteMission);
  EXPECT_FALSE(p.MatchCompleteSkillCollect);
  EXPECT_EQ(p.CompleteElementCollectType, Ele_None);
  EXPECT_EQ(p.CompleteElementCollectID, 0u);
  EXPECT_EQ(p.ColorMatchJoinType, PiecesType_None);
  EXPECT_FALSE(p.BeColorEffectHit);
  EXPECT_EQ(p.DiceChangeType, PiecesType_None);
  EXPECT_FALSE(p.IsConvertedByStep);
  EXPECT_EQ(p.beChainMatchLockedTimes, 0);
  EXPECT_EQ(p.beEffectMatchLockedTimes, 0);
  EXPECT_EQ(p.BlockType, Block_Pieces);
  EXPECT_EQ(p.OrderType(), OrderType_Middle);
  EXPECT_EQ(p.ItemLevel(), 1);
  EXPECT_TRUE(p.IsPieces);
  EXPECT_EQ(p.ElementType(), Ele_Pieces);
  EXPECT_TRUE(p.getEnableDrop());
  EXPECT_TRUE(p.getEnableSwap());
}

TEST_F(PiecesTest, CreationInitAndRecycleAllGiveTheSameFreshPiece) {
  ObjectPool<Pieces> pool(1);
  Pieces* piece = pool.spawn();
  expectFreshPiece(*piece, "created");
  EXPECT_FALSE(piece->chameleonTypeList.has_value());

  dirty(*piece);
  piece->initPieces();
  expectFreshPiece(*piece, "initPieces");
  ASSERT_TRUE(piece->chameleonTypeList.has_value());
  EXPECT_EQ(piece->chameleonTypeList->size(), 2u) << "initPieces leaves the chameleon colours";

  dirty(*piece);
  // The drop lock and drop state are spoiled for the recycling stage alone. They are not part of
  // expectFreshPiece, so they get their own checks after it.
  piece->increaseDropLock();
  piece->setDropState(DropState_Dropping);
  const std::vector<PiecesType>* list = &*piece->chameleonTypeList;
  // The reset happens on the way back into the pool, not at the next spawn: the piece is inspected
  // while it lies there. The pool keeps the object alive, and the last check gets the same pointer
  // back.
  pool.despawn(piece);
  expectFreshPiece(*piece, "recycled");
  EXPECT_FALSE(piece->isMoveLocked());
  EXPECT_TRUE(piece->isDropStateNone());
  ASSERT_TRUE(piece->chameleonTypeList.has_value()) << "the list is kept for reuse";
  EXPECT_TRUE(piece->chameleonTypeList->empty());
  EXPECT_EQ(&*piece->chameleonTypeList, list);
  EXPECT_EQ(pool.spawn(), piece);
}

TEST_F(PiecesTest, ElementTypeAlwaysReadsPieces) {
  ElementWritingPieces piece;
  piece.writeElement(Ele_Honey);
  EXPECT_EQ(piece.ElementType(), Ele_Pieces);
  EXPECT_EQ(static_cast<int32_t>(piece.ElementType()), -1);
  EXPECT_TRUE(piece.itemNeedEffectMatch(MatchType_None));
  EXPECT_TRUE(piece.itemNeedEffectMatch(MatchType_Color));
}

TEST_F(PiecesTest, ChangingTheEffectClearsTheColourByTheEffectWithColorMode) {
  // Each row says whether colour A survives the change of effect. The Fish row keeps A in mode 1
  // and loses it in mode 2; the Color effect loses it in both.
  struct Case {
    PiecesEffectType effect;
    bool keptInMode1;
    bool keptInMode2;
  };
  const Case cases[] = {
      {PiecesEffect_None, true, true},      {PiecesEffect_Fish, true, false},
      {PiecesEffect_Vertical, true, false}, {PiecesEffect_Horizontal, true, false},
      {PiecesEffect_Bomb, true, false},     {PiecesEffect_Color, false, false},
      {PiecesEffect_Chameleon, true, true}, {PiecesEffect_Gift, true, true},
      {PiecesEffect_Dice, true, true},
  };
  // Mode 0 has no column of its own and is held to the expectations of mode 1.
  for (int32_t mode : {1, 2, 0}) {
    MatchConfig::Cof_EffectWithColor = mode;
    for (const Case& c : cases) {
      Pieces piece;
      piece.PiecesType = PiecesType_A;
      piece.changePiecesEffect(c.effect);
      const bool kept = mode == 2 ? c.keptInMode2 : c.keptInMode1;
      EXPECT_EQ(piece.EffectType, c.effect);
      EXPECT_EQ(piece.PiecesType, kept ? PiecesType_A : PiecesType_None)
          << "mode " << mode << " effect " << c.effect;
    }
  }

  MatchConfig::Cof_EffectWithColor = 2;
  Pieces piece;
  piece.PiecesType = PiecesType_B;
  // In mode 2 this clears colour B. The change back to no effect keeps the colour as it finds it,
  // which by then is none.
  piece.changePiecesEffect(PiecesEffect_Horizontal);
  piece.changePiecesEffect(PiecesEffect_None);
  EXPECT_EQ(piece.PiecesType, PiecesType_None) << "going back to no effect restores no colour";
}

TEST_F(PiecesTest, KindTestsFollowColourAndEffect) {
  // The baseColor column serves two queries, isBaseColorTypePieces and isCouldNormalMatchType,
  // which must agree in each row.
  struct Case {
    PiecesType color;
    PiecesEffectType effect;
    bool baseColor, normalOrColor, combine, swapMatch, normalEffect;
    MatchTypeEnum struck;
  };
  // Some answers follow the colour and some the effect. The last row has a colour value outside
  // the base ones and still combines, because its effect is none; a Color piece has no colour but
  // passes isNormalOrColorPieces. Direct swap matching and normal effect differ in the Color row
  // only.
  const Case cases[] = {
      {PiecesType_A, PiecesEffect_None, true, true, true, false, false, MatchType_None},
      {PiecesType_F, PiecesEffect_Fish, true, true, false, true, true, MatchType_Fish},
      {PiecesType_B, PiecesEffect_Vertical, true, true, false, true, true, MatchType_Vertical},
      {PiecesType_None, PiecesEffect_Horizontal, false, false, false, true, true, MatchType_Horizontal},
      {PiecesType_C, PiecesEffect_Bomb, true, true, false, true, true, MatchType_Bomb},
      {PiecesType_None, PiecesEffect_Color, false, true, false, true, false, MatchType_Color},
      {PiecesType_D, PiecesEffect_Chameleon, true, true, true, false, false, MatchType_None},
      {PiecesType_E, PiecesEffect_Gift, true, true, false, false, false, MatchType_None},
      {PiecesType_A, PiecesEffect_Dice, true, true, false, false, false, MatchType_None},
      {static_cast<PiecesType>(7), PiecesEffect_None, false, false, true, false, false, MatchType_None},
  };
  for (const Case& c : cases) {
    Pieces piece;
    piece.PiecesType = c.color;
    piece.EffectType = c.effect;
    SCOPED_TRACE(testing::Message() << "colour " << c.color << " effect " << c.effect);
    EXPECT_EQ(piece.isBaseColorTypePieces(), c.baseColor);
    EXPECT_EQ(piece.isCouldNormalMatchType(), c.baseColor);
    EXPECT_EQ(piece.isNormalOrColorPieces(), c.normalOrColor);
    EXPECT_EQ(piece.isEffectNone(), c.effect == PiecesEffect_None);
    EXPECT_EQ(piece.couldBeCombine(), c.combine);
    EXPECT_EQ(piece.couldSwapMatchDirectly(), c.swapMatch);
    EXPECT_EQ(piece.isNormalEffectPieces(), c.normalEffect);
    EXPECT_EQ(piece.getMatchTypeWhenStriked(), c.struck);
    EXPECT_EQ(piece.getEffectType(), c.effect);
  }
}

TEST_F(PiecesTest, LocksCountAndTheGeneralBeMatchLockLocksBoth) {
  Pieces piece;
  piece.increaseBeChainMatchLock();
  EXPECT_TRUE(piece.isBeChainMatchLocked());
  EXPECT_FALSE(piece.isBeEffectMatchLocked());
  piece.decreaseBeChainMatchLock();
  // One release more than there were locks takes the counter from 0 to -1, and a negative count
  // reads as unlocked.
  piece.decreaseBeChainMatchLock();
  EXPECT_EQ(piece.beChainMatchLockedTimes, -1) << "no bound";
  EXPECT_FALSE(piece.isBeChainMatchLocked());

  piece.increaseBeEffectMatchLock();
  EXPECT_TRUE(piece.isBeEffectMatchLocked());
  piece.decreaseBeEffectMatchLock();

  // Locks both kinds without going through their counters: the effect counter stays at 0, and both
  // queries still answer locked.
  piece.increaseBeMatchLock();
  EXPECT_EQ(piece.beEffectMatchLockedTimes, 0);
  EXPECT_TRUE(piece.isBeChainMatchLocked());
  EXPECT_TRUE(piece.isBeEffectMatchLocked());
}

TEST_F(PiecesTest, CombiningAndMatchTimesComeFromTheRules) {
  // With the combining process switched off, piecesIntoCombining leaves the piece untouched, so an
  // effect can still match it.
  MatchConfig::Cof_NeedCombineProcess = false;
  Pieces piece;
  piece.piecesIntoCombining();
  EXPECT_FALSE(piece.BeInCombining);
  EXPECT_EQ(piece.CombineRemainTime, 0.0f);
  EXPECT_TRUE(piece.couldMatchByEffect());

  // The same piece is used again, which shows that the rules are read at each call and not stored
  // when the piece is built.
  MatchConfig::Cof_NeedCombineProcess = true;
  MatchConfig::Cof_PiecesCombineTime = 0.75f;
  MatchConfig::Cof_PiecesMatchNeedTime = 0.125f;
  piece.piecesIntoCombining();
  EXPECT_TRUE(piece.BeInCombining);
  EXPECT_EQ(piece.CombineRemainTime, 0.75f);
  EXPECT_EQ(piece.piecesMatchNeedTime(), 0.125f);
  EXPECT_FALSE(piece.couldMatchByEffect());

  Pieces swapping;
  // Swapping alone is enough to refuse a match by effect; this piece never entered combining.
  swapping.BeInSwapping = true;
  EXPECT_FALSE(swapping.couldMatchByEffect());
}

}  // namespace
}  // namespace MatchThree
