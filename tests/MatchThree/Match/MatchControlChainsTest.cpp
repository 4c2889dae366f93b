/*
 * Lets MatchControl resolve small boards written as text and checks which chains come out, in what
 * order, and which piece becomes the special. A recorder subscribes to the chain message and
 * copies its facts while handleNormalMatches runs; the test then compares these copies with the
 * expected values and looks at the state of the pieces. The recorder therefore has to be
 * constructed before that call. SetUp chooses common settings, and a test that needs others
 * changes them before the match is handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {
namespace {

// What a receiver of the chain message sees of each chain, copied during the delivery.
struct SeenChain {
  ChainType type = ChainType_None;
  int32_t pieces = 0;
  PiecesEffectType effect = PiecesEffect_None;
  // Stays at (-1, -1) when the chain names no piece to turn into a special.
  CoordinateInt site{-1, -1};
  int32_t bonus = 0;
};

// Subscribes for exactly its own lifetime, so the dispatcher is left with no pointer to a
// destroyed recorder. A recorder made inside a loop sees only the chains of that round.
class ChainRecorder : public MsgDispatchDelegate {
 public:
  ChainRecorder() { MsgDispatch::getInstance()->registMsgReceive(this); }
  ~ChainRecorder() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
  void receiveMsg(MsgDispatchType msg, MsgBase* msgData) override {
    // The cast below is valid only for this message type, so other messages have to be turned away
    // first.
    if (msg != Msg_NormalMatchChain) return;
    for (MatchChain* chain : *static_cast<MsgNormalMatchChain*>(msgData)->normalMatchList) {
      SeenChain seen;
      seen.type = chain->ChainType;
      seen.pieces = static_cast<int32_t>(chain->getPiecesList().size());
      seen.effect = chain->CreateEffectType;
      if (chain->CombineEffectPieces != nullptr) seen.site = chain->CombineEffectPieces->getCell();
      seen.bonus = chain->MatchBouns;
      chains.push_back(seen);
    }
  }
  std::vector<SeenChain> chains;
};

class MatchControlChainsTest : public ScriptedBoardFixture {
 protected:
  // The base part runs first because director is used right after it.
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    match = director->getMatchControl();
    // Squares count as chains here; tests without them set 1.
    MatchConfig::Cof_MatchSquare = 2;
    MatchConfig::Cof_NeedCombineProcess = true;
    MatchDataPool::setChessBoardSeed(5);
  }

  // Borrowed from the director, not owned.
  MatchControl* match = nullptr;
};

struct ShapeCase {
  const char* name;
  const char* board;
  CoordinateInt moved;  // a piece the player swapped, or (-1, -1)
  ChainType type;
  // A cell shared by two lines counts once: a T of three and three has 3 + 3 - 1 = 5 pieces, and a
  // row of five crossed by three has 7.
  int32_t pieces;
  // A straight four gives the special of the other direction: a row of four makes a vertical one,
  // a column of four a horizontal one.
  PiecesEffectType effect;
  // Row 0 is the bottom, so the middle of the top bar in "AAA\n.A.\n.A." is (1, 2). The swapped
  // piece is the site if there is one. Otherwise it is the left end of a row, the lower end of a
  // column, the crossing cell of two lines or the lower left cell of a square.
  CoordinateInt site;
};

// Boards are top row first; '.' cells are empty so nothing else can match.
const ShapeCase kShapes[] = {
    {"row of four", "....\nAAAA", {-1, -1}, ChainType_Horizontal, 4, PiecesEffect_Vertical, {0, 0}},
    {"row of four, swapped piece",
     "....\nAAAA",
     {2, 0},
     ChainType_Horizontal,
     4,
     PiecesEffect_Vertical,
     {2, 0}},
    {"column of four", "A.\nA.\nA.\nA.", {-1, -1}, ChainType_Vertical, 4, PiecesEffect_Horizontal, {0, 0}},
    {"row of four after a pair", "BBAAAA", {-1, -1}, ChainType_Horizontal, 4, PiecesEffect_Vertical, {2, 0}},
    {"column of four over a pair",
     "A\nA\nA\nA\nB\nB",
     {-1, -1},
     ChainType_Vertical,
     4,
     PiecesEffect_Horizontal,
     {0, 2}},
    {"five in a row", "AAAAA", {-1, -1}, ChainType_Horizontal, 5, PiecesEffect_Color, {0, 0}},
    {"five in a column, swapped", "A\nA\nA\nA\nA", {0, 3}, ChainType_Vertical, 5, PiecesEffect_Color, {0, 3}},
    {"L: the corner", "A..\nA..\nAAA", {-1, -1}, ChainType_T, 5, PiecesEffect_Bomb, {0, 0}},
    {"T: the shared middle", "AAA\n.A.\n.A.", {-1, -1}, ChainType_T, 5, PiecesEffect_Bomb, {1, 2}},
    {"T, swapped arm", "AAA\n.A.\n.A.", {2, 2}, ChainType_T, 5, PiecesEffect_Bomb, {2, 2}},
    {"plus: the shared middle", ".A.\nAAA\n.A.", {-1, -1}, ChainType_T, 5, PiecesEffect_Bomb, {1, 1}},
    {"T with a row of five", "AAAAA\n..A..\n..A..", {-1, -1}, ChainType_TLine, 7, PiecesEffect_Color, {2, 2}},
    {"row of three over a column of five",
     "A..\nA..\nAAA\nA..\nA..",
     {-1, -1},
     ChainType_TLine,
     7,
     PiecesEffect_Color,
     {0, 2}},
    {"square", "AA\nAA", {-1, -1}, ChainType_Square, 4, PiecesEffect_Fish, {0, 0}},
    {"square, swapped piece", "AA\nAA", {1, 1}, ChainType_Square, 4, PiecesEffect_Fish, {1, 1}},
    {"square under a row of three", "AAA\nAA.", {-1, -1}, ChainType_Square, 5, PiecesEffect_Fish, {0, 0}},
    {"two rows of three", "AAA\nAAA", {-1, -1}, ChainType_Square, 5, PiecesEffect_Fish, {0, 0}},
    {"square beside a row of four is dropped",
     "AAAA\nAA..",
     {-1, -1},
     ChainType_Horizontal,
     4,
     PiecesEffect_Vertical,
     {0, 1}},
};

TEST_F(MatchControlChainsTest, EachShapeCreatesItsSpecialAtItsSite) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    board(c.board);
    // Must follow board(), since the piece is looked up on the board just placed.
    if (!c.moved.isNull()) match->setPiecesCombieFirst(at(c.moved.column, c.moved.row));
    // Starting from 0 makes the single chain number 1, whatever the previous case left behind.
    match->MatchBonus = 0;
    ChainRecorder recorder;
    match->handleNormalMatches();
    ASSERT_EQ(recorder.chains.size(), 1u);
    const SeenChain& seen = recorder.chains[0];
    EXPECT_EQ(seen.type, c.type);
    EXPECT_EQ(seen.pieces, c.pieces);
    EXPECT_EQ(seen.effect, c.effect);
    EXPECT_EQ(seen.site, c.site);
    EXPECT_EQ(seen.bonus, 1);
    Pieces* special = at(c.site.column, c.site.row);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->EffectType, c.effect);
    EXPECT_TRUE(special->isMatchStateNone());
    // With the combining step on, the site already has its new effect but is still marked as
    // combining, and it does not join the match of its chain.
    EXPECT_TRUE(special->BeInCombining);
    // Every other piece of the chain has started its match.
    int32_t matching = 0;
    for (int32_t column = 0; column < MatchDataPool::TotalNumColumns; ++column) {
      for (int32_t row = 0; row < MatchDataPool::TotalNumRows; ++row) {
        Pieces* pieces = at(column, row);
        if (pieces != nullptr && pieces->MatchState() == MatchState_Matching) ++matching;
      }
    }
    EXPECT_EQ(matching, c.pieces - 1);
  }
}

TEST_F(MatchControlChainsTest, TwoRowsOfThreeLeaveTheUpperRowsThirdPiece) {
  board("AAA\nAAA");
  match->handleNormalMatches();
  // The chain is the square of columns 0 and 1 plus the third piece of the lower row, 4 + 1 = 5.
  // This piece is the one left over.
  EXPECT_TRUE(at(2, 1)->isMatchStateNone());
  EXPECT_EQ(at(2, 0)->MatchState(), MatchState_Matching);
}

TEST_F(MatchControlChainsTest, SquaresOffGiveTwoRowChains) {
  // Without squares the two rows stay separate chains of three, and a chain of three makes no
  // special.
  MatchConfig::Cof_MatchSquare = 1;
  ChainRecorder recorder;
  board("AAA\nAAA");
  match->handleNormalMatches();
  ASSERT_EQ(recorder.chains.size(), 2u);
  EXPECT_EQ(recorder.chains[0].type, ChainType_Horizontal);
  EXPECT_EQ(recorder.chains[0].effect, PiecesEffect_None);
}

TEST_F(MatchControlChainsTest, ChainsResolveTopRowFirstThenLeftToRightWithRisingComboNumbers) {
  ChainRecorder recorder;
  board(
      "BBB.CCC\n"
      ".......\n"
      "AAA....");
  // The counter goes up before a chain receives its number, so a start of 2 gives 3, 4 and 5, and
  // the counter ends on the last number used.
  match->MatchBonus = 2;
  match->handleNormalMatches();
  ASSERT_EQ(recorder.chains.size(), 3u);
  EXPECT_EQ(recorder.chains[0].bonus, 3);  // B, top left
  EXPECT_EQ(recorder.chains[1].bonus, 4);  // C, top right
  EXPECT_EQ(recorder.chains[2].bonus, 5);  // A, bottom
  EXPECT_EQ(match->MatchBonus, 5);
  EXPECT_FALSE(match->IsFirstNormalMatch);
  EXPECT_EQ(at(0, 2)->MatchState(), MatchState_Matching);
  EXPECT_EQ(at(4, 2)->MatchState(), MatchState_Matching);
}

TEST_F(MatchControlChainsTest, HeldAndLockedPiecesFormNoChain) {
  struct Case {
    const char* name;
    // Puts the obstacle on the piece it is given, or on that piece's colour through MatchControl.
    void (*prepare)(MatchControl*, Pieces*);
  };
  const Case cases[] = {
      {"falling piece", [](MatchControl*, Pieces* p) { p->setDropState(DropState_Dropping); }},
      {"landing wait", [](MatchControl*, Pieces* p) { p->ChainMatchWaitTime = 0.032f; }},
      {"chain-locked piece", [](MatchControl*, Pieces* p) { p->increaseBeChainMatchLock(); }},
      {"chain-locked colour",
       [](MatchControl* m, Pieces* p) { m->increaseNormalChainMatchLock(p->PiecesType); }},
      {"swapping piece", [](MatchControl*, Pieces* p) { p->BeInSwapping = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board("AAAB");
    // Colour locks are kept in MatchControl, not on a piece. Without this the lock on A could
    // still be in place in the next case and be the real reason why no chain forms.
    match->normalChainMatchLockedCount.clear();
    // The second of three A is blocked, so the remaining two are not neighbours and cannot reach a
    // run of three.
    c.prepare(match, at(1, 0));
    ChainRecorder recorder;
    match->handleNormalMatches();
    EXPECT_TRUE(recorder.chains.empty());
    EXPECT_TRUE(at(0, 0)->isMatchStateNone());
  }
}

TEST_F(MatchControlChainsTest, AReadyChainIsARowColumnOrSquareOfMatchablePieces) {
  struct Case {
    const char* name;
    const char* board;
    int32_t squareRule;
    CoordinateInt swapping;  // a piece in a swap, or (-1, -1)
    bool ready;
  };
  const Case cases[] = {
      {"row of three at the top", "AAA\nBAB", 1, {-1, -1}, true},
      {"column of three at the right", ".A\nBA\nBA", 1, {-1, -1}, true},
      {"pairs only", "AABAA\nB...B\nA...A", 1, {-1, -1}, false},
      {"square", "AA\nAA", 2, {-1, -1}, true},
      {"square without the square rule", "AA\nAA", 1, {-1, -1}, false},
      {"square of two colours", "AB\nAA", 2, {-1, -1}, false},
      {"row broken by a piece in a swap", "AAA", 1, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchConfig::Cof_MatchSquare = c.squareRule;
    board(c.board);
    // The middle piece is taken out, which leaves two single A and no run.
    if (!c.swapping.isNull()) at(c.swapping.column, c.swapping.row)->BeInSwapping = true;
    EXPECT_EQ(match->isExistCouldMatchs(), c.ready);
  }
}

TEST_F(MatchControlChainsTest, AColourChainIgnoresTheLandingWait) {
  ChainRecorder recorder;
  board("AAAAA");
  // The same wait stops a chain of three in the table above. Here it sits on the middle piece, so
  // honouring it would leave only two pairs and no chain at all.
  at(2, 0)->ChainMatchWaitTime = 0.032f;
  match->handleNormalMatches();
  ASSERT_EQ(recorder.chains.size(), 1u);
  EXPECT_EQ(recorder.chains[0].effect, PiecesEffect_Color);
}

TEST_F(MatchControlChainsTest, AJustLandedPieceIsTheSiteWhenNoneWasSwapped) {
  ChainRecorder recorder;
  board("AAAA");
  // Without this mark the site would be the left end, (0, 0); the landed piece moves it to (3, 0).
  at(3, 0)->MovedOverJust = true;
  match->handleNormalMatches();
  ASSERT_EQ(recorder.chains.size(), 1u);
  EXPECT_EQ(recorder.chains[0].site, CoordinateInt(3, 0));
}

TEST_F(MatchControlChainsTest, AChainOfSpecialsMakesNoSpecial) {
  // With this setting the bombs still match by their colour, which the chain needs in order to
  // form.
  MatchConfig::Cof_EffectWithColor = 1;
  ChainRecorder recorder;
  board("AAAA");
  for (int32_t column = 0; column < 4; ++column) at(column, 0)->EffectType = PiecesEffect_Bomb;
  match->handleNormalMatches();
  ASSERT_EQ(recorder.chains.size(), 1u);
  EXPECT_EQ(recorder.chains[0].site, CoordinateInt(-1, -1));
  EXPECT_EQ(recorder.chains[0].effect, PiecesEffect_None);
  // Hit by the chain, they fire at the end of the frame.
  for (int32_t column = 0; column < 4; ++column) EXPECT_EQ(at(column, 0)->MatchState(), MatchState_Matching);
}

TEST_F(MatchControlChainsTest, WithoutACombiningTimeTheSiteStaysAndBecomesTheSpecial) {
  // The site turns into its special at once and is not marked as combining, unlike in the shape
  // test.
  MatchConfig::Cof_NeedCombineProcess = false;
  board("AAAA");
  match->handleNormalMatches();
  EXPECT_TRUE(at(0, 0)->isMatchStateNone());
  EXPECT_FALSE(at(0, 0)->BeInCombining);
  EXPECT_EQ(at(0, 0)->EffectType, PiecesEffect_Vertical);
  EXPECT_EQ(at(1, 0)->MatchState(), MatchState_Matching);
}

TEST_F(MatchControlChainsTest, ChainLockHoldsEveryChainWhileTheRestOfTheFrameRuns) {
  board("AAAB");
  match->increaseChainMatchLock();
  match->update(1.0f / 60.0f);
  EXPECT_TRUE(at(0, 0)->isMatchStateNone());
  // The waiting chain keeps the board from counting as complete although nothing is matching yet.
  EXPECT_FALSE(match->handleComplete());
  // Gives back the one lock taken above. The chain was only held, so the next update finds it
  // without any change to the board.
  match->decreaseChainMatchLock();
  match->update(1.0f / 60.0f);
  EXPECT_EQ(at(0, 0)->MatchState(), MatchState_Matching);
}

}  // namespace
}  // namespace MatchThree
