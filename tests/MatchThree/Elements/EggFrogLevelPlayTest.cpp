#include <gtest/gtest.h>

#include <string>

#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// The eggs and frogs sample level played through the director: three eggs brooding three pieces each,
// three frogs climbing one row per move.
class EggFrogLevelPlayTest : public testsupport::LevelPlayFixture {};

TEST_F(EggFrogLevelPlayTest, FrogsJumpPerMoveEggsBroodAndEveryTurnSettles) {
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    useRules(rules);
    recorder.clear();
    play(readFile(std::string(M3_SOURCE_DIR) + "/data/levels/eggs_frogs.json"));
    ASSERT_EQ(pool->getElementCount(Ele_Frog), 3);
    playMoves(40);
    ASSERT_TRUE(over());
    EXPECT_GT(recorder.count(Msg_FrogJump), 0);
    EXPECT_GT(recorder.count(Msg_ItemEggBrood), 0);
    EXPECT_EQ(pool->missionProgressList[Mission_Frog], 3 - pool->getElementCount(Ele_Frog));
  }
}

}  // namespace
}  // namespace MatchThree
