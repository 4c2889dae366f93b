/*
 * Puts item kinds through input that normal play should not produce: extreme levels and hit
 * strengths, and a root pointer that loops back on itself. Each test holds a list of small
 * factories and builds its items in a new arena, so no level or recorded match carries over
 * between runs. The first test crosses every level with every strength, and the second breaks a
 * group, hits it, repairs it and hits it again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "MatchThree/Model/Items/ItemArena.h"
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
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/Items/ItemMetalTube.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/Items/ItemPotion.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/Items/ItemSlotMachine.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

// Levels from level data and hit strengths at their extremes: under the sanitizers any overflow or
// out-of-range write fails the run. A first hit on an item above level 0 never takes it below 0.
TEST(ItemKindsRobustnessTest, ExtremeLevelsAndStrengthsStayDefined) {
  // There is no fixture here, so each test restores the settings itself before it builds items
  // that may read them.
  MatchConfig::resetToDefaults();
  using Make = std::function<ItemBase*(ItemArena&)>;
  // The level a factory passes is only a starting value, since the loop overwrites it with
  // setItemLevel before the first hit.
  const std::vector<Make> kinds{
      [](ItemArena& a) { return ItemBowling::create(a, 0, 1); },
      [](ItemArena& a) { return ItemCupBoard::create(a, 0, 1); },
      [](ItemArena& a) { return ItemDuckShooting::create(a, 0, 2); },
      [](ItemArena& a) { return ItemDynamiteBox::create(a, 0, 1); },
      [](ItemArena& a) { return ItemLightBulb::create(a, 0, 2, 3, PiecesType_A); },
      [](ItemArena& a) { return ItemBush::create(a, 0, 1, 3); },
      [](ItemArena& a) { return ItemFruitDish::create(a, 0, 1); },
      [](ItemArena& a) { return ItemGopher::create(a, 0, 1); },
      [](ItemArena& a) { return ItemIceCubeBear::create(a, 0, 0, 3); },
      [](ItemArena& a) { return ItemJellyBomb::create(a, 0, 1); },
      [](ItemArena& a) { return ItemJellyCake::create(a, 0, 1); },
      [](ItemArena& a) { return a.make<ItemCandyCane>(0, 0, CoordinateInt(0, 0), CoordinateInt(0, 1)); },
      [](ItemArena& a) { return a.make<ItemCandyCaneMachine>(0, 0); },
      [](ItemArena& a) { return ItemCollectionCreator::create(a, 0, 1, 2); },
      [](ItemArena& a) { return ItemDrill::create(a, 0, 0, Direction_Right, PiecesType_A, 1, 0); },
      [](ItemArena& a) { return ItemGummyMaker::create(a, 0, 1, 2, 0); },
      [](ItemArena& a) { return ItemGummyPackage::create(a, 0, 0, Place_Horizontal, 2); },
      [](ItemArena& a) { return ItemIceCrusher::create(a, 0, 0, Direction_Right, 2); },
      [](ItemArena& a) { return a.make<ItemBlackCandy>(2); },
      [](ItemArena& a) { return a.make<ItemCupHolder>(2, 0); },
      [](ItemArena& a) { return a.make<ItemDogFood>(2); },
      [](ItemArena& a) { return a.make<ItemHardStone>(2); },
      [](ItemArena& a) { return a.make<ItemLamp>(2); },
      [](ItemArena& a) { return a.make<ItemMagicBox>(2); },
      [](ItemArena& a) { return a.make<ItemCauldron>(2); },
      [](ItemArena& a) { return a.make<ItemEgg>(0, 0, 2); },
      [](ItemArena& a) { return a.make<ItemFly>(2); },
      [](ItemArena& a) { return a.make<ItemIceCake>(2); },
      [](ItemArena& a) { return a.make<ItemBearBottomIce>(2); },
      [](ItemArena& a) { return a.make<ItemFence>(0, 0, 2, CoordinateInt(1, 0)); },
      [](ItemArena& a) { return a.make<ItemLantern>(2); },
  };
  // Plain subtraction leaves the int32_t range at both ends: INT32_MIN - 1 is too low, and 0 -
  // INT32_MIN is 2147483648, one more than INT32_MAX.
  const int32_t levels[] = {INT32_MIN, -1, 0, 1, 2, INT32_MAX};
  const int32_t strengths[] = {INT32_MIN, -1, 0, 1, 999, INT32_MAX};
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    for (int32_t level : levels) {
      for (int32_t strength : strengths) {
        // A new arena for each of the 36 level and strength pairs of a kind keeps earlier hits out
        // of the result.
        ItemArena arena;
        ItemBase* item = kinds[k](arena);
        item->setItemLevel(level);
        MatchInfoDef info(MatchType_Normal);
        // Three different match identifiers keep a kind that counts a match once from refusing the
        // later hits as repeats, so those hits also run from whatever level the first one left.
        for (uint64_t id = 1; id <= 3; ++id) {
          info.matchUUID = id;
          item->itemMatchDecreaseLevel(strength, info);
          // Only a positive level with a positive strength has a floor to check. Level 1 with
          // strength 999 would give -998 without one, whereas a level of -1 is below 0 before any
          // hit. Later hits are left out because they only have to stay defined.
          if (id == 1 && level > 0 && strength > 0) {
            EXPECT_GE(item->ItemLevel(), 0) << k << " " << level << " " << strength;
          }
        }
      }
    }
  }
}

// A group whose root chain is miswired into a cycle refuses a hit on any of its cells instead of
// forwarding it without end; wired back, the same part hands its hit to the root again.
TEST(ItemKindsRobustnessTest, MiswiredRootChainRefusesHits) {
  MatchConfig::resetToDefaults();
  using Make = std::function<ItemMultiLink*(ItemArena&)>;
  // The factories return ItemMultiLink pointers here because the test needs the linked cells and
  // RealityObject.
  const std::vector<Make> kinds{
      [](ItemArena& a) { return ItemBowling::create(a, 0, 1); },
      [](ItemArena& a) { return ItemCupBoard::create(a, 0, 1); },
      [](ItemArena& a) { return ItemDuckShooting::create(a, 0, 2); },
      [](ItemArena& a) { return ItemDynamiteBox::create(a, 0, 1); },
      [](ItemArena& a) { return ItemCollectionCreator::create(a, 0, 1, 2); },
      [](ItemArena& a) { return ItemBush::create(a, 0, 1, 3); },
      [](ItemArena& a) { return ItemGopher::create(a, 0, 1); },
      [](ItemArena& a) { return ItemJellyBomb::create(a, 0, 1); },
      [](ItemArena& a) {
        return ItemPotion::create(a, 0, 1, PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D);
      },
      [](ItemArena& a) { return ItemIceCrusher::create(a, 0, 1, Direction_Right, 3); },
      [](ItemArena& a) { return ItemMetalTube::create(a, 0, 1, Direction_Right, 3); },
      [](ItemArena& a) { return ItemSlotMachine::create(a, 0, 1, 3, BoostPieces_Tnt); },
  };
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    // Failures then name the position in kinds, as the factories carry no names.
    SCOPED_TRACE(k);
    ItemArena arena;
    ItemMultiLink* root = kinds[k](arena);
    // The two index reads below need at least two linked cells, so a smaller group ends the test
    // here.
    ASSERT_GE(root->getLinkedObject().size(), 2u);
    ItemMultiLink* part = root->getLinkedObject()[0];
    // This cell is not in the loop itself, but its own chain leads into it: other, root, part,
    // root and so on. It covers a walk that never comes back to the cell it started from.
    ItemMultiLink* other = root->getLinkedObject()[1];
    const int32_t level = root->ItemLevel();
    root->RealityObject = part;  // root and part now name each other
    MatchInfoDef info(MatchType_Normal);
    // The potion is built from four piece types including PiecesType_A, so one hit description can
    // serve the whole list.
    info.matchPiecesType = PiecesType_A;
    info.matchUUID = 1;
    EXPECT_FALSE(part->itemMatchDecreaseLevel(1, info));
    EXPECT_FALSE(other->itemMatchDecreaseLevel(1, info));
    EXPECT_FALSE(root->itemMatchDecreaseLevel(1, info));
    // A null RealityObject makes the root the end of the chain again.
    root->RealityObject = nullptr;
    // The level is read only once the chain is whole, and it must show that none of the three
    // refused hits took anything.
    EXPECT_EQ(root->ItemLevel(), level);
    // With a new identifier the last hit is accepted whether or not the refused ones left
    // identifier 1 recorded.
    info.matchUUID = 2;
    EXPECT_TRUE(other->itemMatchDecreaseLevel(1, info));
  }
}

}  // namespace
}  // namespace MatchThree
