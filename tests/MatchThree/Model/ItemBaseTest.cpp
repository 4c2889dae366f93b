/*
 * Exercises the rules that the item base class gives to its kinds: how a hit lowers the level and
 * picks a follow-up state, how locks count, how a journey is tracked and what recycling restores.
 * A hit that empties an item may start matching, while one that only wears it down may start a
 * recover. A small derived class supplies the two durations these paths ask for. Items take their
 * ids from one shared creator, so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "MatchThree/Model/ObjectPool.h"

namespace MatchThree {
namespace {

// An item kind with chosen removal and recover times.
class TimedItem : public ItemBase {
 public:
  TimedItem() = default;
  TimedItem(int32_t level, float processTime, float recoverTime) : ItemBase(ItemType_Snow, level) {
    // The parameters hide the fields of the same name, so this-> is needed to reach the fields.
    this->processTime = processTime;
    this->recoverTime = recoverTime;
  }
  float itemMatchProcessTime() const override { return processTime; }
  float itemMatchRecoverTime() const override { return recoverTime; }

  float processTime = 0.0f;
  float recoverTime = 0.0f;
};

// Exists only as a wrong target for the conversion test, where a TimedItem must not be taken for
// it.
class OtherItem : public ItemBase {};

// Clearing the id creator before a test makes its ids start at 1, which the creation test relies
// on. Clearing it afterwards keeps used ids from reaching other tests in the same program.
class ItemBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { MatchUUIDCreator::getInstance().clearUUID(); }
  void TearDown() override { MatchUUIDCreator::getInstance().clearUUID(); }
};

TEST_F(ItemBaseTest, BaseHitRule) {
  struct Case {
    int32_t level;
    int32_t strength;
    bool levelZeroIntoMatching;
    float recoverTime;
    bool taken;
    int32_t levelAfter;
    ::MatchThree::MatchState state;
    ::MatchThree::MatchRecoverState recover;
  };
  // A level of 0 or below refuses the hit. Otherwise the strength is subtracted and the result is
  // held within 0 and INT32_MAX: 3 hit by 999 gives 0, and 1 minus INT32_MIN, which would be
  // 2147483649, gives 2147483647. Reaching 0 starts matching only if levelZeroIntoMatching is set.
  // Staying above 0 starts a recover only if the level went down and the recover time is long
  // enough, as with 3 hit by 1 at 0.5.
  const Case cases[] = {
      {0, 1, true, 0.5f, false, 0, MatchState_None, MatchRecover_None},
      {0, 999, true, 0.5f, false, 0, MatchState_None, MatchRecover_None},
      {-2, 1, true, 0.5f, false, -2, MatchState_None, MatchRecover_None},
      {1, 1, true, 0.5f, true, 0, MatchState_Matching, MatchRecover_None},
      {1, 1, false, 0.5f, true, 0, MatchState_None, MatchRecover_None},
      {1, 2, true, 0.0f, true, 0, MatchState_Matching, MatchRecover_None},
      {3, 999, true, 0.5f, true, 0, MatchState_Matching, MatchRecover_None},
      {3, 1, true, 0.0f, true, 2, MatchState_None, MatchRecover_None},
      {3, 1, true, 0.5f, true, 2, MatchState_None, MatchRecover_Ing},
      {3, 1, true, 0.00001f, true, 2, MatchState_None, MatchRecover_None},  // must exceed the threshold
      {2, 0, true, 0.5f, true, 2, MatchState_None, MatchRecover_None},      // nothing lost, no recover
      {2, -1, true, 0.5f, true, 3, MatchState_None, MatchRecover_None},
      {1, INT32_MIN, true, 0.5f, true, INT32_MAX, MatchState_None, MatchRecover_None},  // no overflow
      {INT32_MAX, INT32_MIN + 1, true, 0.5f, true, INT32_MAX, MatchState_None, MatchRecover_None},
  };
  for (const Case& c : cases) {
    TimedItem item(c.level, 0.3f, c.recoverTime);
    item.levelZeroIntoMatching = c.levelZeroIntoMatching;
    const auto where = ::testing::Message() << "level " << c.level << " strength " << c.strength << " zero "
                                            << c.levelZeroIntoMatching << " recover " << c.recoverTime;
    EXPECT_EQ(item.itemMatchDecreaseLevel(c.strength, MatchInfoDef(MatchType_Normal)), c.taken) << where;
    EXPECT_EQ(item.ItemLevel(), c.levelAfter) << where;
    EXPECT_EQ(item.MatchState(), c.state) << where;
    EXPECT_EQ(item.MatchRecoverState(), c.recover) << where;
    // Each duration is stored only when its state is entered, so a row that starts neither must
    // leave both at 0.
    EXPECT_FLOAT_EQ(item.MatchProcessTime, c.state == MatchState_Matching ? 0.3f : 0.0f) << where;
    EXPECT_FLOAT_EQ(item.MatchRecoverTime, c.recover == MatchRecover_Ing ? c.recoverTime : 0.0f) << where;
  }
}

TEST_F(ItemBaseTest, RecoverOnlyFromIdle) {
  TimedItem item(3, 0.3f, 0.5f);
  item.setMatchState(MatchState_Matching);
  // The recover time of 0.5 is long enough, so the matching state is the one thing that holds the
  // recover back.
  item.itemIntoMatchRecover();
  EXPECT_TRUE(item.isMatchRecoverStateNone());
  // Matching does not refuse the hit itself: the level still falls from 3 to 2, only without a
  // recover.
  EXPECT_TRUE(item.itemMatchDecreaseLevel(1, MatchInfoDef()));
  EXPECT_EQ(item.ItemLevel(), 2);
  EXPECT_TRUE(item.isMatchRecoverStateNone());
  EXPECT_EQ(item.MatchRecoverTime, 0.0f);
}

TEST_F(ItemBaseTest, CreationAndSetData) {
  const ItemBase plain;
  EXPECT_EQ(plain.BlockType, Block_Item);
  EXPECT_EQ(plain.ItemType, ItemType_None);
  EXPECT_EQ(plain.OrderType(), OrderType_None);
  EXPECT_TRUE(plain.levelZeroIntoMatching);
  // Construction draws an id, so creating another item earlier in this test would shift the
  // expected numbers.
  EXPECT_EQ(plain.ObjUUID(), 1u);
  EXPECT_EQ(plain.getCellWidth(), 1);
  EXPECT_FALSE(plain.getEnableDrop());
  EXPECT_FALSE(plain.getEnableSwap());

  ItemBase typed(ItemType_Vine, 4);
  EXPECT_EQ(typed.ItemType, ItemType_Vine);
  EXPECT_EQ(typed.ItemLevel(), 4);
  EXPECT_EQ(typed.ObjUUID(), 2u);
  // Setting new data draws a fresh id as well, so the same object goes from 2 to 3.
  typed.setData(ItemType_Snow, 2);
  EXPECT_EQ(typed.ItemType, ItemType_Snow);
  EXPECT_EQ(typed.ItemLevel(), 2);
  EXPECT_EQ(typed.ObjUUID(), 3u);

  TimedItem timed;
  ItemBase* asBase = &timed;
  // The conversion follows the real type of the object, not the pointer type: it gives the same
  // address for a match and null for another kind.
  EXPECT_EQ(asBase->convertTo<TimedItem>(), &timed);
  EXPECT_EQ(asBase->convertTo<OtherItem>(), nullptr);
}

TEST_F(ItemBaseTest, LockCountersPairUp) {
  ItemBase item;
  item.increaseDropLock();
  item.increaseDropLock();
  // Locks are counted, not switched: two increases need two decreases before the item is free
  // again.
  item.decreaseDropLock();
  EXPECT_TRUE(item.isMoveLocked());
  item.decreaseDropLock();
  EXPECT_FALSE(item.isMoveLocked());

  item.increaseSwapLock();
  item.increaseBeMatchLock();
  EXPECT_TRUE(item.isSwapLocked());
  EXPECT_TRUE(item.isBeMatchLocked());
  item.decreaseSwapLock();
  item.decreaseBeMatchLock();
  item.decreaseBeMatchLock();  // no lower bound
  EXPECT_FALSE(item.isSwapLocked());
  EXPECT_EQ(item.beMatchLockedTimes, -1);
  EXPECT_FALSE(item.isBeMatchLocked());
}

TEST_F(ItemBaseTest, JourneyRecordIsMadeOnceAndTellsAMoveOutOfTheCell) {
  ItemBase item;
  item.setColumnRow(2, 3);
  EXPECT_EQ(item.getJourneyInfo(), nullptr);
  // With no journey record yet, the question must answer false and not read through a null
  // pointer.
  EXPECT_FALSE(item.isMovingOutOfCell());

  ItemJourneyInfo* journey = item.updateNewJourneyInfo({2, 2}, {2, 0});
  ASSERT_NE(journey, nullptr);
  EXPECT_EQ(journey->journeyState, JourneyState_Init);
  EXPECT_EQ(journey->stationCell, CoordinateInt(2, 2));
  EXPECT_EQ(journey->destinationCell, CoordinateInt(2, 0));
  EXPECT_FALSE(item.isMovingOutOfCell());  // not moving yet

  journey->journeyState = JourneyState_Moving;
  EXPECT_TRUE(item.isMovingOutOfCell());
  // The second update refills the existing record, so a pointer taken earlier stays valid but
  // shows new cells.
  EXPECT_EQ(item.updateNewJourneyInfo({2, 3}, {2, 1}), journey);
  EXPECT_EQ(journey->destinationCell, CoordinateInt(2, 1));
  EXPECT_FALSE(item.isMovingOutOfCell());  // heading for its own cell
}

TEST_F(ItemBaseTest, RecycleRestoresItemFieldsAndKeepsTheJourneyRecord) {
  ObjectPool<ItemBase> pool(1);
  // The item is changed away from its defaults first, so that each check after despawn proves a
  // real reset.
  ItemBase* item = pool.spawn();
  item->setData(ItemType_Vine, 3);
  item->setOrderType(OrderType_Top);
  item->setIsForbidItemDropIn(true);
  item->setIsForbidItemDropOut(true);
  item->setIsForbidItemSwap(true);
  item->setIsPermanent(true);
  item->setIsLinkItemAppear(true);
  item->IsForbidPiecesNormalMatch = true;
  item->MatchBaseScore = 40;
  item->IsMultiLinkItem = true;
  item->levelZeroIntoMatching = false;
  item->IsPieces = true;
  item->BeInSwapping = true;
  item->IsDropFromOut = true;
  item->MovedOverJust = true;
  // Pointing the item at itself gives a non-null value to clear without needing a second item.
  item->MirroringItem = item;
  item->increaseDropLock();
  item->increaseSwapLock();
  item->increaseBeMatchLock();
  ItemJourneyInfo* journey = item->updateNewJourneyInfo({1, 1}, {1, 0});
  journey->journeyState = JourneyState_Moving;
  journey->arriveStationCell = true;
  journey->moveToStationCount = 2;

  pool.despawn(item);
  // The pool still holds the object after despawn, so its fields can be read while the pool lives.
  EXPECT_EQ(item->BlockType, Block_Item);
  // Live ids start at 1, so 0 marks an item without one.
  EXPECT_EQ(item->ObjUUID(), 0u);
  EXPECT_EQ(item->ItemType, ItemType_None);
  EXPECT_EQ(item->ItemLevel(), 0);
  EXPECT_EQ(item->OrderType(), OrderType_None);
  EXPECT_FALSE(item->IsForbidItemDropIn());
  EXPECT_FALSE(item->IsForbidItemDropOut());
  EXPECT_FALSE(item->IsForbidItemSwap());
  EXPECT_FALSE(item->IsPermanent());
  EXPECT_FALSE(item->IsLinkItemAppear());
  EXPECT_FALSE(item->IsForbidPiecesNormalMatch);
  EXPECT_EQ(item->MatchBaseScore, 0);
  EXPECT_FALSE(item->IsMultiLinkItem);
  EXPECT_TRUE(item->levelZeroIntoMatching);
  EXPECT_FALSE(item->IsPieces);
  EXPECT_FALSE(item->BeInSwapping);
  EXPECT_FALSE(item->IsDropFromOut);
  EXPECT_FALSE(item->MovedOverJust);
  EXPECT_EQ(item->MirroringItem, nullptr);
  EXPECT_FALSE(item->isMoveLocked());
  EXPECT_FALSE(item->isSwapLocked());
  EXPECT_FALSE(item->isBeMatchLocked());
  // The record keeps its address and only its contents are reset, so reuse needs no new
  // allocation.
  EXPECT_EQ(item->getJourneyInfo(), journey);
  EXPECT_EQ(journey->journeyState, JourneyState_None);
  EXPECT_FALSE(journey->arriveStationCell);
  EXPECT_EQ(journey->moveToStationCount, 0);
  EXPECT_EQ(journey->stationCell, CoordinateInt(0, 0));
}

}  // namespace
}  // namespace MatchThree
