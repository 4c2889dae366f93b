/*
 * Checks that pools lend objects and lists, reset them on return and refuse what is not theirs,
 * then covers two small helpers for unique numbers and counted maps. Things go out through spawn
 * and come back through despawn, which puts them on a free stack, so the last one back is the next
 * one out. The manager tests follow the same path with a pool per class. Objects are read after
 * despawn, which works because the pool keeps them alive.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "MatchThree/Model/CollectionPool.h"
#include "MatchThree/Model/DictionaryExtensions.h"
#include "MatchThree/Model/MTPoolManager.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "MatchThree/Model/ObjectPool.h"

namespace MatchThree {
namespace {

// Counts its resets in recycles, which onRecycle never clears, while payload returns to 0. This
// tells an accepted give-back from an ignored one.
struct Counted : PoolableObject {
  int recycles = 0;
  int payload = 0;
  void onRecycle() override {
    ++recycles;
    payload = 0;
  }
};

struct RecordA : Counted {};
struct RecordB : Counted {};

TEST(ObjectPoolTest, GrowsWhenEmptyAndKeepsWhatItMade) {
  ObjectPool<Counted> pool(2);
  EXPECT_EQ(pool.createdCount(), 2u);
  EXPECT_EQ(pool.freeCount(), 2u);

  Counted* a = pool.spawn();
  Counted* b = pool.spawn();
  Counted* c = pool.spawn();  // made now: the stack was empty
  EXPECT_EQ(std::set<Counted*>({a, b, c}).size(), 3u);
  EXPECT_EQ(pool.createdCount(), 3u);
  EXPECT_EQ(c->recycles, 0);  // a fresh object is not reset on the way out

  // Each give-back resets its object once, so the sum is 3. A reset inside spawn as well would
  // raise it, since a and b came from the initial stock.
  pool.despawn(a);
  pool.despawn(b);
  pool.despawn(c);
  EXPECT_EQ(pool.freeCount(), 3u);
  EXPECT_EQ(pool.createdCount(), 3u);
  EXPECT_EQ(a->recycles + b->recycles + c->recycles, 3);
}

TEST(ObjectPoolTest, ReusesTheLastGivenBackAfterResettingIt) {
  ObjectPool<Counted> pool(0);
  Counted* a = pool.spawn();
  a->payload = 7;
  pool.despawn(a);
  EXPECT_EQ(a->recycles, 1);
  Counted* again = pool.spawn();
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->payload, 0);
  EXPECT_EQ(pool.createdCount(), 1u);
  // Two given back come out last first.
  Counted* b = pool.spawn();
  pool.despawn(again);
  pool.despawn(b);
  EXPECT_EQ(pool.spawn(), b);
  EXPECT_EQ(pool.spawn(), a);
}

TEST(ObjectPoolTest, IgnoresSecondGiveBackAndForeignObjects) {
  ObjectPool<Counted> pool(0);
  ObjectPool<Counted> other(1);
  Counted* a = pool.spawn();
  pool.despawn(a);
  pool.despawn(a);  // ignored: would hand `a` out twice
  EXPECT_EQ(pool.freeCount(), 1u);
  EXPECT_EQ(a->recycles, 1);
  // The first spawn takes a off the stack and the second must make a new object. Had the repeat
  // been stacked, two users would share a.
  Counted* first = pool.spawn();
  Counted* second = pool.spawn();
  EXPECT_NE(first, second);

  Counted outsider;
  Counted* fromOther = other.spawn();
  pool.despawn(&outsider);
  pool.despawn(fromOther);
  pool.despawn(nullptr);
  EXPECT_EQ(pool.freeCount(), 0u);
  EXPECT_EQ(outsider.recycles, 0);
  EXPECT_EQ(fromOther->recycles, 0);

  Counted copy = *first;  // a copy belongs to no pool
  pool.despawn(&copy);
  EXPECT_EQ(pool.freeCount(), 0u);
}

TEST(ObjectPoolTest, PrewarmFillsTheFreeStackAndWarmsOnlyWaitingObjects) {
  ObjectPool<Counted> pool(1);
  Counted* lent = pool.spawn();
  // The target counts waiting objects, not all objects made: one is lent and none is free, so
  // three are made and the total is 1 + 3 = 4.
  pool.prewarm(3, [](Counted& obj) { obj.payload = 7; });
  EXPECT_EQ(pool.freeCount(), 3u);
  EXPECT_EQ(pool.createdCount(), 4u);
  EXPECT_EQ(lent->payload, 0);                           // a lent object is not the pool's to touch
  // Three already wait, so a target of 2 makes none, yet the callback still runs on each of them
  // and lifts payload from 7 to 8.
  pool.prewarm(2, [](Counted& obj) { ++obj.payload; });  // never shrinks
  EXPECT_EQ(pool.freeCount(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.spawn()->payload, 8);
  EXPECT_EQ(pool.createdCount(), 4u);

  MTPoolManager manager;
  manager.prewarm<RecordA>(2, [](RecordA& obj) { obj.payload = 1; });  // a missing pool is created
  EXPECT_EQ(manager.spawn<RecordA>()->payload, 1);
  EXPECT_EQ(manager.findPool<RecordA>()->createdCount(), 2u);
}

TEST(CollectionPoolTest, GivesBackEmptiedListsAndIgnoresRepeats) {
  CollectionPool<std::vector<int>, int> pool(3);
  EXPECT_EQ(pool.freeCount(), 3u);
  std::vector<int>* list = pool.spawn();
  list->assign({1, 2, 3, 4, 5});
  pool.despawn(list);
  EXPECT_TRUE(list->empty());
  pool.despawn(list);
  EXPECT_EQ(pool.freeCount(), 3u);
  std::vector<int>* next = pool.spawn();
  EXPECT_EQ(next, list);
  EXPECT_TRUE(next->empty());

  // Ownership has to be checked before emptying, or a caller's own list would lose its element.
  // The free count is 2 because next is still lent.
  std::vector<int> outsider{9};
  pool.despawn(&outsider);
  EXPECT_EQ(outsider.size(), 1u);
  EXPECT_EQ(pool.freeCount(), 2u);
}

TEST(CollectionPoolTest, PrewarmedListsAreReservedEmptyAndStillTracked) {
  CollectionPool<std::vector<int>, int> pool(1);
  std::vector<int>* lent = pool.spawn();
  pool.prewarm(3, [](std::vector<int>& list) { list.reserve(32); });
  EXPECT_EQ(pool.freeCount(), 3u);
  EXPECT_EQ(pool.createdCount(), 4u);
  EXPECT_LT(lent->capacity(), 32u);
  std::vector<int>* warmed = pool.spawn();
  EXPECT_TRUE(warmed->empty());
  EXPECT_GE(warmed->capacity(), 32u);
  // Lists made by the warm-up are the pool's own: given back once, ignored the second time.
  pool.despawn(warmed);
  pool.despawn(warmed);
  pool.despawn(lent);
  EXPECT_EQ(pool.freeCount(), 4u);
}

TEST(MTPoolManagerTest, RoutesByRuntimeClassAndCreatesMissingPools) {
  MTPoolManager manager;
  manager.addPool<RecordA>(2);
  EXPECT_EQ(manager.findPool<RecordA>()->createdCount(), 2u);
  EXPECT_EQ(manager.findPool<RecordB>(), nullptr);

  RecordA* a = manager.spawn<RecordA>();
  RecordB* b = manager.spawn<RecordB>();  // no pool yet: one is made on first use
  ASSERT_NE(manager.findPool<RecordB>(), nullptr);
  EXPECT_EQ(manager.findPool<RecordB>()->createdCount(), 1u);

  // The pointers have base types, so despawn must find the pool by the object's runtime class.
  // Going by pointer type would look for a Counted pool, which does not exist here.
  Counted* viaBaseA = a;
  PoolableObject* viaBaseB = b;
  manager.despawn(viaBaseA);
  manager.despawn(viaBaseB);
  EXPECT_EQ(manager.findPool<RecordA>()->freeCount(), 2u);
  EXPECT_EQ(manager.findPool<RecordB>()->freeCount(), 1u);
  EXPECT_EQ(a->recycles, 1);
  EXPECT_EQ(b->recycles, 1);

  manager.despawn(viaBaseA);  // second give-back
  EXPECT_EQ(manager.findPool<RecordA>()->freeCount(), 2u);

  Counted unpooled;
  manager.despawn(&unpooled);  // no pool for Counted: nothing to give back to
  EXPECT_EQ(manager.findPool<Counted>(), nullptr);
  EXPECT_EQ(unpooled.recycles, 0);
}

TEST(MTPoolManagerTest, ReplacingAPoolLeavesItsObjectsAliveButUnreachable) {
  MTPoolManager manager;
  manager.addPool<RecordA>(1);
  RecordA* old = manager.spawn<RecordA>();
  // The second addPool takes over the RecordA slot, so later calls reach the new pool. Objects of
  // the first must survive this, because borrowers may still hold them.
  manager.addPool<RecordA>(1);
  RecordA* fresh = manager.spawn<RecordA>();
  EXPECT_NE(fresh, old);
  manager.despawn(old);  // made by the replaced pool: not taken by the new one
  EXPECT_EQ(manager.findPool<RecordA>()->freeCount(), 0u);
  old->payload = 3;  // still owned and alive
  EXPECT_EQ(old->recycles, 0);
}

TEST(MTPoolManagerTest, PoolsCollections) {
  MTPoolManager manager;
  manager.addPool<std::vector<int>, int>(1);
  std::vector<int>* list = manager.spawn<std::vector<int>>();
  list->push_back(4);
  manager.despawn(list);
  EXPECT_TRUE(list->empty());
  EXPECT_EQ(manager.spawn<std::vector<int>>(), list);
}

TEST(MatchUUIDCreatorTest, CountsFromOneAfterClear) {
  MatchUUIDCreator& creator = MatchUUIDCreator::getInstance();
  EXPECT_EQ(&creator, &MatchUUIDCreator::getInstance());
  // The instance is shared by the whole process, so the count may start anywhere. Drawing one
  // number first gives clearUUID something to undo.
  creator.getUUID();
  creator.clearUUID();
  EXPECT_EQ(creator.getUUID(), 1u);
  EXPECT_EQ(creator.getUUID(), 2u);
  creator.clearUUID();
}

TEST(DictionaryExtensionsTest, AddOrIncrement) {
  std::map<MyElement, int32_t> counts;
  DictionaryExtensions::AddOrIncrement(counts, Ele_Ice, 2);
  DictionaryExtensions::AddOrIncrement(counts, Ele_Ice, 3);
  DictionaryExtensions::AddOrIncrement(counts, Ele_Fish, -1);
  EXPECT_EQ(counts.at(Ele_Ice), 5);
  EXPECT_EQ(counts.at(Ele_Fish), -1);
  // -1 + INT32_MIN is -2147483649, one below the 32-bit range; adding 2^32 gives INT32_MAX.
  DictionaryExtensions::AddOrIncrement(counts, Ele_Fish, INT32_MIN);  // wraps, no overflow fault
  EXPECT_EQ(counts.at(Ele_Fish), INT32_MAX);
}

}  // namespace
}  // namespace MatchThree
