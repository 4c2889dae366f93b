/*
 * Checks the blockers that cover several cells, built as a root object with linked parts. The root
 * comes first in getAllObject, followed by the parts from its linkedList, so part i sits on cell i
 * + 1. Scripted hits enter through different cells and check level, match state and which repeated
 * matches are refused. The other tests cover what a part takes from its root, the cell layouts,
 * the hooks that change with state, the random stick choice and the timings. Settings and random
 * generators are static, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include "ItemHitSequence.h"
#include "MatchThree/Model/Items/ItemBowling.h"
#include "MatchThree/Model/Items/ItemCupBoard.h"
#include "MatchThree/Model/Items/ItemDuckShooting.h"
#include "MatchThree/Model/Items/ItemDynamiteBox.h"
#include "MatchThree/Model/Items/ItemLightBulb.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchRandom.h"

namespace MatchThree {
namespace {

using ItemHitSequence::allInState;
using ItemHitSequence::Hit;
using ItemHitSequence::Sequence;

class ItemSquareKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchConfig::resetToDefaults();
    // Set after the reset so that it is not overwritten. Under model 2 the fruit dish reports a
    // recover time of 0, which the last test relies on.
    MatchConfig::Cof_MatchModel = 1;
    // Gives each test the same generator state, whatever ran before it.
    MatchRandom::resetStates();
  }
  void TearDown() override {
    MatchConfig::resetToDefaults();
    MatchRandom::resetStates();
  }
};

// The i-th part of a root, as its kind.
template <class T>
T* part(T* root, std::size_t i) {
  // Index 0 is the first linked part, not the root. The cast is unchecked and holds only where T
  // is the kind that the parts were created as; at() throws if the index is past the last part.
  return static_cast<T*>(root->linkedList.at(i));
}

// Returns the root so that a factory lambda can create an item, change its level and hand it over
// in one expression.
template <class T>
T* withLevel(T* root, int32_t level) {
  root->setItemLevel(level);
  return root;
}

// Cell 0 of a hit is the root and higher numbers are its parts. Hits on the dynamite box add a
// colour as the sixth value. The level is the one expected after the hit, so a refused hit repeats
// the level before it.
TEST_F(ItemSquareKindsTest, HitSequences) {
  // Kinds differ in which match ids they remember. The bush keeps five: id 6 takes the place of id
  // 1, so 2 and 3 are still refused at level 3. The cupboard refuses only the id that opened it,
  // so id 2 counts through three cells. The duck gallery counts each hit in stage 0, and surplus
  // strength carries over: level 2 hit with 3 has 1 left, which takes stage 1 from 5 to 4. Id 0 is
  // not deduplicated there.
  const std::vector<Sequence> sequences{
      {"bowling: the door, then six pins from six matches",
       [](ItemArena& a) { return ItemBowling::create(a, 3, 5); },
       {{0, 1, 1, true, 6},
        {1, 1, 1, false, 6},
        {1, 1, 2, true, 5},
        {2, 1, 3, true, 4},
        {3, 1, 4, true, 3},
        {0, 1, 5, true, 2},
        {1, 1, 6, true, 1},
        {2, 1, 7, true, 0},
        {3, 1, 8, false, 0}},
       [](ItemBase& i) {
         // The opening hit leaves all six pins, and its match id is remembered: the same match
         // through cell 1 is refused. Ids 2 to 7 then take one pin each, from 6 down to 0.
         EXPECT_TRUE(static_cast<ItemBowling&>(i).isDoorOpened());
         EXPECT_TRUE(allInState(i, MatchState_Matching));
       }},
      {"bowling: strength 999 opens the door and removes it",
       [](ItemArena& a) { return ItemBowling::create(a, 3, 5); },
       {{2, 999, 1, true, 0}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_Matching)); }},
      {"bush: one match through two cells counts once, the ring wraps at five",
       [](ItemArena& a) { return ItemBush::create(a, 0, 8, 9); },
       {{0, 1, 1, true, 8},
        {3, 1, 1, false, 8},
        {1, 1, 2, true, 7},
        {2, 1, 3, true, 6},
        {2, 1, 4, true, 5},
        {2, 1, 5, true, 4},
        {2, 1, 6, true, 3},
        {1, 1, 2, false, 3},
        {1, 1, 3, false, 3}},
       nullptr},
      {"cupboard: only the opening hit is deduplicated",
       [](ItemArena& a) { return ItemCupBoard::create(a, 2, 2); },
       {{0, 1, 1, true, 10},
        {1, 1, 1, false, 10},
        {0, 1, 2, true, 9},
        {1, 1, 2, true, 8},
        {3, 1, 2, true, 7},
        {2, 1, 1, false, 7},
        {2, 999, 3, true, 0}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_Matching)); }},
      {"cupboard: strength 999 first opens and empties it",
       [](ItemArena& a) { return ItemCupBoard::create(a, 2, 2); },
       {{3, 999, 1, true, 0}},
       nullptr},
      {"duck gallery: every cell counts in stage 0; level 2 hit with 3 ends in stage 1 at 4",
       [](ItemArena& a) { return ItemDuckShooting::create(a, 1, 6); },
       {{0, 1, 1, true, 9}, {4, 1, 1, true, 8}, {8, 1, 1, true, 7}, {8, 5, 2, true, 2}, {5, 3, 3, true, 4}},
       [](ItemBase& i) { EXPECT_EQ(static_cast<ItemDuckShooting&>(i).getItemStage(), 1); }},
      {"duck gallery: stage 1 counts a match once, also one recorded in stage 0",
       [](ItemArena& a) { return withLevel(ItemDuckShooting::create(a, 1, 6), 1); },
       {{0, 1, 1, true, 5},
        {3, 1, 1, false, 5},
        {3, 1, 2, true, 4},
        {7, 1, 2, false, 4},
        {7, 1, 0, true, 3},
        {7, 1, 0, true, 2}},
       nullptr},
      {"duck gallery: strength 999 passes through stage 1",
       [](ItemArena& a) { return ItemDuckShooting::create(a, 1, 6); },
       {{6, 999, 1, true, 0}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_Matching)); }},
      {"dynamite box: A clears index 4, then 0, then only the level falls",
       [](ItemArena& a) { return ItemDynamiteBox::create(a, 0, 1); },
       {{0, 1, 1, true, 7, PiecesType_A},
        {2, 1, 1, false, 7, PiecesType_A},
        {1, 1, 2, true, 6, PiecesType_A},
        {3, 1, 3, true, 5, PiecesType_A}},
       [](ItemBase& i) {
         // The box starts with A, E, D, B twice, indexes 0 to 3 inside and 4 to 7 outside. The
         // first A clears index 4, the second index 0. The third finds no A left, so the list
         // stays as it is while the level still falls from 6 to 5.
         const ItemDynamiteBox::DynamiteList expected{PiecesType_None, PiecesType_E,    PiecesType_D,
                                                      PiecesType_B,    PiecesType_None, PiecesType_E,
                                                      PiecesType_D,    PiecesType_B};
         EXPECT_EQ(static_cast<ItemDynamiteBox&>(i).getDynamiteTypeList(), expected);
         EXPECT_FALSE(static_cast<ItemDynamiteBox&>(i).isContainDynamite(PiecesType_A));
         EXPECT_TRUE(allInState(i, MatchState_None));
       }},
      {"dynamite box: level 1 hit with 1 clears one stick of its colour",
       [](ItemArena& a) { return withLevel(ItemDynamiteBox::create(a, 0, 1), 1); },
       {{1, 1, 1, true, 0, PiecesType_E}, {1, 1, 2, false, 0, PiecesType_E}},
       [](ItemBase& i) {
         const auto& list = static_cast<ItemDynamiteBox&>(i).getDynamiteTypeList();
         // Only the outer E goes. The inner E at index 1 stays although the level is 0, because
         // strength 1 does not exceed the level.
         EXPECT_EQ(list[5], PiecesType_None);
         EXPECT_EQ(list[1], PiecesType_E);
         EXPECT_TRUE(allInState(i, MatchState_None));  // its control sets it off
       }},
      {"dynamite box: level 1 hit with 2 clears every stick",
       [](ItemArena& a) { return withLevel(ItemDynamiteBox::create(a, 0, 1), 1); },
       {{2, 2, 1, true, 0, PiecesType_E}},
       [](ItemBase& i) {
         // Strength 2 exceeds level 1, so the sticks of the other colours go as well and not just
         // the E that was hit.
         for (PiecesType t : static_cast<ItemDynamiteBox&>(i).getDynamiteTypeList())
           EXPECT_EQ(t, PiecesType_None);
       }},
      {"fruit dish: no ring, every cell counts",
       [](ItemArena& a) { return ItemFruitDish::create(a, 4, 4); },
       {{0, 1, 1, true, 7},
        {1, 1, 1, true, 6},
        {2, 1, 1, true, 5},
        {3, 1, 1, true, 4},
        {3, 999, 2, true, 0},
        {0, 1, 3, false, 0}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_Matching)); }},
      {"gopher: four matches, counted",
       [](ItemArena& a) { return ItemGopher::create(a, 4, 4); },
       {{0, 1, 1, true, 3}, {1, 1, 1, false, 3}, {1, 1, 2, true, 2}, {2, 1, 3, true, 1}, {3, 1, 4, true, 0}},
       [](ItemBase& i) {
         // Five hits were played, but the repeat of match 1 through a second cell is not counted.
         EXPECT_EQ(static_cast<ItemGopher&>(i).CountMatched(), 4);
         EXPECT_TRUE(allInState(i, MatchState_Matching));
       }},
      {"ice-cube bear: the multi-cell rule down to the freed bear",
       [](ItemArena& a) { return ItemIceCubeBear::create(a, 2, 0, 3); },
       {{0, 1, 1, true, 2}, {3, 1, 1, false, 2}, {3, 1, 2, true, 1}},
       [](ItemBase& i) { EXPECT_FALSE(i.itemNeedEffectMatch(MatchType_Bomb)); }},
      {"jelly bomb: no ring; stays at level 0 for its control",
       [](ItemArena& a) { return ItemJellyBomb::create(a, 0, 3); },
       {{0, 1, 1, true, 7}, {1, 1, 1, true, 6}, {2, 999, 2, true, 0}, {3, 1, 3, false, 0}},
       [](ItemBase& i) {
         // Level 0 does not start the removal here, unlike in the fruit dish above, so the fish
         // hook has to refuse on the level.
         EXPECT_TRUE(allInState(i, MatchState_None));
         EXPECT_FALSE(i.isFishFirstMatchTarget());
       }},
      {"jelly cake: each cell keeps its own level",
       [](ItemArena& a) { return ItemJellyCake::create(a, 0, 3); },
       {{1, 2, 1, true, 0},
        {1, 1, 2, false, 0},
        {0, 1, 1, true, 1},
        {2, 999, 1, true, 0},
        {3, 1, 1, true, 1}},
       [](ItemBase& i) {
         // Each cell starts at 2. Strength 2 empties cell 1 while the other cells keep their
         // levels, and match 1 still counts on each of them, as there is no shared record of
         // matches.
         auto& cake = static_cast<ItemJellyCake&>(i);
         // A cell taken to level 0 still recovers; its control removes the cake.
         EXPECT_EQ(cake.linkedList[1]->MatchRecoverState(), MatchRecover_Ing);
         // linkedList[0] is cell 1, now at level 0, while linkedList[2] is cell 3, still at level
         // 1.
         EXPECT_FALSE(cake.linkedList[0]->itemNeedEffectMatch(MatchType_Bomb));
         EXPECT_TRUE(cake.linkedList[2]->itemNeedEffectMatch(MatchType_Bomb));
         // Separate ids go with the separate levels: a part of this kind is an item of its own,
         // where parts of the other kinds report the id of their root.
         EXPECT_NE(cake.linkedList[0]->ObjUUID(), cake.ObjUUID());
       }},
      {"light bulb: the multi-cell rule with a ring of its level",
       [](ItemArena& a) { return ItemLightBulb::create(a, 0, 8, 2, PiecesType_C); },
       {{0, 1, 1, true, 1}, {8, 1, 1, false, 1}, {8, 1, 2, true, 0}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_Matching)); }},
  };
  ItemHitSequence::runAll(sequences);
}

// A hit without a colour takes a stick at random with the board generator, the outer four first.
TEST_F(ItemSquareKindsTest, DynamiteBoxSeededPick) {
  ItemArena arena;
  ItemDynamiteBox* box = ItemDynamiteBox::create(arena, 0, 1);
  MatchRandom::setChessBoardSeed(77);
  std::vector<int32_t> expected;
  // Works out the picks in advance. The range shrinks with the sticks left: 0 to 3, 0 to 2, 0 to
  // 1, then 0 to 0 for the outer four, and the same again for the inner four.
  for (int32_t count = 4; count >= 1; --count) expected.push_back(MatchRandom::RandomInt(0, count - 1));
  for (int32_t count = 4; count >= 1; --count) expected.push_back(MatchRandom::RandomInt(0, count - 1));
  // Seeds again so that the box draws the same numbers as the loops above. Without this it would
  // go on from where they stopped.
  MatchRandom::setChessBoardSeed(77);

  std::vector<int32_t> outer{4, 5, 6, 7};
  std::vector<int32_t> inner{0, 1, 2, 3};
  for (std::size_t n = 0; n < 8; ++n) {
    std::vector<int32_t>& pool = n < 4 ? outer : inner;
    // A draw is a position among the sticks left, not a stick index. If the first draw is 2, index
    // 6 goes and 4, 5, 7 remain, so another 2 would mean index 7. The order of the pool therefore
    // has to survive the erase.
    const int32_t index = pool[static_cast<std::size_t>(expected[n])];
    pool.erase(pool.begin() + expected[n]);
    // Goes through the three parts in turn, which shows that a call on a part works on the list of
    // the root.
    part(box, n % 3)->eliminateDynamite(PiecesType_None);
    EXPECT_EQ(box->getDynamiteTypeList()[static_cast<std::size_t>(index)], PiecesType_None) << n;
    // The candidate list still includes the stick just taken: its size is 4 at n = 0 and 1 at n =
    // 3, then starts at 4 again for the inner sticks at n = 4.
    EXPECT_EQ(box->beTargetIndexList.size(), n < 4 ? 4 - n : 8 - n);
  }
  // Nothing left: no draw.
  const uint64_t state = MatchRandom::random_next;
  box->eliminateDynamite(PiecesType_None);
  EXPECT_EQ(MatchRandom::random_next, state);
}

// What a part answers itself and what it asks its root, per kind.
TEST_F(ItemSquareKindsTest, TwoByTwoForwardingRules) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below must capture nothing and must spell out
    // ItemMultiLink* as their return type. A lambda that returned its own kind would not convert.
    ItemMultiLink* (*make)(ItemArena&);
    // False only for the jelly cake, whose parts keep an id and level of their own.
    bool sharesIdAndLevel;
    // True where isMatchStateNone on a part looks at the part itself and not at the root.
    bool ownMatchState;
  };
  const Case cases[] = {
      {"bowling", [](ItemArena& a) -> ItemMultiLink* { return ItemBowling::create(a, 0, 1); }, true, false},
      {"bush", [](ItemArena& a) -> ItemMultiLink* { return ItemBush::create(a, 0, 1, 3); }, true, false},
      {"cupboard", [](ItemArena& a) -> ItemMultiLink* { return ItemCupBoard::create(a, 0, 1); }, true, true},
      {"duck", [](ItemArena& a) -> ItemMultiLink* { return ItemDuckShooting::create(a, 0, 2); }, true, true},
      {"dynamite", [](ItemArena& a) -> ItemMultiLink* { return ItemDynamiteBox::create(a, 0, 1); }, true,
       false},
      {"fruit dish", [](ItemArena& a) -> ItemMultiLink* { return ItemFruitDish::create(a, 0, 1); }, true,
       true},
      {"gopher", [](ItemArena& a) -> ItemMultiLink* { return ItemGopher::create(a, 0, 1); }, true, false},
      {"ice-cube bear", [](ItemArena& a) -> ItemMultiLink* { return ItemIceCubeBear::create(a, 0, 0, 3); },
       true, false},
      {"jelly bomb", [](ItemArena& a) -> ItemMultiLink* { return ItemJellyBomb::create(a, 0, 1); }, true,
       false},
      {"jelly cake", [](ItemArena& a) -> ItemMultiLink* { return ItemJellyCake::create(a, 0, 1); }, false,
       true},
      {"light bulb",
       [](ItemArena& a) -> ItemMultiLink* { return ItemLightBulb::create(a, 0, 2, 3, PiecesType_A); }, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemArena arena;
    ItemMultiLink* root = c.make(arena);
    // The last part exists for both sizes, three parts in a square and eight in a nine-cell kind.
    // The name hides the helper template inside this loop.
    ItemMultiLink* part = root->linkedList.back();
    EXPECT_EQ(part->ObjUUID() == root->ObjUUID(), c.sharesIdAndLevel);
    // Written to the root alone, so a part can report 7 only by asking the root.
    root->setItemLevel(7);
    EXPECT_EQ(part->ItemLevel() == 7, c.sharesIdAndLevel);
    root->setMatchState(MatchState_Matching);
    EXPECT_EQ(part->isMatchStateNone(), c.ownMatchState);
    // MatchState on a part gives the part's own value in every kind, while isMatchStateNone may
    // ask the root. For a bowling part the two disagree at this point, so they are not
    // interchangeable.
    EXPECT_EQ(part->MatchState(), MatchState_None);
    // Always forwarded: drop and match locks; never: swap locks.
    part->increaseDropLock();
    part->increaseBeMatchLock();
    part->increaseSwapLock();
    EXPECT_TRUE(root->isMoveLocked());
    EXPECT_TRUE(root->isBeMatchLocked());
    EXPECT_FALSE(root->isSwapLocked());
    EXPECT_EQ(part->ElementType(), root->ElementType());
    EXPECT_EQ(part->OrderType(), OrderType_Middle);
  }
}

TEST_F(ItemSquareKindsTest, Layouts) {
  ItemArena arena;
  ItemBowling* bowling = ItemBowling::create(arena, 3, 5);
  // Runs clockwise from the left top cell, which is the root. y grows upwards, so the lower row
  // has y = 4.
  const CoordinateInt squareCells[] = {{3, 5}, {4, 5}, {4, 4}, {3, 4}};
  const SquareCornerTypeEnum corners[] = {SquareCorner_LeftTop, SquareCorner_RightTop,
                                          SquareCorner_RightBottom, SquareCorner_LeftBottom};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bowling->getAllObject()[i]->getCell(), squareCells[i]);
    EXPECT_EQ(bowling->getAllObject()[i]->CornerType, corners[i]);
  }
  // The root stands on the left top cell (3, 5), so this is computed and is not simply the root's
  // own cell.
  EXPECT_EQ(bowling->GetLeftBottomCoor(), CoordinateInt(3, 4));
  for (ItemMultiLink* obj : ItemCupBoard::create(arena, 0, 1)->getAllObject())
    EXPECT_EQ(obj->CornerType, SquareCorner_None);

  ItemIceCubeBear* bear = ItemIceCubeBear::create(arena, 6, 2, 2);
  // The bear's root is its left bottom cell and the order runs counterclockwise, so an index does
  // not name the same corner in each kind.
  const CoordinateInt bearCells[] = {{6, 2}, {7, 2}, {7, 3}, {6, 3}};
  const SquareCornerTypeEnum bearCorners[] = {SquareCorner_LeftBottom, SquareCorner_RightBottom,
                                              SquareCorner_RightTop, SquareCorner_LeftTop};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bear->getAllObject()[i]->getCell(), bearCells[i]);
    EXPECT_EQ(bear->getAllObject()[i]->CornerType, bearCorners[i]);
  }
  // This part stands on (6, 3) but answers for the whole bear.
  EXPECT_EQ(bear->linkedList[2]->GetLeftBottomCoor(), CoordinateInt(6, 2));
  EXPECT_TRUE(bear->linkedList[1]->getEnableDrop());

  ItemLightBulb* bulb = ItemLightBulb::create(arena, 1, 7, 4, PiecesType_C);
  // Nine-cell kinds run row by row from the left top, three cells to a row.
  const CoordinateInt nine[] = {{1, 7}, {2, 7}, {3, 7}, {1, 6}, {2, 6}, {3, 6}, {1, 5}, {2, 5}, {3, 5}};
  // Stops the test on a wrong count, since the loop below reads nine entries.
  ASSERT_EQ(bulb->getAllObject().size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(bulb->getAllObject()[i]->getCell(), nine[i]);
  EXPECT_EQ(bulb->GetLeftBottomCoor(), CoordinateInt(1, 5));
  EXPECT_EQ(bulb->getCellWidth(), 3);
  // The colour is set through the centre cell's neighbour in the list and read back from the root,
  // so the whole bulb has one colour.
  part(bulb, 4)->setMatchPiecesType(PiecesType_D);
  EXPECT_EQ(bulb->getMatchPiecesType(), PiecesType_D);
  // The root is not in linkedList, so index 7 is the ninth cell: (1, 7) moved two right and two
  // down.
  EXPECT_EQ(ItemDuckShooting::create(arena, 1, 7)->linkedList[7]->getCell(), CoordinateInt(3, 5));
}

// Side-hit hooks that depend on the kind's own state.
TEST_F(ItemSquareKindsTest, StateDependentHooks) {
  ItemArena arena;
  const MatchRoundInfoDef colourC(MatchType_Color, PiecesType_C, PiecesEffect_None);
  const MatchRoundInfoDef colourD(MatchType_Color, PiecesType_D, PiecesEffect_None);
  const MatchRoundInfoDef colourSpecial(MatchType_Color, PiecesType_D, PiecesEffect_Color);
  // Has the bulb's colour and the colour effect as well, so a refusal can only come from the match
  // type.
  const MatchRoundInfoDef bombC(MatchType_Bomb, PiecesType_C, PiecesEffect_Color);

  ItemBowling* bowling = ItemBowling::create(arena, 0, 1);
  EXPECT_TRUE(bowling->linkedList[0]->itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_FALSE(bowling->linkedList[0]->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_FALSE(bowling->itemNeedEffectRoundMatch(colourC));
  // Called on a part, yet the root and the other parts see the door open: the door belongs to the
  // whole item. Side matches count only from then on.
  part(bowling, 1)->setDoorOpened(true);
  EXPECT_TRUE(bowling->linkedList[0]->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_TRUE(bowling->itemNeedEffectRoundMatch(colourC));
  EXPECT_FALSE(bowling->itemNeedEffectRoundMatch(bombC));

  ItemLightBulb* bulb = ItemLightBulb::create(arena, 0, 2, 3, PiecesType_C);
  EXPECT_TRUE(bulb->linkedList[3]->itemNeedPiecesRoundMatch(PiecesType_C));
  EXPECT_FALSE(bulb->linkedList[3]->itemNeedPiecesRoundMatch(PiecesType_D));
  EXPECT_TRUE(bulb->itemNeedEffectRoundMatch(colourC));
  EXPECT_FALSE(bulb->itemNeedEffectRoundMatch(colourD));
  // The bulb is C and this match is D, which is refused without the effect. The colour effect lets
  // it through.
  EXPECT_TRUE(bulb->itemNeedEffectRoundMatch(colourSpecial));
  EXPECT_FALSE(bulb->itemNeedEffectRoundMatch(bombC));

  ItemDynamiteBox* box = ItemDynamiteBox::create(arena, 0, 1);
  EXPECT_TRUE(box->linkedList[0]->itemNeedPiecesRoundMatch(PiecesType_D));
  // No stick of colour C is in the box, so neither a piece of C nor a plain match of C beside it
  // counts.
  EXPECT_FALSE(box->itemNeedPiecesRoundMatch(PiecesType_C));
  EXPECT_TRUE(box->itemNeedEffectRoundMatch(colourSpecial));
  EXPECT_FALSE(box->itemNeedEffectRoundMatch(colourC));

  ItemDuckShooting* duck = withLevel(ItemDuckShooting::create(arena, 0, 2), 1);
  EXPECT_TRUE(duck->linkedList[0]->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_TRUE(duck->linkedList[0]->isLinkItemMatchEnableSameTime());
  // Empties stage 0 and moves the gallery to stage 1. From there side matches are refused and a
  // match may count through one cell only, while direct effects still work.
  duck->itemMatchDecreaseLevel(1, MatchInfoDef());
  EXPECT_FALSE(duck->linkedList[0]->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_FALSE(duck->itemNeedEffectRoundMatch(colourC));
  EXPECT_TRUE(duck->itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_FALSE(duck->linkedList[0]->isLinkItemMatchEnableSameTime());

  ItemJellyBomb* jelly = ItemJellyBomb::create(arena, 0, 1);
  EXPECT_FALSE(jelly->itemNeedEffectRoundMatch(colourC));
  EXPECT_TRUE(jelly->linkedList[2]->isFishFirstMatchTarget());

  ItemCupBoard* cupboard = ItemCupBoard::create(arena, 0, 1);
  // The reverse of the duck gallery: closed, one match counts once; open, it may count through
  // several cells, as id 2 does in the hit sequence.
  EXPECT_FALSE(cupboard->linkedList[0]->isLinkItemMatchEnableSameTime());
  cupboard->setDoorOpen(true);
  EXPECT_TRUE(cupboard->linkedList[0]->isLinkItemMatchEnableSameTime());
}

TEST_F(ItemSquareKindsTest, RecoverAndRemovalTimes) {
  // Set before the hit below, which copies the recover time into the part.
  MatchConfig::Cof_MatchRecoverTime_FruitDish = 0.4f;
  MatchConfig::Cof_MatchTime_ItemCupBoard = 0.6f;
  ItemArena arena;
  ItemFruitDish* dish = ItemFruitDish::create(arena, 0, 1);
  dish->linkedList[1]->itemMatchDecreaseLevel(1, MatchInfoDef());
  EXPECT_EQ(dish->linkedList[1]->MatchRecoverState(), MatchRecover_Ing);
  EXPECT_EQ(dish->linkedList[1]->MatchRecoverTime, 0.4f);
  // Only the cell that was hit recovers; the root stays out of it although the level is shared.
  EXPECT_EQ(dish->MatchRecoverState(), MatchRecover_None);
  MatchConfig::Cof_MatchModel = 2;
  EXPECT_EQ(dish->itemMatchRecoverTime(), 0.0f);

  ItemCupBoard* cupboard = ItemCupBoard::create(arena, 0, 1);
  part(cupboard, 0)->realityIntoMatch();  // a part does nothing
  EXPECT_TRUE(allInState(*cupboard, MatchState_None));
  // Called on the root, this puts the root and each part into matching, with the removal time from
  // the settings.
  cupboard->realityIntoMatch();
  EXPECT_TRUE(allInState(*cupboard, MatchState_Matching));
  EXPECT_EQ(cupboard->linkedList[2]->MatchProcessTime, 0.6f);
  // The cupboard gives no base score, while the bush has the common one.
  EXPECT_EQ(cupboard->MatchBaseScore, 0);
  EXPECT_EQ(ItemBush::create(arena, 0, 1, 2)->MatchBaseScore, MatchConfig::Cof_Score_Common);
}

}  // namespace
}  // namespace MatchThree
