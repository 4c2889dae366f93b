/*
 * Pins the score rules for chains, single pieces, items, combinations of specials and cleared
 * steps. A CommonScoreControl writes into the MatchDataPool it was given: the amount is added to
 * CurrentScore, and a scoring call appends a record with its own amount, cell and display order to
 * scoreRecordList. The fixture keeps one pool and one chain for a whole test, so later calls add
 * to earlier totals. The table tests that score anything beyond the shared pool make a fresh pool
 * for each row, so that their expected values stand alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "MatchThree/Director/CommonScoreControl.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {
namespace {

// An item of a chosen element, kind, layer and base score.
class ScoredItem : public ItemBase {
 public:
  ScoredItem(MyElement element, ItemTypeEnum itemType, int32_t level, int32_t baseScore,
             OrderTypeEnum order = OrderType_Bottom) {
    setElementType(element);
    ItemType = itemType;
    setItemLevel(level);
    MatchBaseScore = baseScore;
    setOrderType(order);
  }
};

class CommonScoreControlTest : public ::testing::Test {
 protected:
  // The fixture owns the piece through a unique_ptr, so the returned pointer stays valid when the
  // vector grows. All these pieces have colour A and differ in cell and effect alone.
  Pieces* piece(int32_t column, int32_t row, PiecesEffectType effect = PiecesEffect_None) {
    auto& p = pieces.emplace_back(std::make_unique<Pieces>());
    p->PiecesType = PiecesType_A;
    p->EffectType = effect;
    p->setColumnRow(column, row);
    return p.get();
  }
  // A horizontal chain on row 2 from column 0; effects give the specials it contains.
  MatchChain& chainOf(int32_t length, std::vector<PiecesEffectType> effects = {}) {
    // Effects are given from the left, and pieces beyond the end of the list are plain. The pieces
    // are appended to the fixture's one chain, so a second call in the same test would lengthen it
    // instead of starting anew.
    for (int32_t i = 0; i < length; ++i) {
      chain.addPieces(piece(i, 2, i < static_cast<int32_t>(effects.size()) ? effects[i] : PiecesEffect_None));
    }
    return chain;
  }
  int32_t score() const { return pool.CurrentScore.GetValue(); }

  // Members are built in the order of declaration, so the pool stands before the control that
  // receives its address.
  MatchDataPool pool;
  CommonScoreControl control{&pool};
  MatchChain chain;
  std::vector<std::unique_ptr<Pieces>> pieces;
};

TEST_F(CommonScoreControlTest, PlainChainIsMultipliedByTheComboCount) {
  // Three plain pieces at 10 each make 30. The same chain at combo 3 makes 90, which brings the
  // total to 120 while the second record holds just its own 90. The record's cell is the left end
  // of the chain, (0,2).
  control.normalMatchGetScore(1, &chainOf(3), nullptr);
  EXPECT_EQ(score(), 30);
  control.normalMatchGetScore(3, &chain, nullptr);
  EXPECT_EQ(score(), 120);
  ASSERT_EQ(pool.scoreRecordList.size(), 2u);
  EXPECT_EQ(pool.scoreRecordList[1].score, 90);
  EXPECT_EQ(pool.scoreRecordList[1].column, 0);
  EXPECT_EQ(pool.scoreRecordList[1].row, 2);
  EXPECT_EQ(pool.scoreRecordList[1].order, ScoreOrder_Middle);
}

TEST_F(CommonScoreControlTest, CreatedAndContainedSpecialsAddUnmultipliedBonuses) {
  // Four plain pieces, one becomes a line special: 30 + 20.
  chainOf(4);
  // The piece that turns into the special gives up its own 10: 4 x 10 - 10 = 30 remains as the
  // base, and the 20 for creating a line special comes on top.
  chain.CombineEffectPieces = chain.getPiecesList()[0];
  chain.CombineEffectPieces->EffectType = PiecesEffect_Horizontal;
  control.normalMatchGetScore(1, &chain, nullptr);
  EXPECT_EQ(score(), 50);
}

TEST_F(CommonScoreControlTest, ColourCreationOverAChainHoldingABomb) {
  // 10 x 5 - 10 - 10 = 30, x 2 = 60, + 60 (colour created) + 250 (bomb inside).
  chainOf(5, {PiecesEffect_Color, PiecesEffect_Bomb});
  // The colour piece is both inside the chain and the piece created. It earns the 60 for creation
  // and nothing more as a contained special, otherwise the total would pass 370.
  chain.CombineEffectPieces = chain.getPiecesList()[0];
  control.normalMatchGetScore(2, &chain, nullptr);
  EXPECT_EQ(score(), 370);
}

TEST_F(CommonScoreControlTest, IceCakesUnderTheChainJoinTheMultipliedBase) {
  ScoredItem ice1(Ele_Ice, ItemType_IceCake, 1, 60);
  ScoredItem ice2(Ele_Ice, ItemType_IceCake, 1, 60);
  ScoredItem other(Ele_Snow, ItemType_Snow, 1, 60);
  std::vector<ItemBase*> matched{&ice1, &other, &ice2};
  // The snow item has the same base score as the ice, so it would show if it were counted: 30 + 60
  // + 60 = 150 with the ice alone, 210 with all three.
  control.normalMatchGetScore(1, &chainOf(3), &matched);
  EXPECT_EQ(score(), 150);
}

TEST_F(CommonScoreControlTest, MultiplierTable) {
  struct Case {
    MatchTypeEnum matchType;
    EffectSwapEnum swap;
    float expected;
  };
  const Case cases[] = {
      {MatchType_Normal, EffectSwap_None, 1.0f},
      {MatchType_Horizontal, EffectSwap_None, 1.5f},
      {MatchType_Vertical, EffectSwap_None, 1.5f},
      {MatchType_Fish, EffectSwap_None, 1.5f},
      {MatchType_FishRound, EffectSwap_None, 1.5f},
      {MatchType_Bomb, EffectSwap_None, 2.0f},
      {MatchType_Color, EffectSwap_None, 2.5f},
      {MatchType_BombWithBomb, EffectSwap_None, 4.0f},
      {MatchType_ColorWithColor, EffectSwap_None, 5.0f},
      {MatchType_StepToEffect, EffectSwap_None, 1.0f},
      {MatchType_SwapEffect, EffectSwap_None, 1.0f},
      {MatchType_SwapEffect, EffectSwap_LineWithLine, 1.0f},
      {MatchType_SwapEffect, EffectSwap_BombWithLine, 2.0f},
      {MatchType_SwapEffect, EffectSwap_BombWithBomb, 2.5f},
      {MatchType_SwapEffect, EffectSwap_FishWithBomb, 1.0f},
      {MatchType_SwapEffect, EffectSwap_ColorWithHor, 3.0f},
      {MatchType_SwapEffect, EffectSwap_ColorWithFish, 1.0f},
      {MatchType_SwapEffect, EffectSwap_ColorWithColor, 3.0f},
  };
  // Under MatchType_SwapEffect the multiplier depends on the pair of specials, and pairs such as
  // line with line or fish with bomb stay at 1. The floats can be compared exactly because whole
  // numbers and halves have exact binary forms.
  for (const Case& c : cases) {
    MatchInfoDef info(c.matchType);
    info.effectSwapType = c.swap;
    EXPECT_EQ(CommonScoreControl::getBonusOfMatchTyep(info), c.expected) << c.matchType << "/" << c.swap;
  }
}

TEST_F(CommonScoreControlTest, ItemHitsByKindAndLayer) {
  struct Case {
    MyElement element;
    int32_t level;
    OrderTypeEnum order;
    int32_t expected;
    ScoreOrderEnum shown;
  };
  // A bomb hit taking 2 levels of an item of base score 100.
  const Case cases[] = {
      {Ele_Snow, 0, OrderType_Bottom, 400, ScoreOrder_Bottom},
      {Ele_Snow, 0, OrderType_High, 400, ScoreOrder_Top},
      {Ele_DogFood, 0, OrderType_Middle, 200, ScoreOrder_Top},
      {Ele_Egg, 0, OrderType_Middle, 200, ScoreOrder_Top},
      {Ele_MailBox, 0, OrderType_Middle, 200, ScoreOrder_Top},
      {Ele_UFOLauncher, 0, OrderType_Middle, 200, ScoreOrder_Top},
      {Ele_Lamp, 1, OrderType_Middle, 0, ScoreOrder_Top},
      {Ele_Lamp, 0, OrderType_Middle, 400, ScoreOrder_Top},
  };
  // The snow rows show the full rule: base 100 x 2 levels x 2.0 for a bomb = 400. Dog food, egg,
  // mail box and UFO launcher get 200, one factor of two less. The lamp earns nothing while its
  // level is 1 and the full 400 at level 0. Bottom items show their score at the bottom, the
  // others on top.
  for (const Case& c : cases) {
    MatchDataPool fresh;
    CommonScoreControl rules(&fresh);
    ScoredItem item(c.element, ItemType_None, c.level, 100, c.order);
    rules.itemMatchGetScore(MatchInfoDef(MatchType_Bomb), &item, 4, 5, 2);
    EXPECT_EQ(fresh.CurrentScore.GetValue(), c.expected) << c.element;
    // A hit worth nothing leaves no record at all, so the checks on the first record must be
    // skipped for it.
    if (c.expected == 0) {
      EXPECT_TRUE(fresh.scoreRecordList.empty());
      continue;
    }
    ASSERT_EQ(fresh.scoreRecordList.size(), 1u);
    EXPECT_EQ(fresh.scoreRecordList[0].order, c.shown) << c.element;
    EXPECT_EQ(fresh.scoreRecordList[0].column, 4);
  }
}

TEST_F(CommonScoreControlTest, FractionalItemScoresAreTruncated) {
  // A base of 15 is chosen because 1.5 times it ends in a half: dropping the fraction gives 22,
  // rounding up would give 23.
  ScoredItem item(Ele_Snow, ItemType_Snow, 0, 15);
  control.itemMatchGetScore(MatchInfoDef(MatchType_Horizontal), &item, 0, 0, 1);  // 22.5
  EXPECT_EQ(score(), 22);
}

// Base scores come from the rules file: an oversized one saturates instead of overflowing.
TEST_F(CommonScoreControlTest, OversizedBaseScoresSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Doubled by the bomb, this base reaches 4000000000, well above the 2147483647 that an int32_t
  // can hold.
  ScoredItem huge(Ele_Snow, ItemType_Snow, 0, 2000000000);
  control.itemMatchGetScore(MatchInfoDef(MatchType_Bomb), &huge, 0, 0, 1);
  ASSERT_EQ(pool.scoreRecordList.size(), 1u);
  EXPECT_EQ(pool.scoreRecordList[0].score, kMax);

  ScoredItem ice1(Ele_Ice, ItemType_IceCake, 1, 2000000000);
  ScoredItem ice2(Ele_Ice, ItemType_IceCake, 1, 2000000000);
  std::vector<ItemBase*> matched{&ice1, &ice2};
  // Here the sum of the two ice bases already passes the limit before the combo factor of 3 is
  // applied, so the addition has to be guarded as well as the multiplication.
  control.normalMatchGetScore(3, &chainOf(3), &matched);
  ASSERT_EQ(pool.scoreRecordList.size(), 2u);
  EXPECT_EQ(pool.scoreRecordList[1].score, kMax);
}

TEST_F(CommonScoreControlTest, PiecesStruckOnTheirOwn) {
  struct Case {
    PiecesEffectType effect;
    MatchTypeEnum matchType;
    int32_t expected;
  };
  const Case cases[] = {
      {PiecesEffect_None, MatchType_Color, 25},
      {PiecesEffect_None, MatchType_Bomb, 20},
      {PiecesEffect_Chameleon, MatchType_Horizontal, 150},
      {PiecesEffect_Horizontal, MatchType_Bomb, 200},
      {PiecesEffect_Vertical, MatchType_PropHammer, 200},
      {PiecesEffect_Bomb, MatchType_Color, 250},
      {PiecesEffect_Color, MatchType_Bomb, 300},
      {PiecesEffect_Fish, MatchType_Bomb, 0},
      {PiecesEffect_Horizontal, MatchType_Normal, 0},
      {PiecesEffect_Horizontal, MatchType_SwapEffect, 0},
      {PiecesEffect_None, MatchType_Swallow, 0},
  };
  // A plain piece scores 10 times the multiplier of the match, such as 10 x 2.5 = 25 for a colour
  // match, while the specials have far larger amounts. Fish, swallowed pieces, and line specials
  // under a normal or swap match score 0, and a zero leaves no record.
  for (const Case& c : cases) {
    MatchDataPool fresh;
    CommonScoreControl rules(&fresh);
    Pieces p;
    p.EffectType = c.effect;
    p.setColumnRow(3, 1);
    rules.singlePiecesMatchGetScore(MatchInfoDef(c.matchType), &p);
    EXPECT_EQ(fresh.CurrentScore.GetValue(), c.expected) << c.effect << "/" << c.matchType;
    EXPECT_EQ(fresh.scoreRecordList.size(), c.expected > 0 ? 1u : 0u);
  }
}

TEST_F(CommonScoreControlTest, CombinationsScoreByKindAtTheLeftOrUpperPiece) {
  Pieces* a = piece(5, 1, PiecesEffect_Color);
  Pieces* b = piece(4, 1, PiecesEffect_Color);
  // The right-hand piece is passed first, yet the record lands on column 4: the cell is chosen by
  // comparing positions, not by argument order.
  control.swapEffectGetScore(EffectSwap_ColorWithColor, a, b);
  ASSERT_EQ(pool.scoreRecordList.size(), 1u);
  EXPECT_EQ(score(), 5000);
  EXPECT_EQ(pool.scoreRecordList[0].column, 4);

  Pieces* low = piece(2, 1, PiecesEffect_Bomb);
  Pieces* high = piece(2, 2, PiecesEffect_Horizontal);
  // Bomb with line adds 1000 to the 5000 before it. The pieces share column 2, so the one in the
  // higher row, 2, gives the record its cell.
  control.swapEffectGetScore(EffectSwap_BombWithLine, low, high);
  EXPECT_EQ(score(), 6000);
  EXPECT_EQ(pool.scoreRecordList[1].row, 2);

  // Neither EffectSwap_None nor a number without a combination of its own may add anything, so the
  // total stays at 6000.
  control.swapEffectGetScore(EffectSwap_None, low, high);
  control.swapEffectGetScore(static_cast<EffectSwapEnum>(12), low, high);
  EXPECT_EQ(score(), 6000);

  const std::pair<EffectSwapEnum, int32_t> table[] = {
      {EffectSwap_LineWithLine, 500},  {EffectSwap_BombWithBomb, 1500},  {EffectSwap_FishWithLine, 500},
      {EffectSwap_FishWithBomb, 1000}, {EffectSwap_FishWithFish, 500},   {EffectSwap_ColorWithHor, 2000},
      {EffectSwap_ColorWithVer, 2000}, {EffectSwap_ColorWithBomb, 2500}, {EffectSwap_ColorWithFish, 2000},
  };
  // The same bomb and line pieces are passed for all kinds, so the amount follows the kind
  // argument and not the effects of the pieces.
  for (const auto& [kind, expected] : table) {
    MatchDataPool fresh;
    CommonScoreControl rules(&fresh);
    rules.swapEffectGetScore(kind, low, high);
    EXPECT_EQ(fresh.CurrentScore.GetValue(), expected) << kind;
  }
}

TEST_F(CommonScoreControlTest, ClearedStepScores2500) {
  // The score is a flat 2500 placed on the given cell, with no piece, multiplier or combo
  // involved.
  control.clearStepGetScore(6, 7);
  EXPECT_EQ(score(), 2500);
  ASSERT_EQ(pool.scoreRecordList.size(), 1u);
  EXPECT_EQ(pool.scoreRecordList[0].column, 6);
  EXPECT_EQ(pool.scoreRecordList[0].row, 7);
  EXPECT_EQ(pool.scoreRecordList[0].order, ScoreOrder_Middle);
}

}  // namespace
}  // namespace MatchThree
