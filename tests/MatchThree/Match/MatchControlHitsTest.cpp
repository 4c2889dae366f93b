/*
 * Exercises single hits: what happens to a piece, its cover, the item below it and the jam around
 * it when a hit of a given kind arrives. Most tests lay out a one-row board, put an element on a
 * cell and call the match control directly, then read levels, match states and the returned item
 * without running a frame. Tests about time tick the control instead, since matching, recovery and
 * removal are spread over frames. A hit is described by a MatchInfoDef that can be handed from
 * cell to cell, and state gathered on it, such as jam, affects the cells it reaches later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/MatchControlFixture.h"

namespace MatchThree {
namespace {

class MatchControlHitsTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_NeedCombineProcess = true;
    // Binary-exact times, so the frame that crosses each one is certain.
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
  }
  // Places an element through the pool's own creation path and returns it, so that a test can
  // follow its level. The option matters only to elements that take one, such as the penguin
  // house.
  ItemBase* put(int32_t column, int32_t row, MyElement element, int32_t level, int32_t option = 0) {
    return pool->createElementAddToCBAndRecord(column, row, element, level, option, 0, 0, 0);
  }
};

// The whole life of a chain piece takes six frames here: one resolves the chain and starts the
// match, four count off 0.25 s, and one more takes the pieces away.
TEST_F(MatchControlHitsTest, AChainPieceMatchesEndsAndLeavesOnItsFrames) {
  board("AAAB");
  testsupport::MessageRecorder recorder;
  Pieces* first = at(0, 0);
  tick(1);  // the chain resolves: a 0.25 s match starts
  EXPECT_EQ(first->MatchState(), MatchState_Matching);
  EXPECT_EQ(recorder.count(Msg_NormalMatchChain), 1);
  // A chain hit posts no single-piece message.
  EXPECT_EQ(recorder.count(Msg_PiecesMatch), 0);
  EXPECT_FALSE(match->handleComplete());
  tick(3);
  EXPECT_EQ(first->MatchState(), MatchState_Matching);
  tick(1);  // 0.25 s counted: the match is over
  EXPECT_EQ(at(0, 0), first);
  EXPECT_EQ(first->MatchState(), MatchState_MatchOver);
  // Pieces whose match is over still count as being matched until they leave, which keeps the turn
  // open for that last frame.
  EXPECT_EQ(match->InMatchingCount, 3);
  tick(1);  // and the pieces leave in the next frame
  for (int32_t column = 0; column < 3; ++column) EXPECT_EQ(at(column, 0), nullptr) << column;
  EXPECT_NE(at(3, 0), nullptr);
  EXPECT_TRUE(match->handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// A cover of level 2 loses one level to a beam or a chain and shields the piece. An auto hit takes
// both levels at once and goes on to the piece. In all three cases the cover is the item returned.
TEST_F(MatchControlHitsTest, CoversAndLayersTakeTheHitInsteadOfThePiece) {
  struct Case {
    const char* name;
    MyElement cover;
    MatchTypeEnum hit;
    bool pieceHit;
  };
  const Case cases[] = {
      {"ice brick, row beam", Ele_IceBrick, MatchType_Vertical, false},
      {"ice brick, auto", Ele_IceBrick, MatchType_Auto, true},
      {"ice box, chain", Ele_IceBox, MatchType_Normal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board("AB");
    ItemBase* cover = put(0, 0, c.cover, 2);
    ItemBase* took = match->tryMakePiecesMatch(at(0, 0), MatchInfoDef(c.hit));
    EXPECT_EQ(cover->ItemLevel(), c.hit == MatchType_Auto ? 0 : 1);
    EXPECT_EQ(at(0, 0)->MatchState() == MatchState_Matching, c.pieceHit);
    EXPECT_EQ(took, cover);
  }
}

TEST_F(MatchControlHitsTest, AnEffectOnACoveredCellStopsAtTheCover) {
  board("AB");
  ItemBase* brick = put(0, 0, Ele_IceBrick, 2);
  MatchInfoDef beam(MatchType_Vertical);
  EXPECT_EQ(match->fixedPosHappenEffectMatch(beam, 0, 0, false), brick);
  EXPECT_EQ(brick->ItemLevel(), 1);
  EXPECT_TRUE(at(0, 0)->isMatchStateNone());
  // The cell is marked as reached by the effect even though the cover stopped the hit; the mark
  // lasts until the tags are cleared.
  EXPECT_TRUE(match->getCBMatchTagExist(0, 0, CBMatchTag_HadEffectMatch));
  match->clearCurrentCBMatchState();
  EXPECT_FALSE(match->getCBMatchTagExist(0, 0, CBMatchTag_HadEffectMatch));
}

// Clearing covers only the match zone, so a tag at column 3 survives while the zone ends at column
// 1.
TEST_F(MatchControlHitsTest, ATagOutsideTheMatchZoneStaysUntilTheZoneCoversIt) {
  board("ABAB");
  const int32_t lastColumn = MatchDataPool::MZ_EndColumn;
  match->clearCurrentCBMatchState();  // nothing set: every tag is 0
  match->setCBMatchTag(3, 0, CBMatchTag_HadEffectMatch);
  MatchDataPool::MZ_EndColumn = 1;
  // Cleared twice on purpose: the first clear must not conclude that no tags are left and so lose
  // track of the one outside the zone.
  for (int32_t clear = 0; clear < 2; ++clear) {
    match->clearCurrentCBMatchState();
    EXPECT_TRUE(match->getCBMatchTagExist(3, 0, CBMatchTag_HadEffectMatch)) << clear;
  }
  MatchDataPool::MZ_EndColumn = lastColumn;
  match->clearCurrentCBMatchState();
  EXPECT_FALSE(match->getCBMatchTagExist(3, 0, CBMatchTag_HadEffectMatch));
  match->clearCurrentCBMatchState();  // nothing set since the whole board was cleared
  // A tag set after a clear that had nothing to do must be noticed again, or it would leak into
  // the next effect.
  match->setCBMatchTag(0, 0, CBMatchTag_HadEffectRoundMatch);
  match->clearCurrentCBMatchState();
  EXPECT_FALSE(match->getCBMatchTagExist(0, 0, CBMatchTag_HadEffectRoundMatch));
}

// Ice and a level 1 ceramic tile lose a level together with a plain piece. A level 2 tile needs a
// special above it: under a plain piece it stays at 2 and the hit returns null.
TEST_F(MatchControlHitsTest, TheItemBelowIsHitWithThePiece) {
  struct Case {
    const char* name;
    MyElement below;
    int32_t level;
    PiecesEffectType effect;
    bool belowHit;
  };
  const Case cases[] = {
      {"ice cake under a plain piece", Ele_Ice, 1, PiecesEffect_None, true},
      {"ceramic tile 2 under a plain piece", Ele_CeramicTile, 2, PiecesEffect_None, false},
      {"ceramic tile 2 under a special", Ele_CeramicTile, 2, PiecesEffect_Bomb, true},
      {"ceramic tile 1 under a plain piece", Ele_CeramicTile, 1, PiecesEffect_None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board("AB");
    ItemBase* below = put(0, 0, c.below, c.level);
    at(0, 0)->EffectType = c.effect;
    ItemBase* took = match->tryMakePiecesMatch(at(0, 0), MatchInfoDef(MatchType_Normal));
    EXPECT_EQ(at(0, 0)->MatchState(), MatchState_Matching);
    EXPECT_EQ(below->ItemLevel(), c.belowHit ? c.level - 1 : c.level);
    EXPECT_EQ(took, c.belowHit ? below : nullptr);
  }
}

TEST_F(MatchControlHitsTest, ASwallowHitLeavesTheItemBelowAndQueuesNoSpecial) {
  board("AB");
  ItemBase* below = put(0, 0, Ele_Ice, 1);
  at(0, 0)->EffectType = PiecesEffect_Horizontal;
  match->tryMakePiecesMatch(at(0, 0), MatchInfoDef(MatchType_Swallow));
  EXPECT_EQ(below->ItemLevel(), 1);
  EXPECT_TRUE(match->effectPiecesMatchRecordList.empty());
  // The same special hit by a bomb is the contrast: it does enter the queue of specials to fire.
  board("AB");
  at(0, 0)->EffectType = PiecesEffect_Horizontal;
  match->tryMakePiecesMatch(at(0, 0), MatchInfoDef(MatchType_Bomb));
  EXPECT_EQ(match->effectPiecesMatchRecordList.size(), 1u);
  match->effectPiecesMatchRecordList.clear();
}

// The first hit costs a level instead of the piece, 2 to 1, and starts a recovery during which
// another bomb hit changes nothing.
TEST_F(MatchControlHitsTest, ALevelTwoPieceStepsDownAndRecovers) {
  board("AB");
  Pieces* pieces = at(0, 0);
  pieces->setItemLevel(2);
  match->tryMakePiecesMatch(pieces, MatchInfoDef(MatchType_Bomb));
  EXPECT_EQ(pieces->ItemLevel(), 1);
  EXPECT_EQ(pieces->MatchRecoverState(), MatchRecover_Ing);
  EXPECT_TRUE(pieces->isMatchStateNone());
  // Immune while recovering, except to a drill.
  match->tryMakePiecesMatch(pieces, MatchInfoDef(MatchType_Bomb));
  EXPECT_EQ(pieces->ItemLevel(), 1);
  tick(4);
  EXPECT_EQ(pieces->MatchRecoverState(), MatchRecover_None);
  // Level and recovery are set by hand to show that a drill ignores both and starts the match
  // outright.
  pieces->setItemLevel(2);
  pieces->setMatchRecoverState(MatchRecover_Ing);
  match->tryMakePiecesMatch(pieces, MatchInfoDef(MatchType_Drill));
  EXPECT_EQ(pieces->MatchState(), MatchState_Matching);
}

TEST_F(MatchControlHitsTest, ADiceRecoversIntoAnotherColour) {
  MatchConfig::Cof_MatchRecoverTime_Dice = 0.125f;
  board("AB");
  // Gives the dice three enabled colours to choose from, so one other than its own A is available.
  pool->NormalPiecesTypeOrder = {PiecesType_A, PiecesType_B, PiecesType_C};
  for (PiecesType colour : pool->NormalPiecesTypeOrder) pool->normalPiecesTypeEnable[colour] = true;
  Pieces* dice = at(0, 0);
  dice->EffectType = PiecesEffect_Dice;
  dice->setItemLevel(2);
  match->tryMakePiecesMatch(dice, MatchInfoDef(MatchType_Bomb));
  // The new colour is chosen at the hit and kept aside; the piece takes it only when the recovery
  // ends, and the stored choice is then reset.
  EXPECT_NE(dice->DiceChangeType, PiecesType_A);
  EXPECT_NE(dice->DiceChangeType, PiecesType_None);
  const PiecesType next = dice->DiceChangeType;
  tick(2);
  EXPECT_EQ(dice->PiecesType, next);
  EXPECT_EQ(dice->DiceChangeType, PiecesType_None);
}

TEST_F(MatchControlHitsTest, AGiftPieceEndsAtOnceAndWaitsForTheGiftControl) {
  board("AB");
  Pieces* gift = at(0, 0);
  gift->EffectType = PiecesEffect_Gift;
  match->tryMakePiecesMatch(gift, MatchInfoDef(MatchType_Bomb));
  EXPECT_EQ(gift->MatchState(), MatchState_MatchOver);
  ASSERT_EQ(pool->giftPiecesMatchNoneHandleList.size(), 1u);
  // Emptying the list stands in for the gift control having handled the piece, after which the
  // next frame removes it.
  pool->giftPiecesMatchNoneHandleList.clear();
  tick(1);
  EXPECT_EQ(at(0, 0), nullptr);
}

// From level 3 a bomb takes one level and leaves 2, while the other three kinds take all three
// levels at once.
TEST_F(MatchControlHitsTest, HitsThatRemoveOutrightAskForEveryLevel) {
  struct Case {
    MatchTypeEnum hit;
    int32_t levelAfter;
  };
  const Case cases[] = {
      {MatchType_Bomb, 2}, {MatchType_Drill, 0}, {MatchType_StepToEffect, 0}, {MatchType_Auto, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    board("AB");
    ItemBase* brick = put(1, 0, Ele_IceBrick, 3);
    match->itemIntoMatchStart(brick, MatchInfoDef(c.hit));
    EXPECT_EQ(brick->ItemLevel(), c.levelAfter);
  }
}

TEST_F(MatchControlHitsTest, AMultiCellPartScoresAndCountsOnItsRoot) {
  board(
      "....\n"
      "....");
  auto* house = dynamic_cast<ItemMultiLink*>(put(1, 1, Ele_PenguinHouse, 3, 1));
  ASSERT_NE(house, nullptr);
  ItemMultiLink* part = house->getLinkedObject().back();
  testsupport::MessageRecorder recorder;
  MatchInfoDef hit(MatchType_Bomb);
  // The id marks both calls below as one effect. The house remembers it on its root, so a second
  // part reached by that effect costs no further level and posts no second message.
  hit.matchUUID = 77;
  match->itemIntoMatchStart(part, hit);
  EXPECT_EQ(house->ItemLevel(), 2);
  // The same effect reaching another part takes no second level.
  match->itemIntoMatchStart(house->getLinkedObject().front(), hit);
  EXPECT_EQ(house->ItemLevel(), 2);
  EXPECT_EQ(recorder.count(Msg_ItemMatch), 1);
}

// A piece that is still dropping cannot be hit, but it does not shield what lies under it.
TEST_F(MatchControlHitsTest, AnEffectPassesOverAFallingPieceToTheItemBelow) {
  board("AB");
  ItemBase* below = put(0, 0, Ele_Ice, 1);
  at(0, 0)->setDropState(DropState_Dropping);
  MatchInfoDef beam(MatchType_Vertical);
  EXPECT_EQ(match->fixedPosHappenEffectMatch(beam, 0, 0, false), below);
  EXPECT_TRUE(at(0, 0)->isMatchStateNone());
  EXPECT_EQ(below->ItemLevel(), 0);
}

TEST_F(MatchControlHitsTest, ABeamMeetingJamSpreadsItOnTheCellsItReachesLater) {
  board("ABAB");
  put(0, 0, Ele_Jam, 1);
  pool->ExistJamNum = 1;
  testsupport::MessageRecorder recorder;
  // One beam object is used for all four cells, because the jam it meets at column 0 has to be
  // remembered for columns 1 to 3. That makes three new jams, the first cell having its own
  // already.
  MatchInfoDef beam(MatchType_Vertical);
  for (int32_t column = 0; column < 4; ++column) match->fixedPosHappenEffectMatch(beam, column, 0, false);
  EXPECT_TRUE(beam.attackJam);
  for (int32_t column = 0; column < 4; ++column) {
    EXPECT_TRUE(pool->getMatchItem(column, 0)->isHaveFixedItem(Ele_Jam)) << column;
  }
  EXPECT_EQ(recorder.count(Msg_CreateJam), 3);
  // A cell that already holds jam gets none and nothing is posted.
  recorder.clear();
  match->tryCreateJamAtColumnRow(1, 0, true);
  EXPECT_EQ(recorder.count(Msg_CreateJam), 0);
  // Cells off the board get no jam, counted or not, even unchecked.
  const int32_t jams = pool->getElementCount(Ele_Jam);
  // For a board four columns wide these are one step left of it, one step right of it and far
  // above it.
  for (const CoordinateInt off : {CoordinateInt(-1, 0), CoordinateInt(4, 0), CoordinateInt(0, 99)}) {
    match->tryCreateJamAtColumnRow(off.column, off.row, false);
  }
  EXPECT_EQ(pool->getElementCount(Ele_Jam), jams);
  EXPECT_EQ(recorder.count(Msg_CreateJam), 0);
}

// The jam lies under the middle piece, so the spread must also reach column 0, which comes before
// it in the chain, and must stop short of column 3.
TEST_F(MatchControlHitsTest, AChainOverJamSpreadsJamOverItsCells) {
  board("AAAB");
  put(1, 0, Ele_Jam, 1);
  pool->ExistJamNum = 1;
  match->handleNormalMatches();
  for (int32_t column = 0; column < 3; ++column) {
    EXPECT_TRUE(pool->getMatchItem(column, 0)->isHaveFixedItem(Ele_Jam)) << column;
  }
  EXPECT_FALSE(pool->getMatchItem(3, 0)->isHaveFixedItem(Ele_Jam));
}

}  // namespace
}  // namespace MatchThree
