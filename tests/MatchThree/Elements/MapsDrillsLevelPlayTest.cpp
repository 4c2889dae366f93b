#include <gtest/gtest.h>

#include <string>

#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// The treasure-map and drill sample level played through the director: two maps (one partly under a
// curtain) filled by bottles, three drills on the bottom row boring upward.
class MapsDrillsLevelPlayTest : public testsupport::LevelPlayFixture {};

TEST_F(MapsDrillsLevelPlayTest, DrillsStrikeMapsFillAndEveryTurnSettles) {
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    useRules(rules);
    recorder.clear();
    play(readFile(std::string(M3_SOURCE_DIR) + "/data/levels/maps_drills.json"));
    ASSERT_EQ(pool->getElementCount(Ele_Drill), 3);
    ASSERT_EQ(pool->getElementCount(Ele_TreasureMap), 2);
    EXPECT_FALSE(pool->isMatchValidAtColumnRow(0, 0));
    playMoves(40);
    ASSERT_TRUE(over());
    EXPECT_LT(pool->getElementCount(Ele_Drill), 3);
    // A map counts once it is full and is gone by the time the board settles.
    EXPECT_GT(pool->missionProgressList[Mission_TreasureMap], 0);
    EXPECT_EQ(pool->missionProgressList[Mission_TreasureMap], 2 - pool->getElementCount(Ele_TreasureMap));
  }
}

}  // namespace
}  // namespace MatchThree
