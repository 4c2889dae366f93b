/*
 * Checks that randomLevelText depends on its seed alone and that its levels are varied enough to
 * be useful. The second test draws 400 levels, notes which element kinds their texts contain and
 * then tries to load each one. A refusal by the loader is expected for part of them; what counts
 * is the number accepted and the range of kinds seen.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MatchThree/Director/LevelCounts.h"
#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataLoader.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "apps/soak/RandomLevel.h"

namespace soak {
namespace {

using namespace MatchThree;

TEST(RandomLevelTest, ASeedGivesOneTextAndSeedsDiffer) {
  EXPECT_EQ(randomLevelText(7), randomLevelText(7));
  EXPECT_NE(randomLevelText(7), randomLevelText(8));
}

TEST(RandomLevelTest, DrawnLevelsCoverTheKindsTheLoaderKnowsAndManyLoad) {
  MatchConfig::Cof_SetConfigData(
      std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
  std::set<int32_t> seen;
  int accepted = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    const std::string text = randomLevelText(seed);
    // The pool's statics and the id creator outlive a store, so both are reset before the next one
    // is made; otherwise a level would start from what the previous one left.
    MatchDataPool::resetStatics();
    MatchUUIDCreator::getInstance().clearUUID();
    MatchDataPool store;
    LevelDataLoader loader(&store);
    ElementTypeCounts kinds;
    // Kinds are counted before the load, so a level that is then refused still adds to the
    // coverage.
    loader.loadElementTypeWithData(text, kinds);
    for (const auto& [kind, count] : kinds) {
      if (count > 0) seen.insert(kind);
    }
    try {
      loader.loadLevelFromDataString(text, false);
      // Reached only when the load did not throw. Exceptions other than LevelDataError are not
      // caught and fail the test.
      ++accepted;
    } catch (const LevelDataError&) {
    }
  }
  MatchDataPool::resetStatics();
  MatchConfig::resetToDefaults();
  // More than 80 of 400 means over one level in five must load.
  EXPECT_GT(accepted, 80);
  // Walls on tall boards, portals, belts, canes, multi-cell items, preset specials and curtains.
  for (MyElement kind :
       {Ele_Wall, Ele_Transmit_In, Ele_Transmit_Out, Ele_ConveyorBeltJam, Ele_CandyCaneMachine, Ele_CandyCane,
        Ele_Bush, Ele_IceCubeBear, Ele_JellyCake, Ele_Horizontal, Ele_Bomb, Ele_Color, Ele_Curtain,
        Ele_RoadLine, Ele_Hole, Ele_ItemExit}) {
    EXPECT_TRUE(seen.count(kind) > 0) << kind;
  }
  EXPECT_GT(seen.size(), 90u);
}

}  // namespace
}  // namespace soak
