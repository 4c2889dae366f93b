#include <gtest/gtest.h>

#include <string>

#include "MatchThree/Model/Items/ItemMagicHat.h"
#include "MatchThree/Model/Items/ItemSeedBox.h"
#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// The sample level with two magic hats, two seed boxes and two penguin houses, played through the
// director under both drop models; every hat and box starts broken and the houses one hit from level 0.
class HatSeedPenguinLevelPlayTest : public testsupport::LevelPlayFixture {};

TEST_F(HatSeedPenguinLevelPlayTest, HatsAndBoxesSpreadHousesReleaseAndEveryTurnSettles) {
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    useRules(rules);
    recorder.clear();
    play(readFile(std::string(M3_SOURCE_DIR) + "/data/levels/hats_seeds_penguins.json"));
    ASSERT_EQ(pool->getElementCount(Ele_MagicHat), 2);
    ASSERT_EQ(pool->getElementCount(Ele_SeedBox), 2);
    ASSERT_EQ(pool->getElementCount(Ele_PenguinHouse), 2);
    for (ItemBase* hat : *pool->getElementList(Ele_MagicHat))
      static_cast<ItemMagicHat*>(hat)->NeedSpread = true;
    for (ItemBase* box : *pool->getElementList(Ele_SeedBox)) static_cast<ItemSeedBox*>(box)->NeedSow = true;
    for (ItemBase* house : *pool->getElementList(Ele_PenguinHouse)) house->setItemLevel(0);
    playMoves(40);
    ASSERT_TRUE(over());
    EXPECT_GE(recorder.count(Msg_MagicHatSpread), 2);
    EXPECT_GE(recorder.count(Msg_SeedBoxSpread), 2);
    EXPECT_EQ(recorder.count(Msg_PenguinCreate), 2);
    EXPECT_EQ(pool->getElementCount(Ele_PenguinHouse), 0);
  }
}

}  // namespace
}  // namespace MatchThree
