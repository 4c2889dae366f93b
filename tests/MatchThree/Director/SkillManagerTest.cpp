/*
 * Covers the charging of skills: a handler fills up either by steps used or by pieces of its
 * colour collected, and fires once full, which empties it again. The manager is tested with no
 * handlers, where each call must leave its arguments and the level untouched.
 */
#include <gtest/gtest.h>

#include "MatchThree/Director/SkillManager.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"
#include "support/MessageRecorder.h"

namespace {

using namespace MatchThree;

TEST(SkillManagerTest, AnEmptyHandlerListFindsNothingAndReportsNothing) {
  MatchDataPool level;
  SkillManager skills(&level);
  testsupport::MessageRecorder recorder;
  // A value the calls would not set by chance, so an unwanted write to wait shows up.
  float wait = -1.0f;
  EXPECT_FALSE(skills.skillHandle(wait));
  EXPECT_FALSE(skills.skillRestore(wait));
  EXPECT_FLOAT_EQ(wait, -1.0f);
  skills.happenConsumeStep();
  skills.completePiecesCollect(nullptr);
  skills.setCollectProgress(3);
  EXPECT_FLOAT_EQ(skills.getSkillProgress(), 0.0f);
  EXPECT_EQ(skills.getPiecesCollectCount(), 0);
  EXPECT_EQ(recorder.count(Msg_UpdateSkillProgress), 0);
  EXPECT_FALSE(level.SkillStrikedThisRound);
}

// With a charge of two steps, one used step gives a progress of 1/2. Firing restores the full two
// steps to wait for.
TEST(SkillHandlerBaseTest, AStepChargedHandlerFiresWhenItsStepsAreUsedAndRecharges) {
  SkillHandlerBase handler(SkillType_Create_Vine, nullptr, 2);
  float wait = 0.0f;
  EXPECT_FALSE(handler.skillHandle(wait));
  EXPECT_TRUE(handler.consumeStep());
  EXPECT_FLOAT_EQ(handler.getSkillProgress(), 0.5f);
  EXPECT_TRUE(handler.consumeStep());
  EXPECT_TRUE(handler.skillHandle(wait));
  EXPECT_EQ(handler.RemainHandleStep, 2);
  EXPECT_FLOAT_EQ(handler.getSkillProgress(), 0.0f);
  EXPECT_FALSE(handler.skillRestore(wait));
}

TEST(SkillHandlerBaseTest, ACollectChargedHandlerCountsItsColourButNotGiftsUpToItsTarget) {
  SkillHandlerBase handler(SkillType_Create_BombEffect, nullptr, PiecesType_B, 2);
  // A handler charged by collecting ignores steps.
  EXPECT_FALSE(handler.consumeStep());
  Pieces own;
  own.PiecesType = PiecesType_B;
  Pieces other;
  other.PiecesType = PiecesType_A;
  Pieces gift;
  gift.PiecesType = PiecesType_B;
  gift.EffectType = PiecesEffect_Gift;
  EXPECT_FALSE(handler.completeCollect(&other));
  EXPECT_FALSE(handler.completeCollect(&gift));
  EXPECT_TRUE(handler.completeCollect(&own));
  EXPECT_TRUE(own.MatchCompleteSkillCollect);
  EXPECT_FALSE(gift.MatchCompleteSkillCollect);
  EXPECT_TRUE(handler.completeCollect(&own));
  // The third piece is still accepted, but the count stops at the target of 2.
  EXPECT_TRUE(handler.completeCollect(&own));
  EXPECT_EQ(handler.HadCollectPiecesCount, 2);
  float wait = 0.0f;
  EXPECT_TRUE(handler.skillHandle(wait));
  EXPECT_EQ(handler.HadCollectPiecesCount, 0);
  // Progress set from outside is capped as well: 5 becomes 2.
  handler.setCollectProgress(5);
  EXPECT_EQ(handler.HadCollectPiecesCount, 2);
}

}  // namespace
