/*
 * Runs MatchControl on small boards written as letters and checks how it fills a starting board,
 * lists moves, picks one, finds a move's chains and shuffles. In the fixture tests a text is
 * loaded into the shared store, MatchControl works on that store, and the result is read back as
 * text, as move strings or from the pieces. Settings and random state are static, so a test sets
 * what it depends on before the call it checks, and seeds after loading the board. The last test
 * loads sample levels through GameDirector instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchRandom.h"
#include "support/BoardFromText.h"
#include "support/LogCapture.h"

namespace {

using namespace MatchThree;
using testsupport::boardFromText;
using testsupport::boardToText;

// Board-stream draws between a seed and the generator's current state.
int64_t drawsSince(uint64_t seed) {
  // The count comes from replaying: the generator is rewound to the seed and stepped until it
  // reaches the state it had on entry. That also leaves random_next where it was, so counting does
  // not disturb later draws.
  const uint64_t reached = MatchRandom::random_next;
  MatchRandom::random_next = seed;
  int64_t draws = 0;
  // The cap ends the loop when the current state cannot be reached from this seed, for example
  // because the generator was seeded with another value in between.
  while (MatchRandom::random_next != reached && draws < 10'000'000) {
    MatchRandom::Random();
    ++draws;
  }
  return draws;
}

// Independent of the engine: a run of three equal letters in a row or column, or a 2x2 block of one.
bool textHasReadyChain(const std::string& text, bool squares) {
  // Rows must be equally long and the text must not end in a newline, as with boardToText: the
  // checks below compare r with the number of rows but do not test the length of the lower row.
  std::vector<std::string> rows;
  std::string line;
  // The added newline closes the last row, which would otherwise never be pushed.
  for (char c : text + "\n") {
    if (c == '\n') {
      rows.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  auto at = [&](std::size_t r, std::size_t c) { return rows[r][c]; };
  // Holes and empty cells fall outside A to F, so "###" or "..." is not taken for a chain.
  auto colour = [](char c) { return c >= 'A' && c <= 'F'; };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const char x = at(r, c);
      if (!colour(x)) continue;
      // Looking only right and down is enough, because any run or block is met first at its left,
      // top or top-left cell. In "BAAA" the test succeeds at c = 1, where c + 2 = 3 is still
      // inside the row of four.
      if (c + 2 < rows[r].size() && at(r, c + 1) == x && at(r, c + 2) == x) return true;
      if (r + 2 < rows.size() && at(r + 1, c) == x && at(r + 2, c) == x) return true;
      if (squares && c + 1 < rows[r].size() && r + 1 < rows.size() && at(r, c + 1) == x &&
          at(r + 1, c) == x && at(r + 1, c + 1) == x) {
        return true;
      }
    }
  }
  return false;
}

// Builds a board of empty cells for the generator to fill: blankBoard(3, 2) gives "...\n...\n".
std::string blankBoard(int32_t columns, int32_t rows) {
  std::string text;
  for (int32_t r = 0; r < rows; ++r) text += std::string(static_cast<std::size_t>(columns), '.') + "\n";
  return text;
}

// Counts letters A to F only, so two boards compare equal when they hold the same colours in any
// arrangement. A colour that does not occur has no entry.
std::map<char, int> colourCounts(const std::string& text) {
  std::map<char, int> counts;
  for (char c : text) {
    if (c >= 'A' && c <= 'F') ++counts[c];
  }
  return counts;
}

// Fixture with one store and one MatchControl working on it. A test may call build several times,
// so leftovers of an earlier board or search would show up in the next comparison.
class MatchControlBoardTest : public ::testing::Test {
 protected:
  // Loads the text and sets the palette for drawn pieces: colours = 4 gives A, B, C and D. The
  // order list is rebuilt on each call, while the enable flags are only switched on here, not off.
  void build(const std::string& text, int32_t colours = 5) {
    boardFromText(store, text);
    store.NormalPiecesTypeOrder.clear();
    for (int32_t i = 0; i < colours; ++i) {
      const auto colour = static_cast<PiecesType>(PiecesType_A + i);
      store.NormalPiecesTypeOrder.push_back(colour);
      store.normalPiecesTypeEnable[colour] = true;
    }
  }
  Pieces* at(int32_t column, int32_t row) { return store.getPieces(column, row); }
  // The move list as "a-b" cell pairs ("a*" for a tap), in list order.
  std::vector<std::string> moves() {
    std::vector<std::string> out;
    auto cell = [](const ItemBase* item) {
      return "(" + std::to_string(item->Column) + "," + std::to_string(item->Row) + ")";
    };
    // PiecesB is read only for a swap, so a tap entry is printed from PiecesA alone. The order of
    // the list is kept because the tests compare it too.
    for (const MatchSwap* swap : match.getAllSwapEnableData()) {
      out.push_back(cell(swap->PiecesA) + (swap->clickMatch ? "*" : "-" + cell(swap->PiecesB)));
    }
    return out;
  }
  // Every item stands in the cell that holds it, at that cell's centre.
  void expectPiecesInTheirCells() {
    for (int32_t column = 0; column < store.gridColumns(); ++column) {
      for (int32_t row = 0; row < store.gridRows(); ++row) {
        // The cell is asked for its match item first, so at() is called only where there is one;
        // holes and empty cells are skipped.
        const Pieces* pieces = store.getMatchItemSafe(column, row) ? at(column, row) : nullptr;
        if (pieces == nullptr) continue;
        // The store finds the piece by cell, while the piece keeps its own cell and position. A
        // shuffle that updates one side and forgets the other fails here although the board text
        // looks right.
        EXPECT_EQ(pieces->getCell(), CoordinateInt(column, row));
        EXPECT_EQ(pieces->CurrentPos, store.pointForColumnRow(column, row));
      }
    }
  }

  // Declared first, so it is constructed before the store and MatchControl and destroyed after
  // them.
  testsupport::ScopedStoreStatics statics;
  MatchDataPool store;
  // Keeps a pointer to store, which therefore has to be declared above it and outlive it.
  MatchControl match{&store};
};

TEST_F(MatchControlBoardTest, SameSeedGivesTheSameBoardWithTheSameDraws) {
  for (const uint64_t seed : {1ull, 77ull, 123456789ull}) {
    std::string first;
    int64_t firstDraws = 0;
    // The first run records the board and its draw count, the second has to repeat both on the
    // same store and MatchControl.
    for (int run = 0; run < 2; ++run) {
      build(blankBoard(8, 7), 4);
      // Seeding comes after build and directly before initPieces, so the counted draws are those
      // of the generation.
      MatchDataPool::setChessBoardSeed(seed);
      match.initPieces();
      const std::string board = boardToText(store);
      const int64_t draws = drawsSince(seed);
      if (run == 0) {
        first = board;
        firstDraws = draws;
        EXPECT_GE(draws, 56) << seed;  // at least one colour draw per cell
      } else {
        EXPECT_EQ(board, first) << seed;
        EXPECT_EQ(draws, firstDraws) << seed;
      }
    }
  }
}

TEST_F(MatchControlBoardTest, GenerationDrawsExactlyWhatItPlaces) {
  struct Case {
    const char* name;
    const char* board;
    // It is 1 in all cases, and the expected counts then fit a single attempt even though two
    // cells can hold no move. The give-up test leaves this setting alone and expects 1000 attempts
    // on the same two cells.
    int32_t mustSolution;
    int32_t randomSpecials;
    int64_t draws;
  };
  const Case cases[] = {
      // Two cells cannot make a chain: one colour draw each.
      {"two free cells", "..\n", 1, 0, 2},
      {"one random special", "..\n", 1, 1, 3},
      {"preset pieces and a hole", "AB#\n", 1, 0, 0},
      {"a hole and an empty cell", "A#.\n", 1, 0, 1},
  };
  // The count is one draw per empty cell plus one per random special: two free cells and one bomb
  // make 2 + 1 = 3. Preset pieces and holes cost nothing, so "AB#" needs 0 and "A#." needs 1.
  for (const Case& c : cases) {
    build(c.board, 2);
    if (c.randomSpecials > 0) store.randomAddEffectList.emplace_back(PiecesEffect_Bomb, c.randomSpecials);
    MatchConfig::Cof_MustSolutionGameStart = c.mustSolution;
    MatchDataPool::setChessBoardSeed(5);
    match.initPieces();
    EXPECT_EQ(drawsSince(5), c.draws) << c.name;
    // Generation has to use up the request list, or the next board would receive the same specials
    // again.
    EXPECT_TRUE(store.randomAddEffectList.empty()) << c.name;
    int32_t bombs = 0;
    for (int32_t column = 0; column < store.gridColumns(); ++column) {
      // These boards have a single row, so scanning row 0 covers them.
      const Pieces* pieces = store.getMatchItemSafe(column, 0) ? at(column, 0) : nullptr;
      if (pieces != nullptr && pieces->EffectType == PiecesEffect_Bomb) ++bombs;
    }
    EXPECT_EQ(bombs, c.randomSpecials) << c.name;
  }
}

TEST_F(MatchControlBoardTest, NoLevelStartsWithAReadyChain) {
  for (const int32_t colours : {3, 4, 6}) {
    // Three palettes with 25 seeds each give 75 boards. Three colours on 81 cells is the hardest
    // of them, since chance matches are most frequent there.
    for (uint64_t seed = 1; seed <= 25; ++seed) {
      build(blankBoard(9, 9), colours);
      MatchDataPool::setChessBoardSeed(seed * 7919);
      match.initPieces();
      const std::string board = boardToText(store);
      EXPECT_EQ(board.find('.'), std::string::npos) << "every cell gets a piece\n" << board;
      EXPECT_FALSE(textHasReadyChain(board, true)) << board;
      // No detectPossibleSwaps call comes in between, so initPieces itself has to leave this
      // answer ready.
      EXPECT_TRUE(match.isExistCouldSwaps()) << "the starting board has a move\n" << board;
    }
  }
}

TEST_F(MatchControlBoardTest, PresetSpecialsAndCollectablesAreOnTheStartingBoard) {
  build(blankBoard(5, 5), 4);
  // The recorded special names its cell, here (2, 2) at level 2, while the two fish below only
  // give a number and may land anywhere.
  store.recordAddEffectList.push_back(RecordPiecesEffect{2, 2, PiecesEffect_Horizontal, 2});
  store.randomAddEffectList.emplace_back(PiecesEffect_Fish, 2);
  store.recordEmptyList.push_back(CoordinateInt(0, 0));
  store.IsCollectMission = true;
  // The minimum of 2 decides how many collectables start on the board, not the mission target of
  // 3.
  store.CollectMinNum = 2;
  store.missionTargetList[Mission_CollectA] = 3;
  for (int32_t column : {1, 3}) {
    store.createElementAddToCBAndRecord(column, 4, Ele_ItemExit, 0xFFFF, 0, 0, 0, 0);
  }
  match.initPieces();
  EXPECT_EQ(store.getElementCount(Ele_CollectA), 2);
  EXPECT_EQ(at(2, 2)->EffectType, PiecesEffect_Horizontal);
  EXPECT_EQ(at(2, 2)->ItemLevel(), 2);
  EXPECT_EQ(at(0, 0), nullptr) << "a level's empty cell stays empty";
  // The count must be exactly 2 while (2, 2) keeps its row special, so random placement may not
  // overwrite a recorded special or put two fish on one piece.
  int32_t fish = 0;
  for (int32_t column = 0; column < 5; ++column) {
    for (int32_t row = 0; row < 5; ++row) {
      if (at(column, row) != nullptr && at(column, row)->EffectType == PiecesEffect_Fish) ++fish;
    }
  }
  EXPECT_EQ(fish, 2);
  EXPECT_TRUE(store.recordEmptyList.empty());
  EXPECT_TRUE(store.randomAddEffectList.empty());
}

TEST_F(MatchControlBoardTest, GenerationGivesUpAfterItsAttemptsAndKeepsAFullBoard) {
  // Two cells never hold a move, so no attempt is accepted.
  build("..\n", 2);
  // The capture has to exist before initPieces, which writes the message while it runs.
  testsupport::LogCapture log;
  match.initPieces();
  EXPECT_TRUE(log.contains("after 1000 attempts"));
  EXPECT_EQ(boardToText(store).find('.'), std::string::npos);
  EXPECT_NE(at(0, 0), nullptr);
  EXPECT_NE(at(1, 0), nullptr);
}

TEST_F(MatchControlBoardTest, MoveListOfABoard) {
  struct Case {
    const char* name;
    const char* board;  // top row first
    int32_t square;
    // Cells are (column,row) with row 0 at the bottom. In the first case (0,1)-(1,1) swaps B and C
    // in the middle row, and column 0 becomes C, C, C. The lists run from the bottom row up and
    // left to right, with the swap to the right before the swap upwards.
    std::vector<std::string> moves;
  };
  const Case cases[] = {
      // The corner C of the top row completes a column or a row of C.
      {"column and row of three", "CBCD\nBCDA\nCDAB\n", 2, {"(0,1)-(1,1)", "(1,1)-(1,2)"}},
      {"no move", "ABCD\nBCDA\nCDAB\n", 2, {}},
      // Moving the top B or the bottom C down or up makes a row of A; moving the B right makes a square.
      {"rows and a square", "ABA\nAAC\n", 2, {"(1,0)-(1,1)", "(2,0)-(2,1)", "(1,1)-(2,1)"}},
      {"rows only without squares", "ABA\nAAC\n", 1, {"(1,0)-(1,1)", "(2,0)-(2,1)"}},
  };
  for (const Case& c : cases) {
    build(c.board);
    // With 2 a block of four counts as a chain, with 1 only rows and columns do. That is the whole
    // difference between the last two cases.
    MatchConfig::Cof_MatchSquare = c.square;
    match.detectPossibleSwaps();
    EXPECT_EQ(moves(), c.moves) << c.name;
    EXPECT_EQ(match.isExistCouldSwaps(), !c.moves.empty()) << c.name;
    // boardToText gives no final newline, so one is added to match the case text.
    EXPECT_EQ(boardToText(store) + "\n", c.board) << c.name << ": the search leaves the board as it was";
    // The same board again gives the same list.
    build(c.board);
    match.detectPossibleSwaps();
    EXPECT_EQ(moves(), c.moves) << c.name;
  }
}

TEST_F(MatchControlBoardTest, AHeldPieceMakesNoMoveWhereverItIsSwapped) {
  // Swapping the bottom A up makes the top row; swapping the C up makes the bottom row.
  const char* board = "ABA\nAAC\n";
  MatchConfig::Cof_MatchSquare = 1;
  const struct {
    CoordinateInt held;
    std::vector<std::string> moves;
  } cases[] = {
      {{0, 1}, {"(2,0)-(2,1)"}}, {{2, 1}, {}},  // in both rows, once in its own cell and once swapped down
  };
  // With (0,1) held, the top row of A is lost because it contains that piece, but the bottom row
  // uses (0,0), (1,0) and the A coming down from (2,1), so its move remains.
  for (const auto& c : cases) {
    build(board);
    // The lock belongs to the piece, so it is set after build has placed the pieces and before the
    // search.
    at(c.held.column, c.held.row)->increaseBeChainMatchLock();
    match.detectPossibleSwaps();
    EXPECT_EQ(moves(), c.moves) << c.held.column << "," << c.held.row;
  }
}

TEST_F(MatchControlBoardTest, SpecialsFencesAndTapsInTheMoveList) {
  // No three of a kind can be made on this board by any plain swap.
  const char* board = "ABCD\nBCDA\nCDAB\n";
  build(board);
  MatchConfig::Cof_EffectWithColor = 1;
  at(0, 0)->changePiecesEffect(PiecesEffect_Color);  // next to a plain B above and a plain D right
  at(3, 2)->changePiecesEffect(PiecesEffect_Bomb);
  at(3, 1)->changePiecesEffect(PiecesEffect_Horizontal);
  match.detectPossibleSwaps();
  // The colour special pairs with both plain neighbours. The bomb and the row special pair only
  // with one another: swaps with the plain pieces on their left, such as (2,2)-(3,2), are not
  // moves.
  EXPECT_EQ(moves(), (std::vector<std::string>{"(0,0)-(1,0)", "(0,0)-(0,1)", "(3,1)-(3,2)"}));

  // With specials firing on a tap, each firing special also stands alone.
  MatchConfig::Cof_EffectWithColor = 2;
  match.detectPossibleSwaps();
  EXPECT_EQ(moves(), (std::vector<std::string>{"(0,0)*", "(0,0)-(1,0)", "(0,0)-(0,1)", "(3,1)*",
                                               "(3,1)-(3,2)", "(3,2)*"}));

  // A fence on the right side of the colour special closes that pair, only in turns with fences.
  MatchConfig::Cof_EffectWithColor = 1;
  store.createElementAddToCBAndRecord(0, 0, Ele_Fence, 1, 1, 1, 0, 0);
  match.detectPossibleSwaps();
  EXPECT_EQ(moves().size(), 3u);
  // Nothing else changes between the two searches, so this flag alone makes the fence count: the
  // list drops from three moves to two and loses (0,0)-(1,0).
  store.ExistFenceThisRound = true;
  match.detectPossibleSwaps();
  EXPECT_EQ(moves(), (std::vector<std::string>{"(0,0)-(0,1)", "(3,1)-(3,2)"}));
}

TEST_F(MatchControlBoardTest, PickingAMoveUsesOnlyTheAutomaticStream) {
  build("CBCD\nBADA\nCDAB\n");  // one move: the bottom A up
  match.detectPossibleSwaps();
  ASSERT_EQ(match.getAllSwapEnableData().size(), 1u);
  MatchSwap* only = match.getAllSwapEnableData().front();
  // Both stream states are saved, so that a pick can be checked for the stream it advances and the
  // one it must leave alone.
  const uint64_t board = MatchRandom::random_next;
  const uint64_t ai = MatchRandom::random_next_ai;
  EXPECT_EQ(match.randomSwapOnceAI(), only);
  EXPECT_EQ(MatchRandom::random_next, board);
  // Rewinding and drawing once by hand gives the state that one pick should reach. After a second
  // rewind the pick must end there, so it costs exactly one draw even when the list holds a single
  // move.
  MatchRandom::random_next_ai = ai;
  MatchRandom::Random_Ai();
  const uint64_t afterOneDraw = MatchRandom::random_next_ai;
  MatchRandom::random_next_ai = ai;
  match.randomSwapOnceAI();
  EXPECT_EQ(MatchRandom::random_next_ai, afterOneDraw);

  MatchControl::setRandomSwapSeed(3);
  // Taken after the seeding, so this comparison covers randomSwapOnce alone.
  const uint64_t aiBefore = MatchRandom::random_next_ai;
  EXPECT_EQ(match.randomSwapOnce(), only);
  EXPECT_EQ(MatchRandom::random_next, board);
  EXPECT_EQ(MatchRandom::random_next_ai, aiBefore);

  // The two cells may be given in either order. The last pair is adjacent too but is not in the
  // move list, and the result is null.
  EXPECT_EQ(match.fixedMatchSwap(2, 0, 2, 1), only);
  EXPECT_EQ(match.fixedMatchSwap(2, 1, 2, 0), only);
  EXPECT_EQ(match.fixedMatchSwap(2, 0, 3, 0), nullptr);

  // With an empty move list both pickers return null, so callers have to check the result.
  build("ABCD\nBCDA\nCDAB\n");
  match.detectPossibleSwaps();
  EXPECT_EQ(match.randomSwapOnceAI(), nullptr);
  EXPECT_EQ(match.randomSwapOnce(), nullptr);
}

TEST_F(MatchControlBoardTest, TheChainsOfAMoveAreFoundAndTheMoveUndone) {
  const char* board = "CBCD\nBADA\nCDAB\n";  // the bottom A up makes a row of three A
  build(board);
  match.detectPossibleSwaps();
  ASSERT_EQ(match.getAllSwapEnableData().size(), 1u);
  MatchSwap* swap = match.getAllSwapEnableData().front();
  // Kept as a pointer, since equal letters alone would not show that this very piece returned to
  // its cell.
  Pieces* moved = at(2, 0);
  std::vector<MatchChain*>& chains = match.getMatchChainOfSwap(swap);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0]->ChainType, ChainType_Horizontal);
  EXPECT_EQ(chains[0]->ChainPiecesType, PiecesType_A);
  EXPECT_EQ(chains[0]->getPiecesList().size(), 3u);
  EXPECT_TRUE(chains[0]->isPiecesExist(moved));
  EXPECT_EQ(boardToText(store) + "\n", board);
  EXPECT_EQ(at(2, 0), moved);
  EXPECT_EQ(moved->getCell(), CoordinateInt(2, 0));
  // The chains go back to the store here, and the list, held by reference, is then emptied so that
  // it keeps no pointers to them.
  for (MatchChain* chain : chains) store.despawnMatchChain(chain);
  chains.clear();
}

TEST_F(MatchControlBoardTest, ShuffleKeepsTheColoursAndLeavesAMove) {
  // Five colours on a 6x6 board with no move; a bomb and a hole stay where they are.
  const char* board =
      "ABCDEA\n"
      "BCDEAB\n"
      "CDEABC\n"
      "DEABCD\n"
      "EABC#E\n"
      "ABCDEA\n";
  MatchConfig::Cof_EffectWithColor = 1;  // the bomb keeps its colour and is no tap move
  for (uint64_t seed : {3ull, 4ull, 99ull}) {
    build(board);
    at(5, 5)->changePiecesEffect(PiecesEffect_Bomb);
    Pieces* bomb = at(5, 5);
    match.detectPossibleSwaps();
    // The shuffle is only meaningful from a board without moves; otherwise finding one afterwards
    // would prove nothing.
    ASSERT_FALSE(match.isExistCouldSwaps());
    // Counted after the bomb was made, so both counts treat that piece alike.
    const auto before = colourCounts(boardToText(store));
    MatchDataPool::setChessBoardSeed(seed);
    std::vector<Pieces*> partake;
    ASSERT_TRUE(match.shuffle(partake, false)) << seed;
    const std::string after = boardToText(store);
    EXPECT_EQ(colourCounts(after), before) << after;
    // Of 36 cells the hole and the bomb stay out, which leaves 34 pieces taking part.
    EXPECT_EQ(partake.size(), 34u);
    EXPECT_FALSE(textHasReadyChain(after, true)) << after;
    EXPECT_TRUE(match.isExistCouldSwaps()) << after;
    EXPECT_EQ(at(5, 5), bomb);
    // A text line is six letters and a newline, so index 4 * 7 + 4 = 32 is the fifth letter of the
    // fifth line, where the hole was.
    EXPECT_EQ(after[4 * 7 + 4], '#');
    expectPiecesInTheirCells();
  }
}

TEST_F(MatchControlBoardTest, ShuffleWithoutAnArrangementRestoresTheBoard) {
  struct Case {
    const char* name;
    const char* board;
    int32_t matchModel;
    bool useProp;
    bool shuffled;
  };
  const Case cases[] = {
      {"three colours in three cells never make a move", "ABC\n", 1, false, false},
      {"a ready chain is refused", "AAA\n", 1, false, false},
      {"a ready chain is refused outside the second model", "AAA\n", 1, true, false},
      {"the booster of the second model takes a ready chain", "AAA\n", 2, true, true},
  };
  for (const Case& c : cases) {
    build(c.board);
    MatchConfig::Cof_MatchModel = c.matchModel;
    std::vector<Pieces*> partake;
    EXPECT_EQ(match.shuffle(partake, c.useProp), c.shuffled) << c.name;
    // This also holds for the accepted case, because three A read the same in any order.
    EXPECT_EQ(boardToText(store) + "\n", c.board) << c.name;
    expectPiecesInTheirCells();
  }
}

TEST(MatchControlBoardLevelsTest, NoSampleLevelStartsWithAReadyChainOrWithoutAMove) {
  // This test has no fixture, so it holds its own instance.
  testsupport::ScopedStoreStatics statics;
  MatchConfig::Cof_SetConfigData(
      std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
  for (const char* name :
       {"plain.json", "ice_blockers.json", "portals.json", "timed.json", "multizone.json"}) {
    std::ifstream in(std::string(M3_SOURCE_DIR) + "/data/levels/" + name);
    std::stringstream text;
    text << in.rdbuf();
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      // The seed must be set before loading, because loading a level generates its board.
      MatchDataPool::setChessBoardSeed(seed);
      GameDirector* director = GameDirector::getInstance();
      testsupport::LogCapture log;
      director->loadLevelData(text.str(), MatchVec2(0.0f, 0.0f));
      MatchControl* match = director->getMatchControl();
      EXPECT_FALSE(match->isExistCouldMatchs()) << name << " seed " << seed;
      match->detectPossibleSwaps();
      EXPECT_TRUE(match->isExistCouldSwaps()) << name << " seed " << seed;
      EXPECT_FALSE(log.contains("board generation")) << name << " seed " << seed;
    }
  }
  // The levels are loaded one after another into the same director, and the game is left once at
  // the end.
  GameDirector::getInstance()->exitGame();
}

}  // namespace
