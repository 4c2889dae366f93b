/*
 * Checks the life of custom marks on pieces: a used step may owe one, a newly made plain piece
 * takes it, and a message reports it when the piece leaves. The debt is kept in
 * customMarkInfo.needCreateNum, which happenConsumeStep raises by chance and tryAddMarkOnPieces
 * lowers. Collecting clears the mark on the piece, so it is reported once, either in a chain's
 * joint message or alone with the way it left. The level test plays the same seeded game with and
 * without marks to show that they do not influence the board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/MatchChain.h"
#include "StepChangeFixture.h"
#include "support/BoardFromText.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Holds a copy of a collect message. The message carries a pointer to its list, so the pieces are
// copied out while it is being delivered.
struct Collected {
  std::vector<Pieces*> pieces;
  CustomMarkCollectTypeEnum kind;
  bool combine;
  CoordinateInt combineCell;
};

// Marks exist only once the presentation asks for them, so every test makes them through the director.
class CustomMarkControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kPlainBoard);
    director->setCustomMarkInfo(1.0f);
    control = director->getCustomMarkControl();
    ASSERT_NE(control, nullptr);
    // A fixed seed makes the draws for the 0.5 probability the same in each run.
    control->seedRandom(11);
  }
  Pieces* newPieces(PiecesType type, PiecesEffectType effect = PiecesEffect_None) {
    return pool->createPieces(0, 0, type, effect, 1);
  }
  // Writes the mark straight onto a piece of the board, so collecting can be tested without owing
  // and placing a mark first.
  Pieces* marked(int32_t column, int32_t row) {
    Pieces* pieces = at(column, row);
    pieces->CustomMark = 1;
    return pieces;
  }

  CustomMarkControl* control = nullptr;
  std::vector<Collected> collected;
  testsupport::MessageTap<MsgCustomMarkCollect> tap{[this](const MsgCustomMarkCollect& m) {
    ASSERT_NE(m.collectMarkPiecesList, nullptr);
    collected.push_back(
        {*m.collectMarkPiecesList, m.collectType, m.isPiecesCombine, m.piecesCombineTargetPos});
  }};
};

TEST_F(CustomMarkControlTest, EachUsedStepOwesAMarkWithTheSetProbability) {
  struct Case {
    float probability;
    int32_t owedAfter100;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 100}}) {
    SCOPED_TRACE(c.probability);
    director->setCustomMarkInfo(c.probability);
    control->customMarkInfo.needCreateNum = 0;
    for (int32_t i = 0; i < 100; ++i) control->happenConsumeStep();
    EXPECT_EQ(control->customMarkInfo.needCreateNum, c.owedAfter100);
  }
  // A chance between: some steps owe one, some do not.
  director->setCustomMarkInfo(0.5f);
  // Cleared again because the case before left 100 owed, which would break the upper bound below.
  control->customMarkInfo.needCreateNum = 0;
  for (int32_t i = 0; i < 100; ++i) control->happenConsumeStep();
  EXPECT_GT(control->customMarkInfo.needCreateNum, 0);
  EXPECT_LT(control->customMarkInfo.needCreateNum, 100);
}

TEST_F(CustomMarkControlTest, OwedMarksWaitForNewPlainPiecesAndNotForCompletedMissions) {
  control->customMarkInfo.needCreateNum = 2;
  struct Case {
    const char* name;
    PiecesType type;
    PiecesEffectType effect;
  };
  const Case notMarked[] = {
      {"special", PiecesType_B, PiecesEffect_Bomb},
      {"gift", PiecesType_None, PiecesEffect_Gift},
      {"dice", PiecesType_None, PiecesEffect_Dice},
      {"no base colour", PiecesType_None, PiecesEffect_None},
  };
  // A refused piece must not use up the debt, which is why it is still 2 after the four pieces and
  // the null.
  for (const Case& c : notMarked) {
    Pieces* pieces = newPieces(c.type, c.effect);
    control->tryAddMarkOnPieces(pieces);
    EXPECT_EQ(pieces->CustomMark, 0) << c.name;
  }
  control->tryAddMarkOnPieces(nullptr);
  EXPECT_EQ(control->customMarkInfo.needCreateNum, 2);
  Pieces* first = newPieces(PiecesType_A);
  Pieces* second = newPieces(PiecesType_F);
  Pieces* third = newPieces(PiecesType_C);
  // Two marks are owed and three pieces are offered: the first two take them and the third finds
  // nothing left.
  for (Pieces* pieces : {first, second, third}) control->tryAddMarkOnPieces(pieces);
  EXPECT_EQ(first->CustomMark, 1);
  EXPECT_EQ(second->CustomMark, 1);
  EXPECT_EQ(third->CustomMark, 0);
  EXPECT_EQ(control->customMarkInfo.needCreateNum, 0);

  control->customMarkInfo.needCreateNum = 1;
  // The piece offered is of type C while the progress raised is that of colour F, so the refusal
  // does not hang on the piece's own colour. The mark stays owed.
  pool->missionProgressList[Mission_ColorF] = 99;
  control->tryAddMarkOnPieces(third);
  EXPECT_EQ(third->CustomMark, 0);
  EXPECT_EQ(control->customMarkInfo.needCreateNum, 1);
}

TEST_F(CustomMarkControlTest, AChainReportsItsMarkedPiecesInOneMessage) {
  MatchChain* chain = pool->spawnMatchChain();
  std::vector<Pieces*> five;
  for (int32_t column = 0; column < 4; ++column) five.push_back(marked(column, 0));
  five.push_back(marked(0, 1));
  for (Pieces* pieces : five) chain->addPieces(pieces);
  // five[2] stands on (2,0), the cell the message must give as the place where the pieces combine.
  chain->CombineEffectPieces = five[2];
  five[2]->ChainMatchBeResist = true;  // the combine piece counts even when its cover took the hit
  control->tryCollectMarkWithChainMatch(chain);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].pieces, five);
  EXPECT_EQ(collected[0].kind, CustomMarkCollect_ChainMatch);
  EXPECT_TRUE(collected[0].combine);
  EXPECT_EQ(collected[0].combineCell, CoordinateInt(2, 0));
  for (Pieces* pieces : five) EXPECT_EQ(pieces->CustomMark, 0);
  pool->despawnMatchChain(chain);

  // A later chain without a new special; a piece whose cover took the hit keeps its mark.
  chain = pool->spawnMatchChain();
  Pieces* resisted = marked(1, 1);
  resisted->ChainMatchBeResist = true;
  Pieces* plain = marked(2, 1);
  chain->addPieces(resisted);
  chain->addPieces(plain);
  chain->addPieces(at(3, 1));
  control->tryCollectMarkWithChainMatch(chain);
  ASSERT_EQ(collected.size(), 2u);
  // Of the three pieces in the chain one resisted and one has no mark, so the list holds just the
  // plain marked one.
  EXPECT_EQ(collected[1].pieces, std::vector<Pieces*>{plain});
  EXPECT_FALSE(collected[1].combine);
  EXPECT_EQ(resisted->CustomMark, 1);
  pool->despawnMatchChain(chain);

  // Nothing marked: nothing posted.
  chain = pool->spawnMatchChain();
  chain->addPieces(at(3, 2));
  control->tryCollectMarkWithChainMatch(chain);
  EXPECT_EQ(collected.size(), 2u);
  pool->despawnMatchChain(chain);
}

TEST_F(CustomMarkControlTest, APieceLeavingAloneIsReportedWithItsWay) {
  control->tryCollectMarkWithFixedPieces(at(0, 0), CustomMarkCollect_SingleMatch);
  control->tryCollectMarkWithFixedPieces(nullptr, CustomMarkCollect_SingleMatch);
  EXPECT_TRUE(collected.empty());
  Pieces* pieces = marked(1, 2);
  control->tryCollectMarkWithFixedPieces(pieces, CustomMarkCollect_StepChange);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].pieces, std::vector<Pieces*>{pieces});
  EXPECT_EQ(collected[0].kind, CustomMarkCollect_StepChange);
  EXPECT_FALSE(collected[0].combine);
  EXPECT_EQ(pieces->CustomMark, 0);
  // The first report cleared the mark, so asking again for the same piece posts nothing.
  control->tryCollectMarkWithFixedPieces(pieces, CustomMarkCollect_StepChange);
  EXPECT_EQ(collected.size(), 1u);
}

class CustomMarkLevelTest : public StepChangeLevelFixture {
 protected:
  // The board after a few moves, with marks or without.
  std::string playWithMarks(bool marks) {
    // Both games start from the same seeds, so a difference between the final boards could come
    // from nothing but the marks.
    seed(20261227, 7);
    load(levelText(6, 6, 10, {}));
    if (marks) {
      // Marks are switched on after the level is loaded and before the game starts, and they draw
      // from a generator seeded on its own.
      director->setCustomMarkInfo(1.0f);
      director->getCustomMarkControl()->seedRandom(3);
    }
    director->gameStart();
    playMoves(6);
    return testsupport::boardToText(*pool);
  }
};

// New pieces from the spawners are marked and reported as they leave; the marks draw nothing from the
// board's streams, so the same seeds give the same game with marks or without.
TEST_F(CustomMarkLevelTest, MarksRideOnRefilledPiecesWithoutChangingTheGame) {
  const std::string withMarks = playWithMarks(true);
  // Without this, the comparison at the end would also pass for a game in which no mark was
  // collected.
  EXPECT_GT(recorder.count(Msg_CustomMarkCollect), 0);
  director->exitGame();
  director = GameDirector::getInstance();
  // Drops the first game's messages, so that the zero expected below speaks for the second game
  // alone.
  recorder.clear();
  const std::string without = playWithMarks(false);
  EXPECT_EQ(recorder.count(Msg_CustomMarkCollect), 0);
  EXPECT_EQ(withMarks, without);
}

}  // namespace
}  // namespace MatchThree
