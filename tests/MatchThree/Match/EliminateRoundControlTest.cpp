// Side hits of chains and of special effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Match/EliminateChainRoundControl.h"
#include "MatchThree/Match/EliminateEffectRoundControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {
namespace {

// Lays small scripted boards and reads the result of side hits as lost levels. Blockers start at a
// level well above the expected number of hits, so a hit too many or too few shows up in the
// number.
class EliminateRoundControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    match = director->getMatchControl();
    MatchConfig::Cof_MatchSquare = 2;
    // Blockers without a recover time, so every side hit that arrives takes a level.
    MatchConfig::Cof_MatchTime_ItemSnowCake = 0.0f;
    MatchConfig::Cof_MatchTime_ItemChocolate = 0.0f;
  }
  ItemBase* put(int32_t column, int32_t row, MyElement element, int32_t level, int32_t option = 0) {
    return pool->createElementAddToCBAndRecord(column, row, element, level, option, 0, 0, 0);
  }
  // Gives -1 for a cell without an item, so a blocker that has vanished fails the comparison
  // instead of being dereferenced.
  int32_t levelAt(int32_t column, int32_t row) const {
    ItemBase* item = pool->getMidOrderItem(column, row, true);
    return item == nullptr ? -1 : item->ItemLevel();
  }

  MatchControl* match = nullptr;
};

// Row 0 is the bottom line of the text. The snow at (1, 1) touches both (0, 1) and (1, 0) of the
// same chain, yet goes only from 5 to 4, just like the two snows that touch a single chain cell.
TEST_F(EliminateRoundControlTest, AChainHitsEachNeighbourOnce) {
  // An L of A; snow on the inner corner (next to two chain cells) and beside the far ends.
  board(
      "A...\n"
      "A...\n"
      "AAA.");
  put(1, 1, Ele_Snow, 5);
  put(3, 0, Ele_Snow, 5);
  put(1, 2, Ele_Snow, 5);
  match->handleNormalMatches();
  EXPECT_EQ(levelAt(1, 1), 4);
  EXPECT_EQ(levelAt(3, 0), 4);
  EXPECT_EQ(levelAt(1, 2), 4);
}

// The counterpart of the single chain: the snow at (1, 1) lies below the A chain and above the B
// chain. They are separate chains handled in one call, so it loses one level to each, 5 to 3.
TEST_F(EliminateRoundControlTest, TwoChainsHitASharedNeighbourOnceEach) {
  board(
      "AAA\n"
      "...\n"
      "BBB");
  put(1, 1, Ele_Snow, 5);
  match->handleNormalMatches();
  EXPECT_EQ(levelAt(1, 1), 3);
}

// The L touches the house with four cells, (3, 2) and (4, 2) above it and (2, 1) and (2, 0) to its
// left, but it is one chain and takes level 3 to 2. In the second board the left side belongs to
// the A chain and the top to the B chain, so the level falls to 1.
TEST_F(EliminateRoundControlTest, AMultiCellItemLosesOneLevelPerChain) {
  struct Case {
    const char* name;
    const char* board;
    int32_t levelAfter;
  };
  // The house stands at (3, 1) to (4, 0); the chains touch it on two sides.
  const Case cases[] = {
      {"one L-shaped chain", "..AAA.\n..A...\n..A...", 2},
      {"two chains", "..ABBB\n..A...\n..A...", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(c.board);
    auto* house = dynamic_cast<ItemMultiLink*>(put(3, 1, Ele_PenguinHouse, 3, 1));
    ASSERT_NE(house, nullptr);
    match->handleNormalMatches();
    EXPECT_EQ(house->ItemLevel(), c.levelAfter);
  }
}

// Snow and net share (1, 1), right above the chain. The snow keeps its 5 under both models, as the
// net takes the hit in its place: model 1 lowers the net from 1 to 0, while model 2 leaves it at
// 1. The net is read through its own pointer because levelAt looks at the middle item of the cell,
// which is the snow.
TEST_F(EliminateRoundControlTest, ACoverTakesTheChainSideHitOfTheItemItCovers) {
  struct Case {
    int32_t model;
    int32_t snowAfter;
    int32_t coverAfter;
  };
  for (const Case& c : {Case{1, 5, 0}, Case{2, 5, 1}}) {
    SCOPED_TRACE(c.model);
    MatchConfig::Cof_MatchModel = c.model;
    board(
        "....\n"
        "AAA.");
    put(1, 1, Ele_Snow, 5);
    ItemBase* net = put(1, 1, Ele_Marshmallow_Net, 1);
    match->handleNormalMatches();
    EXPECT_EQ(levelAt(1, 1), c.snowAfter);
    EXPECT_EQ(net->ItemLevel(), c.coverAfter);
  }
}

// The struck cell is (2, 2), and a blocker stands on each of its four sides. A row beam already
// covers its own row, so its side hits go up and down; a column beam's go left and right.
TEST_F(EliminateRoundControlTest, EffectRecordsReachTheirSidesOncePerFrame) {
  struct Case {
    const char* name;
    MatchTypeEnum type;
    std::vector<CoordinateInt> hit;
  };
  const std::vector<CoordinateInt> around = {{2, 3}, {2, 1}, {1, 2}, {3, 2}};
  const Case cases[] = {
      {"booster row beam: above and below", MatchType_PropHorizontal, {{2, 3}, {2, 1}}},
      {"row beam: above and below", MatchType_Horizontal, {{2, 3}, {2, 1}}},
      {"column beam: left and right", MatchType_Vertical, {{1, 2}, {3, 2}}},
      {"bomb: all four", MatchType_Bomb, around},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(
        ".....\n"
        ".....\n"
        "..A..\n"
        ".....\n"
        ".....");
    for (const CoordinateInt& cell : around) put(cell.column, cell.row, Ele_WhiteChoc, 5);
    // Two records of one cell in one frame: the neighbours are hit once.
    match->effectRoundRecordList.emplace_back(2, 2, c.type, PiecesType_A, PiecesEffect_None, 10);
    match->effectRoundRecordList.emplace_back(2, 2, c.type, PiecesType_A, PiecesEffect_None, 11);
    match->getEliminateEffectRoundControl()->handleEffectRoundEliminate(match->effectRoundRecordList);
    EXPECT_TRUE(match->effectRoundRecordList.empty());
    for (const CoordinateInt& cell : around) {
      // Neighbours outside the case's list must still be at 5, so a hit in the wrong direction
      // fails as well as a missing one.
      const bool expected = std::find(c.hit.begin(), c.hit.end(), cell) != c.hit.end();
      EXPECT_EQ(levelAt(cell.column, cell.row), expected ? 4 : 5) << cell.column << "," << cell.row;
    }
  }
}

// The two colour records share a cell but have different last numbers, 10 and 11, and count as two
// effects: the snow above goes from 5 to 3. The bomb record takes no third level from it. The snow
// at (0, 1) touches the same cell but keeps 5, because its tag says an effect struck it directly
// in this frame.
TEST_F(EliminateRoundControlTest, ColourRecordsHitOncePerColourEffectAndSkipDirectlyHitCells) {
  board(
      "...\n"
      ".A.\n"
      "...");
  put(1, 2, Ele_Snow, 5);
  put(0, 1, Ele_Snow, 5);
  // An effect already hit (0, 1) in this frame.
  match->setCBMatchTag(0, 1, CBMatchTag_HadEffectMatch);
  match->effectRoundRecordList.emplace_back(1, 1, MatchType_Color, PiecesType_A, PiecesEffect_None, 10);
  match->effectRoundRecordList.emplace_back(1, 1, MatchType_Color, PiecesType_A, PiecesEffect_None, 11);
  match->effectRoundRecordList.emplace_back(1, 1, MatchType_Bomb, PiecesType_A, PiecesEffect_None, 12);
  match->getEliminateEffectRoundControl()->handleEffectRoundEliminate(match->effectRoundRecordList);
  EXPECT_EQ(levelAt(1, 2), 3);
  EXPECT_EQ(levelAt(0, 1), 5);
}

// Here the record's piece carries the colour effect itself. With the switch off, such a record
// leaves the snow at 5.
TEST_F(EliminateRoundControlTest, WithoutEnhancedColourSideHitsSnowIgnoresAColourPiece) {
  MatchConfig::Cof_EnhanceColourEffectRoundMatch = false;
  board(
      "...\n"
      ".A.\n"
      "...");
  put(1, 2, Ele_Snow, 5);
  match->effectRoundRecordList.emplace_back(1, 1, MatchType_Color, PiecesType_A, PiecesEffect_Color, 10);
  match->getEliminateEffectRoundControl()->handleEffectRoundEliminate(match->effectRoundRecordList);
  EXPECT_EQ(levelAt(1, 2), 5);
}

// The strike only stores a record; the neighbours lose their level when the next update works
// through the list. That is why the list is checked for one entry before the update and for none
// after it.
TEST_F(EliminateRoundControlTest, ABeamOnAPieceRecordsItsSideHitForTheFrame) {
  board(
      "...\n"
      ".A.\n"
      "...");
  put(1, 2, Ele_WhiteChoc, 5);
  put(0, 1, Ele_WhiteChoc, 5);
  MatchInfoDef beam(MatchType_Vertical);
  beam.matchUUID = 3;
  match->fixedPosHappenEffectMatch(beam, 1, 1, false);
  ASSERT_EQ(match->effectRoundRecordList.size(), 1u);
  match->update(1.0f / 60.0f);
  // A column beam's side hits go left and right.
  EXPECT_EQ(levelAt(0, 1), 4);
  EXPECT_EQ(levelAt(1, 2), 5);
  EXPECT_TRUE(match->effectRoundRecordList.empty());
}

// The chocolates stand above and below (0, 1), a cell in the path of the fired row beam, so they
// would lose a level if the side hits left the row.
TEST_F(EliminateRoundControlTest, AFiredRowSpecialsBeamSideHitsStayOnItsRow) {
  board(
      "...\n"
      "ABA\n"
      "...");
  put(0, 2, Ele_WhiteChoc, 5);
  put(0, 0, Ele_WhiteChoc, 5);
  Pieces* row = pool->getMatchItem(1, 1)->getMidOrderPieces();
  row->changePiecesEffect(PiecesEffect_Horizontal);
  match->tryMakePiecesMatch(row, MatchInfoDef(row->getMatchTypeWhenStriked()));
  // 120 frames of a sixtieth make two seconds, during which the beam runs and its side hits are
  // worked off.
  for (int frame = 0; frame < 120; ++frame) match->update(1.0f / 60.0f);
  // The beam's hits carry the column beam's kind, whose side hits go left and right: not above or below
  // the cells it struck.
  EXPECT_EQ(levelAt(0, 2), 5);
  EXPECT_EQ(levelAt(0, 0), 5);
}

}  // namespace
}  // namespace MatchThree
