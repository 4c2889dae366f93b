/*
 * Checks how a MatchItem, one board cell, files, finds, removes and tears down the items standing
 * on it. Layered items go into four slots, Bottom, Middle, High and Top, while OrderType_None
 * items go into a separate unlayered list; an item can also leave its slot for a pending list.
 * Tests hand the cell pointers to local items and read the outcome back through its queries, so
 * comparisons are by address. The cell is declared before its items and therefore outlives them,
 * so a cell destructor that touched its items would reach objects already destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {
namespace {

// An item of any element and layer, with the hooks the cell reads set by hand.
class TestItem : public ItemBase {
 public:
  // Level 1 is the default, so only tests that compare levels, such as the normal match one with
  // its level 0 covers, need to pass it.
  TestItem(MyElement element, OrderTypeEnum order, int32_t level = 1) {
    setElementType(element);
    setOrderType(order);
    setItemLevel(level);
  }
  bool getEnableDrop() const override { return drops; }
  bool getBreakJamSpread() const override { return breaksJam; }
  // Says yes to exactly one match type, which lets a test tell which item made the cell answer
  // yes. With takesHit left at MatchType_None, a bomb or colour hit gets a no.
  bool itemNeedEffectMatch(MatchTypeEnum matchType) override { return matchType == takesHit; }
  // Only records the call and frees nothing, as the items are locals of the test. Several items
  // share one log, so the order of its entries is the order in which the cell tore them down.
  void onDelete() override {
    if (deleteLog != nullptr) deleteLog->push_back(this);
  }

  bool drops = false;
  bool breaksJam = false;
  MatchTypeEnum takesHit = MatchType_None;
  // Borrowed, and null by default, in which case onDelete leaves no trace.
  std::vector<const ItemBase*>* deleteLog = nullptr;
};

TEST(MatchItemTest, AddFilesByLayerRefusingATakenSlotAndKeepsUnlayeredItemsOnce) {
  MatchItem cell(2, 3);
  Pieces first;
  Pieces second;
  TestItem spawner(Ele_ItemExit, OrderType_None);
  TestItem fence(Ele_Fence, OrderType_None);
  TestItem ice(Ele_Ice, OrderType_Bottom);
  TestItem secondIce(Ele_Ice, OrderType_Bottom);

  // The null stands last, so the five entries before it are still filed although the call answers
  // false. The spawner is listed twice but must show up once in getOtherItems below.
  EXPECT_FALSE(cell.addItems({&first, &spawner, &ice, &fence, &spawner, nullptr})) << "null is refused";
  EXPECT_FALSE(cell.addItem(&second)) << "the middle slot holds the first piece";
  // Names the other item standing in the way. The answer is null when the asking item holds the
  // slot itself, as first does, or has no layer, as the spawner does.
  EXPECT_EQ(cell.getSlotOccupant(&second), &first);
  // The ice already holds Bottom, so secondIce is turned away and the whole call answers false;
  // the fence, filed before, must not be listed a second time.
  EXPECT_FALSE(cell.addItems({&secondIce, &fence}));
  EXPECT_TRUE(cell.addItem(&first)) << "filing the item its slot holds changes nothing";
  EXPECT_EQ(cell.getSlotOccupant(&first), nullptr);
  EXPECT_EQ(cell.getSlotOccupant(&spawner), nullptr);

  EXPECT_EQ(cell.getMidOrderItem(), &first);
  EXPECT_EQ(cell.getBottomOrderItem(), &ice);
  EXPECT_EQ(cell.getOtherItems(), (std::vector<ItemBase*>{&spawner, &fence}));
  EXPECT_TRUE(cell.removeItem(&first));
  EXPECT_TRUE(cell.addItem(&second)) << "a freed slot takes the next item";
  EXPECT_EQ(cell.getItemAtOrder(OrderType_Middle), &second);
  EXPECT_TRUE(cell.isHaveFixedOrderTypeItem(OrderType_Bottom));
  EXPECT_FALSE(cell.isHaveFixedOrderTypeItem(OrderType_Top));

  // Layer 4 is one past the last of the four slots. Filing throws on it, whereas the lookups in
  // the next test take the same value and answer null.
  TestItem badLayer(Ele_Honey, static_cast<OrderTypeEnum>(4));
  EXPECT_THROW(cell.addItem(&badLayer), std::out_of_range);
}

TEST(MatchItemTest, LayerIndexesOutsideTheSlotsAnswerNone) {
  MatchItem cell(0, 0);
  TestItem items[4] = {{Ele_Ice, OrderType_Bottom},
                       {Ele_Jam, OrderType_Middle},
                       {Ele_Honey, OrderType_High},
                       {Ele_Butter, OrderType_Top}};
  // With all four slots taken, a null below can't come from an empty slot; it has to come from the
  // range check. The values -1 and 4 are the nearest misses on either side.
  for (TestItem& item : items) cell.addItem(&item);
  for (int32_t order : {-1, 4, -9999, 1000}) {
    EXPECT_EQ(cell.getItemAtOrder(static_cast<OrderTypeEnum>(order)), nullptr) << order;
    EXPECT_FALSE(cell.isHaveFixedOrderTypeItem(static_cast<OrderTypeEnum>(order))) << order;
  }
}

TEST(MatchItemTest, RemoveLooksInTheSlotsThenTheUnlayeredThenThePendingItems) {
  MatchItem cell(0, 0);
  Pieces piece;
  TestItem honey(Ele_Honey, OrderType_High);
  TestItem portal(Ele_Transmit_Out, OrderType_None);
  // Same element and layer as honey but never added, so it shows that the cell goes by the pointer
  // and not by the kind of item.
  TestItem stranger(Ele_Honey, OrderType_High);
  cell.addItems({&piece, &honey, &portal});

  // Empties the High slot and puts honey on the pending list, where it can still be looked up by
  // element and removed.
  cell.moveItemToPending(&honey);
  cell.moveItemToPending(&portal);  // not in a slot: stays where it is
  cell.moveItemToPending(&stranger);
  EXPECT_EQ(cell.getHighOrderItem(), nullptr);
  EXPECT_EQ(cell.getPendingItems(), (std::vector<ItemBase*>{&honey}));
  EXPECT_EQ(cell.getOtherItems(), (std::vector<ItemBase*>{&portal}));
  EXPECT_EQ(cell.getItemFromPending(Ele_Honey), &honey);
  EXPECT_EQ(cell.getItemFromPending(Ele_Butter), nullptr);

  // Honey is pending at this point, so a removal that compared elements would wrongly take it in
  // the stranger's place.
  EXPECT_FALSE(cell.removeItem(&stranger));
  EXPECT_FALSE(cell.removeItem(nullptr));
  EXPECT_EQ(cell.getMidOrderItem(), &piece);
  EXPECT_TRUE(cell.removeItem(&piece));
  EXPECT_TRUE(cell.removeItem(&portal));
  // The High slot is empty by now, so this succeeds only because the search goes on to the pending
  // list. The repeat on the next line finds honey nowhere and answers false.
  EXPECT_TRUE(cell.removeItem(&honey));
  EXPECT_FALSE(cell.removeItem(&honey));
  EXPECT_TRUE(cell.isNotAnyOrderItem());
  EXPECT_TRUE(cell.getOtherItems().empty());
  EXPECT_TRUE(cell.getPendingItems().empty());
}

TEST(MatchItemTest, TransferBoardTakesTheLayeredStackTopFirstAndLeavesUnlayeredItems) {
  MatchItem cell(0, 0);
  TestItem ice(Ele_Ice, OrderType_Bottom);
  Pieces piece;
  TestItem roof(Ele_RoofTile, OrderType_Top);
  TestItem fence(Ele_Fence, OrderType_None);
  cell.addItems({&ice, &piece, &roof, &fence});

  std::vector<ItemBase*> carried{&fence};  // appended to, not replaced
  // High is empty and is skipped without leaving a null: after the fence already in the list come
  // roof from Top, piece from Middle and ice from Bottom.
  cell.removeAwayWithTransBoard(carried);
  EXPECT_EQ(carried, (std::vector<ItemBase*>{&fence, &roof, &piece, &ice}));
  EXPECT_TRUE(cell.isNotAnyOrderItem());
  EXPECT_EQ(cell.getOtherItems(), (std::vector<ItemBase*>{&fence}));

  // The same items can be filed again because the transfer emptied their slots.
  cell.addItems({&ice, &piece});
  EXPECT_EQ(cell.removeMidOrderItem(), &piece);
  EXPECT_EQ(cell.removeMidOrderItem(), nullptr);
  EXPECT_EQ(cell.removeBottomOrderItem(), &ice);
  // The setter skips the filing by layer that addItem does, so an OrderType_Top item ends up in
  // Middle. The getters then go by what the slot holds: roof is the non-piece there, and no piece
  // is found.
  cell.setMidOrderItem(&roof);  // by hand, whatever its layer
  EXPECT_EQ(cell.getMidOrderItem(), &roof);
  EXPECT_EQ(cell.getMidOrderNotPiecesItem(), &roof);
  EXPECT_EQ(cell.getMidOrderPieces(), nullptr);
}

TEST(MatchItemTest, WholeItemsAreTheLayersBottomUpThenUnlayeredInEachCellsOwnBuffer) {
  MatchItem cell(0, 0);
  MatchItem other(1, 0);
  TestItem ice(Ele_Ice, OrderType_Bottom);
  Pieces piece;
  TestItem honey(Ele_Honey, OrderType_High);
  TestItem butter(Ele_Butter, OrderType_Top);
  TestItem spawner(Ele_ItemExit, OrderType_None);
  TestItem arriving(Ele_Jam, OrderType_Middle);
  // Added out of layer order on purpose, so the bottom-up result can't be mere insertion order.
  cell.addItems({&spawner, &butter, &ice, &piece, &honey});
  // Pending items are not part of the whole list, and neither is the item set as arriving on the
  // next line.
  cell.moveItemToPending(&honey);
  cell.setWillArriveItem(&arriving);
  other.addItem(&arriving);

  // Held as a reference, not a copy, so that the second comparison sees whatever the buffer
  // contains after the other cell has filled its own. A buffer shared between cells would then
  // read as arriving alone.
  const std::vector<ItemBase*>& whole = cell.getWholeItems();
  EXPECT_EQ(whole, (std::vector<ItemBase*>{&ice, &piece, &butter, &spawner}));
  EXPECT_EQ(other.getWholeItems(), (std::vector<ItemBase*>{&arriving}));
  EXPECT_EQ(whole, (std::vector<ItemBase*>{&ice, &piece, &butter, &spawner})) << "another cell's call";
  EXPECT_EQ(cell.getWillArriveItem(), &arriving);
}

TEST(MatchItemTest, DeleteTearsDownSlotsThenUnlayeredThenPendingAndKeepsFourEmptySlots) {
  std::vector<const ItemBase*> log;
  MatchItem cell(0, 0);
  TestItem ice(Ele_Ice, OrderType_Bottom);
  TestItem jam(Ele_Jam, OrderType_Middle);
  TestItem honey(Ele_Honey, OrderType_High);
  TestItem butter(Ele_Butter, OrderType_Top);
  TestItem spawner(Ele_ItemExit, OrderType_None);
  TestItem fence(Ele_Fence, OrderType_None);
  for (TestItem* item : {&ice, &jam, &honey, &butter, &spawner, &fence}) item->deleteLog = &log;
  // The filing order differs from the expected teardown order, which has to come from the slots:
  // ice, jam, butter, then spawner and fence as they were added.
  cell.addItems({&butter, &spawner, &honey, &fence, &jam, &ice});
  // Takes honey out of the High slot, so it is torn down last, after the unlayered items, and not
  // between jam and butter.
  cell.moveItemToPending(&honey);
  // Jam is both filed and announced as arriving, yet the log must hold it once: the arriving
  // pointer is cleared without a second onDelete.
  cell.setWillArriveItem(&jam);

  cell.onDelete();
  EXPECT_EQ(log, (std::vector<const ItemBase*>{&ice, &jam, &butter, &spawner, &fence, &honey}));
  // The slots are emptied but not dropped, so lookups by layer, like the Top one below, still have
  // a place to read.
  EXPECT_EQ(cell.getCommonItems().size(), 4u);
  EXPECT_TRUE(cell.isNotAnyOrderItem());
  EXPECT_TRUE(cell.getOtherItems().empty());
  EXPECT_TRUE(cell.getPendingItems().empty());
  EXPECT_EQ(cell.getWillArriveItem(), nullptr);
  EXPECT_EQ(cell.getItemAtOrder(OrderType_Top), nullptr);
  EXPECT_TRUE(cell.getWholeItems().empty());
}

TEST(MatchItemTest, CoverTestsLookAtTopThenHighOnlyAndCanSkipBusyItems) {
  MatchItem cell(0, 0);
  TestItem blocker(Ele_Jam, OrderType_Middle);  // a non-piece in the Middle slot
  cell.addItem(&blocker);
  EXPECT_FALSE(cell.isHaveHighThanMidOrderItem(false));
  // The Middle slot counts as above Bottom but not as above Middle, so the same blocker is found
  // here and ignored by the query before it.
  EXPECT_EQ(cell.getHighThanBottomOrderItem(false), &blocker);
  EXPECT_TRUE(cell.isHaveNotPiecesItem());

  TestItem honey(Ele_Honey, OrderType_High);
  TestItem butter(Ele_Butter, OrderType_Top);
  cell.addItems({&honey, &butter});
  EXPECT_EQ(cell.getHighThanMidOrderItem(false), &butter);
  // The flag decides whether a busy item counts. With false the matching butter still answers;
  // with true the search passes over it and goes down to honey.
  butter.setMatchState(MatchState_Matching);
  EXPECT_EQ(cell.getHighThanMidOrderItem(false), &butter);
  EXPECT_EQ(cell.getHighThanMidOrderItem(true), &honey);
  // MatchOver is busy too, not just Matching. Both covers are now skipped, so nothing is left
  // above Middle, and the search above Bottom falls through to the blocker.
  honey.setMatchState(MatchState_MatchOver);
  EXPECT_FALSE(cell.isHaveHighThanMidOrderItem(true));
  EXPECT_EQ(cell.getHighThanBottomOrderItem(true), &blocker);
  blocker.setMatchState(MatchState_Matching);
  EXPECT_FALSE(cell.isHaveHighThanBottomOrderItem(true));
  EXPECT_TRUE(cell.isHaveHighThanBottomOrderItem(false));
}

TEST(MatchItemTest, ForbidFlagsCountOnlyCoversAndOptionallyOnlyIdleOnes) {
  MatchItem cell(0, 0);
  TestItem blocker(Ele_Jam, OrderType_Middle);
  // All three flags are set on the blocker, yet each query answers no, because an item in the
  // Middle slot is not a cover.
  blocker.setIsForbidItemDropIn(true);
  blocker.setIsForbidItemDropOut(true);
  blocker.setIsForbidItemSwap(true);
  cell.addItem(&blocker);
  EXPECT_FALSE(cell.isHaveForbidItemDropIn(false));
  EXPECT_FALSE(cell.isHaveForbidItemDropOut(false));
  EXPECT_FALSE(cell.isHaveForbidItemSwap(false));

  TestItem net(Ele_Marshmallow_Net, OrderType_High);
  net.setIsForbidItemDropOut(true);
  net.setIsForbidItemSwap(true);
  TestItem roof(Ele_RoofTile, OrderType_Top);
  // Roof is the only cover that forbids dropping in, and it is matching, so that answer turns to
  // no once busy covers are skipped. The idle net keeps the other two answers at yes.
  roof.setIsForbidItemDropIn(true);
  roof.setMatchState(MatchState_Matching);
  cell.addItems({&net, &roof});
  EXPECT_TRUE(cell.isHaveForbidItemDropIn(false));
  EXPECT_FALSE(cell.isHaveForbidItemDropIn(true));
  EXPECT_TRUE(cell.isHaveForbidItemDropOut(true));
  EXPECT_TRUE(cell.isHaveForbidItemSwap(true));
  net.setMatchState(MatchState_Matching);
  EXPECT_FALSE(cell.isHaveForbidItemSwap(true));
  EXPECT_TRUE(cell.isHaveForbidItemSwap(false));
}

TEST(MatchItemTest, NormalMatchIsForbiddenByFlyAndOverCoversAboveThePiece) {
  // One row per cover put over a piece. For example, honey at level 0 forbids the match when any
  // level counts but not when only levels above zero do, and it is an over cover in both cases.
  struct Case {
    MyElement element;
    OrderTypeEnum order;
    int32_t level;
    bool forbidAnyLevel;
    bool forbidAboveZero;
    // Not the same as forbidding the match: the fly forbids it at level 1 but is no over cover.
    bool overCover;
  };
  const Case cases[] = {
      {Ele_Fly, OrderType_High, 1, true, true, false},
      {Ele_IceBrick, OrderType_High, 2, true, true, true},
      {Ele_Honey, OrderType_High, 0, true, false, true},
      {Ele_Butter, OrderType_Top, 1, true, true, true},
      {Ele_RoofTile, OrderType_Top, 0, true, false, true},
      {Ele_IceBox, OrderType_High, 1, false, false, false},
      {Ele_Marshmallow_Net, OrderType_High, 1, false, false, false},
      {Ele_Honey, OrderType_Middle, 1, false, false, false},  // not a cover from the Middle slot
  };
  for (const Case& c : cases) {
    MatchItem cell(0, 0);
    Pieces piece;
    TestItem cover(c.element, c.order, c.level);
    // The piece comes first and takes the Middle slot, so the Middle honey of the last row is
    // refused and that cell is left with the piece alone.
    cell.addItems({&piece, &cover});
    EXPECT_EQ(cell.isHaveForbidPiecesNormalMatch(false), c.forbidAnyLevel) << c.element << "/" << c.level;
    EXPECT_EQ(cell.isHaveForbidPiecesNormalMatch(true), c.forbidAboveZero) << c.element << "/" << c.level;
    EXPECT_EQ(cell.isHaveOverCoverPieces(), c.overCover) << c.element;
  }
}

TEST(MatchItemTest, UnlayeredQueriesFindSpawnersPortalsHolesAndFencesBySide) {
  MatchItem cell(0, 0);
  TestItem spawner(Ele_ItemExit, OrderType_None);
  ItemFence bottom(0, 0, 1, CoordinateInt(0, -1));
  ItemFence left(0, 0, 1, CoordinateInt(-1, 0));
  // Stands on the same side as left. The lookup returns the first match in filing order, so this
  // one is never the answer.
  ItemFence secondLeft(0, 0, 1, CoordinateInt(-1, 0));
  TestItem notAFenceClass(Ele_Fence, OrderType_None);  // no side to compare: skipped
  cell.addItems({&spawner, &notAFenceClass, &bottom, &left, &secondLeft});

  EXPECT_TRUE(cell.isNotAnyOrderItem());
  EXPECT_TRUE(cell.isHavePiecesCreate());
  // Asked before and after the portal and the hole are added, which shows that other unlayered
  // items, such as the spawner, don't set these answers off.
  EXPECT_FALSE(cell.isHaveTransmitOut());
  EXPECT_FALSE(cell.isHaveCollectionHole());
  EXPECT_EQ(cell.getItemFence(CoordinateInt(-1, 0)), &left);
  EXPECT_EQ(cell.getItemFence(CoordinateInt(0, -1)), &bottom);
  EXPECT_FALSE(cell.isHaveItemFence(CoordinateInt(1, 0)));
  EXPECT_TRUE(cell.isHaveItemFence(CoordinateInt(-1, 0)));

  TestItem exit(Ele_Transmit_Out, OrderType_None);
  TestItem hole(Ele_CollectOut, OrderType_None);
  cell.addItems({&exit, &hole});
  EXPECT_TRUE(cell.isHaveTransmitOut());
  EXPECT_TRUE(cell.isHaveCollectionHole());
}

TEST(MatchItemTest, FixedTypeLookupSearchesWhereTheElementsLayerPutsIt) {
  MatchItem cell(0, 0);
  Pieces piece;
  TestItem honey(Ele_Honey, OrderType_High);
  TestItem fence(Ele_Fence, OrderType_None);
  // The lookup turns the element into a layer and searches just there. A fly is sought in High,
  // which holds honey, so this one in Top is not found although it is in the cell.
  TestItem misplacedFly(Ele_Fly, OrderType_Top);  // the table puts flies in High
  cell.addItems({&piece, &honey, &fence, &misplacedFly});

  EXPECT_EQ(cell.getFixedTypeItem(Ele_Pieces), &piece);
  EXPECT_EQ(cell.getFixedTypeItem(Ele_Honey), &honey);
  EXPECT_EQ(cell.getFixedTypeItem(Ele_Fence), &fence);
  EXPECT_EQ(cell.getFixedTypeItem(Ele_IceBrick), nullptr) << "High holds honey, not an ice brick";
  EXPECT_FALSE(cell.isHaveFixedItem(Ele_Fly));
  EXPECT_FALSE(cell.isHaveFixedItem(Ele_ItemExit));
  EXPECT_TRUE(cell.isHaveFixedItem(Ele_Honey));
}

TEST(MatchItemTest, EffectAndJamQueriesAskEveryLayerItem) {
  MatchItem cell(0, 0);
  TestItem ice(Ele_Ice, OrderType_Bottom);
  ice.takesHit = MatchType_Bomb;
  TestItem jam(Ele_Jam, OrderType_Middle);
  jam.breaksJam = true;
  jam.drops = true;
  TestItem spawner(Ele_ItemExit, OrderType_None);
  // Both hooks are set on an unlayered item, so it would turn the colour query true if the cell
  // asked it.
  spawner.takesHit = MatchType_Color;
  spawner.breaksJam = true;
  cell.addItems({&ice, &jam, &spawner});

  EXPECT_TRUE(cell.isHaveNeedEffectMatchItem(MatchType_Bomb));
  EXPECT_FALSE(cell.isHaveNeedEffectMatchItem(MatchType_Color)) << "unlayered items are not asked";
  EXPECT_TRUE(cell.isHaveBreakJamSpread(false));
  EXPECT_FALSE(cell.isHaveBreakJamSpread(true)) << "a droppable item is skipped";
  // The ice doesn't drop, so the query that skips droppable items now has a layer item that says
  // yes.
  ice.breaksJam = true;
  EXPECT_TRUE(cell.isHaveBreakJamSpread(true));

  Pieces piece;
  // Jam has to leave first, since the Middle slot takes one item. Both steps are asserts because
  // the checks after them make sense only with the piece in place.
  ASSERT_TRUE(cell.removeItem(&jam));
  ASSERT_TRUE(cell.addItem(&piece));
  // The same question answered no above; the piece now in the Middle slot is what takes the colour
  // hit.
  EXPECT_TRUE(cell.isHaveNeedEffectMatchItem(MatchType_Color));
  EXPECT_EQ(cell.getMidOrderPieces(), &piece);
  EXPECT_EQ(cell.getMidOrderNotPiecesItem(), nullptr);
  EXPECT_TRUE(cell.isHaveNotPiecesItem()) << "the ice below is not a piece";
  cell.removeBottomOrderItem();
  EXPECT_FALSE(cell.isHaveNotPiecesItem());
}

// The topmost item that is not matching decides the tap, and lower ones are not tried after it. A
// dropping cover therefore gives null even over an idle piece, while a matching cover lets the
// piece answer.
TEST(MatchItemTest, TapIsAnsweredByTheHighestIdleItemUnlessItOrWhatItRidesOnIsDropping) {
  enum Cover { NoCover, PlainCover, Fly, IceBox };
  struct Case {
    const char* name;
    Cover cover;
    bool coverBusy;      // MatchState not None: passed over
    bool coverDropping;  // DropState not None
    bool pieceDropping;
    bool coverAttached;  // the fly or ice box rides on the piece
    int expected;        // 0 none, 1 the cover, 2 the piece
  };
  // The rows for a fly or ice box set the state of the piece below as well. With the fly attached,
  // a dropping piece blocks the tap; unattached, the fly answers over the same dropping piece, so
  // what counts is the attachment and not the slot underneath.
  const Case cases[] = {
      {"idle piece", NoCover, false, false, false, false, 2},
      {"dropping piece", NoCover, false, false, true, false, 0},
      {"idle cover over piece", PlainCover, false, false, false, false, 1},
      {"dropping cover over idle piece", PlainCover, false, true, false, false, 0},
      {"matching cover is passed over", PlainCover, true, true, false, false, 2},
      {"fly on idle piece", Fly, false, false, false, true, 1},
      {"fly on dropping piece", Fly, false, false, true, true, 0},
      {"dropping fly", Fly, false, true, false, true, 0},
      {"fly on nothing", Fly, false, false, true, false, 1},
      {"ice box on idle item", IceBox, false, false, false, true, 1},
      {"ice box on dropping item", IceBox, false, false, true, true, 0},
  };
  for (const Case& c : cases) {
    MatchItem cell(4, 4);
    Pieces piece;
    if (c.pieceDropping) piece.setDropState(DropState_Dropping);
    TestItem plain(Ele_RoofTile, OrderType_Top);
    ItemFly fly(1);
    // Both riders are set up for each row, but only the one chosen as cover is filed in the cell,
    // so the other has no say.
    fly.AttachPieces = c.coverAttached ? &piece : nullptr;
    ItemIceBox iceBox(1);
    iceBox.AttachItem = c.coverAttached ? &piece : nullptr;
    ItemBase* cover = c.cover == PlainCover ? static_cast<ItemBase*>(&plain)
                      : c.cover == Fly      ? static_cast<ItemBase*>(&fly)
                      : c.cover == IceBox   ? static_cast<ItemBase*>(&iceBox)
                                            : nullptr;
    cell.addItem(&piece);
    if (cover != nullptr) {
      cell.addItem(cover);
      if (c.coverBusy) cover->setMatchState(MatchState_Matching);
      if (c.coverDropping) cover->setDropState(DropState_Dropping);
    }
    ItemBase* expected = c.expected == 1 ? cover : c.expected == 2 ? static_cast<ItemBase*>(&piece) : nullptr;
    // The cell stands at column 4, row 4, and is asked with -7 and 99: the coordinates passed in
    // must not change the answer.
    EXPECT_EQ(cell.getClickRespondItemAtColumnRow(-7, 99), expected) << c.name;
  }

  MatchItem floorOnly(0, 0);
  TestItem ice(Ele_Ice, OrderType_Bottom);
  TestItem spawner(Ele_ItemExit, OrderType_None);
  floorOnly.addItems({&ice, &spawner});
  EXPECT_EQ(floorOnly.getClickRespondItemAtColumnRow(0, 0), nullptr)
      << "floors and unlayered items never answer";
}

}  // namespace
}  // namespace MatchThree
