/*
 * Tests the candy cane, its machine, the ingredient generator, the drill, the gummy kinds and the
 * ice crusher. HitSequences gives each kind a factory, a table of hits and a closing check, and
 * leaves the running to ItemHitSequence::runAll. The other tests build items in an arena and
 * compare their cells, their rejection of bad level data and their answers to hit and timing
 * questions. Many of those answers depend on static MatchConfig values, which the fixture resets
 * around every test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ItemHitSequence.h"
#include "MatchThree/Model/Items/ItemCandyCane.h"
#include "MatchThree/Model/Items/ItemCollectionCreator.h"
#include "MatchThree/Model/Items/ItemDrill.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/Items/ItemIceCrusher.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

using ItemHitSequence::allInState;
using ItemHitSequence::Sequence;

class ItemMachinesTest : public ::testing::Test {
 protected:
  // Resetting on both sides means these tests neither start from another suite's overrides nor
  // leave their own behind.
  void SetUp() override { MatchConfig::resetToDefaults(); }
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

// Two canes joined the way the cane control joins them.
ItemCandyCane* joinedCane(ItemArena& arena, int32_t level) {
  // Both canes are given the same pair of cells in the same order and differ only in the column
  // and row they occupy.
  auto* root = arena.make<ItemCandyCane>(2, 3, CoordinateInt(2, 3), CoordinateInt(2, 4));
  auto* other = arena.make<ItemCandyCane>(2, 4, CoordinateInt(2, 3), CoordinateInt(2, 4));
  root->SetAsReality();
  // The level goes to the root alone, as hits on the other cane are passed on to it.
  root->InitRealtityLevel(level);
  // The link is needed in both directions: RealityObject leads from the other cane to the root,
  // and addLinkedObject below enters the cane in the root's lists, which the tests index.
  other->RealityObject = root;
  // The offset is measured from the root: (2, 4) - (2, 3) = (0, 1).
  other->OffsetCell = CoordinateInt(0, 1);
  root->addLinkedObject(other);
  return root;
}

TEST_F(ItemMachinesTest, HitSequences) {
  // A hit reads as cell index with the root at 0, strength, match identifier, whether it is
  // accepted, and the level afterwards. The joined cane starts at 3: strength 999 in match 1 takes
  // it to 2, its other cell is refused in the same match, and matches 2 and 3 take it to 0, where
  // match 4 is refused. The generator stops at 1 instead: three counted hits bring it from 4 to 1
  // and the next one is refused.
  const std::vector<Sequence> sequences{
      {"candy cane: one level per match whatever the strength",
       [](ItemArena& a) { return joinedCane(a, 3); },
       {{0, 999, 1, true, 2},
        {1, 1, 1, false, 2},
        {1, 1, 2, true, 1},
        {0, 1, 3, true, 0},
        {0, 1, 4, false, 0}},
       [](ItemBase& i) {
         EXPECT_TRUE(allInState(i, MatchState_None));
         // RemainCount still holds the 3 given at the start although the level is down to 0, so it
         // cannot be used to read progress.
         EXPECT_EQ(static_cast<ItemCandyCane&>(i).RemainCount, 3);
       }},
      {"candy cane on its own: level 1, no ring",
       [](ItemArena& a) { return a.make<ItemCandyCane>(0, 0, CoordinateInt(0, 0), CoordinateInt(1, 0)); },
       {{0, 5, 1, true, 0}, {0, 1, 2, false, 0}},
       [](ItemBase& i) { EXPECT_FALSE(static_cast<ItemCandyCane&>(i).IsLinkCompleted); }},
      {"candy-cane machine: records every hit, keeps level 1",
       [](ItemArena& a) {
         auto* m = a.make<ItemCandyCaneMachine>(1, 1);
         // The machine's hit hooks refuse until it has canes left, as HooksAndTimes shows, so it
         // is given some before it is hit.
         m->RemainCandyCaneCount = 2;
         return m;
       },
       {{0, 1, 1, true, 1}, {0, 999, 1, true, 1}, {0, 1, 2, true, 1}},
       [](ItemBase& i) {
         auto& m = static_cast<ItemCandyCaneMachine&>(i);
         // Three records for two matches show that repeats within a match are kept. The check has
         // to stop the function on failure because index 2 is read next.
         ASSERT_EQ(m.getMatchRecordList().size(), 3u);
         EXPECT_EQ(m.getMatchRecordList()[2].matchUUID, 2u);
         EXPECT_TRUE(m.IsPermanent());
       }},
      {"ingredient generator: three hits per ingredient, never below 1",
       [](ItemArena& a) { return ItemCollectionCreator::create(a, 0, 5, 2); },
       {{0, 1, 1, true, 3},
        {1, 1, 1, false, 3},
        {2, 1, 2, true, 2},
        {3, 999, 3, true, 1},
        {0, 1, 4, false, 1}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_None)); }},
      {"drill: no ring, removed at level 0",
       [](ItemArena& a) { return ItemDrill::create(a, 2, 2, Direction_Top, PiecesType_F, 5, 1); },
       {{1, 1, 1, true, 0}, {0, 1, 1, false, 0}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_Matching)); }},
      {"gummy maker: multi-cell rule, stays at level 0",
       [](ItemArena& a) { return ItemGummyMaker::create(a, 0, 5, 2, 7); },
       {{0, 1, 1, true, 1}, {1, 1, 1, false, 1}, {2, 1, 2, true, 0}, {3, 1, 3, false, 0}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_None)); }},
      {"gummy package: multi-cell rule, stays at level 0",
       [](ItemArena& a) { return ItemGummyPackage::create(a, 3, 5, Place_Vertical, 2); },
       {{1, 1, 1, true, 1}, {0, 1, 1, false, 1}, {0, 9, 2, true, 0}},
       [](ItemBase& i) { EXPECT_TRUE(allInState(i, MatchState_None)); }},
      {"ice crusher: two cells of one match lower it once",
       [](ItemArena& a) { return ItemIceCrusher::create(a, 6, 2, Direction_Left, 3); },
       {{0, 999, 1, true, 2},
        {2, 1, 2, true, 1},
        {3, 1, 2, false, 1},
        {1, 1, 3, true, 0},
        {1, 1, 4, false, 0}},
       [](ItemBase& i) {
         // At level 0 the crusher's objects stay in MatchState_None, unlike the drill's, which all
         // enter MatchState_Matching.
         EXPECT_TRUE(allInState(i, MatchState_None));
         // The hits lower the level from 3 to 0 and leave the count the crusher was built with.
         EXPECT_EQ(static_cast<ItemIceCrusher&>(i).RemainIceCount, 3);
       }},
  };
  ItemHitSequence::runAll(sequences);
}

// Sizes, lower-left cells and cells of the line-shaped and two-cell kinds.
TEST_F(ItemMachinesTest, Geometry) {
  struct Case {
    const char* name;
    // A plain function pointer needs an exact return type, so the factories spell out
    // ItemMultiLink* instead of letting the derived pointer type be deduced.
    ItemMultiLink* (*make)(ItemArena&);
    int32_t width, height;
    CoordinateInt leftBottom;
    // Listed in the order of getAllObject, with the root first, so cells[0] is the origin for the
    // offsets below.
    std::vector<CoordinateInt> cells;
  };
  // A crusher's size counts its ice cells and not its root. Facing left from (6, 2) with 3 ice
  // cells, it covers x = 6, 5, 4, 3, so it has four cells, width 3 and its lower-left cell at the
  // far end, (3, 2). Facing right, the lower-left cell is the root itself. The joined cane reports
  // 1 by 1 although it has two cells, and a gummy package without a place leaves its second cell
  // at (-1, -1).
  const Case cases[] = {
      {"cane",
       [](ItemArena& a) -> ItemMultiLink* { return joinedCane(a, 2); },
       1,
       1,
       {2, 3},
       {{2, 3}, {2, 4}}},
      {"drill top",
       [](ItemArena& a) -> ItemMultiLink* {
         return ItemDrill::create(a, 2, 2, Direction_Top, PiecesType_A, 1, 0);
       },
       1,
       2,
       {2, 2},
       {{2, 2}, {2, 3}}},
      {"drill right",
       [](ItemArena& a) -> ItemMultiLink* {
         return ItemDrill::create(a, 2, 2, Direction_Right, PiecesType_A, 1, 0);
       },
       2,
       1,
       {2, 2},
       {{2, 2}, {3, 2}}},
      {"drill down",
       [](ItemArena& a) -> ItemMultiLink* {
         return ItemDrill::create(a, 2, 2, Direction_Down, PiecesType_A, 1, 0);
       },
       1,
       2,
       {2, 1},
       {{2, 2}, {2, 1}}},
      {"drill left",
       [](ItemArena& a) -> ItemMultiLink* {
         return ItemDrill::create(a, 2, 2, Direction_Left, PiecesType_A, 1, 0);
       },
       2,
       1,
       {1, 2},
       {{2, 2}, {1, 2}}},
      {"gummy vertical",
       [](ItemArena& a) -> ItemMultiLink* { return ItemGummyPackage::create(a, 3, 5, Place_Vertical, 2); },
       1,
       2,
       {3, 5},
       {{3, 5}, {3, 6}}},
      {"gummy horizontal",
       [](ItemArena& a) -> ItemMultiLink* { return ItemGummyPackage::create(a, 3, 5, Place_Horizontal, 2); },
       2,
       1,
       {3, 5},
       {{3, 5}, {4, 5}}},
      {"gummy without a place",
       [](ItemArena& a) -> ItemMultiLink* { return ItemGummyPackage::create(a, 3, 5, Place_None, 2); },
       1,
       1,
       {3, 5},
       {{3, 5}, {-1, -1}}},
      {"crusher left",
       [](ItemArena& a) -> ItemMultiLink* { return ItemIceCrusher::create(a, 6, 2, Direction_Left, 3); },
       3,
       1,
       {3, 2},
       {{6, 2}, {5, 2}, {4, 2}, {3, 2}}},
      {"crusher right",
       [](ItemArena& a) -> ItemMultiLink* { return ItemIceCrusher::create(a, 1, 1, Direction_Right, 2); },
       2,
       1,
       {1, 1},
       {{1, 1}, {2, 1}, {3, 1}}},
      {"crusher top",
       [](ItemArena& a) -> ItemMultiLink* { return ItemIceCrusher::create(a, 1, 1, Direction_Top, 2); },
       1,
       2,
       {1, 1},
       {{1, 1}, {1, 2}, {1, 3}}},
      {"crusher down",
       [](ItemArena& a) -> ItemMultiLink* { return ItemIceCrusher::create(a, 1, 5, Direction_Down, 2); },
       1,
       2,
       {1, 3},
       {{1, 5}, {1, 4}, {1, 3}}},
      {"generator",
       [](ItemArena& a) -> ItemMultiLink* { return ItemCollectionCreator::create(a, 0, 5, 1); },
       2,
       2,
       {0, 4},
       {{0, 5}, {1, 5}, {1, 4}, {0, 4}}},
      {"gummy maker",
       [](ItemArena& a) -> ItemMultiLink* { return ItemGummyMaker::create(a, 0, 5, 1, 0); },
       2,
       2,
       {0, 4},
       {{0, 5}, {1, 5}, {1, 4}, {0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemArena arena;
    ItemMultiLink* root = c.make(arena);
    EXPECT_EQ(root->getCellWidth(), c.width);
    EXPECT_EQ(root->getCellHeight(), c.height);
    EXPECT_EQ(root->GetLeftBottomCoor(), c.leftBottom);
    // The loop indexes both lists by the expected size, so a difference in length must stop here.
    ASSERT_EQ(root->getAllObject().size(), c.cells.size());
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_EQ(root->getAllObject()[i]->getCell(), c.cells[i]) << i;
      // An unplaced cell has no meaningful distance from the root: (-1, -1) - (3, 5) would demand
      // an offset of (-4, -6).
      if (c.cells[i] != CoordinateInt(-1, -1)) {
        EXPECT_EQ(root->getAllObject()[i]->OffsetCell, c.cells[i] - c.cells[0]) << i;
      }
    }
  }
  // A crusher's ice cells hold no count of their own, so they read 0 along the line.
  ItemArena arena;
  ItemIceCrusher* crusher = ItemIceCrusher::create(arena, 6, 2, Direction_Left, 3);
  EXPECT_EQ(static_cast<ItemIceCrusher*>(crusher->linkedList[0])->getCellWidth(), 0);
  // Only the size along the line follows the count. This crusher lies flat, so its height is 1 for
  // ice cells too.
  EXPECT_EQ(crusher->linkedList[0]->getCellHeight(), 1);
}

TEST_F(ItemMachinesTest, LevelDataIsChecked) {
  ItemArena arena;
  // A bad length and a bad direction raise different exception types, which callers can tell
  // apart.
  EXPECT_THROW(ItemIceCrusher::create(arena, 0, 0, Direction_Right, 128), std::out_of_range);
  EXPECT_THROW(ItemIceCrusher::create(arena, 0, 0, Direction_Right, -1), std::out_of_range);
  EXPECT_THROW(ItemIceCrusher::create(arena, 0, 0, Direction_None, 2), std::invalid_argument);
  EXPECT_THROW(ItemDrill::create(arena, 0, 0, static_cast<DirectionTypeEnum>(9), PiecesType_A, 1, 0),
               std::invalid_argument);
  // All four calls above share this arena, so size 0 proves that arguments are checked before the
  // first object is made.
  EXPECT_EQ(arena.size(), 0u);
  // With no ice cells there is nothing to place, so Direction_None is accepted here although it
  // throws for length 2. The object list is then empty and does not hold even the root.
  EXPECT_EQ(ItemIceCrusher::create(arena, 0, 0, Direction_None, 0)->getAllObject().size(), 0u);
  // Ring sizes that follow a level are capped.
  ItemCollectionCreator* creator = ItemCollectionCreator::create(arena, 0, 1, 1 << 30);
  // At three hits per ingredient, 1 << 30 ingredients would come to 3221225472, which is beyond
  // int32_t as well as far too many entries.
  EXPECT_EQ(creator->recordBrokenIDList.size(), static_cast<std::size_t>(ItemMultiLink::MaxBrokenIdEntries));
}

TEST_F(ItemMachinesTest, HooksAndTimes) {
  ItemArena arena;
  ItemIceCrusher* crusher = ItemIceCrusher::create(arena, 1, 1, Direction_Top, 2);
  // The root and its ice cells answer differently: a Tesla coil affects the root but not an ice
  // cell, while a bomb does affect an ice cell.
  EXPECT_TRUE(crusher->itemNeedEffectMatch(MatchType_TeslaCoil));
  EXPECT_FALSE(crusher->linkedList[0]->itemNeedEffectMatch(MatchType_TeslaCoil));
  EXPECT_TRUE(crusher->linkedList[0]->itemNeedEffectMatch(MatchType_Bomb));
  // The two settings differ so that reading the wrong axis shows. Top reads the vertical value and
  // left the horizontal one.
  MatchConfig::Cof_MatchTime_ItemIceCrusherVer = 0.7f;
  MatchConfig::Cof_MatchTime_ItemIceCrusherHor = 0.3f;
  EXPECT_EQ(crusher->itemMatchProcessTime(), 0.7f);
  EXPECT_EQ(ItemIceCrusher::create(arena, 1, 1, Direction_Left, 1)->itemMatchProcessTime(), 0.3f);
  // Each object answers its own match state.
  crusher->setMatchState(MatchState_Matching);
  // In a plain linked group this would be false, because parts there take the answer from the
  // root.
  EXPECT_TRUE(crusher->linkedList[1]->isMatchStateNone());

  ItemCandyCane* cane = joinedCane(arena, 2);
  EXPECT_FALSE(cane->itemNeedEffectMatch(MatchType_TeslaCoil));
  EXPECT_TRUE(cane->linkedList[0]->itemNeedEffectMatch(MatchType_Bomb));
  MatchConfig::Cof_MatchTime_ItemCandyCaneVer = 0.6f;
  MatchConfig::Cof_MatchTime_ItemCandyCaneHor = 0.2f;
  // The direction is changed on a finished cane, so the time has to be chosen at the call and not
  // when the cane is built.
  cane->DirectionType = Direction_Down;
  EXPECT_EQ(cane->itemMatchProcessTime(), 0.6f);
  cane->DirectionType = Direction_Right;
  EXPECT_EQ(cane->itemMatchProcessTime(), 0.2f);

  auto* machine = arena.make<ItemCandyCaneMachine>(1, 1);
  // Without canes left the machine refuses bombs and neighbouring pieces. A count of 1 is enough
  // to open it.
  EXPECT_FALSE(machine->itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_FALSE(machine->itemNeedPiecesRoundMatch(PiecesType_A));
  machine->RemainCandyCaneCount = 1;
  EXPECT_TRUE(machine->itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_TRUE(
      machine->itemNeedEffectRoundMatch(MatchRoundInfoDef(MatchType_Color, PiecesType_A, PiecesEffect_None)));
  MatchConfig::Cof_MatchModel = 2;
  MatchConfig::Cof_MatchTime_Common = 0.4f;
  // In model 2 the machine recovers for the common match time, a different setting from the common
  // recover time.
  EXPECT_EQ(machine->itemMatchRecoverTime(), 0.4f);

  ItemCollectionCreator* creator = ItemCollectionCreator::create(arena, 0, 1, 1);
  EXPECT_TRUE(creator->linkedList[2]->itemNeedEffectMatch(MatchType_Bomb));
  // Written through a linked cell and felt by the root and by another cell, so the group shares
  // one remaining number. The total stays 1.
  static_cast<ItemCollectionCreator*>(creator->linkedList[2])->setRemainCollectionCreateNum(0);
  EXPECT_FALSE(creator->itemNeedEffectMatch(MatchType_Bomb));
  EXPECT_FALSE(creator->linkedList[1]->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_EQ(creator->getTotalCollectionCreateNum(), 1);
  // One ingredient takes three hits above the resting level of 1: 3 * 1 + 1 = 4.
  EXPECT_EQ(creator->getMaxLevel(), 4);

  ItemDrill* drill = ItemDrill::create(arena, 2, 2, Direction_Top, PiecesType_F, 5, 1);
  EXPECT_FALSE(drill->itemNeedEffectMatch(MatchType_Bomb));
  // Even pieces of the drill's own type beside it do not set it off, although HitSequences shows
  // that a direct hit is accepted.
  EXPECT_FALSE(drill->itemNeedPiecesRoundMatch(PiecesType_F));
  EXPECT_TRUE(drill->getBreakJamSpread());
  EXPECT_EQ(static_cast<ItemDrill*>(drill->linkedList[0])->CollectCount, 5);

  for (int32_t level : {1, 2}) {
    ItemGummyPackage* package = ItemGummyPackage::create(arena, 3, 5, Place_Vertical, level);
    // The previous round leaves the flag on, so it is cleared before the first check. With the
    // flag on, a package at level 1 refuses hits and one at level 2 still takes them.
    MatchConfig::Cof_ScreenRecording = false;
    EXPECT_TRUE(package->itemNeedEffectMatch(MatchType_Bomb));
    MatchConfig::Cof_ScreenRecording = true;
    EXPECT_EQ(package->linkedList[0]->itemNeedEffectMatch(MatchType_Bomb), level == 2);
    EXPECT_EQ(package->itemNeedPiecesRoundMatch(PiecesType_A), level == 2);
  }
  MatchConfig::Cof_ScreenRecording = false;
  ItemGummyPackage* package = ItemGummyPackage::create(arena, 3, 5, Place_Vertical, 2);
  // The same package changes its answer with the drop model: 3 lets it fall and 2 holds it.
  MatchConfig::Cof_DropModel = 3;
  EXPECT_TRUE(package->getEnableDrop());
  MatchConfig::Cof_DropModel = 2;
  EXPECT_FALSE(package->getEnableDrop());

  ItemGummyMaker* maker = ItemGummyMaker::create(arena, 0, 5, 2, 7);
  // Set on a part and read from the root: the 7 given at creation is replaced for the whole group.
  static_cast<ItemGummyMaker*>(maker->linkedList[1])->setNumberId(9);
  EXPECT_EQ(maker->getNumberId(), 9);
  // Index 1 skips the root, so it is the third cell of the square, (1, 4), diagonal to the root at
  // (0, 5).
  EXPECT_EQ(maker->linkedList[1]->CornerType, SquareCorner_RightBottom);
}

}  // namespace
}  // namespace MatchThree
