// The spawner: its drop mask as its level, the per-kind counters, forbidden kinds and handed-over items.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemSnowCake.h"

namespace MatchThree {
namespace {

TEST(Spawner, StartValues) {
  ItemPiecesCreate spawner(3, 8);
  EXPECT_EQ(spawner.ElementType(), Ele_ItemExit);
  EXPECT_EQ(spawner.ItemType, ItemType_PiecesCreate);
  EXPECT_EQ(spawner.OrderType(), OrderType_None);
  EXPECT_EQ(spawner.getCell(), CoordinateInt(3, 8));
  EXPECT_EQ(spawner.ItemLevel(), 0);
  EXPECT_EQ(spawner.InitMoveSpeed, 0.0f);
  EXPECT_FALSE(spawner.CloseDrop);
  EXPECT_EQ(spawner.getTotalDropCount(), 0);
  EXPECT_TRUE(spawner.totalDropWhenLastDrop.empty());
  EXPECT_TRUE(spawner.intervalWithElementDrop.empty());
  EXPECT_TRUE(spawner.sumElementDrop.empty());
  EXPECT_EQ(spawner.getLastZoneNeedDropItem(), nullptr);
  // The availability map lists the twenty kinds from the start, set to false, while the counter
  // maps checked above stay empty until a mask enables a kind.
  ASSERT_EQ(spawner.dropAvailableMap.size(), 20u);
  for (const auto& [kind, available] : spawner.dropAvailableMap) EXPECT_FALSE(available) << kind;
}

// The twenty kinds in their fixed order (the shell comes after the vase); fireworks are not offered.
TEST(Spawner, KindOrder) {
  const std::vector<int32_t> expected = {1,    2,   4,    8,    16,    32,    64,    128,    256,    1024,
                                         2048, 512, 4096, 8192, 16384, 32768, 65536, 131072, 262144, 524288};
  std::vector<int32_t> listed;
  for (DropElementTypeEnum kind : ItemPiecesCreate::TotalDropAvailableList) listed.push_back(kind);
  EXPECT_EQ(listed, expected);

  ItemPiecesCreate spawner(0, 0);
  // The mask also sets bits that no listed kind uses, and still only the twenty kinds get
  // counters. They are read back in the order of the list, with 512 after 2048, so the map must
  // not sort by key.
  spawner.setItemLevel(-1);  // every bit
  std::vector<int32_t> counted;
  for (const auto& [kind, sum] : spawner.sumElementDrop) counted.push_back(kind);
  EXPECT_EQ(counted, expected);
  EXPECT_FALSE(spawner.checkDropAvailable(DropElementType_Fireworks));
  EXPECT_FALSE(spawner.checkDropAvailable(DropElementType_None));
}

TEST(Spawner, MaskSelectsKinds) {
  ItemPiecesCreate spawner(0, 0);
  // The mask 3 is 1 | 2, Pieces and Collect, so neither is the only kind, and two kinds get
  // counters. An interval starts at -1, before any drop has set it.
  spawner.setItemLevel(3);
  EXPECT_EQ(spawner.ItemLevel(), 3);
  EXPECT_FALSE(spawner.checkDropElementOnly(DropElementType_Pieces));
  EXPECT_TRUE(spawner.checkDropAvailable(DropElementType_Pieces));
  EXPECT_TRUE(spawner.checkDropAvailable(DropElementType_Collect));
  EXPECT_FALSE(spawner.checkDropAvailable(DropElementType_Liquorice));
  EXPECT_EQ(spawner.sumElementDrop.size(), 2u);
  EXPECT_EQ(spawner.getIntervalWithElementDrop(DropElementType_Collect), -1);
  // A kind the mask never enabled has no counters.
  EXPECT_THROW(spawner.getSumElementDrop(DropElementType_Coin), std::out_of_range);
  EXPECT_THROW(spawner.increaseSumElementDrop(DropElementType_Coin), std::out_of_range);
  EXPECT_THROW(spawner.getTotalDropWhenLastDrop(DropElementType_Coin), std::out_of_range);

  // A mask write replaces the old mask and does not add to it, so Pieces is off afterwards.
  spawner.setItemLevel(DropElementType_Coin);
  EXPECT_TRUE(spawner.checkDropElementOnly(DropElementType_Coin));
  EXPECT_FALSE(spawner.checkDropAvailable(DropElementType_Pieces));
  EXPECT_TRUE(spawner.checkDropAvailable(DropElementType_Coin));
}

// How the refill counts one creation, and a mask write starting every enabled kind's counters again
// while a kind it disables keeps its counts.
TEST(Spawner, CountersRestartOnMaskWrite) {
  ItemPiecesCreate spawner(0, 0);
  spawner.setItemLevel(DropElementType_Pieces | DropElementType_Coin);
  // The spawner's total is raised first, so the total noted for the coin below, 1, includes the
  // creation being counted.
  spawner.increaseCreateEleCount(1);
  spawner.increaseSumElementDrop(DropElementType_Coin);
  spawner.setIntervalWithElementDrop(DropElementType_Coin, 4);
  spawner.setTotalDropWhenLastDrop(DropElementType_Coin, spawner.getTotalDropCount());
  spawner.increaseSumElementDrop(DropElementType_Pieces);
  EXPECT_EQ(spawner.getSumElementDrop(DropElementType_Coin), 1);
  EXPECT_EQ(spawner.getIntervalWithElementDrop(DropElementType_Coin), 4);
  EXPECT_EQ(spawner.getTotalDropWhenLastDrop(DropElementType_Coin), 1);

  // Coin was enabled and stays enabled, yet its counters start again: sum 1 to 0, interval 4 to
  // -1, total at the last drop 1 to 0. Pieces is switched off and keeps its sum of 1.
  spawner.setItemLevel(DropElementType_Coin);
  EXPECT_EQ(spawner.getSumElementDrop(DropElementType_Coin), 0);
  EXPECT_EQ(spawner.getIntervalWithElementDrop(DropElementType_Coin), -1);
  EXPECT_EQ(spawner.getTotalDropWhenLastDrop(DropElementType_Coin), 0);
  EXPECT_FALSE(spawner.checkDropAvailable(DropElementType_Pieces));
  EXPECT_EQ(spawner.getSumElementDrop(DropElementType_Pieces), 1);
  EXPECT_EQ(spawner.getTotalDropCount(), 1);  // the spawner's own count is not a kind counter
}

// Chocolate has no pieces colour, so it stays in the element list but is left out of the colour
// list, which holds A and F in the order they were added.
TEST(Spawner, ForbiddenElementsAndColours) {
  ItemPiecesCreate spawner(0, 0);
  spawner.addForbidDropElement(Ele_ColorA);
  spawner.addForbidDropElement(Ele_Chocolate);
  spawner.addForbidDropElement(Ele_ColorF);
  EXPECT_EQ(spawner.getForbidDropElementList(),
            (std::vector<MyElement>{Ele_ColorA, Ele_Chocolate, Ele_ColorF}));
  EXPECT_EQ(spawner.getForbidDropPiecesTypeList(), (std::vector<PiecesType>{PiecesType_A, PiecesType_F}));
}

TEST(Spawner, HandedOverItemsComeBackLastFirst) {
  ItemPiecesCreate spawner(0, 0);
  // The spawner is given the addresses of these local items and hands the same ones back. A call
  // also takes the item off the list, so the third finds nothing and returns nullptr.
  ItemSnowCake first(1), second(2);
  spawner.addLastZoneNeedDropItems(&first);
  spawner.addLastZoneNeedDropItems(&second);
  EXPECT_EQ(spawner.getLastZoneNeedDropItem(), &second);
  EXPECT_EQ(spawner.getLastZoneNeedDropItem(), &first);
  EXPECT_EQ(spawner.getLastZoneNeedDropItem(), nullptr);
}

}  // namespace
}  // namespace MatchThree
