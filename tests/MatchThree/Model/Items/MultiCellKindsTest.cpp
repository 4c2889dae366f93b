// Tubes, penguin houses, potions, safes, slot machines and tesla coils: their cells in the order of
// their parts, and the hit rules that differ from the common multi-cell rule.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemMetalTube.h"
#include "MatchThree/Model/Items/ItemPenguinHouse.h"
#include "MatchThree/Model/Items/ItemPotion.h"
#include "MatchThree/Model/Items/ItemSafeBox.h"
#include "MatchThree/Model/Items/ItemSlotMachine.h"
#include "MatchThree/Model/Items/ItemTeslaCoil.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchRandom.h"

namespace MatchThree {
namespace {

// Fixture for the multi-cell kinds. The settings, the random states and the potion's broken index
// are static and outlive a test, so they are reset both before and after it; otherwise a change
// such as the slot machine's 0.75 s wait would reach later tests.
class MultiCellKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchConfig::resetToDefaults();
    MatchRandom::resetStates();
    ItemPotion::resetFirstBrokenIndex();
  }
  void TearDown() override {
    MatchConfig::resetToDefaults();
    MatchRandom::resetStates();
    ItemPotion::resetFirstBrokenIndex();
  }

  // Builds the hit passed to the items. The match id separates one match from another: two hits
  // with the same id count as one match even when they arrive through different cells, so tests
  // pass a new id for a new match.
  MatchInfoDef hit(uint64_t matchId, MatchTypeEnum type = MatchType_Bomb,
                   PiecesType colour = PiecesType_None) {
    MatchInfoDef info(type);
    info.matchUUID = matchId;
    info.matchPiecesType = colour;
    return info;
  }

  // Tests keep plain pointers to items created here and do not delete them. GoogleTest builds a
  // new fixture for each test, so the arena lasts for one test body.
  ItemArena arena;
};

// One row of the layout table. The left-bottom cell is the lowest column and row the item covers,
// which need not be the root: the downward tube starts at (3, 6) and reports (3, 4).
struct LayoutCase {
  std::string name;
  std::function<ItemMultiLink*(ItemArena&)> create;
  std::vector<CoordinateInt> cells;           // root first, then the parts in the order they were added
  std::vector<SquareCornerTypeEnum> corners;  // empty: no corners drawn
  // Size as the root reports it. For a tube this is the ice count along its direction, not the
  // number of cells: a count of 3 upwards covers four cells, (3, 1) to (3, 4), and gives height 3.
  int32_t width, height;
  CoordinateInt leftBottom;
};

TEST_F(MultiCellKinds, LayoutsInTheOrderOfTheirParts) {
  using P = PiecesType;
  // Corners go with the parts clockwise from the upper-left root. Rows grow upwards, so the lower
  // cells have the smaller row, as in (0, 7), (1, 7), (1, 6), (0, 6) for the potion.
  const std::vector<SquareCornerTypeEnum> square{SquareCorner_LeftTop, SquareCorner_RightTop,
                                                 SquareCorner_RightBottom, SquareCorner_LeftBottom};
  const std::vector<LayoutCase> cases = {
      {"MetalTubeUp",
       [](ItemArena& a) { return ItemMetalTube::create(a, 3, 1, Direction_Top, 3); },
       {{3, 1}, {3, 2}, {3, 3}, {3, 4}},
       {},
       1,
       3,
       {3, 1}},
      {"MetalTubeRight",
       [](ItemArena& a) { return ItemMetalTube::create(a, 3, 1, Direction_Right, 2); },
       {{3, 1}, {4, 1}, {5, 1}},
       {},
       2,
       1,
       {3, 1}},
      {"MetalTubeDown",
       [](ItemArena& a) { return ItemMetalTube::create(a, 3, 6, Direction_Down, 2); },
       {{3, 6}, {3, 5}, {3, 4}},
       {},
       1,
       2,
       {3, 4}},
      {"MetalTubeLeft",
       [](ItemArena& a) { return ItemMetalTube::create(a, 6, 1, Direction_Left, 3); },
       {{6, 1}, {5, 1}, {4, 1}, {3, 1}},
       {},
       3,
       1,
       {3, 1}},
      {"PenguinHouse",
       [](ItemArena& a) { return ItemPenguinHouse::create(a, 1, 5, 2, 9); },
       {{1, 5}, {2, 5}, {2, 4}, {1, 4}},
       {},
       2,
       2,
       {1, 4}},
      {"Potion",
       [](ItemArena& a) {
         return ItemPotion::create(a, 0, 7, P::PiecesType_A, P::PiecesType_B, P::PiecesType_C,
                                   P::PiecesType_D);
       },
       {{0, 7}, {1, 7}, {1, 6}, {0, 6}},
       square,
       2,
       2,
       {0, 6}},
      {"SafeBox",
       [](ItemArena& a) { return ItemSafeBox::create(a, 5, 8, 2); },
       {{5, 8}, {6, 8}, {6, 7}, {5, 7}},
       square,
       2,
       2,
       {5, 7}},
      {"SlotMachine",
       [](ItemArena& a) { return ItemSlotMachine::create(a, 2, 6, 4, BoostPieces_LightBall); },
       {{2, 6}, {3, 6}, {4, 6}, {2, 5}, {3, 5}, {4, 5}},
       {},
       3,
       2,
       {2, 5}},
      {"TeslaCoil",
       [](ItemArena& a) { return ItemTeslaCoil::create(a, 2, 3, 2, 5, 1); },
       {{2, 3}, {3, 3}, {2, 4}, {3, 4}, {2, 5}, {3, 5}},
       {},
       2,
       3,
       {2, 3}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    ItemMultiLink* root = c.create(arena);
    ASSERT_TRUE(root->isReality());
    const auto& all = root->getAllObject();
    // The sizes must agree before the loop, which uses one index for the items, the expected cells
    // and the corners.
    ASSERT_EQ(all.size(), c.cells.size());
    EXPECT_EQ(root->getLinkedObject().size(), c.cells.size() - 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(all[i]->getCell(), c.cells[i]);
      // Offsets are measured from the root, so the root has (0, 0) and the penguin house's third
      // cell gives (2, 4) - (1, 5) = (1, -1).
      EXPECT_EQ(all[i]->OffsetCell, c.cells[i] - c.cells[0]);
      EXPECT_EQ(all[i]->getRootObject(), root);
      EXPECT_EQ(all[i]->CornerType, c.corners.empty() ? SquareCorner_None : c.corners[i]);
      EXPECT_EQ(all[i]->ElementType(), root->ElementType());
      EXPECT_EQ(all[i]->OrderType(), OrderType_Middle);
      EXPECT_FALSE(all[i]->getEnableDrop());
      EXPECT_FALSE(all[i]->getEnableSwap());
    }
    EXPECT_EQ(root->getCellWidth(), c.width);
    EXPECT_EQ(root->getCellHeight(), c.height);
    EXPECT_EQ(root->GetLeftBottomCoor(), c.leftBottom);
  }
}

TEST_F(MultiCellKinds, MetalTubeLevelsAndChecks) {
  ItemMetalTube* tube = ItemMetalTube::create(arena, 2, 2, Direction_Right, 3);
  EXPECT_EQ(tube->RemainIceCount, 3);
  EXPECT_EQ(tube->Direction, CoordinateInt(1, 0));
  EXPECT_EQ(tube->getLinkedObject()[0]->getCellWidth(), 0);  // only the root carries the count
  EXPECT_EQ(tube->itemMatchProcessTime(), MatchConfig::Cof_MatchTime_ItemIceCrusherHor);
  EXPECT_EQ(ItemMetalTube::create(arena, 0, 0, Direction_Down, 1)->itemMatchProcessTime(),
            MatchConfig::Cof_MatchTime_ItemIceCrusherVer);

  // One match through two cells counts once, and any strength takes one level.
  auto& all = tube->getAllObject();
  // Level 3 falls to 2 with match 5, the repeat through the next cell is refused, and match 6 with
  // strength 5 takes one level, not five. That leaves 1, so the tube's match state stays none.
  EXPECT_TRUE(all[1]->itemMatchDecreaseLevel(1, hit(5)));
  EXPECT_FALSE(all[2]->itemMatchDecreaseLevel(1, hit(5)));
  EXPECT_TRUE(all[3]->itemMatchDecreaseLevel(5, hit(6)));
  EXPECT_EQ(tube->ItemLevel(), 1);
  EXPECT_TRUE(tube->isMatchStateNone());

  // A part's own state answers for it, not the root's.
  all[1]->setMatchState(MatchState_Matching);
  EXPECT_FALSE(all[1]->isMatchStateNone());
  EXPECT_TRUE(tube->isMatchStateNone());

  // Without a direction there is no step to lay the cells along. The ice counts -1 and 128 are out
  // of range, and the exception type tells the two mistakes apart.
  EXPECT_THROW(ItemMetalTube::create(arena, 0, 0, Direction_None, 2), std::invalid_argument);
  EXPECT_THROW(ItemMetalTube::create(arena, 0, 0, Direction_Top, -1), std::out_of_range);
  EXPECT_THROW(ItemMetalTube::create(arena, 0, 0, Direction_Top, 128), std::out_of_range);
}

TEST_F(MultiCellKinds, PenguinHouseNumberIsTheRoots) {
  ItemPenguinHouse* house = ItemPenguinHouse::create(arena, 1, 5, 2, 9);
  // The linked list leaves out the root, so index 2 is the fourth cell, (1, 4). The number written
  // through this part is then read from the house's own field, so the write must reach the root.
  auto* part = static_cast<ItemPenguinHouse*>(house->getLinkedObject()[2]);
  EXPECT_EQ(part->getNumberId(), 9);
  part->setNumberId(4);
  EXPECT_EQ(house->numberId, 4);
  EXPECT_EQ(house->getNumberId(), 4);
}

// Colours (A, B, C, D) by SortIndex: upper-left, upper-right, lower-left, lower-right.
class PotionHits : public MultiCellKinds {
 protected:
  void SetUp() override {
    // This override replaces the base version, so the resets have to be called here, and before
    // the potion is created.
    MultiCellKinds::SetUp();
    potion = ItemPotion::create(arena, 0, 7, PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D);
  }
  // Finds a cell by SortIndex, which runs row by row, while the parts are linked clockwise:
  // SortIndex 2 is (0, 6), the fourth part, and SortIndex 3 is (1, 6), the third. An index that no
  // part has gives nullptr.
  ItemPotion* cell(int32_t sortIndex) {
    for (ItemMultiLink* obj : potion->getAllObject()) {
      auto* p = static_cast<ItemPotion*>(obj);
      if (p->SortIndex == sortIndex) return p;
    }
    return nullptr;
  }
  std::array<PiecesType, 4> colours() { return potion->getPotionTypeList(); }

  ItemPotion* potion = nullptr;
};

TEST_F(PotionHits, CellsAndColours) {
  EXPECT_EQ(cell(0)->getCell(), CoordinateInt(0, 7));
  EXPECT_EQ(cell(1)->getCell(), CoordinateInt(1, 7));
  EXPECT_EQ(cell(2)->getCell(), CoordinateInt(0, 6));
  EXPECT_EQ(cell(3)->getCell(), CoordinateInt(1, 6));
  EXPECT_EQ(potion->ItemLevel(), ItemPotion::PotionNum);
  EXPECT_EQ(cell(3)->getPotionCount(), 4);
  // A part answers for the whole rack: cell 3 holds D itself and still finds C.
  EXPECT_TRUE(cell(3)->isContainPotion(PiecesType_C));
  EXPECT_FALSE(cell(3)->isContainPotion(PiecesType_E));
}

// The hit's colour decides which potion goes; without a colour, the cell the hit came through.
TEST_F(PotionHits, ClearsByColourThenByCell) {
  // The hit arrives at the cell holding D, but its colour A takes potion 0. The colourless hit
  // that follows through the same cell takes D.
  EXPECT_TRUE(cell(3)->itemMatchDecreaseLevel(1, hit(1, MatchType_Normal, PiecesType_A)));
  EXPECT_EQ(colours(),
            (std::array<PiecesType, 4>{PiecesType_None, PiecesType_B, PiecesType_C, PiecesType_D}));
  EXPECT_EQ(ItemPotion::firstBrokenIndex, -1);
  EXPECT_TRUE(cell(3)->itemMatchDecreaseLevel(1, hit(2)));
  EXPECT_EQ(colours(),
            (std::array<PiecesType, 4>{PiecesType_None, PiecesType_B, PiecesType_C, PiecesType_None}));
  // A colour it does not hold costs a level and clears nothing.
  EXPECT_TRUE(cell(1)->itemMatchDecreaseLevel(1, hit(3, MatchType_Color, PiecesType_F)));
  EXPECT_EQ(colours(),
            (std::array<PiecesType, 4>{PiecesType_None, PiecesType_B, PiecesType_C, PiecesType_None}));
  // Three accepted hits took three of the four levels but cleared only two potions, so the level
  // and the number of potions left can differ: here 1 and 2.
  EXPECT_EQ(potion->ItemLevel(), 1);
  EXPECT_TRUE(potion->isMatchStateNone());
}

// A refused hit leaves no index behind: the next hit clears by the cell it came through.
TEST_F(PotionHits, RefusedHitForgetsItsCell) {
  ASSERT_TRUE(cell(0)->itemMatchDecreaseLevel(1, hit(7, MatchType_Normal, PiecesType_A)));
  // Match 7 has already counted, so this hit is refused. Had cell 3 stayed noted, the colourless
  // match 8 through cell 1 would clear D in place of B.
  EXPECT_FALSE(cell(3)->itemMatchDecreaseLevel(1, hit(7)));
  EXPECT_EQ(ItemPotion::firstBrokenIndex, -1);
  EXPECT_TRUE(cell(1)->itemMatchDecreaseLevel(1, hit(8)));
  EXPECT_EQ(colours(),
            (std::array<PiecesType, 4>{PiecesType_None, PiecesType_None, PiecesType_C, PiecesType_D}));
  EXPECT_EQ(potion->ItemLevel(), 2);
}

// When the arriving cell's potion is already gone, one draw of the board generator picks the start.
TEST_F(PotionHits, EmptyCellDrawsOnceFromTheBoardGenerator) {
  potion->getPotionTypeList()[1] = PiecesType_None;
  // The test makes the draw once, then the item repeats it from the same seed. That gives the
  // expected start, and comparing the generator's state afterwards shows that the item drew
  // exactly once.
  MatchRandom::setChessBoardSeed(424242);
  const int32_t start = MatchRandom::RandomInt(0, 3);
  const uint64_t afterOneDraw = MatchRandom::random_next;
  MatchRandom::setChessBoardSeed(424242);
  EXPECT_TRUE(cell(1)->itemMatchDecreaseLevel(1, hit(9)));
  EXPECT_EQ(MatchRandom::random_next, afterOneDraw);
  int32_t expected = -1;
  const std::array<PiecesType, 4> before{PiecesType_A, PiecesType_None, PiecesType_C, PiecesType_D};
  // Walks the slots from the drawn start, wrapping past 3 to 0, to the first potion still there: a
  // start of 1 meets the empty slot and goes on to 2, while a start of 3 takes D at once.
  for (int32_t i = 0; i < 4 && expected < 0; ++i) {
    if (before[(start + i) % 4] != PiecesType_None) expected = (start + i) % 4;
  }
  std::array<PiecesType, 4> after = before;
  after[expected] = PiecesType_None;
  EXPECT_EQ(colours(), after);
}

// A colour the arriving cell does not hold clears the first potion of that colour from index 0 on.
TEST_F(PotionHits, ColourElsewhereClearsItsFirstPotion) {
  // A stands in slots 0 and 2, and the arriving cell 3 holds C. Slot 2 keeps its A, so one hit
  // takes one potion even when the colour occurs twice.
  potion->setPotionType(PiecesType_A, PiecesType_B, PiecesType_A, PiecesType_C);
  EXPECT_TRUE(cell(3)->itemMatchDecreaseLevel(1, hit(1, MatchType_Normal, PiecesType_A)));
  EXPECT_EQ(colours(),
            (std::array<PiecesType, 4>{PiecesType_None, PiecesType_B, PiecesType_A, PiecesType_C}));
}

// A hit past the last level empties every potion and removes all four cells.
TEST_F(PotionHits, OverwhelmingHitRemovesTheRack) {
  EXPECT_TRUE(cell(2)->itemMatchDecreaseLevel(999, hit(4, MatchType_Drill)));
  EXPECT_EQ(colours(),
            (std::array<PiecesType, 4>{PiecesType_None, PiecesType_None, PiecesType_None, PiecesType_None}));
  for (ItemMultiLink* obj : potion->getAllObject()) {
    EXPECT_EQ(obj->MatchState(), MatchState_Matching);
    EXPECT_EQ(obj->MatchProcessTime, MatchConfig::Cof_MatchTime_ItemPotion);
    EXPECT_EQ(obj->ItemLevel(), 0);
  }
  // With the level at 0 even a new match id is refused.
  EXPECT_FALSE(cell(0)->itemMatchDecreaseLevel(1, hit(5)));
}

// With two levels, match 1 takes one and is refused through another cell, and match 2 takes the
// last. The box then goes as a whole: its four cells enter Matching, not just the one hit.
TEST_F(MultiCellKinds, SafeBoxTakesOneHitPerMatch) {
  ItemSafeBox* box = ItemSafeBox::create(arena, 5, 8, 2);
  auto& all = box->getAllObject();
  EXPECT_EQ(all[1]->ItemLevel(), 2);  // read from the root
  EXPECT_TRUE(all[1]->itemMatchDecreaseLevel(1, hit(1)));
  EXPECT_FALSE(all[3]->itemMatchDecreaseLevel(1, hit(1)));
  EXPECT_EQ(box->ItemLevel(), 1);
  EXPECT_TRUE(all[2]->itemMatchDecreaseLevel(1, hit(2)));
  for (ItemMultiLink* obj : all) EXPECT_EQ(obj->MatchState(), MatchState_Matching);
}

TEST_F(MultiCellKinds, SlotMachineCountsHitsOnTheRoot) {
  // Set away from the default 0.5 and before any hit, so that the recover time checked below must
  // come from the setting.
  MatchConfig::Cof_Time_SlotMachineRewardWait = 0.75f;
  ItemSlotMachine* machine = ItemSlotMachine::create(arena, 2, 6, 2, BoostPieces_Propeller);
  auto* part = static_cast<ItemSlotMachine*>(machine->getAllObject()[4]);
  EXPECT_EQ(part->getRewardBoostType(), BoostPieces_Propeller);
  EXPECT_TRUE(part->itemMatchDecreaseLevel(1, hit(1)));
  EXPECT_FALSE(machine->itemMatchDecreaseLevel(1, hit(1)));
  EXPECT_EQ(part->getCountMatched(), 1);
  // Ends the root's recovery by hand, so the recovery checked on it below can come only from the
  // second hit.
  machine->setMatchRecoverState(MatchRecover_None);
  EXPECT_TRUE(part->itemMatchDecreaseLevel(1, hit(2)));
  EXPECT_EQ(machine->getCountMatched(), 2);
  EXPECT_EQ(machine->ItemLevel(), 0);
  // Level 0 does not remove the machine as it removes a safe box: the match state stays none, and
  // the root and the cell that was hit go into recovery.
  EXPECT_TRUE(machine->isMatchStateNone());
  for (ItemSlotMachine* obj : {machine, part}) {
    EXPECT_EQ(obj->MatchRecoverState(), MatchRecover_Ing);
    EXPECT_EQ(obj->MatchRecoverTime, 0.75f);
  }
  EXPECT_EQ(machine->getAllObject()[1]->MatchRecoverState(), MatchRecover_None);
  part->setRewardBoostType(BoostPieces_Tnt);
  EXPECT_EQ(machine->rewardBoostType, BoostPieces_Tnt);
}

// Sixteen identifiers fill the ring; the seventeenth overwrites the first, which then counts again.
TEST_F(MultiCellKinds, SlotMachineRingWrapsAtSixteen) {
  // Level 100 is far above the eighteen hits, so it cannot run out while the ring is being tested.
  ItemSlotMachine* machine = ItemSlotMachine::create(arena, 0, 1, 100, BoostPieces_None);
  for (uint64_t id = 1; id <= 17; ++id) EXPECT_TRUE(machine->itemMatchDecreaseLevel(1, hit(id)));
  EXPECT_TRUE(machine->itemMatchDecreaseLevel(1, hit(1)));
  EXPECT_EQ(machine->getCountMatched(), 18);
}

// Penguin house and tesla coil lose one level per match, however many of their cells it reaches.
TEST_F(MultiCellKinds, OneLevelPerMatch) {
  const std::vector<std::function<ItemMultiLink*(ItemArena&)>> kinds = {
      [](ItemArena& a) { return ItemPenguinHouse::create(a, 1, 5, 3, 9); },
      [](ItemArena& a) { return ItemTeslaCoil::create(a, 2, 3, 3, 5, 1); },
  };
  for (const auto& make : kinds) {
    ItemMultiLink* root = make(arena);
    auto& all = root->getAllObject();
    EXPECT_TRUE(all[1]->itemMatchDecreaseLevel(1, hit(1)));
    EXPECT_FALSE(all[2]->itemMatchDecreaseLevel(1, hit(1)));
    EXPECT_FALSE(root->itemMatchDecreaseLevel(1, hit(1)));
    EXPECT_EQ(root->ItemLevel(), 2);
    // Nothing in the test advances time, so the recovery is ended by hand before the next match.
    root->setMatchRecoverState(MatchRecover_None);
    EXPECT_TRUE(all[3]->itemMatchDecreaseLevel(1, hit(2)));
    EXPECT_EQ(root->ItemLevel(), 1);
  }
}

TEST_F(MultiCellKinds, TeslaCoilDoorIsTheRoots) {
  ItemTeslaCoil* coil = ItemTeslaCoil::create(arena, 2, 3, 2, 5, 1);
  // The emit point is the upper-right cell of the coil: two columns and three rows from (2, 3) end
  // at (3, 5). The parts must give the same answer as the root.
  EXPECT_EQ(coil->GetEmitPointCoor(), CoordinateInt(3, 5));
  EXPECT_EQ(coil->CollectCountNeed, 5);
  EXPECT_EQ(coil->CollectSort, 1);
  EXPECT_EQ(coil->CollectedCount, 0);
  EXPECT_FALSE(coil->IsEmit);
  auto& all = coil->getAllObject();
  for (ItemMultiLink* obj : all) EXPECT_FALSE(obj->itemNeedEffectMatch(MatchType_Bomb));
  // Opening the door through the fifth cell must show on the root and in the other cells, which
  // refused the bomb a moment before and now accept it.
  static_cast<ItemTeslaCoil*>(all[4])->setDoorOpen(true);
  EXPECT_TRUE(coil->doorOpen);
  for (ItemMultiLink* obj : all) {
    EXPECT_TRUE(static_cast<ItemTeslaCoil*>(obj)->isDoorOpened());
    EXPECT_TRUE(obj->itemNeedEffectMatch(MatchType_Bomb));
    EXPECT_EQ(static_cast<ItemTeslaCoil*>(obj)->GetEmitPointCoor(), CoordinateInt(3, 5));
  }
}

}  // namespace
}  // namespace MatchThree
