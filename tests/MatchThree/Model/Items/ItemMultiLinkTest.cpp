/*
 * Tests the base class of items that cover several cells, mostly on a 2x2 group of one root and
 * three parts. Level, drop state, drop and match locks and journey are shared through the root,
 * while swap locks and the stored match state belong to each object. A hit on any cell therefore
 * lowers one common level, and an optional ring of match identifiers keeps one match from counting
 * twice. The last test also covers the small link between two cells.
 */
#include <gtest/gtest.h>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {
namespace {

// Hits from this helper differ only in their identifier. An identifier of 0 takes no part in the
// repeat check.
MatchInfoDef hit(uint64_t id) {
  MatchInfoDef info(MatchType_Normal);
  info.matchUUID = id;
  return info;
}

// A plain 2x2 group in the common layout, root upper-left at (4, 7).
struct Square {
  // As a member it exists before the constructor body runs, so the make callback can already use
  // it.
  ItemArena arena;
  ItemMultiLink* root;
  explicit Square(int32_t level) {
    // ItemLinkLayout places and links the cells while the callback decides how each object is
    // made, here with the same type and level throughout.
    root = ItemLinkLayout::makeGroup<ItemMultiLink>(
        4, 7, ItemLinkLayout::SquareFromLeftTop, {},
        [&](ItemMultiLink* r) { return arena.make<ItemMultiLink>(r, ItemType_Bush, level); });
    root->setData();
  }
  // Valid for 0 to 2, as the root is not in this list. A larger index throws instead of reading
  // past the end.
  ItemMultiLink* part(std::size_t i) { return root->linkedList.at(i); }
};

TEST(ItemMultiLinkTest, GroupLayoutAndLists) {
  Square sq(3);
  ASSERT_EQ(sq.root->linkedList.size(), 3u);
  ASSERT_EQ(sq.root->allObjectList.size(), 4u);
  EXPECT_EQ(sq.root->allObjectList[0], sq.root);
  // Clockwise from the root at (4, 7), which gives the offsets (1, 0), (1, -1) and (0, -1).
  const CoordinateInt cells[] = {{5, 7}, {5, 6}, {4, 6}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sq.part(i)->getCell(), cells[i]);
    EXPECT_EQ(sq.part(i)->OffsetCell, cells[i] - CoordinateInt(4, 7));
    EXPECT_EQ(sq.part(i)->findRealityItem(), sq.root);
    // Comparing addresses shows that a part returns the root's own list and not a copy.
    EXPECT_EQ(&sq.part(i)->getAllObject(), &sq.root->allObjectList);
    EXPECT_FALSE(sq.part(i)->isReality());
  }
  EXPECT_TRUE(sq.root->isReality());
  EXPECT_TRUE(sq.root->IsMultiLinkItem);
  // The root is the upper-left cell, so the lower-left one is a row below it, even when a part is
  // asked.
  EXPECT_EQ(sq.part(1)->GetLeftBottomCoor(), CoordinateInt(4, 6));
  EXPECT_EQ(sq.root->getCellWidth(), 2);
  EXPECT_EQ(sq.root->getCellHeight(), 2);

  // The part has to leave both lists, taking them from 3 to 2 and from 4 to 3.
  sq.root->removeLinkedObject(sq.part(0));
  EXPECT_EQ(sq.root->linkedList.size(), 2u);
  EXPECT_EQ(sq.root->allObjectList.size(), 3u);
  sq.root->onDelete();
  EXPECT_TRUE(sq.root->allObjectList.empty());
}

TEST(ItemMultiLinkTest, PartsForwardTheSharedStateAndKeepTheirOwn) {
  Square sq(3);
  ItemMultiLink* p = sq.part(1);
  EXPECT_NE(sq.root->ObjUUID(), 0u);
  EXPECT_EQ(p->ObjUUID(), sq.root->ObjUUID());

  p->setItemLevel(9);
  EXPECT_EQ(sq.root->ItemLevel(), 9);
  p->setDropState(DropState_Dropping);
  EXPECT_EQ(sq.root->DropState(), DropState_Dropping);
  EXPECT_FALSE(sq.part(0)->isDropStateNone());

  p->increaseDropLock();
  EXPECT_TRUE(sq.root->isMoveLocked());
  EXPECT_TRUE(sq.part(2)->isMoveLocked());
  // The lock is taken through a part and released through the root, which only balances if both
  // use one counter.
  sq.root->decreaseDropLock();
  EXPECT_FALSE(p->isMoveLocked());

  p->increaseBeMatchLock();
  EXPECT_TRUE(sq.part(0)->isBeMatchLocked());

  // Swap locks count per object.
  p->increaseSwapLock();
  // Only the object that took the lock reports it, so a caller that wants the whole group held
  // must lock every object.
  EXPECT_TRUE(p->isSwapLocked());
  EXPECT_FALSE(sq.root->isSwapLocked());
  EXPECT_FALSE(sq.part(0)->isSwapLocked());

  // Match state is per object; the root's answer speaks for all.
  p->setMatchState(MatchState_Matching);
  EXPECT_EQ(sq.root->MatchState(), MatchState_None);
  EXPECT_TRUE(p->isMatchStateNone());
  sq.root->setMatchState(MatchState_Matching);
  EXPECT_FALSE(sq.part(0)->isMatchStateNone());

  // Started from one part, the journey is seen as the same object from the root and from another
  // part.
  ItemJourneyInfo* journey = p->updateNewJourneyInfo({1, 2}, {3, 4});
  EXPECT_EQ(sq.root->getJourneyInfo(), journey);
  EXPECT_EQ(sq.part(2)->getJourneyInfo(), journey);
}

// Level after two hits through two cells, with and without a ring.
TEST(ItemMultiLinkTest, RingCountsOneMatchOnce) {
  struct Case {
    bool ring;
    uint64_t first, second;
    int32_t level;
  };
  // From level 3, two counted hits leave 1. A ring and a repeated 11 make the second hit a repeat,
  // so the level stays at 2. Identifier 0 is not recorded, so both of its hits count even with a
  // ring.
  const Case cases[] = {
      {true, 11, 11, 2}, {true, 11, 12, 1}, {false, 11, 11, 1}, {false, 11, 12, 1}, {true, 0, 0, 1}};
  for (const Case& c : cases) {
    Square sq(3);
    if (c.ring) sq.root->setBrokenIdRing(5, 5);
    EXPECT_TRUE(sq.part(0)->itemMatchDecreaseLevel(1, hit(c.first)));
    const bool second = sq.part(2)->itemMatchDecreaseLevel(1, hit(c.second));
    // The second hit is accepted exactly in the cases that end at 1.
    EXPECT_EQ(second, c.level == 1) << c.ring << " " << c.first << " " << c.second;
    EXPECT_EQ(sq.root->ItemLevel(), c.level) << c.ring << " " << c.first << " " << c.second;
  }
}

TEST(ItemMultiLinkTest, LevelZeroSendsEveryCellIntoRemovalUnlessTheKindWaits) {
  for (bool intoMatching : {true, false}) {
    Square sq(2);
    sq.root->setBrokenIdRing(4, 4);
    sq.root->levelZeroIntoMatching = intoMatching;
    // The strength far exceeds the level of 2, yet the level stops at 0, and hitting a part moves
    // the whole group.
    EXPECT_TRUE(sq.part(1)->itemMatchDecreaseLevel(999, hit(5)));
    EXPECT_EQ(sq.root->ItemLevel(), 0);
    for (ItemMultiLink* obj : sq.root->allObjectList)
      EXPECT_EQ(obj->MatchState(), intoMatching ? MatchState_Matching : MatchState_None);
    // A used-up item refuses and spends no ring entry: the same match counts once it has a level again.
    EXPECT_FALSE(sq.root->itemMatchDecreaseLevel(1, hit(6)));
    sq.root->setItemLevel(1);
    EXPECT_TRUE(sq.part(0)->itemMatchDecreaseLevel(1, hit(6)));
  }
  // This item was never joined to a group or given setData, and allIntoMatching then leaves even
  // its own state alone.
  ItemMultiLink lone(nullptr, ItemType_Bush, 1);
  lone.allIntoMatching();
  EXPECT_EQ(lone.MatchState(), MatchState_None);
}

TEST(ItemMultiLinkTest, RingWrapsAndComparesEveryEntry) {
  ItemMultiLink item(nullptr, ItemType_Bush, 10);
  item.setBrokenIdRing(5, 5);
  // Six identifiers go into five slots: 1 to 5 fill slots 0 to 4, and 6 returns to slot 0 in place
  // of 1.
  for (uint64_t id = 1; id <= 6; ++id) EXPECT_FALSE(item.isBrokenIDRepeatOrRecord(id));
  // The index names the slot written last, not the next free one.
  EXPECT_EQ(item.brokenIdIndex, 0);
  EXPECT_EQ(item.recordBrokenIDList[0], 6u);
  EXPECT_FALSE(item.checkBrokenIDRepeat(1));  // overwritten
  EXPECT_TRUE(item.checkBrokenIDRepeat(4));   // written before the wrap, still compared
  EXPECT_TRUE(item.checkBrokenIDRepeat(6));

  // No wrap value: wraps at the ring's end instead of writing past it.
  ItemMultiLink noWrap(nullptr, ItemType_Bush, 10);
  // With two slots, 1 and 2 fill slots 0 and 1, and 3 goes back to slot 0.
  noWrap.setBrokenIdRing(2, -1);
  for (uint64_t id = 1; id <= 3; ++id) noWrap.recordBrokenID(id);
  EXPECT_EQ(noWrap.brokenIdIndex, 0);
  EXPECT_TRUE(noWrap.checkBrokenIDRepeat(3));

  // Identifier 0 is never recorded; no ring deduplicates nothing.
  EXPECT_FALSE(item.isBrokenIDRepeatOrRecord(0));
  EXPECT_FALSE(item.checkBrokenIDRepeat(0));
  ItemMultiLink bare;
  EXPECT_FALSE(bare.isBrokenIDRepeatOrRecord(3));
  // The same identifier passes twice because there is nowhere to record it, and the index keeps
  // its starting value of -1.
  EXPECT_FALSE(bare.isBrokenIDRepeatOrRecord(3));
  EXPECT_EQ(bare.brokenIdIndex, -1);

  ItemMultiLink huge(nullptr, ItemType_Bush, 1);
  // The request is for 1073741824 entries, so the cap must apply before the list is sized.
  huge.setBrokenIdRing(1 << 30, -1);
  EXPECT_EQ(huge.recordBrokenIDList.size(), static_cast<std::size_t>(ItemMultiLink::MaxBrokenIdEntries));
}

TEST(ItemMultiLinkTest, SetAllMatchProcessTimeAndTwoLink) {
  Square sq(2);
  // Called on a part, it still reaches all four objects.
  sq.part(0)->setAllMatchProcessTime(1.5f);
  for (ItemMultiLink* obj : sq.root->allObjectList) EXPECT_EQ(obj->MatchProcessTime, 1.5f);

  ItemTwoLink link({1, 1}, {1, 2});
  EXPECT_EQ(link.ItemLevel(), 1);
  EXPECT_EQ(link.ItemType, ItemType_None);
  EXPECT_TRUE(link.isLinkedWithPos({1, 2}));
  EXPECT_FALSE(link.isLinkedWithPos({2, 2}));
  EXPECT_EQ(link.getAnotherLinkedPos({1, 1}), CoordinateInt(1, 2));
  EXPECT_EQ(link.getAnotherLinkedPos({1, 2}), CoordinateInt(1, 1));
  // A cell that is neither end gets the first cell as its answer, so isLinkedWithPos has to be
  // asked first if the cell may be foreign.
  EXPECT_EQ(link.getAnotherLinkedPos({9, 9}), CoordinateInt(1, 1));
}

}  // namespace
}  // namespace MatchThree
