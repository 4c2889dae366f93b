/*
 * Exercises the eight child slots of a connection node, first directly and then through an object
 * pool that recycles the node. The fixture lends out addresses from its own array, so each test
 * compares pointers and needs no real game items.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/ObjectPool.h"
#include "MatchThree/Model/TeslaConnectInfo.h"

namespace MatchThree {
namespace {

class TeslaConnectInfoTest : public ::testing::Test {
 protected:
  // The cast index is not range-checked, so n must stay within 0 to 11.
  ItemBase* fakeItem(int n) { return &items[static_cast<std::size_t>(n)]; }

  std::array<ItemBase, 12> items;
};

TEST_F(TeslaConnectInfoTest, FillsSlotsInOrderAndCompletesWithTheEighth) {
  TeslaConnectInfo node;
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(node.tryAddChildItem(fakeItem(i)));
    EXPECT_FALSE(node.isTransmitComplete) << i;
  }
  // Seven adds leave slot 7 empty, so the node is neither full nor complete yet.
  EXPECT_FALSE(node.isChildFull());
  EXPECT_TRUE(node.tryAddChildItem(fakeItem(7)));
  EXPECT_TRUE(node.isTransmitComplete);
  EXPECT_TRUE(node.isChildFull());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(node.childItems[i], fakeItem(i));
  EXPECT_FALSE(node.tryAddChildItem(fakeItem(8)));

  EXPECT_TRUE(node.tryRemoveChildItem(fakeItem(2)));
  EXPECT_FALSE(node.tryRemoveChildItem(fakeItem(2)));
  // Item 9 lands in slot 2, the one just emptied, not after the last filled slot.
  EXPECT_TRUE(node.tryAddChildItem(fakeItem(9)));
  EXPECT_EQ(node.childItems[2], fakeItem(9));

  EXPECT_TRUE(node.tryReplaceChildItem(fakeItem(9), fakeItem(10)));
  EXPECT_EQ(node.childItems[2], fakeItem(10));
  EXPECT_FALSE(node.tryReplaceChildItem(fakeItem(9), fakeItem(11)));
}

TEST_F(TeslaConnectInfoTest, TakeAllMovesFilledSlotsInSlotOrder) {
  TeslaConnectInfo node;
  node.childItems[6] = fakeItem(6);
  node.childItems[1] = fakeItem(1);
  // The vector starts with a stale entry; the result must hold only items 1 and 6, so the call
  // replaces old contents.
  std::vector<ItemBase*> out{fakeItem(11)};
  node.takeAllChildItems(out);
  EXPECT_EQ(out, (std::vector<ItemBase*>{fakeItem(1), fakeItem(6)}));
  for (ItemBase* slot : node.childItems) EXPECT_EQ(slot, nullptr);
}

TEST_F(TeslaConnectInfoTest, RecycleClearsLinksButKeepsTimingAndLocks) {
  ObjectPool<TeslaConnectInfo> pool(1);
  TeslaConnectInfo* node = pool.spawn();
  node->item = fakeItem(1);
  node->parentItem = fakeItem(2);
  node->rootTeslaCoil = reinterpret_cast<ItemTeslaCoil*>(fakeItem(3));  // only compared, never reached
  node->transmitDuration = 0.25f;
  node->isLockItemMove = true;
  node->isLockPosFilled = true;
  for (int i = 0; i < 8; ++i) node->tryAddChildItem(fakeItem(i));
  pool.despawn(node);
  // The pool returns the same node, so the checks below read a recycled object, not a fresh one.
  EXPECT_EQ(pool.spawn(), node);
  EXPECT_EQ(node->item, nullptr);
  EXPECT_EQ(node->parentItem, nullptr);
  EXPECT_EQ(node->rootTeslaCoil, nullptr);
  EXPECT_FALSE(node->isTransmitComplete);
  for (ItemBase* slot : node->childItems) EXPECT_EQ(slot, nullptr);
  EXPECT_FLOAT_EQ(node->transmitDuration, 0.25f);
  EXPECT_TRUE(node->isLockItemMove);
  EXPECT_TRUE(node->isLockPosFilled);
}

}  // namespace
}  // namespace MatchThree
