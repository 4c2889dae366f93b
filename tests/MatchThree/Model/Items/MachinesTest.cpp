// Single-cell machines: their creation, arming flags, launch wait, magnet moves and magnetic lines.
#include <gtest/gtest.h>

#include "MatchThree/Model/Items/ItemMagicHat.h"
#include "MatchThree/Model/Items/ItemMagicStone.h"
#include "MatchThree/Model/Items/ItemMagnet.h"
#include "MatchThree/Model/Items/ItemMagneticLine.h"
#include "MatchThree/Model/Items/ItemRocketShell.h"
#include "MatchThree/Model/Items/ItemSeedBox.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

class Machines : public ::testing::Test {
 protected:
  // Settings are static, and the launch wait test changes one. No match model is chosen here, so
  // these tests run with the default.
  void SetUp() override { MatchConfig::resetToDefaults(); }
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

TEST_F(Machines, Creation) {
  ItemMagicHat hat(3);
  EXPECT_EQ(hat.ElementType(), Ele_MagicHat);
  EXPECT_EQ(hat.ItemType, ItemType_MagicHat);
  EXPECT_EQ(hat.getMaxLevel(), 3);
  EXPECT_TRUE(hat.IsPermanent());
  EXPECT_FALSE(hat.NeedSpread);
  EXPECT_EQ(hat.MatchBaseScore, MatchConfig::Cof_Score_Common);

  ItemSeedBox box(2);
  EXPECT_EQ(box.ElementType(), Ele_SeedBox);
  EXPECT_EQ(box.ItemType, ItemType_SeedBox);
  // The box is built at level 2 but has a maximum of 3, so the maximum does not come from the
  // constructor argument.
  EXPECT_EQ(box.getMaxLevel(), 3);
  EXPECT_TRUE(box.IsPermanent());

  ItemMagicStone stone(2, Direction_Left);
  EXPECT_EQ(stone.ElementType(), Ele_MagicStone);
  EXPECT_EQ(stone.ItemType, ItemType_MagicStone);
  EXPECT_EQ(stone.Direction, Direction_Left);
  EXPECT_TRUE(stone.IsPermanent());
  EXPECT_EQ(stone.MatchBaseScore, 0);

  ItemRocketShell shell(2, Place_Vertical);
  EXPECT_EQ(shell.ElementType(), Ele_RocketShell);
  EXPECT_EQ(shell.ItemType, ItemType_RocketShell);
  EXPECT_EQ(shell.PlaceType, Place_Vertical);
  EXPECT_EQ(shell.RocketShellState, RS_State_Normal);
  EXPECT_EQ(shell.CutDownTime, 0.0f);

  ItemMagnet magnet(Direction_Down);
  EXPECT_EQ(magnet.ElementType(), Ele_Magnet);
  EXPECT_EQ(magnet.ItemType, ItemType_Magnet);
  EXPECT_EQ(magnet.ItemLevel(), 1);
  EXPECT_EQ(magnet.CoupledMagnet, nullptr);
  EXPECT_EQ(magnet.NeedMoveCount, 0);
  EXPECT_EQ(magnet.MovingStage, 0);
  // y grows upwards, so down is -1.
  EXPECT_EQ(magnet.getDirectionCoor(), CoordinateInt(0, -1));

  ItemMagneticLine line(CoordinateInt(2, 3), CoordinateInt(2, 6));
  EXPECT_EQ(line.ElementType(), Ele_MagneticLine);
  EXPECT_EQ(line.ItemType, ItemType_MagneticLine);
  EXPECT_EQ(line.ItemLevel(), 1);
  // A braced list in a range loop needs one element type, hence the casts of six different kinds
  // to ItemBase.
  for (const ItemBase* item :
       {static_cast<ItemBase*>(&hat), static_cast<ItemBase*>(&box), static_cast<ItemBase*>(&stone),
        static_cast<ItemBase*>(&shell), static_cast<ItemBase*>(&magnet), static_cast<ItemBase*>(&line)}) {
    EXPECT_EQ(item->OrderType(), OrderType_Middle);
    EXPECT_FALSE(item->getEnableDrop());
    EXPECT_FALSE(item->getEnableSwap());
  }
}

// The hat keeps refusing until its control clears the flag; then it takes hits again.
TEST_F(Machines, MagicHatArmedUntilCleared) {
  ItemMagicHat hat(2);
  // Strength 5 takes off a single level, from 2 to 1. Reaching 1 arms the hat through NeedSpread
  // and does not start a removal, so the match state stays none.
  EXPECT_TRUE(hat.itemMatchDecreaseLevel(5, MatchInfoDef(MatchType_Normal)));
  EXPECT_EQ(hat.ItemLevel(), 1);
  EXPECT_TRUE(hat.NeedSpread);
  EXPECT_TRUE(hat.isMatchStateNone());
  EXPECT_FALSE(hat.itemMatchDecreaseLevel(1, MatchInfoDef(MatchType_Bomb)));
  hat.NeedSpread = false;
  // Refills the hat to 3, its maximum and not the 2 it was built with. The next hit therefore ends
  // at 2.
  hat.setItemLevel(hat.getMaxLevel());
  EXPECT_TRUE(hat.itemMatchDecreaseLevel(1, MatchInfoDef(MatchType_Normal)));
  EXPECT_EQ(hat.ItemLevel(), 2);
}

// The call that takes the wait to 0 or below still answers true; the next one false.
TEST_F(Machines, RocketShellLaunchWait) {
  // Must come before the hit, which loads the wait from this setting.
  MatchConfig::Cof_RocketShellWaitLuanchTime = 0.25f;
  ItemRocketShell shell(1, Place_Horizontal);
  // No hit has armed the shell yet, so there is no wait to run down.
  EXPECT_FALSE(shell.decreaseCDTime(0.1f));
  // The rest of the test needs an armed shell, so a refusal ends it here.
  ASSERT_TRUE(shell.itemMatchDecreaseLevel(1, MatchInfoDef(MatchType_Normal)));
  EXPECT_TRUE(shell.decreaseCDTime(0.1f));
  // The first tick leaves 0.25 - 0.1 = 0.15, and the next one, of 1.0, goes past zero.
  EXPECT_FLOAT_EQ(shell.CutDownTime, 0.15f);
  EXPECT_TRUE(shell.decreaseCDTime(1.0f));
  EXPECT_LE(shell.CutDownTime, 0.0f);
  EXPECT_FALSE(shell.decreaseCDTime(1.0f));
}

// One pass of two hits: the first queues a move, the second is refused; an automatic match still
// removes a moving magnet.
TEST_F(Machines, MagnetQueuesOneMove) {
  ItemMagnet magnet(Direction_Right);
  EXPECT_TRUE(magnet.itemMatchDecreaseLevel(1, MatchInfoDef(MatchType_Normal)));
  EXPECT_FALSE(magnet.itemMatchDecreaseLevel(1, MatchInfoDef(MatchType_Bomb)));
  EXPECT_EQ(magnet.NeedMoveCount, 1);
  // Hits ask the magnet to move and do not wear it down, so the level is still 1.
  EXPECT_EQ(magnet.ItemLevel(), 1);
  // Clears the queued move, so that the refusal below can come only from MovingStage.
  magnet.NeedMoveCount = 0;
  magnet.MovingStage = 1;
  EXPECT_FALSE(magnet.itemMatchDecreaseLevel(1, MatchInfoDef(MatchType_Normal)));
  // MatchType_Auto gets past the check that has just refused a normal match in the same state.
  EXPECT_TRUE(magnet.itemMatchDecreaseLevel(999, MatchInfoDef(MatchType_Auto)));
  EXPECT_EQ(magnet.MatchState(), MatchState_Matching);
}

TEST_F(Machines, MagnetDirections) {
  // Offsets are one cell long, with up as positive y. A magnet without a direction gets a zero
  // offset, so adding it leads back to the same cell.
  const std::pair<DirectionTypeEnum, CoordinateInt> cases[] = {{Direction_Top, {0, 1}},
                                                               {Direction_Right, {1, 0}},
                                                               {Direction_Down, {0, -1}},
                                                               {Direction_Left, {-1, 0}},
                                                               {Direction_None, {0, 0}}};
  for (const auto& [direction, offset] : cases) EXPECT_EQ(ItemMagnet(direction).getDirectionCoor(), offset);
}

TEST_F(Machines, MagneticLineEnds) {
  const CoordinateInt a(2, 3), b(2, 6), elsewhere(5, 5);
  ItemMagneticLine line(a, b);
  EXPECT_TRUE(line.isLinkedWith(a));
  EXPECT_TRUE(line.isLinkedWith(b));
  EXPECT_FALSE(line.isLinkedWith(elsewhere));
  EXPECT_EQ(line.getOtherLinkedCoor(a), b);
  EXPECT_EQ(line.getOtherLinkedCoor(b), a);
  // A cell that is not an end gets the first end, the same answer as b. The result does not tell
  // the two apart, so a caller that is unsure must ask isLinkedWith first.
  EXPECT_EQ(line.getOtherLinkedCoor(elsewhere), a);
}

}  // namespace
}  // namespace MatchThree
