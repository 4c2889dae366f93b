#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// The bears sample level: a fixed bear under ice and two placed at random, two bears in honey and two
// more put under honey at random to meet the mission.
class BearLevelPlayTest : public testsupport::LevelPlayFixture {
 protected:
  static std::string sample() { return readFile(std::string(M3_SOURCE_DIR) + "/data/levels/bears.json"); }
  std::vector<CoordinateInt> bearCells() const {
    std::vector<CoordinateInt> cells;
    for (ItemBase* bear : *pool->getElementList(Ele_BearBottomIce)) cells.push_back(bear->getCell());
    for (ItemBase* bear : *pool->getElementList(Ele_BearInHoney)) cells.push_back(bear->getCell());
    return cells;
  }
};

TEST_F(BearLevelPlayTest, RandomBearsReplayAndEveryUncoveredBearCountsForItsMission) {
  seed(20261227);
  load(sample());
  const std::vector<CoordinateInt> first = bearCells();
  ASSERT_EQ(pool->getElementCount(Ele_BearBottomIce), 3);
  ASSERT_EQ(pool->getElementCount(Ele_BearInHoney), 4);
  useRules("default.yaml");
  play(sample());
  EXPECT_EQ(bearCells(), first);

  playMoves(40);
  ASSERT_TRUE(over());
  EXPECT_EQ(pool->missionProgressList[Mission_BearBottomIce], 3 - pool->getElementCount(Ele_BearBottomIce));
  EXPECT_EQ(pool->missionProgressList[Mission_BearInHoney], 4 - pool->getElementCount(Ele_BearInHoney));
  EXPECT_GT(pool->missionProgressList[Mission_BearBottomIce] + pool->missionProgressList[Mission_BearInHoney],
            0);
}

}  // namespace
}  // namespace MatchThree
