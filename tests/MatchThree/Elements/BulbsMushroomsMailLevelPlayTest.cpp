#include <gtest/gtest.h>

#include <string>

#include "MatchThree/Model/ItemBase.h"
#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// The sample level with a light bulb, three mushrooms, two mail boxes and two UFO launchers, played to its
// end through the director under both rules files.
class BulbsMushroomsMailLevelPlayTest : public testsupport::LevelPlayFixture {};

TEST_F(BulbsMushroomsMailLevelPlayTest, EveryElementActsAtMostOnceItsConditionHoldsAndEveryTurnSettles) {
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    useRules(rules);
    recorder.clear();
    play(readFile(std::string(M3_SOURCE_DIR) + "/data/levels/bulbs_mushrooms_mail.json"));
    ASSERT_EQ(pool->getElementCount(Ele_Mushroom), 3);
    playMoves(40);
    ASSERT_TRUE(over());
    // The bulb changed after moves, unless the first moves struck it away.
    EXPECT_TRUE(recorder.count(Msg_LightBulbChangeColor) > 0 || pool->getElementCount(Ele_LightBulb) == 0);
    // Mushrooms leave all together or not at all.
    const int32_t mushrooms = pool->getElementCount(Ele_Mushroom);
    EXPECT_TRUE(mushrooms == 0 || mushrooms == 3) << mushrooms;
    EXPECT_EQ(recorder.count(Msg_MushroomWholeMatch), mushrooms == 0 ? 1 : 0);
    // The boxes close once, when their mission is complete, and stay on the board.
    const bool mailDone = pool->getFixedMissionProgressNum(Mission_Mail) >= 5;
    EXPECT_EQ(recorder.count(Msg_MailBoxClose), mailDone ? 1 : 0);
    EXPECT_EQ(pool->getElementCount(Ele_MailBox), 2);
    for (const ItemBase* box : *pool->getElementList(Ele_MailBox))
      EXPECT_EQ(box->ItemLevel(), mailDone ? 0 : 1);
    // The launchers go together once the UFO mission needs no more.
    const bool ufoDone = pool->getFixedMissionNecessaryNum(Mission_UFO) <= 0;
    EXPECT_EQ(pool->getElementCount(Ele_UFOLauncher), ufoDone ? 0 : 2);
    EXPECT_EQ(recorder.count(Msg_UFOLauncherEliminate), ufoDone ? 1 : 0);
  }
}

}  // namespace
}  // namespace MatchThree
