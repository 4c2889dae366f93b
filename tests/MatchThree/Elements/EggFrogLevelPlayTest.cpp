#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/Pieces.h"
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

// The turn-end check drops the jumps a frog still owes only once the match control, listed before the
// frog control, has said yes: while a piece is being matched the jump stays owed.
TEST_F(EggFrogLevelPlayTest, AFrogKeepsItsOwedJumpWhileThePiecesAreStillMatching) {
  play(readFile(std::string(M3_SOURCE_DIR) + "/data/levels/eggs_frogs.json"));
  ASSERT_TRUE(settle());
  const std::vector<ItemBase*>* frogs = pool->getElementList(Ele_Frog);
  ASSERT_TRUE(frogs != nullptr && !frogs->empty());
  auto* frog = dynamic_cast<ItemFrog*>(frogs->front());
  ASSERT_NE(frog, nullptr);
  Pieces* matching = nullptr;
  for (int32_t column = MatchDataPool::MZ_StartColumn;
       matching == nullptr && column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; matching == nullptr && row <= MatchDataPool::MZ_EndRow;
         ++row)
      matching = pool->getPieces(column, row);
  }
  ASSERT_NE(matching, nullptr);
  frog->WaitJumpCount = 1;
  matching->setMatchState(MatchState_Matching);
  EXPECT_FALSE(director->checkMatchComplete());
  EXPECT_EQ(frog->WaitJumpCount, 1);
  matching->setMatchState(MatchState_None);
  EXPECT_TRUE(director->checkMatchComplete());
  EXPECT_EQ(frog->WaitJumpCount, 0);
}

}  // namespace
}  // namespace MatchThree
