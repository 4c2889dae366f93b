/*
 * Checks how a MatchDataPool makes items from element ids, files them in board cells and in its id
 * and type indexes, then moves, swaps and deletes them and takes pooled objects back. A table of
 * expectations drives the first test, which puts each id through creation on a fresh nine by nine
 * board. Later tests call createElement when an item should be made but not placed, and the
 * AndRecord forms when cell and indexes must be filled together. Within a test the store carries
 * over from step to step, so cells filled early stay taken until freshBoard rebuilds the board.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Model/Items/ItemBowling.h"
#include "MatchThree/Model/Items/ItemCandyCane.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/Items/ItemCollectionCreator.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/Items/ItemCupBoard.h"
#include "MatchThree/Model/Items/ItemDrill.h"
#include "MatchThree/Model/Items/ItemDuckShooting.h"
#include "MatchThree/Model/Items/ItemDynamiteBox.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/Items/ItemIceCrusher.h"
#include "MatchThree/Model/Items/ItemLightBulb.h"
#include "MatchThree/Model/Items/ItemMagicHat.h"
#include "MatchThree/Model/Items/ItemMagicStone.h"
#include "MatchThree/Model/Items/ItemMagnet.h"
#include "MatchThree/Model/Items/ItemMagneticLine.h"
#include "MatchThree/Model/Items/ItemMailBox.h"
#include "MatchThree/Model/Items/ItemMarshmallowLump.h"
#include "MatchThree/Model/Items/ItemMarshmallowNet.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/Items/ItemMetalTube.h"
#include "MatchThree/Model/Items/ItemMiddleCommon.h"
#include "MatchThree/Model/Items/ItemMovableCommon.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/Items/ItemMushroom.h"
#include "MatchThree/Model/Items/ItemNewMushroom.h"
#include "MatchThree/Model/Items/ItemNewMushroomGround.h"
#include "MatchThree/Model/Items/ItemPackedJamJar.h"
#include "MatchThree/Model/Items/ItemPenguinHouse.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemPlasmaGlobes.h"
#include "MatchThree/Model/Items/ItemPoppingCandy.h"
#include "MatchThree/Model/Items/ItemPotion.h"
#include "MatchThree/Model/Items/ItemRoadFinal.h"
#include "MatchThree/Model/Items/ItemRocketShell.h"
#include "MatchThree/Model/Items/ItemRoofTile.h"
#include "MatchThree/Model/Items/ItemSafeBox.h"
#include "MatchThree/Model/Items/ItemSeedBox.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/Items/ItemSlotMachine.h"
#include "MatchThree/Model/Items/ItemSnowCake.h"
#include "MatchThree/Model/Items/ItemSoil.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/Items/ItemTeslaCoil.h"
#include "MatchThree/Model/Items/ItemTransBoard.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/Items/ItemTreasureBottle.h"
#include "MatchThree/Model/Items/ItemTreasureMap.h"
#include "MatchThree/Model/Items/ItemUFOLauncher.h"
#include "MatchThree/Model/Items/ItemVine.h"
#include "MatchThree/Model/Items/ItemWall.h"
#include "MatchThree/Model/Items/ItemWhiteChoc.h"
#include "MatchThree/Model/Items/ItemWoodBox.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardFromText.h"

namespace MatchThree {
namespace {

using Options = std::array<int32_t, 4>;

// One row of the element table: what createElement makes of the id. An item row names its class and
// the element it files under; a board-change row checks the store instead.
struct ElementRow {
  int32_t id;
  int32_t level;
  // Handed on as the last four arguments of the create call. What they mean depends on the
  // element: a colour, a direction or a dictionary key, for instance.
  Options options;
  std::function<bool(ItemBase*)> isClass;  // null: no item is made
  MyElement element;                       // the element the item is indexed under
  std::function<bool(const MatchDataPool&)> boardChange;
  bool waitsForLink = false;  // a part made before its group is linked: placed, not indexed
};

// Builds a check that passes for T and for classes derived from it, and fails on null.
template <class T>
std::function<bool(ItemBase*)> is() {
  return [](ItemBase* item) { return dynamic_cast<T*>(item) != nullptr; };
}

// For ids whose item reports the same id as its element, which is why the id is simply cast.
ElementRow item(int32_t id, std::function<bool(ItemBase*)> isClass, Options options = {1, 0, 0, 0},
                int32_t level = 1) {
  // The values follow the order of the fields. waitsForLink is left out and so takes its default
  // of false.
  return {id, level, options, std::move(isClass), static_cast<MyElement>(id), nullptr};
}
// For ids whose item is filed under another element: the colour ids under Ele_Pieces, and 108
// under Ele_Transmit_Out.
ElementRow itemAs(int32_t id, std::function<bool(ItemBase*)> isClass, MyElement element) {
  return {id, 1, {1, 0, 0, 0}, std::move(isClass), element, nullptr};
}
// The null class check is what sends the row into the no-item branch of the test; boardChange then
// decides whether it passes.
ElementRow change(int32_t id, std::function<bool(const MatchDataPool&)> boardChange,
                  Options options = {1, 0, 0, 0}) {
  return {id, 1, options, nullptr, Ele_None, std::move(boardChange)};
}
// With both checks null, the test demands that the tile, the empty list and the move direction of
// the cell are untouched.
ElementRow nothing(int32_t id) { return {id, 1, {1, 0, 0, 0}, nullptr, Ele_None, nullptr}; }

// Row order does not matter, because the test looks rows up by id and reports an id that is
// missing or listed twice.
std::vector<ElementRow> elementTable() {
  const auto pieces = [](int32_t id) { return itemAs(id, is<Pieces>(), Ele_Pieces); };
  // Wants exactly one entry, so a position recorded twice fails too. The rows capture this lambda
  // by value because they outlive the function.
  const auto atCell = [](const std::vector<CoordinateInt>& list) {
    return list.size() == 1 && list.front() == CoordinateInt(3, 3);
  };
  std::vector<ElementRow> rows{
      nothing(-7),
      item(-6, is<ItemPackedJamJar>()),
      nothing(-5),
      item(-4, is<ItemCat>()),
      item(-3, is<ItemMarshmallowNet>()),
      nothing(-2),
      pieces(-1),
      nothing(0),
      item(1, is<ItemPiecesCreate>()),
      change(2, [](const MatchDataPool& s) { return !s.isExistTile(3, 3); }),
      change(3, [](const MatchDataPool& s) { return s.isEmptyPiecesAtColumnRow(3, 3); }),
      item(14, is<ItemIceCake>()),
      item(15, is<ItemSnowCake>()),
      item(16, is<ItemVine>()),
      item(17, is<ItemCollectionA>()),
      item(18, is<ItemCollectionB>()),
      item(19, is<ItemCollectionHole>()),
      item(20, is<ItemMovableCommon>()),
      item(22, is<ItemChocolate>()),
      item(23, is<ItemLantern>()),
      item(24, is<ItemFly>()),
      item(25, is<ItemEgg>()),
      item(26, is<ItemChocMachine>()),
      item(27, is<ItemColourStone>()),
      item(28, is<ItemBearBottomIce>()),
      change(29, [atCell](const MatchDataPool& s) { return atCell(s.couldRandomBearPosList); }),
      item(30, is<ItemTransBoard>()),
      item(31, is<ItemWhiteChoc>()),
      item(33, is<ItemJellyCake>()),
      item(34, is<ItemJam>()),
      item(35, is<ItemMagicStone>()),
      item(36, is<ItemIceBrick>()),
      item(37, is<ItemMagicBox>()),
      item(38, is<ItemMarshmallowLump>()),
      item(39, is<ItemPoppingCandy>()),
      item(40, is<ItemHoney>()),
      item(41, is<ItemBearInHoney>()),
      item(42, is<ItemBlackCandy>()),
      item(43, is<ItemHardStone>()),
      item(44, is<ItemRocketShell>()),
      change(45, [](const MatchDataPool& s) { return s.getMoveDirection(3, 3) == CoordinateInt(0, 1); }),
      item(46, is<ItemRoadFinal>()),
      item(48, is<ItemMovableCommon>()),
      item(49, is<ItemFence>()),
      item(50, is<ItemLamp>()),
      item(51, is<ItemFruitDish>()),
      item(52, is<ItemMushroom>()),
      item(53, is<ItemIceBox>()),
      item(54, is<ItemJellyBomb>()),
      item(55, is<ItemMovableCommon>()),
      item(56, is<ItemCatNest>()),
      item(57, is<ItemMailBox>()),
      item(58, is<ItemMovableCommon>()),
      item(59, is<ItemSafeBox>()),
      item(60, is<ItemPotion>(), {1, 2, 3, 4}),
      item(61, is<ItemMovableCommon>()),
      item(62, is<ItemCollectionCreator>()),
      change(63, [atCell](const MatchDataPool& s) { return atCell(s.couldRandomCollectionCreatePosList); }),
      item(64, is<ItemDrill>(), {1, 6, 3, 0}),
      item(65, is<ItemWoodBox>()),
      item(66, is<ItemCupHolder>()),
      item(67, is<ItemBowling>()),
      item(68, is<ItemButter>()),
      item(69, is<ItemCeramicTile>()),
      item(70, is<ItemDogFood>()),
      item(72, is<ItemIceCrusher>()),
      item(73, is<ItemMovableCommon>()),
      item(74, is<ItemRoofTile>()),
      item(75, is<ItemGopher>()),
      item(76, is<ItemPenguinHouse>()),
      change(77,
             [atCell](const MatchDataPool& s) {
               // The first option is the dictionary key, so the cell must be filed under 5. The
               // size check also rules out a second key.
               const auto* cells = s.couldRandomPenguinPosDic.tryGet(5);
               return s.couldRandomPenguinPosDic.size() == 1 && cells != nullptr && atCell(*cells);
             },
             {5, 0, 0, 0}),
      item(78, is<ItemMetalTube>()),
      item(79, is<ItemCupBoard>()),
      item(80, is<ItemMovableCommon>()),
      item(81, is<ItemMovableCommon>()),
      item(82, is<ItemMovableCommon>()),
      item(83, is<ItemBush>()),
      item(84, is<ItemMagicHat>()),
      item(85, is<ItemMovableCommon>()),
      item(86, is<ItemMovableCommon>()),
      item(87, is<ItemSeedBox>()),
      item(88, is<ItemUFOLauncher>()),
      item(89, is<ItemCauldron>()),
      item(90, is<ItemDynamiteBox>()),
      item(91, is<ItemSoil>()),
      item(92, is<ItemLightBulb>()),
      item(93, is<ItemFrog>()),
      item(94, is<ItemBowtie>()),
      item(95, is<ItemGummyMaker>()),
      change(96,
             [atCell](const MatchDataPool& s) {
               // As with the penguin cells, the first option is the key, here 2.
               const auto* cells = s.couldRandomGummyPackagePosDic.tryGet(2);
               return cells != nullptr && atCell(*cells);
             },
             {2, 0, 0, 0}),
      item(97, is<ItemGummyPackage>()),
      item(98, is<ItemMiddleCommon>()),
      item(99, is<ItemTreasureMap>(), {1, 2, 2, 0}),
      item(100, is<ItemTreasureBottle>()),
      item(101, is<ItemMovableCommon>()),
      item(102, is<ItemIceCubeBear>()),
      item(103, is<ItemSlotMachine>()),
      item(104, is<ItemDuckShooting>()),
      item(105, is<ItemMagnet>()),
      item(106, is<ItemMagneticLine>(), {30, 31, 0, 0}),
      item(107, is<ItemWall>()),
      itemAs(108, is<ItemTransmit>(), Ele_Transmit_Out),
      item(109, is<ItemConveyorBeltJam>()),
      item(110, is<ItemMovableCommon>()),
      item(111, is<ItemTeslaCoil>()),
      item(112, is<ItemPlasmaGlobes>()),
      item(113, is<ItemCandyCaneMachine>()),
      [] {
        // A lambda called on the spot lets the row be adjusted inside the initialiser list, since
        // the item helper has no argument for waitsForLink.
        ElementRow row = item(114, is<ItemCandyCane>(), {30, 31, 0, 0});
        row.waitsForLink = true;
        return row;
      }(),
      item(115, is<ItemNewMushroomGround>()),
      item(116, is<ItemNewMushroom>()),
      nothing(117),
  };
  // The remaining ids make plain Pieces and are added in one go; together with the rows above they
  // close the range from -7 to 117.
  for (int32_t id : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 21, 32, 47, 71}) rows.push_back(pieces(id));
  return rows;
}

class MatchDataPoolFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override { freshBoard(); }

  // Nine lines of nine dots give 81 empty cells with indices 0 to 8, so (3, 3) has room on every
  // side for items of several cells.
  static std::string nineRows() {
    std::string text;
    for (int i = 0; i < 9; ++i) text += ".........\n";
    return text;
  }
  // Tests rely on this also emptying the records: after it, the id index is expected to hold
  // nothing but what the next step adds.
  void freshBoard() { testsupport::boardFromText(store, nineRows()); }

  // Declared before the store, so it is destroyed after it.
  testsupport::ScopedStoreStatics statics;
  MatchDataPool store;
};

// Filling the map catches ids listed twice, and the loop over the range catches ids left out. A
// new element id therefore needs a row here, and the upper bound has to grow with it.
TEST_F(MatchDataPoolFactoryTest, EveryElementIdMakesItsClassOrBoardChange) {
  const std::vector<ElementRow> rows = elementTable();
  std::map<int32_t, const ElementRow*> byId;
  for (const ElementRow& row : rows) {
    EXPECT_TRUE(byId.emplace(row.id, &row).second) << "id " << row.id << " listed twice";
  }
  for (int32_t id = -7; id <= 117; ++id) {
    // Must be an ASSERT: at() on the next line would throw for a missing id.
    ASSERT_TRUE(byId.count(id)) << "id " << id << " missing from the table";
    const ElementRow& row = *byId.at(id);
    SCOPED_TRACE("element id " + std::to_string(id));
    freshBoard();
    // Both sizes are taken after the board is rebuilt and before the create call, so an unchanged
    // value proves that a null result used neither the arena nor the piece pool.
    const std::size_t arenaBefore = store.getItemArenaSize();
    const std::size_t freePieces = store.objPoolPieces.freeCount();
    const auto [o1, o2, o3, o4] = row.options;
    ItemBase* made =
        store.createElementAddToCBAndRecord(3, 3, static_cast<MyElement>(id), row.level, o1, o2, o3, o4);
    if (!row.isClass) {
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(store.getItemArenaSize(), arenaBefore);
      EXPECT_EQ(store.objPoolPieces.freeCount(), freePieces);
      EXPECT_TRUE(store.recordEleByIdDic.empty());
      if (row.boardChange) {
        EXPECT_TRUE(row.boardChange(store));
      } else {
        // (0, -1) is the direction of a cell that no road line has changed.
        EXPECT_TRUE(store.isExistTile(3, 3));
        EXPECT_TRUE(store.recordEmptyList.empty());
        EXPECT_EQ(store.getMoveDirection(3, 3), CoordinateInt(0, -1));
      }
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(row.isClass(made));
    EXPECT_EQ(made->ElementType(), row.element);
    // A part whose group is not linked yet stands in its cell but must be absent from both
    // indexes.
    if (row.waitsForLink) {
      EXPECT_TRUE(store.recordEleByIdDic.empty());
      EXPECT_EQ(store.getElementList(row.element), nullptr);
      EXPECT_EQ(made->getCell(), CoordinateInt(3, 3));
      continue;
    }
    EXPECT_EQ(store.getElementById<ItemBase>(made->ObjUUID()), made);
    // Pieces are indexed by id only and have no type list, so they are looked up through their
    // cell instead. Other items must be the newest entry, at the back of their list.
    if (row.element != Ele_Pieces) {
      const std::vector<ItemBase*>* list = store.getElementList(row.element);
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->back(), made);
    } else {
      EXPECT_EQ(store.getElementList(Ele_Pieces), nullptr);
      EXPECT_EQ(store.getPieces(3, 3), made);
    }
    // Only items that are not multi-link are held to the exact cell and screen position.
    if (!made->IsMultiLinkItem) {
      EXPECT_EQ(made->getCell(), CoordinateInt(3, 3));
      EXPECT_EQ(made->CurrentPos, store.pointForColumnRow(3, 3));
    }
  }
}

TEST_F(MatchDataPoolFactoryTest, PiecesTakeColourAndSpecialFromTheOptions) {
  // The option beats the id: Ele_ColorA with a first option of 2 gives a piece of colour B.
  auto* b = dynamic_cast<Pieces*>(store.createElement(1, 1, Ele_ColorA, 1, 2, 0, 0, 0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->PiecesType, PiecesType_B);
  EXPECT_EQ(b->EffectType, PiecesEffect_None);
  // With zero options even Ele_Bomb gives a piece with neither colour nor effect, so the id alone
  // does not set the effect.
  auto* bomb = dynamic_cast<Pieces*>(store.createElement(1, 1, Ele_Bomb, 1, 0, 0, 0, 0));
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->PiecesType, PiecesType_None);
  EXPECT_EQ(bomb->EffectType, PiecesEffect_None);
  EXPECT_EQ(store.getMidOrderItem(1, 1, false), nullptr);  // made, not placed
  EXPECT_TRUE(store.recordEleByIdDic.empty());

  // The last argument is the level. The piece can be found by its id, yet still no type list
  // appears for Ele_Pieces.
  Pieces* placed = store.createPiecesAddToCBAndRecord(2, 2, PiecesType_C, PiecesEffect_None, 3);
  EXPECT_EQ(store.getPiecesWithID(placed->ObjUUID()), placed);
  EXPECT_EQ(store.getElementList(Ele_Pieces), nullptr);
  EXPECT_EQ(placed->ItemLevel(), 3);
  EXPECT_EQ(placed->MatchState(), MatchState_None);
  EXPECT_NE(placed->ObjUUID(), b->ObjUUID());
}

TEST_F(MatchDataPoolFactoryTest, SetUpsDerivedFromLevelAndOptions) {
  // The requested level 2 is not kept: the lump comes out at level 1.
  auto* lump =
      dynamic_cast<ItemMarshmallowLump*>(store.createElement(1, 1, Ele_Marshmallow_Lump, 2, 0, 0, 0, 0));
  ASSERT_NE(lump, nullptr);
  EXPECT_EQ(lump->ItemLevel(), 1);

  // A first option of 5 names no direction, so no fence is made; 1 and 4 are accepted below.
  EXPECT_EQ(store.createElement(1, 1, Ele_Fence, 1, 5, 0, 0, 0), nullptr);
  auto* fence = dynamic_cast<ItemFence*>(store.createElement(1, 1, Ele_Fence, 1, 1, 1, 0, 0));
  ASSERT_NE(fence, nullptr);
  EXPECT_EQ(fence->DirectionType, CoordinateInt(1, 0));
  EXPECT_TRUE(store.fenceRecordList.empty());
  // Creation alone adds to fenceRecordList here, without placing the fence. The fence before, with
  // options 1 and 1, left the list empty; this one, with 4 and 0, adds an entry for column 2 with
  // posType (0, 1).
  store.createElement(2, 1, Ele_Fence, 1, 4, 0, 0, 0);
  ASSERT_EQ(store.fenceRecordList.size(), 1u);
  EXPECT_EQ(store.fenceRecordList[0].posType, CoordinateInt(0, 1));
  EXPECT_EQ(store.fenceRecordList[0].column, 2);

  // With a first option of 1 the nest also makes its cat, which is placed and indexed at once,
  // while the nest itself stays unplaced. Calling createElement can thus change the board.
  auto* nest = dynamic_cast<ItemCatNest*>(store.createElement(4, 4, Ele_CatNest, 1, 1, 0, 0, 0));
  ASSERT_NE(nest, nullptr);
  EXPECT_TRUE(nest->ExistCat);
  ASSERT_EQ(store.getElementCount(Ele_Cat), 1);
  EXPECT_EQ(store.getElementList(Ele_Cat)->front()->getCell(), CoordinateInt(4, 4));
  EXPECT_EQ(store.getElementList(Ele_CatNest), nullptr);  // the caller places the nest

  // A road line returns null because it only sets the direction of its cell: 3 gives (0, -1) and 4
  // gives (-1, 0). The unknown 9 keeps the last direction, not the default one.
  EXPECT_EQ(store.createElement(5, 5, Ele_RoadLine, 1, 3, 0, 0, 0), nullptr);
  EXPECT_EQ(store.getMoveDirection(5, 5), CoordinateInt(0, -1));
  store.createElement(5, 5, Ele_RoadLine, 1, 4, 0, 0, 0);
  EXPECT_EQ(store.getMoveDirection(5, 5), CoordinateInt(-1, 0));
  store.createElement(5, 5, Ele_RoadLine, 1, 9, 0, 0, 0);
  EXPECT_EQ(store.getMoveDirection(5, 5), CoordinateInt(-1, 0));

  // With zero options the wall falls back to 9 by 13. That is taller than this board, which does
  // no harm as createElement does not place it.
  auto* wall = dynamic_cast<ItemWall*>(store.createElement(0, 4, Ele_Wall, 1, 0, 0, 0, 0));
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->Width, 9);
  EXPECT_EQ(wall->Height, 13);

  // Level 2 is what makes the bowtie start closed.
  auto* bowtie = dynamic_cast<ItemBowtie*>(store.createElement(0, 0, Ele_Bowtie, 2, 0, 0, 0, 0));
  ASSERT_NE(bowtie, nullptr);
  EXPECT_TRUE(bowtie->IsClosed);

  // The piece has to be on the cell before the fly is made, because the fly attaches to whatever
  // piece it finds there at creation.
  Pieces* under = store.createPiecesAddToCBAndRecord(6, 6, PiecesType_A, PiecesEffect_None, 1);
  auto* fly = dynamic_cast<ItemFly*>(store.createElement(6, 6, Ele_Fly, 1, 0, 0, 0, 0));
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->AttachPieces, under);
  auto* bear = dynamic_cast<ItemBearBottomIce*>(store.createElement(1, 5, Ele_BearBottomIce, 2, 1, 0, 0, 0));
  ASSERT_NE(bear, nullptr);
  EXPECT_FALSE(bear->Rotate);

  // Ele_ConnectOut makes a transmit of the out type. No matching entrance exists here, and
  // PartnerColumn is -1.
  auto* exitItem = dynamic_cast<ItemTransmit*>(store.createElement(7, 0, Ele_ConnectOut, 1, 0, 0, 0, 0));
  ASSERT_NE(exitItem, nullptr);
  EXPECT_EQ(exitItem->TransmitType, TransmitType_Out);
  EXPECT_EQ(exitItem->PartnerColumn, -1);
}

// A group occupies several cells but is one entry in the type index. Placing it must fill all of
// its cells or none, and recording must ignore it while its links are incomplete.
TEST_F(MatchDataPoolFactoryTest, MultiCellItemsArePlacedWholeOrNotAtAll) {
  ItemBase* cake = store.createElement(7, 7, Ele_JellyCake, 1, 0, 0, 0, 0);
  auto* multi = dynamic_cast<ItemMultiLink*>(cake);
  ASSERT_NE(multi, nullptr);
  const std::size_t parts = multi->getAllObject().size();
  ASSERT_GT(parts, 1u);
  store.addItemToCBAndRecord(cake, 7, 7);
  std::size_t placed = 0;
  // Each part knows its own cell, so finding every part there shows that the whole group was
  // placed.
  for (ItemMultiLink* part : multi->getAllObject()) {
    if (store.getMatchItem(part->Column, part->Row)->getFixedTypeItem(Ele_JellyCake) == part) ++placed;
  }
  EXPECT_EQ(placed, parts);
  EXPECT_EQ(store.getElementCount(Ele_JellyCake), 1);

  // A group that does not fit on the board throws before any part is placed.
  ItemBase* other = store.createElement(8, 8, Ele_JellyCake, 1, 0, 0, 0, 0);
  auto* otherMulti = dynamic_cast<ItemMultiLink*>(other);
  EXPECT_THROW(store.addItemToCB(other, 8, 8), std::out_of_range);
  for (ItemMultiLink* part : otherMulti->getAllObject()) {
    // Target cells come from (8, 8) plus the offset of each part. Some of them lie off the board,
    // where getMatchItemSafe gives null instead of a stack.
    const CoordinateInt cell = CoordinateInt(8, 8) + part->OffsetCell;
    if (MatchItem* stack = store.getMatchItemSafe(cell.column, cell.row)) {
      EXPECT_NE(stack->getFixedTypeItem(Ele_JellyCake), part);
    }
  }

  // An incomplete part is neither indexed nor placed as a group.
  multi->IsLinkCompleted = false;
  // The cake was indexed while it was still complete. Both indexes are emptied so that an entry
  // found afterwards could only come from recordElement.
  store.recordEleByIdDic.clear();
  store.removeElementTypeRecordAll(Ele_JellyCake);
  store.recordElement(cake);
  EXPECT_TRUE(store.recordEleByIdDic.empty());
  EXPECT_EQ(store.getElementCount(Ele_JellyCake), 0);
}

// A layer of a cell holds one item. The add calls refuse a taken slot and leave the holder alone,
// and the canPlace queries give the same answer in advance without changing anything.
TEST_F(MatchDataPoolFactoryTest, PlacingNeverReplacesAnItemAndTheQueriesSayWhereOneFits) {
  ItemBase* ice = store.createElementAddToCBAndRecord(0, 0, Ele_Ice, 2, 0, 0, 0, 0);
  ItemBase* chocolate = store.createElementAddToCBAndRecord(1, 0, Ele_Chocolate, 1, 0, 0, 0, 0);
  ASSERT_NE(ice, nullptr);
  ASSERT_NE(chocolate, nullptr);

  // The slot's holder stays on the board and in both indexes; the newcomer goes nowhere.
  ItemBase* secondIce = store.createElement(0, 0, Ele_Ice, 1, 0, 0, 0, 0);
  EXPECT_FALSE(store.canPlaceItem(secondIce, 0, 0));
  EXPECT_EQ(store.getSlotOccupant(secondIce, 0, 0), ice);
  EXPECT_FALSE(store.addItemToCBAndRecord(secondIce, 0, 0));
  EXPECT_EQ(store.createElementAddToCBAndRecord(0, 0, Ele_Ice, 3, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(store.createPiecesAddToCBAndRecord(1, 0, PiecesType_A, PiecesEffect_None, 1), nullptr);
  ItemBase* secondChocolate = store.createElement(1, 0, Ele_Chocolate, 1, 0, 0, 0, 0);
  // The list is not handled as a unit: the ice stays in (1, 0) although the call returns false
  // because of the chocolate. This call does not record either, so the ice cannot be found by its
  // id.
  EXPECT_FALSE(store.addItemsToCB({secondIce, secondChocolate}, 1, 0)) << "the ice fits, the chocolate not";
  EXPECT_EQ(store.getBottomOrderItem(0, 0, false), ice);
  EXPECT_EQ(store.getMidOrderItem(1, 0, false), chocolate);
  EXPECT_EQ(*store.getElementList(Ele_Ice), std::vector<ItemBase*>{ice});
  EXPECT_EQ(store.getElementById<ItemBase>(secondIce->ObjUUID()), nullptr);
  EXPECT_EQ(store.getBottomOrderItem(1, 0, false), secondIce);
  // The target is checked before the item leaves its cell, otherwise a refusal would lose it from
  // the board.
  EXPECT_FALSE(store.moveItemTo(secondIce, 0, 0));
  EXPECT_EQ(store.getBottomOrderItem(1, 0, false), secondIce)
      << "a refused move leaves the item where it was";
  EXPECT_TRUE(store.addItemToCB(ice, 0, 0)) << "placing an item where it stands changes nothing";

  struct Case {
    MyElement element;
    int32_t column, row;
    bool fits;
  };
  // Ice at (0, 0) blocks a second ice but not honey or a piece, which use other slots; chocolate
  // at (1, 0) blocks a piece but not an exit. Column 9 and row -1 are off the board and give
  // false, not an exception.
  const Case cases[] = {
      {Ele_Ice, 0, 0, false},       {Ele_Honey, 0, 0, true},    {Ele_Pieces, 1, 0, false},
      {Ele_Pieces, 0, 0, true},     {Ele_ItemExit, 1, 0, true}, {Ele_Ice, 9, 0, false},
      {Ele_ItemExit, 0, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store.canPlaceElement(c.element, c.column, c.row), c.fits)
        << c.element << " at (" << c.column << ", " << c.row << ")";
  }
  EXPECT_FALSE(store.isLayerSlotFree(0, 0, OrderType_Bottom));
  EXPECT_TRUE(store.isLayerSlotFree(0, 0, OrderType_Top));

  // A multi-cell item goes in whole or not at all: one taken cell refuses every part.
  ItemBase* cake = store.createElementAddToCBAndRecord(7, 7, Ele_JellyCake, 1, 0, 0, 0, 0);
  ASSERT_NE(cake, nullptr);
  // The first position meets the standing cake cell for cell, the second, one column to the left,
  // only in part. Both must be refused with no part left behind.
  for (const auto& [column, row] : {std::pair{7, 7}, std::pair{6, 7}}) {
    ItemBase* other = store.createElement(column, row, Ele_JellyCake, 1, 0, 0, 0, 0);
    EXPECT_NE(store.getSlotOccupant(other, column, row), nullptr);
    EXPECT_FALSE(store.canPlaceItem(other, column, row));
    EXPECT_FALSE(store.addItemToCB(other, column, row));
    for (ItemMultiLink* part : dynamic_cast<ItemMultiLink*>(other)->getAllObject()) {
      const CoordinateInt cell = CoordinateInt(column, row) + part->OffsetCell;
      if (MatchItem* stack = store.getMatchItemSafe(cell.column, cell.row)) {
        EXPECT_NE(stack->getFixedTypeItem(Ele_JellyCake), part);
      }
    }
  }
  EXPECT_TRUE(store.canPlaceItem(cake, 7, 7)) << "its own cells do not stand in its way";
  EXPECT_FALSE(store.canPlaceItem(store.createElement(8, 8, Ele_JellyCake, 1, 0, 0, 0, 0), 8, 8))
      << "off the board: refused by the query, no throw";
}

TEST_F(MatchDataPoolFactoryTest, IndexQueriesAndMaintenance) {
  // The caller's list is added to, not replaced: Ele_Init stays in front, and each recorded type
  // appears once however many items it has.
  std::vector<MyElement> types{Ele_Init};
  store.getRecordedElementTypeList(types);
  EXPECT_EQ(types, std::vector<MyElement>{Ele_Init});
  ItemBase* ice1 = store.createElementAddToCBAndRecord(0, 0, Ele_Ice, 2, 0, 0, 0, 0);
  ItemBase* snow = store.createElementAddToCBAndRecord(1, 0, Ele_Snow, 1, 0, 0, 0, 0);
  ItemBase* ice2 = store.createElementAddToCBAndRecord(2, 0, Ele_Ice, 3, 0, 0, 0, 0);
  store.getRecordedElementTypeList(types);
  EXPECT_EQ(types, (std::vector<MyElement>{Ele_Init, Ele_Ice, Ele_Snow}));
  EXPECT_EQ(store.getElementCount(Ele_Ice), 2);
  // With the flag set, levels are summed instead of items: 2 + 3 = 5 for two ices.
  EXPECT_EQ(store.getElementCount(Ele_Ice, true), 5);
  EXPECT_TRUE(store.checkElementExistInRecord(Ele_Snow));
  EXPECT_FALSE(store.checkElementExistInRecord(Ele_Honey));

  // Marking (2, 0) as invalid takes out the level 3 ice, which leaves one item with level sum 2.
  store.increaseStateAtColumnRow(2, 0, ChessBoardState_InvalidMatch, 1);
  EXPECT_EQ(store.getElementCountInMatchValidZone(Ele_Ice), 1);
  EXPECT_EQ(store.getElementCountInMatchValidZone(Ele_Ice, true), 2);

  // Stable sort: equal keys keep their order.
  ItemBase* ice3 = store.createElementAddToCBAndRecord(3, 0, Ele_Ice, 2, 0, 0, 0, 0);
  // Levels 2, 3, 2 in descending order put ice2 first; ice1 must stay ahead of ice3, as their keys
  // are equal.
  store.sortElementList(Ele_Ice, [](ItemBase* a, ItemBase* b) { return a->ItemLevel() > b->ItemLevel(); });
  EXPECT_EQ(*store.getElementList(Ele_Ice), (std::vector<ItemBase*>{ice2, ice1, ice3}));

  store.removeElementTypeRecord(ice1);
  EXPECT_EQ(*store.getElementList(Ele_Ice), (std::vector<ItemBase*>{ice2, ice3}));
  // Two entries are left, so index 2 is one past the end and throws. For a type that has no list
  // the index is not looked at.
  EXPECT_THROW(store.removeElementTypeRecordAtIndex(Ele_Ice, 2), std::out_of_range);
  store.removeElementTypeRecordAtIndex(Ele_Ice, 0);
  store.removeElementTypeRecordAtIndex(Ele_Honey, 7);  // no list: nothing
  EXPECT_EQ(*store.getElementList(Ele_Ice), std::vector<ItemBase*>{ice3});
  // The list is emptied but stays in the index, so the result is an empty list here and null only
  // for a type never recorded.
  store.removeElementTypeRecordAll(Ele_Snow);
  ASSERT_NE(store.getElementList(Ele_Snow), nullptr);
  EXPECT_TRUE(store.getElementList(Ele_Snow)->empty());
  // Clearing the type record leaves the id record in place. The typed lookup gives null when the
  // item is of another class, even though the id exists.
  EXPECT_EQ(store.getElementById<ItemSnowCake>(snow->ObjUUID()), snow);
  EXPECT_EQ(store.getElementById<ItemIceCake>(snow->ObjUUID()), nullptr);
  store.removeElementIdRecord(snow);
  EXPECT_EQ(store.getElementById<ItemBase>(snow->ObjUUID()), nullptr);

  // The third number decides: at 0 the element cannot come out of a gift piece, at 5 it can.
  store.giftRandomDataList = {{Ele_Ice, 1, 0}, {Ele_Snow, 1, 5}};
  EXPECT_FALSE(store.getCreateElementPossibleInGiftPieces(Ele_Ice));
  EXPECT_TRUE(store.getCreateElementPossibleInGiftPieces(Ele_Snow));
}

// A caller may hold the pointer from getElementList while other types are recorded, so adding a
// type must not move the existing lists.
TEST_F(MatchDataPoolFactoryTest, AnElementListStaysValidWhileOtherTypesAreRecorded) {
  store.createElementAddToCBAndRecord(0, 0, Ele_Ice, 1, 0, 0, 0, 0);
  const std::vector<ItemBase*>* ice = store.getElementList(Ele_Ice);
  // Walking one list while items of many new types are recorded, as spreading elements do.
  const MyElement kinds[] = {Ele_Snow,    Ele_Honey, Ele_Butter, Ele_Chocolate,
                             Ele_WoodBox, Ele_Lamp,  Ele_Jam,    Ele_Frog};
  // The list grows during the walk: one ice at first, one more per pass, stopped by the limit of
  // 8, hence 9 at the end. Indexing is needed because growth would invalidate iterators. Columns 1
  // to 8 in two rows keep all new items in separate cells.
  for (std::size_t i = 0; i < ice->size() && i < 8; ++i) {
    store.createElementAddToCBAndRecord(static_cast<int32_t>(i) + 1, 1, kinds[i], 1, 0, 0, 0, 0);
    store.createElementAddToCBAndRecord(static_cast<int32_t>(i) + 1, 0, Ele_Ice, 1, 0, 0, 0, 0);
  }
  EXPECT_EQ(ice, store.getElementList(Ele_Ice));
  EXPECT_EQ(ice->size(), 9u);
}

TEST_F(MatchDataPoolFactoryTest, PiecesCountsAndTheColourFMission) {
  // The first text line is the top row, row 2, so the A pieces stand at (0, 2), (1, 2) and (0, 1).
  testsupport::boardFromText(store, "AAB\nA.F\n...");
  // A matching piece no longer counts, which leaves two of the three. With the match zone starting
  // at row 2 only the one at (1, 2) remains.
  store.getPieces(0, 2)->setMatchState(MatchState_Matching);
  EXPECT_EQ(store.getPiecesCount(PiecesType_A), 2);
  MatchDataPool::MZ_StartRow = 2;
  EXPECT_EQ(store.getPiecesCountInMatchZone(PiecesType_A), 1);

  store.missionTargetList[Mission_ColorF] = 5;
  store.missionProgressList[Mission_ColorF] = 1;
  // Back to the full board, as the drills and the curtain stand in rows 0 and 1.
  MatchDataPool::MZ_StartRow = 0;
  // The options of a drill are its direction, its colour and the number of pieces it wants.
  store.createElementAddToCBAndRecord(0, 0, Ele_Drill, 1, Direction_Right, PiecesType_F, 3, 0);
  store.createElementAddToCBAndRecord(1, 1, Ele_Drill, 1, Direction_Top, PiecesType_A, 7, 0);
  store.addItemToCBAndRecord(store.makeItem<ItemCurtain>(2, 0, 1, 1, PiecesType_F, 2), 2, 0);
  // The mission still needs 5 - 1 = 4, the drill of colour F adds 3 and the curtain 2.
  EXPECT_EQ(store.getPiecesNecessaryNum(PiecesType_F), 4 + 3 + 2);
  store.missionTargetList[Mission_ColorA] = 2;
  // The drill that wants 7 of colour A is not added: item demand counts for the F mission but not
  // for this one.
  EXPECT_EQ(store.getPiecesNecessaryNum(PiecesType_A), 2);
}

TEST_F(MatchDataPoolFactoryTest, TakeMoveAndPendingKeepCellsAndIndexesInStep) {
  ItemBase* ice = store.createElementAddToCBAndRecord(1, 1, Ele_Ice, 1, 0, 0, 0, 0);
  // Taking an item clears its cell and both indexes but does not destroy it, so its id can still
  // be read below.
  EXPECT_EQ(store.takeItem(ice), ice);
  EXPECT_EQ(store.getFixedTypeItem(1, 1, Ele_Ice), nullptr);
  EXPECT_EQ(store.getElementCount(Ele_Ice), 0);
  EXPECT_EQ(store.getElementById<ItemBase>(ice->ObjUUID()), nullptr);

  ItemBase* chocolate = store.createElementAddToCBAndRecord(2, 2, Ele_Chocolate, 1, 0, 0, 0, 0);
  // A move changes the cell and leaves the type record alone, so the count stays at 1.
  store.moveItemTo(chocolate, 3, 2);
  EXPECT_EQ(store.getMidOrderItem(2, 2, false), nullptr);
  EXPECT_EQ(store.getMidOrderItem(3, 2, false), chocolate);
  EXPECT_EQ(chocolate->getCell(), CoordinateInt(3, 2));
  EXPECT_EQ(store.getElementCount(Ele_Chocolate), 1);
  // A target off the board throws and leaves the item where it was.
  EXPECT_THROW(store.moveItemTo(chocolate, 3, 9), std::out_of_range);
  EXPECT_EQ(store.getMidOrderItem(3, 2, false), chocolate);
  EXPECT_EQ(chocolate->getCell(), CoordinateInt(3, 2));

  Pieces* pieces = store.createPiecesAddToCBAndRecord(4, 4, PiecesType_A, PiecesEffect_None, 1);
  // Pending empties the cell but keeps the piece reachable under the same coordinates and by its
  // id. The piece is locked against moves and swaps meanwhile.
  store.moveItemToPending(pieces);
  EXPECT_EQ(store.getPieces(4, 4), nullptr);
  EXPECT_EQ(store.getItemFromPending(4, 4, Ele_Pieces), pieces);
  EXPECT_TRUE(pieces->isMoveLocked());
  EXPECT_TRUE(pieces->isSwapLocked());
  EXPECT_EQ(store.getPiecesWithID(pieces->ObjUUID()), pieces);
  ItemBase* snow = store.createElementAddToCBAndRecord(5, 5, Ele_Snow, 1, 0, 0, 0, 0);
  // An item other than a piece gets no move lock when it goes to pending, and it drops out of the
  // type index.
  store.moveItemToPending(snow);
  EXPECT_FALSE(snow->isMoveLocked());
  EXPECT_EQ(store.getElementCount(Ele_Snow), 0);

  Pieces* mover = store.createPiecesAddToCBAndRecord(6, 6, PiecesType_B, PiecesEffect_None, 1);
  // Source and target are the same cell here. Clearing the source after filling the target would
  // wipe the piece off the board.
  store.moveMidOrderItem(6, 6, 6, 6, true);
  EXPECT_EQ(store.getPieces(6, 6), mover);  // a move onto its own cell keeps it there
  // With false as the last argument only the cell changes: CurrentPos still points at (6, 6)
  // although the piece now belongs to (6, 5).
  store.moveMidOrderItem(6, 6, 6, 5, false);
  EXPECT_EQ(store.getPieces(6, 5), mover);
  EXPECT_EQ(store.getPieces(6, 6), nullptr);
  EXPECT_EQ(mover->getCell(), CoordinateInt(6, 5));
  EXPECT_EQ(mover->CurrentPos, store.pointForColumnRow(6, 6));
}

TEST_F(MatchDataPoolFactoryTest, DeleteElementByFlags) {
  Pieces* pieces = store.createPiecesAddToCBAndRecord(1, 1, PiecesType_A, PiecesEffect_None, 1);
  // Read before the delete, because the piece goes back to its pool and should not be touched
  // afterwards.
  const uint64_t id = pieces->ObjUUID();
  const std::size_t freeBefore = store.objPoolPieces.freeCount();
  // For a piece the chessboard flag alone is enough to clear the cell, drop the id record and
  // return the object to the pool.
  store.deleteElement(pieces, DelFromChessBoard);
  EXPECT_EQ(store.getPieces(1, 1), nullptr);
  EXPECT_EQ(store.getPiecesWithID(id), nullptr);
  EXPECT_EQ(store.objPoolPieces.freeCount(), freeBefore + 1);

  ItemBase* ice = store.createElementAddToCBAndRecord(2, 2, Ele_Ice, 1, 0, 0, 0, 0);
  // The type-record flag removes the entry in the id index as well, but the item stays in its
  // cell. Both flags are needed to take an ordinary item away completely.
  store.deleteElement(ice, DelFromTypeRecord);
  EXPECT_EQ(store.getElementCount(Ele_Ice), 0);
  EXPECT_EQ(store.getFixedTypeItem(2, 2, Ele_Ice), ice);
  EXPECT_EQ(store.getElementById<ItemBase>(ice->ObjUUID()), nullptr);
  ItemBase* snow = store.createElementAddToCBAndRecord(3, 3, Ele_Snow, 1, 0, 0, 0, 0);
  store.deleteElement(snow, DelFromChessBoard | DelFromTypeRecord);
  EXPECT_EQ(store.getFixedTypeItem(3, 3, Ele_Snow), nullptr);
  EXPECT_EQ(store.getElementCount(Ele_Snow), 0);

  // A part of a multi-cell item leaves its cell but the group stays indexed under its root.
  ItemBase* cake = store.createElementAddToCBAndRecord(5, 5, Ele_JellyCake, 1, 0, 0, 0, 0);
  auto* root = dynamic_cast<ItemMultiLink*>(cake);
  // The last object is used as a part that is not the root, which the ASSERT confirms. Deleting it
  // must not remove the group from the id index.
  ItemMultiLink* part = root->getAllObject().back();
  ASSERT_FALSE(part->isReality());
  store.deleteElement(part, DelFromChessBoard);
  EXPECT_EQ(store.getElementById<ItemBase>(root->ObjUUID()), cake);
}

// performSwap exchanges the cells of the pieces and also the positions stored in the swap. Running
// the same swap a second time therefore undoes it: a goes from (1, 1) to (2, 1) and back.
TEST_F(MatchDataPoolFactoryTest, SwapsExchangeCellsAndCanBeUndone) {
  Pieces* a = store.createPiecesAddToCBAndRecord(1, 1, PiecesType_A, PiecesEffect_None, 1);
  Pieces* b = store.createPiecesAddToCBAndRecord(2, 1, PiecesType_B, PiecesEffect_None, 1);
  MatchSwap* swap = store.spawnMatchSwap();
  swap->setData(a, b, 1, 1, 2, 1);
  store.performSwap(swap);
  EXPECT_EQ(store.getPieces(1, 1), b);
  EXPECT_EQ(store.getPieces(2, 1), a);
  EXPECT_EQ(a->getCell(), CoordinateInt(2, 1));
  EXPECT_EQ(a->CurrentPos, store.pointForColumnRow(2, 1));
  EXPECT_EQ(swap->posA, CoordinateInt(2, 1));
  store.performSwap(swap);
  EXPECT_EQ(store.getPieces(1, 1), a);
  EXPECT_EQ(swap->posA, CoordinateInt(1, 1));

  // Into an empty cell, and the empty-tile swap without pieces leaving the cells alone.
  MatchSwap* empty = store.spawnMatchSwap();
  // With no second piece, a moves to (1, 2) and leaves (1, 1) empty.
  empty->setData(a, nullptr, 1, 1, 1, 2);
  empty->swapWithEmptyTile = true;
  store.performSwap(empty);
  EXPECT_EQ(store.getPieces(1, 2), a);
  EXPECT_EQ(store.getPieces(1, 1), nullptr);
  EXPECT_EQ(empty->posA, CoordinateInt(1, 2));
  MatchSwap* none = store.spawnMatchSwap();
  // With no piece on either side there is nothing to exchange, and posA and posB keep their
  // values.
  none->setData(nullptr, nullptr, 4, 4, 5, 4);
  none->swapWithEmptyTile = true;
  store.performSwap(none);
  EXPECT_EQ(none->posA, CoordinateInt(4, 4));
  EXPECT_EQ(none->posB, CoordinateInt(5, 4));
  store.despawnMatchSwap(swap);
  store.despawnMatchSwap(empty);
  store.despawnMatchSwap(none);
}

TEST_F(MatchDataPoolFactoryTest, WhenAPieceCanBeSwapped) {
  struct Case {
    const char* what;
    std::function<void(MatchDataPool&, Pieces*)> arrange;
    bool could;
  };
  // The first case shows that the untouched piece can be swapped, so each later case fails because
  // of the one obstacle it adds. The obstacles cover the state of the piece, its locks, and the
  // tile, cover and counters of its cell.
  const std::vector<Case> cases{
      {"idle piece", [](MatchDataPool&, Pieces*) {}, true},
      {"matching", [](MatchDataPool&, Pieces* p) { p->setMatchState(MatchState_Matching); }, false},
      {"swapping", [](MatchDataPool&, Pieces* p) { p->BeInSwapping = true; }, false},
      {"dropping", [](MatchDataPool&, Pieces* p) { p->setDropState(DropState_Dropping); }, false},
      {"move locked", [](MatchDataPool&, Pieces* p) { p->increaseDropLock(); }, false},
      {"swap locked", [](MatchDataPool&, Pieces* p) { p->increaseSwapLock(); }, false},
      {"no tile", [](MatchDataPool& s, Pieces* p) { s.deleteTile(p->Column, p->Row); }, false},
      {"combining", [](MatchDataPool&, Pieces* p) { p->BeInCombining = true; }, false},
      {"single strike on its way",
       [](MatchDataPool& s, Pieces* p) {
         s.increaseStateAtColumnRow(p->Column, p->Row, ChessBoardState_SingleMatch, 1);
       },
       false},
      {"under a net",
       [](MatchDataPool& s, Pieces* p) {
         s.createElementAddToCBAndRecord(p->Column, p->Row, Ele_Marshmallow_Net, 1, 0, 0, 0, 0);
       },
       false},
      {"cell not match-valid",
       [](MatchDataPool& s, Pieces* p) {
         s.increaseStateAtColumnRow(p->Column, p->Row, ChessBoardState_InvalidMatch, 1);
       },
       false},
      {"off the board", [](MatchDataPool&, Pieces* p) { p->setColumnRow(40, 40); }, false},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case, since a deleted tile, a net or a cell counter would otherwise block
    // the next piece too.
    freshBoard();
    Pieces* pieces = store.createPiecesAddToCBAndRecord(4, 4, PiecesType_A, PiecesEffect_None, 1);
    c.arrange(store, pieces);
    EXPECT_EQ(store.isPiecesCouldSwap(pieces), c.could) << c.what;
  }
  EXPECT_FALSE(store.isPiecesCouldSwap(nullptr));
  // The argument may be any item; one that is not a piece is refused like null.
  EXPECT_FALSE(store.isPiecesCouldSwap(store.createElementAddToCBAndRecord(2, 2, Ele_Ice, 1, 0, 0, 0, 0)));
}

TEST_F(MatchDataPoolFactoryTest, ListPoolsGiveBackEmptyLists) {
  std::vector<CoordinateInt>* cells = store.spawnPosList();
  // Filled before it goes back, so that an empty list from the next spawn shows that returned
  // lists are cleared.
  cells->assign(5, CoordinateInt(1, 1));
  store.despawnPosList(cells);
  EXPECT_TRUE(store.spawnPosList()->empty());
  std::vector<ItemBase*>* items = store.spawnItemList();
  items->push_back(nullptr);
  store.despawnItemList(items);
  // If the same list went into the pool twice, 6 would be free, and two later callers could be
  // handed the same one.
  store.despawnItemList(items);  // a second give-back is ignored
  EXPECT_EQ(store.listPoolItem.freeCount(), 5u);
  RecordMission* record = store.spawnRecordMission();
  store.despawnRecordMission(record);
  EXPECT_EQ(store.objPoolRecordMission.freeCount(), 10u);
}

}  // namespace
}  // namespace MatchThree
