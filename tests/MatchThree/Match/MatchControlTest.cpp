// The frame pipeline, the timed-effect dispatch, the queues, the waiting specials and the idle test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"

namespace MatchThree {
namespace {

// A record of no kind: the dispatch hands it to no handler, so only its completion flag moves it.
class IdleRecord : public MatchEffectDelay {
 public:
  IdleRecord() : MatchEffectDelay(DelayMatch_None) {}
};

// Runs the control on small boards with the combining step on and a match time of 0.25 s, the time
// on which the frame counts in the tests below are based.
class MatchControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    MatchConfig::Cof_NeedCombineProcess = true;
  }
  // Frames until the match control is idle, at most limit.
  int32_t framesUntilIdle(int32_t limit) {
    for (int32_t frame = 0; frame < limit; ++frame) {
      if (match->handleComplete()) return frame;
      match->update(kDt);
    }
    return -1;
  }
};

TEST_F(MatchControlTest, FinishedEffectsGoBackToTheirPoolInTheFrameTheyFinish) {
  board(kPlainBoard);
  IdleRecord* first = match->increaseDelayMatch<IdleRecord>();
  IdleRecord* second = match->increaseDelayMatch<IdleRecord>();
  IdleRecord* third = match->increaseDelayMatch<IdleRecord>();
  EXPECT_FALSE(match->handleComplete());
  // Finishing the first and the last of three in one frame checks that removing records during the
  // pass neither skips one nor drops the unfinished one between them.
  first->MatchComplete = true;
  third->MatchComplete = true;
  tick(1);
  ASSERT_EQ(match->getDelayMatchCount(), 1);
  EXPECT_EQ(match->getEffectMatchDelayList()[0], second);
  EXPECT_FALSE(match->handleComplete());
  EXPECT_FALSE(testsupport::isSettledBoard(*pool));
  second->MatchComplete = true;
  tick(1);
  EXPECT_EQ(match->getDelayMatchCount(), 0);
  EXPECT_TRUE(match->handleComplete());
  // Recycled records are reused, in the state of new ones.
  IdleRecord* again = match->increaseDelayMatch<IdleRecord>();
  // Which of the three comes back is left open; what matters is that it is a reused one and that
  // its completion flag has been reset.
  EXPECT_TRUE(again == first || again == second || again == third);
  EXPECT_FALSE(again->MatchComplete);
  again->MatchComplete = true;
  tick(1);
}

// With no record and no matching piece around, a reserved cell alone keeps the control busy, and
// so does a piece in recovery.
TEST_F(MatchControlTest, ACellReservedForAHitKeepsTheTurnOpen) {
  board(kPlainBoard);
  EXPECT_TRUE(match->handleComplete());
  pool->increaseStateAtColumnRow(1, 1, ChessBoardState_SingleMatch, 1);
  EXPECT_FALSE(match->handleComplete());
  pool->decreaseStateAtColumnRow(1, 1, ChessBoardState_SingleMatch, 1);
  at(2, 0)->setMatchRecoverState(MatchRecover_Ing);
  EXPECT_FALSE(match->handleComplete());
}

// The flag is raised at the start of a turn, stays up through the first pass with all its chains,
// and falls with the next pass. Two chains in the first pass therefore give a bonus count of 2
// under one flag.
TEST_F(MatchControlTest, TheFirstChainPassOfATurnIsTheOnlyFirstMatch) {
  board(
      "AAA\n"
      "...\n"
      "BBB");
  match->prepareIntoNextTurn();
  tick(1);
  // Both chains of the first pass saw the flag set.
  EXPECT_TRUE(match->IsFirstNormalMatch);
  EXPECT_EQ(match->MatchBonus, 2);
  board("CCC");
  tick(1);  // a cascade
  EXPECT_FALSE(match->IsFirstNormalMatch);
  match->prepareIntoNextTurn();
  EXPECT_TRUE(match->IsFirstNormalMatch);
  EXPECT_EQ(match->MatchBonus, 0);
}

// A tap only queues the special and locks it against swaps and other effects. The next frame
// starts the match and releases the effect lock.
TEST_F(MatchControlTest, ATappedSpecialStartsItsMatchInTheNextFrame) {
  board(kPlainBoard);
  Pieces* special = at(1, 1);
  special->EffectType = PiecesEffect_Horizontal;
  match->prepareIntoNextTurn();
  EXPECT_FALSE(match->tryClickEffectPiecesMatch(at(0, 0)));  // not a special
  ASSERT_TRUE(match->tryClickEffectPiecesMatch(special));
  EXPECT_TRUE(special->isBeEffectMatchLocked());
  EXPECT_TRUE(special->isSwapLocked());
  tick(1);
  EXPECT_EQ(special->MatchState(), MatchState_Matching);
  EXPECT_FALSE(special->isBeEffectMatchLocked());
  // Firing a tapped special uses up the first pass, so a chain that follows counts as a cascade.
  EXPECT_FALSE(match->IsFirstNormalMatch);
  EXPECT_TRUE(match->effectDoubleClickWaitMatchList.empty());
}

TEST_F(MatchControlTest, TapsAreRefusedUnderACoverAndWhileSpecialsKeepTheirColour) {
  board(kPlainBoard);
  Pieces* special = at(1, 1);
  special->EffectType = PiecesEffect_Bomb;
  pool->createElementAddToCBAndRecord(1, 1, Ele_Honey, 1, 0, 0, 0, 0);
  EXPECT_FALSE(match->isPiecesCouldDoubleClickMatch(special));
  board(kPlainBoard);
  at(1, 1)->EffectType = PiecesEffect_Bomb;
  MatchConfig::Cof_EffectWithColor = 1;
  EXPECT_FALSE(match->tryClickEffectPiecesMatch(at(1, 1)));
  EXPECT_TRUE(match->effectDoubleClickWaitMatchList.empty());
}

TEST_F(MatchControlTest, QueuedSpecialSwapsGoBackToTheSwapPool) {
  board(kPlainBoard);
  // The baseline for the whole test: after the queue has been worked off, and again after a
  // reload, the number of free swaps must be back at this value.
  const std::size_t freeBefore = pool->objPoolMatchSwap.freeCount();
  MatchSwap* withPlain = pool->spawnMatchSwap();
  withPlain->setData(at(0, 0), at(1, 0), 0, 0, 1, 0);
  at(0, 0)->EffectType = PiecesEffect_Vertical;
  withPlain->effectPiecesSwapMatch = true;
  // A special swapped with a plain piece names the special, so that only that piece is hit and the
  // plain one at (1,0) stays as it is.
  withPlain->noneColorEffectSwapWithNormal = true;
  withPlain->noneColorEffectPieces = at(0, 0);
  MatchSwap* pair = pool->spawnMatchSwap();
  pair->setData(at(2, 2), at(3, 2), 2, 2, 3, 2);
  pair->effectPiecesSwapMatch = true;
  match->increaseEffectSwapWaitMatch(withPlain);
  match->increaseEffectSwapWaitMatch(pair);
  // Held as a pointer before the frame runs, so the check below follows this piece and does not
  // depend on what the cell holds.
  Pieces* special = at(0, 0);
  tick(1);
  EXPECT_TRUE(match->effectSwapWaitMatchList.empty());
  EXPECT_EQ(pool->objPoolMatchSwap.freeCount(), freeBefore);
  // The special swapped with a plain piece was hit with its own strike kind; the plain piece was not.
  EXPECT_EQ(special->MatchState(), MatchState_Matching);
  EXPECT_TRUE(at(1, 0)->isMatchStateNone());
  // A reload gives back what is still queued.
  MatchSwap* queued = pool->spawnMatchSwap();
  match->increaseEffectSwapWaitMatch(queued);
  match->initData();
  EXPECT_EQ(pool->objPoolMatchSwap.freeCount(), freeBefore);
}

// The fish stands in the bottom row and still goes first. The two others share the top row, where
// the left one wins.
TEST_F(MatchControlTest, WaitingSpecialsFireFishFirstThenTopRowThenLeftOnePerGap) {
  MatchConfig::Cof_AutoMatchTimeGap = 0.125f;
  board(
      "B.CA\n"
      "....\n"
      "....\n"
      "....\n"
      "....\n"
      "..D.");
  Pieces* fish = at(2, 0);
  Pieces* left = at(0, 5);
  Pieces* right = at(3, 5);
  fish->EffectType = PiecesEffect_Fish;
  left->EffectType = PiecesEffect_Vertical;
  right->EffectType = PiecesEffect_Bomb;
  // Waiting specials are collected first and handed to the auto-match queue in a second step; only
  // the second call fills the queue that is counted here.
  match->checkCouldAutoMatchPiecesIntoWait();
  match->setCouldAutoMatchPiecesIntoAutoMatch();
  ASSERT_EQ(match->getAutoMatchCount(), 3);
  EXPECT_FALSE(match->piecesIntoAutoMatch(fish));  // already waiting
  std::vector<Pieces*> order;
  for (int32_t frame = 0; frame < 12 && order.size() < 3; ++frame) {
    tick(1);
    for (Pieces* pieces : {fish, left, right}) {
      if (pieces->MatchState() == MatchState_Matching &&
          std::find(order.begin(), order.end(), pieces) == order.end()) {
        order.push_back(pieces);
      }
    }
    // The gap of 0.125 s spans two frames, so at most one special has fired in frames 0 and 1, two
    // by frame 3 and three by frame 5.
    EXPECT_LE(order.size(), static_cast<std::size_t>(frame / 2 + 1));
  }
  EXPECT_EQ(order, (std::vector<Pieces*>{fish, left, right}));
  EXPECT_EQ(match->getAutoMatchCount(), 0);
  EXPECT_EQ(fish->Tag, 0);
}

// On a level limited by steps, either a remaining step or a special on the board is enough. On a
// timed level not even a special brings the show.
TEST_F(MatchControlTest, TheShowNeedsStepsOrASpecialLeftAndNeverComesOnATimedLevel) {
  struct Case {
    const char* name;
    MissionLimitTypeEnum limit;
    int32_t steps;
    bool special;
    bool show;
  };
  const Case cases[] = {{"steps left", MissionLimit_Step, 2, false, true},
                        {"a special left", MissionLimit_Step, 0, true, true},
                        {"nothing left", MissionLimit_Step, 0, false, false},
                        {"timed, with a special", MissionLimit_Time, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kPlainBoard);
    pool->MissionLimitType = c.limit;
    pool->RemainStep = Zorvin::SafeInt(c.steps);
    if (c.special) at(1, 1)->EffectType = PiecesEffect_Bomb;
    EXPECT_EQ(match->checkNeedIntoShowTime(), c.show);
  }
}

// A fish ten rows below a line special scores the same: the one listed first (the top row) fires first.
TEST_F(MatchControlTest, OfWaitingSpecialsWithEqualScoresTheEarlierListedFiresFirst) {
  // Eleven rows put the line special at row 10 and the fish at row 0. In the test with six rows
  // the fish outscored the top row; at this distance its advantage is just used up, and a tie must
  // not replace the piece found earlier.
  board("A\nB\nC\nA\nB\nC\nA\nB\nC\nA\nB\n");
  Pieces* top = at(0, 10);
  Pieces* fish = at(0, 0);
  top->EffectType = PiecesEffect_Vertical;
  fish->EffectType = PiecesEffect_Fish;
  match->checkCouldAutoMatchPiecesIntoWait();
  match->setCouldAutoMatchPiecesIntoAutoMatch();
  ASSERT_EQ(match->getAutoMatchCount(), 2);
  tick(1);
  EXPECT_EQ(top->MatchState(), MatchState_Matching);
  EXPECT_TRUE(fish->isMatchStateNone());
}

TEST_F(MatchControlTest, SkippingTheShowListsAndLocksEveryWaitingSpecialAndStopsChains) {
  board(
      "AAAB\n"
      "CDCD");
  at(3, 1)->EffectType = PiecesEffect_Bomb;
  at(0, 0)->EffectType = PiecesEffect_Fish;
  std::vector<Pieces*> skipped;
  // The specials come back in board order, top row first, with no precedence for the fish. They
  // are locked and listed for the caller instead of entering the auto-match queue.
  match->skipShowTime(skipped);
  EXPECT_EQ(skipped, (std::vector<Pieces*>{at(3, 1), at(0, 0)}));
  EXPECT_TRUE(at(3, 1)->isBeMatchLocked());
  EXPECT_EQ(match->getAutoMatchCount(), 0);
  tick(1);
  EXPECT_TRUE(at(0, 1)->isMatchStateNone());  // no chain any more
}

// A chain of four leaves a line special at (0,0). During the show it is queued at once, but its
// lock has to outlast the combining: 0.35 s against a combine time of 0.25 s.
TEST_F(MatchControlTest, ChainsCreatedDuringTheShowWaitForTheirCombiningToFire) {
  MatchConfig::Cof_PiecesCombineTime = 0.25f;
  board("AAAA");
  match->IntoFinalMatching = true;
  tick(1);
  Pieces* special = at(0, 0);
  ASSERT_EQ(special->EffectType, PiecesEffect_Vertical);
  EXPECT_EQ(match->getAutoMatchCount(), 1);
  EXPECT_FLOAT_EQ(special->AutoMatchLockTime, 0.35f);
  EXPECT_FALSE(match->handleComplete());
  // The lock of 0.35 s runs out in frame 7, where the special fires; its 0.25 s match ends in frame 11 and
  // it leaves in frame 12.
  EXPECT_EQ(framesUntilIdle(40), 11);
  EXPECT_EQ(at(0, 0), nullptr);
}

// Locks are counted for each colour: raised twice and lowered once, A is still locked and its
// chain does not resolve.
TEST_F(MatchControlTest, PerColourChainLocksCountUpAndDown) {
  board("AAAB");
  match->increaseNormalChainMatchLock(PiecesType_A);
  match->increaseNormalChainMatchLock(PiecesType_A);
  match->decreaseNormalChainMatchLock(PiecesType_A);
  EXPECT_TRUE(match->isNormalChainMatchLocked(PiecesType_A));
  tick(1);
  EXPECT_TRUE(at(0, 0)->isMatchStateNone());
  match->decreaseNormalChainMatchLock(PiecesType_A);
  // A surplus release must not push the count below zero, or the next lock would have no effect.
  // At zero the colour's entry is removed altogether.
  match->decreaseNormalChainMatchLock(PiecesType_A);  // nothing left to lower
  EXPECT_FALSE(match->isNormalChainMatchLocked(PiecesType_A));
  EXPECT_TRUE(match->normalChainMatchLockedCount.empty());
  tick(1);
  EXPECT_EQ(at(0, 0)->MatchState(), MatchState_Matching);
}

// The mark set on a swapped piece is dropped by the first frame that finds it at rest.
TEST_F(MatchControlTest, SwappedPiecesStayPreferredOnlyUntilTheyRest) {
  board(kPlainBoard);
  match->setPiecesCombieFirst(at(0, 0));
  EXPECT_TRUE(at(0, 0)->CombineFirst);
  tick(1);
  EXPECT_FALSE(at(0, 0)->CombineFirst);
}

// The marks are kept in a record beside the pieces. A piece that is off the board or being matched
// is not at rest, so its mark stays; one that comes back is reset in the next frame.
TEST_F(MatchControlTest, SwapMarksOutliveTimeOffTheBoardButNotTheirPieces) {
  board(kPlainBoard);
  Pieces* away = at(1, 0);
  Pieces* matched = at(2, 0);
  match->setPiecesCombieFirst(away);
  match->setPiecesCombieFirst(matched);
  pool->takeItem(away);  // off the board and out of the id record for a while
  match->tryMakePiecesMatch(matched, MatchInfoDef(MatchType_Normal));
  tick(1);
  EXPECT_TRUE(away->CombineFirst);
  EXPECT_TRUE(matched->CombineFirst);
  pool->addItemToCBAndRecord(away, 1, 0);
  tick(1);
  EXPECT_FALSE(away->CombineFirst);
  // The matched piece leaves and its object goes back to the pool: nothing is left to reset.
  tick(8);
  EXPECT_EQ(at(2, 0), nullptr);
  EXPECT_TRUE(match->combieFirstPiecesRecord.empty());
}

}  // namespace
}  // namespace MatchThree

namespace MatchThree {
namespace {

// The sample level of plain pieces plays turn after turn through the director: each move taken from the
// move search matches, the board falls, refills and settles, and the settled board is clean every turn.
TEST(MatchControlPlay, SampleLevelPlaysWholeTurnsWithASettledBoardEachTurn) {
  // The config values, the director and the data pool's statics are shared by the whole test
  // program, so this test, which has no fixture, guards them itself.
  testsupport::ScopedStoreStatics statics;
  MatchConfig::Cof_SetConfigData(
      std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
  std::ifstream file(std::string(M3_SOURCE_DIR) + "/data/levels/plain.json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  GameDirector* director = GameDirector::getInstance();
  // A fixed seed keeps the refills, and with them the moves found, the same from run to run.
  director->setChessBoardSeed(3, true);
  director->loadLevelData(text, MatchVec2(0.0f, 0.0f));
  testsupport::MessageRecorder recorder;
  director->gameStart();
  MatchControl* match = director->getMatchControl();
  int32_t turns = 0;
  // The frame limit ends a game that never settles; the turn count checked after the loop then
  // shows that it stopped early.
  for (int32_t frame = 0; frame < 20000 && director->MatchState() != GameState_None; ++frame) {
    // The board is judged only when the director waits for a move and no swap is still being
    // played, as pieces may be on their way at other times.
    if (director->MatchState() == GameState_WaitSwap && !director->isCurrentSwapHandling()) {
      ASSERT_TRUE(testsupport::isSettledBoard(*director->getDataPool())) << "turn " << turns;
      // Placed after the board check, so the board left by the sixth turn is examined too: seven
      // checks for six moves.
      if (turns == 6) break;
      match->detectPossibleSwaps();
      MatchSwap* swap = nullptr;
      for (MatchSwap* candidate : match->getAllSwapEnableData()) {
        // Moves that consist of a tap are passed over, because trySwapPieces below needs two
        // cells.
        if (!candidate->clickMatch) {
          swap = candidate;
          break;
        }
      }
      ASSERT_NE(swap, nullptr);
      ASSERT_TRUE(
          director->trySwapPieces(swap->posA.column, swap->posA.row, swap->posB.column, swap->posB.row));
      ++turns;
    }
    director->matchGameLoop(1.0f / 60.0f);
  }
  EXPECT_EQ(turns, 6);
  // Lower bounds, because cascades add chains of their own. The move count is exact: six accepted
  // swaps cost six steps.
  EXPECT_GE(recorder.count(Msg_NormalMatchChain), 6);
  EXPECT_GE(recorder.count(Msg_IntoNextTurn), 5);
  EXPECT_GT(director->getCurrentScore(), 0);
  EXPECT_EQ(director->getMoveStep(), 6);
  // The director is a single shared instance that outlives the test, so the game is closed before
  // the config goes back to its defaults.
  director->exitGame();
  MatchConfig::resetToDefaults();
}

}  // namespace
}  // namespace MatchThree
