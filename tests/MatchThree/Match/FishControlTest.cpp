/*
 * Exercises how a fish picks its target cell, reserves it and rechecks it in flight. A test lays a
 * board, sets the missions in the pool, seeds the board's random stream and asks the fish control
 * for a target. The answer depends on that stream, the missions, the match model, the zone limits
 * and the cells already reserved, all of which is shared state that a test must set or undo.
 * Elements put on the board later often need a second readying call before the search. Striking
 * the found cell reserves it, so a test without a landing fish has to release it itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Director/TaskControl.h"
#include "MatchThree/Match/FishControl.h"
#include "MatchThree/Match/FishMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"

namespace MatchThree {
namespace {

// Four columns, three rows (top row first): three F pieces, no chain.
constexpr const char* kBoard =
    "ABCA\n"
    "FCAF\n"
    "BFBC\n";

using Cell = std::pair<int32_t, int32_t>;

// Gives each test the fish control of a running match on a board of four columns and three rows.
// Row 0 is the bottom line of the text, so the F pieces of the default board are at (0, 1), (3, 1)
// and (1, 0).
class FishControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    match = director->getMatchControl();
    fish = match->getFishControl();
    setBoard(kBoard);
  }
  void TearDown() override {
    // The model is a static setting that many tests switch to 2; without this reset the value
    // would carry over into the next test.
    MatchConfig::Cof_MatchModel = 1;
    ScriptedBoardFixture::TearDown();
  }
  // The fixture's board has one unmet mission: colour F.
  void setBoard(const char* text) {
    // The match data is reset before the new pieces arrive, and the fish control is readied last,
    // when they are in place.
    match->initData();
    board(text);
    fish->readyAfterInitChessBoard();
  }
  // Leaves one mission that needs 10 and has 0, so it stays unmet throughout a test. With
  // Mission_None both lists stay empty and the search has to use its fallbacks.
  void onlyMission(MissionTypeEnum mission) {
    pool->missionTargetList.clear();
    pool->missionProgressList.clear();
    if (mission == Mission_None) return;
    pool->missionTargetList[mission] = 10;
    pool->missionProgressList[mission] = 0;
  }
  // Seeds the stream on each call, so equal seeds on an unchanged board can be compared. The fly
  // info is a copy: the target that the search writes into it is lost, and tests that need it call
  // findTargetPos directly.
  FishFindInfo find(uint64_t seed, FishFlyInfo fly = FishFlyInfo(),
                    const std::vector<CoordinateInt>* exclude = nullptr) {
    MatchDataPool::setChessBoardSeed(seed);
    return fish->findTargetPos(fly, exclude);
  }
  // How many steps of the board generator the call took.
  static int32_t drawsDuring(const std::function<void()>& run) {
    const uint64_t before = MatchRandom::random_next;
    run();
    const uint64_t after = MatchRandom::random_next;
    // Rewinds the stream and steps it until it reaches the state the call left behind. After two
    // draws, the comparison fails at 0 and 1 and succeeds at 2. On success the stream stands where
    // the call left it, so counting does not disturb what follows.
    MatchRandom::random_next = before;
    for (int32_t draws = 0; draws <= 1000; ++draws) {
      if (MatchRandom::random_next == after) return draws;
      MatchRandom::Random();
    }
    // No match within 1000 steps: the stream is put back to the state after the call, and -1 can
    // equal no expected count.
    MatchRandom::random_next = after;
    return -1;
  }
  // A cell without a piece gives PiecesType_None, so comparing it with a colour fails cleanly.
  PiecesType colourAt(const FishFindInfo& found) const {
    const Pieces* pieces = pool->getPieces(found.column, found.row);
    return pieces == nullptr ? PiecesType_None : pieces->PiecesType;
  }
  // Raises a counter rather than setting a flag, so each reservation needs its own release on the
  // same cell.
  void reserve(int32_t column, int32_t row) {
    pool->increaseStateAtColumnRow(column, row, ChessBoardState_SingleMatch, 1);
  }
  void release(int32_t column, int32_t row) {
    pool->decreaseStateAtColumnRow(column, row, ChessBoardState_SingleMatch, 1);
  }

  MatchControl* match = nullptr;
  FishControl* fish = nullptr;
};

// With colour F as the only mission, just three cells qualify. The found cell, type and id must
// also be written into the fly info, since the later goal check works from that.
TEST_F(FishControlTest, AMissionPieceIsChosenAndTheSameSeedChoosesItAgain) {
  std::set<Cell> chosen;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 99u, 12345u}) {
    SCOPED_TRACE(seed);
    FishFlyInfo fly;
    MatchDataPool::setChessBoardSeed(seed);
    const FishFindInfo first = fish->findTargetPos(fly, nullptr);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(colourAt(first), PiecesType_F);
    EXPECT_EQ(first.eleType, Ele_Pieces);
    EXPECT_EQ(first.eleId, pool->getPieces(first.column, first.row)->ObjUUID());
    EXPECT_EQ(std::make_pair(fly.targetColumn, fly.targetRow), std::make_pair(first.column, first.row));
    EXPECT_EQ(fly.targetElementType, Ele_Pieces);
    EXPECT_EQ(fly.targetElementId, first.eleId);

    // Starts from a fresh fly info, so only the seed can make the two answers agree.
    const FishFindInfo again = find(seed);
    EXPECT_EQ(std::make_pair(again.column, again.row), std::make_pair(first.column, first.row));
    chosen.insert({first.column, first.row});
  }
  EXPECT_GT(chosen.size(), 1u) << "the seed decides between the candidates";
}

// The count matters because the search takes its numbers from the seeded board stream: one draw
// more or less would shift whatever is drawn from that stream afterwards.
TEST_F(FishControlTest, EachSearchDrawsExactlyItsShareOfTheBoardStream) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int32_t draws;
  };
  const Case cases[] = {
      // one mission type: one draw to shuffle the list, one for the scan's start
      {"colour mission", [] {}, 2},
      // two mission types: two shuffle draws; the first type searched finds a piece
      {"two colour missions", [this] { pool->missionTargetList[Mission_ColorA] = 10; }, 3},
      // the mission's colour is gone: list shuffle and an empty scan, then the fallbacks (layered types
      // none; a random occupied cell: one draw)
      {"no candidate", [this] { onlyMission(Mission_ColorE); }, 2},
      // no mission: only the occupied-cell scan
      {"no mission", [this] { onlyMission(Mission_None); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Laying the board again brings back its colour F mission, which the previous case may have
    // changed.
    setBoard(kBoard);
    c.arrange();
    MatchDataPool::setChessBoardSeed(7);
    FishFlyInfo fly;
    EXPECT_EQ(drawsDuring([&] { fish->findTargetPos(fly, nullptr); }), c.draws);
    // The search result is dropped inside the lambda, so the target is checked through the fly
    // info instead.
    EXPECT_TRUE(FishFindInfo(fly.targetColumn, fly.targetRow).isValid());
  }
}

// The piece at (1, 2) is configured to send its fish to (3, 2). A zone ending at column 3 contains
// that cell; one ending at column 2 does not, and the search must turn to an F piece, of which (0,
// 1) and (1, 0) remain inside.
TEST_F(FishControlTest, AFixedTargetIsUsedOnceAndIsLostWhenItsCellLeftTheZone) {
  struct Case {
    const char* name;
    int32_t zoneEndColumn;
    bool fixedUsed;
  };
  for (const Case& c : {Case{"in the zone", 3, true}, Case{"outside the zone", 2, false}}) {
    SCOPED_TRACE(c.name);
    setBoard(kBoard);
    Pieces* source = pool->getPieces(1, 2);
    // The fish effect and the configured pair must both be set before the readying call, which
    // builds the map of fixed targets from them.
    source->changePiecesEffect(PiecesEffect_Fish);
    pool->fishFixedTargetConfigList = {
        {MatchDataPool::getEncodeColumnRow(1, 2), MatchDataPool::getEncodeColumnRow(3, 2)}};
    fish->readyAfterInitChessBoard();
    MatchDataPool::MZ_EndColumn = c.zoneEndColumn;

    FishFlyInfo fly;
    fly.sourceElementId = source->ObjUUID();
    const FishFindInfo first = find(3, fly);
    // A fixed target names a cell and no element, hence Ele_None. The cell holds an A, so it
    // cannot be mistaken for a mission piece.
    EXPECT_EQ(first.column == 3 && first.row == 2 && first.eleType == Ele_None, c.fixedUsed);
    EXPECT_EQ(colourAt(first) == PiecesType_F, !c.fixedUsed);
    // The entry is used up even when its cell was rejected, so the second search from the same
    // source goes by the mission.
    EXPECT_TRUE(fish->fishFixedTargetInfoMap.empty());
    const FishFindInfo second = find(3, fly);
    EXPECT_EQ(colourAt(second), PiecesType_F);
  }
}

// Only one piece fits the mission, so each rule shows as a yes or no: either the search takes (2,
// 0) or something made it skip that cell. Model 2 differs in two rules, as it accepts the start
// cell and a reserved cell.
TEST_F(FishControlTest, CellsTheFishMustAvoidAreSkippedAndModelTwoKeepsStartAndReservedCells) {
  // A single F piece at (2, 0); everything else another colour.
  constexpr const char* kOneF =
      "ABCA\n"
      "BCAB\n"
      "CAFC\n";
  const std::vector<CoordinateInt> avoid{CoordinateInt(2, 0)};
  struct Case {
    const char* name;
    int32_t model;
    std::function<void(FishFlyInfo&)> arrange;
    bool exclude;
    bool choosesF;
  };
  // These lambdas run inside the loop, after the board has been laid, so the pieces and states
  // they touch belong to the current case.
  const Case cases[] = {
      {"free", 1, [](FishFlyInfo&) {}, false, true},
      {"start cell", 1, [](FishFlyInfo& fly) { fly.startColumn = 2, fly.startRow = 0; }, false, false},
      {"excluded", 1, [](FishFlyInfo&) {}, true, false},
      {"never a target", 1, [&](FishFlyInfo&) { fish->increasePosNeverBeFishTarget(avoid); }, false, false},
      {"reserved", 1, [this](FishFlyInfo&) { reserve(2, 0); }, false, false},
      {"waiting special", 1, [this](FishFlyInfo&) { match->_autoMatchList.push_back(pool->getPieces(2, 0)); },
       false, false},
      {"start cell, model 2", 2, [](FishFlyInfo& fly) { fly.startColumn = 2, fly.startRow = 0; }, false,
       true},
      {"reserved, model 2", 2, [this](FishFlyInfo&) { reserve(2, 0); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchConfig::Cof_MatchModel = c.model;
    // Both lists are emptied by hand for each case; otherwise (2, 0) would stay barred after the
    // case that put it there.
    fish->neverBeTargetPosList.clear();
    match->_autoMatchList.clear();
    setBoard(kOneF);
    FishFlyInfo fly;
    c.arrange(fly);
    // A skipped F piece leaves the choice to a random fallback, so several seeds are tried to rule
    // out a lucky miss.
    for (uint64_t seed : {1u, 2u, 3u}) {
      const FishFindInfo found = find(seed, fly, c.exclude ? &avoid : nullptr);
      ASSERT_TRUE(found.isValid());
      EXPECT_EQ(found.column == 2 && found.row == 0, c.choosesF) << "seed " << seed;
    }
    // Only the cases that reserved the cell have something to release.
    if (pool->getExistStateAtColumnRow(2, 0, ChessBoardState_SingleMatch)) release(2, 0);
  }
  match->_autoMatchList.clear();
}

// Reserved cells are skipped under model 1 while others are free, but with all twelve reserved the
// search must still answer. The pick comes from the scan of occupied cells, which names no
// element, hence Ele_None.
TEST_F(FishControlTest, WhenEveryOccupiedCellIsReservedOneOfThemIsStillChosen) {
  onlyMission(Mission_None);
  for (int32_t column = 0; column < 4; ++column) {
    for (int32_t row = 0; row < 3; ++row) reserve(column, row);
  }
  const FishFindInfo found = find(11);
  EXPECT_TRUE(found.isValid());
  EXPECT_EQ(found.eleType, Ele_None);
  for (int32_t column = 0; column < 4; ++column) {
    for (int32_t row = 0; row < 3; ++row) release(column, row);
  }
}

// Missions A and F are both open, and the shuffle alone could put either one first. Raising A and
// lowering F must each lead to an A piece for all eight seeds.
TEST_F(FishControlTest, MissionPriorityPutsOneMissionFirstOrLast) {
  struct Case {
    const char* name;
    MissionTypeEnum max;
    MissionTypeEnum min;
  };
  for (const Case& c :
       {Case{"first", Mission_ColorA, Mission_None}, Case{"last", Mission_None, Mission_ColorF}}) {
    SCOPED_TRACE(c.name);
    setBoard(kBoard);
    pool->missionTargetList[Mission_ColorA] = 10;
    // Both priorities are written in each case, so the value of the first does not linger in the
    // second.
    pool->MissionMaxPriority = c.max;
    pool->MissionMinPriority = c.min;
    for (uint64_t seed = 1; seed <= 8; ++seed)
      EXPECT_EQ(colourAt(find(seed)), PiecesType_A) << "seed " << seed;
  }
}

// Making jam counts as a target only for a fish that carries jam, so the plain fish must find
// something else even though jam is the only mission.
TEST_F(FishControlTest, OnlyAJamFishAimsToMakeJamAndTwoNeverAimAtTheSameCell) {
  onlyMission(Mission_Jam);
  FishFlyInfo plain;
  EXPECT_NE(find(5, plain).eleType, Ele_Jam);

  std::set<Cell> aimed;
  std::vector<FishFindInfo> struck;
  for (int32_t i = 0; i < 2; ++i) {
    FishFlyInfo jam;
    jam.attachJam = true;
    // Both fish search with the same seed. Without the traces of the first, its reservation and
    // its pending delay, the second would choose the same cell.
    MatchDataPool::setChessBoardSeed(5);
    const FishFindInfo found = fish->findTargetPos(jam, nullptr);
    ASSERT_EQ(found.eleType, Ele_Jam);
    fish->strikeTargetPos(found, 1.0f);
    // The delay keeps the fly info with the target the search wrote into it; this is what the
    // count of fish on their way to a cell is checked against below.
    match->increaseDelayMatch<FishMatchDelay>()->setData(1.0f, jam);
    aimed.insert({found.column, found.row});
    struck.push_back(found);
  }
  EXPECT_EQ(aimed.size(), 2u);
  EXPECT_EQ(match->getFishMatchDelayCount(struck[0].column, struck[0].row, Ele_Jam, 0), 1);
  // No fish lands in this test, so the reservations are taken back by hand.
  for (const FishFindInfo& found : struck) release(found.column, found.row);
}

// The later candidate replaces the earlier one. With start 0 the scan visits index 0 and then 1,
// and index 1 wins; with start 1 it visits 1 and then 0, and index 0 wins. This is the (start + 1)
// % 2 below. The answer names the vine, because the cover has to be struck before the collectable.
TEST_F(FishControlTest, OfTwoCoveredCollectablesTheOneMetLastInTheScanIsChosen) {
  setBoard(
      "A.B.\n"
      "BCAB\n"
      "CABC\n");
  onlyMission(Mission_CollectA);
  const std::vector<Cell> collectables{{1, 2}, {3, 2}};
  for (const Cell& cell : collectables) {
    ASSERT_NE(pool->createElementAddToCBAndRecord(cell.first, cell.second, Ele_CollectA, 1, 0, 0, 0, 0),
              nullptr);
    ASSERT_NE(pool->createElementAddToCBAndRecord(cell.first, cell.second, Ele_Vine, 1, 0, 0, 0, 0), nullptr);
  }
  std::set<Cell> chosen;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    // The type list's shuffle takes one draw, the scan's start the next.
    MatchDataPool::setChessBoardSeed(seed);
    // Replays the search's own draws to learn its start in advance. The shuffle's draw has to be
    // taken too, although a list of one type leaves it nothing to choose; find then seeds afresh
    // and sees the same numbers.
    MatchDataPool::RandomInt(0, 0);
    const int32_t start = MatchDataPool::RandomInt(0, 1);
    const FishFindInfo found = find(seed);
    EXPECT_EQ(std::make_pair(found.column, found.row), collectables[(start + 1) % 2]);
    EXPECT_EQ(found.eleType, Ele_Vine);
    chosen.insert({found.column, found.row});
  }
  EXPECT_EQ(chosen.size(), 2u);
}

// The collectable at (1, 2) lies open, so the fish aims at what blocks its fall: the pieces at (1,
// 1) and (1, 0).
TEST_F(FishControlTest, AnUncoveredCollectableSendsTheFishOntoItsWayDownAlsoAfterReserving) {
  // The walk below the collectable holds its path while the path's item and piece cells are listed.
  MatchConfig::Cof_MatchModel = 2;
  setBoard(
      "A.B.\n"
      "BCAB\n"
      "CABC\n");
  onlyMission(Mission_CollectA);
  ASSERT_NE(pool->createElementAddToCBAndRecord(1, 2, Ele_CollectA, 1, 0, 0, 0, 0), nullptr);
  fish->readyAfterInitChessBoard();
  std::set<Cell> chosen;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const FishFindInfo found = find(seed);
    const Cell cell{found.column, found.row};
    ASSERT_TRUE(cell == Cell(1, 1) || cell == Cell(1, 0));
    EXPECT_EQ(found.eleType, Ele_Pieces);
    EXPECT_EQ(found.eleId, pool->getPieces(found.column, found.row)->ObjUUID());
    // Sizing the search lists for the board changes no choice.
    fish->reserveForLevel(12);
    // The same seed is searched before and after the lists are sized, so a difference could only
    // come from the sizing.
    const FishFindInfo again = find(seed);
    EXPECT_EQ(std::make_pair(again.column, again.row), std::make_pair(found.column, found.row));
    chosen.insert(cell);
  }
  EXPECT_EQ(chosen.size(), 2u) << "the seed decides between the two cells below";
}

// With no mission there is no type list to shuffle, so the first draw is already the start of the
// scan over the two bears. As with the collectables, start 0 ends on the second bear and gives (5,
// 1), while start 1 ends on the first and gives (0, 1).
TEST_F(FishControlTest, BelowTwoIceCubeBearsTheHitOfTheBearWalkedLastIsChosen) {
  // Bears on (0..1, 2..3) and (4..5, 2..3); the right one's walk starts in its right column, as that
  // column ends the zone.
  setBoard(
      "..AB..\n"
      "..CD..\n"
      "ABCDAB\n"
      "BCDABC\n");
  onlyMission(Mission_None);
  const std::vector<Cell> bears{{0, 2}, {4, 2}};
  const std::vector<Cell> hits{{0, 1}, {5, 1}};
  for (const Cell& cell : bears) {
    ASSERT_NE(pool->createElementAddToCBAndRecord(cell.first, cell.second, Ele_IceCubeBear, 1, 0, 0, 0, 0),
              nullptr);
  }
  // The expected start is drawn from 0 to 1, which is only right while the list holds exactly two
  // bears.
  ASSERT_EQ(pool->getElementList(Ele_IceCubeBear)->size(), 2u);
  std::set<Cell> chosen;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    MatchDataPool::setChessBoardSeed(seed);
    const int32_t start = MatchDataPool::RandomInt(0, 1);
    const FishFindInfo found = find(seed);
    EXPECT_EQ(std::make_pair(found.column, found.row), hits[(start + 1) % 2]);
    chosen.insert({found.column, found.row});
  }
  EXPECT_EQ(chosen.size(), 2u);
}

// The ice at (0, 0) needs two hits. Model 1 sends one fish there and the next two elsewhere; model
// 2 sends two, and only the third goes elsewhere.
TEST_F(FishControlTest, ALevelTwoTargetDrawsTwoFishUnderModelTwoAndOneOtherwise) {
  struct Case {
    int32_t model;
    int32_t fishOnIt;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.model);
    MatchConfig::Cof_MatchModel = c.model;
    setBoard(kBoard);
    onlyMission(Mission_Ice);
    ItemBase* ice = pool->createElementAddToCBAndRecord(0, 0, Ele_Ice, 2, 0, 0, 0, 0);
    ASSERT_NE(ice, nullptr);
    fish->readyAfterInitChessBoard();
    std::vector<FishFindInfo> struck;
    for (int32_t i = 0; i < 3; ++i) {
      FishFlyInfo fly;
      MatchDataPool::setChessBoardSeed(21 + static_cast<uint64_t>(i));
      const FishFindInfo found = fish->findTargetPos(fly, nullptr);
      // The comparison i < fishOnIt covers both directions: the first fish must take the ice and
      // the later ones must leave it.
      EXPECT_EQ(found.eleId == ice->ObjUUID(), i < c.fishOnIt) << "fish " << i;
      // Each fish is struck and given a pending delay before the next search, so that the search
      // can take account of the fish already on their way.
      fish->strikeTargetPos(found, 1.0f);
      match->increaseDelayMatch<FishMatchDelay>()->setData(1.0f, fly);
      struck.push_back(found);
    }
    for (const FishFindInfo& found : struck) release(found.column, found.row);
  }
}

// The package lies on (1, 2) and (2, 2) and belongs to (1, 2). Model 1 may aim at either cell,
// whereas model 2 moves the target to the package's own cell. Type and id must name the package in
// both.
TEST_F(FishControlTest, UnderModelTwoATargetOnATwoCellPackageGoesToThePackagesOwnCell) {
  struct Case {
    int32_t model;
    std::set<Cell> cells;
  };
  for (const Case& c : {Case{1, {{1, 2}, {2, 2}}}, Case{2, {{1, 2}}}}) {
    SCOPED_TRACE(c.model);
    MatchConfig::Cof_MatchModel = c.model;
    MatchConfig::Cof_DropModel = 3;  // the package falls
    setBoard(
        "A..B\n"
        "BCAB\n"
        "CABC\n");
    onlyMission(Mission_GummyBear);
    ItemBase* package =
        pool->createElementAddToCBAndRecord(1, 2, Ele_GummyPackage, 1, Place_Horizontal, 0, 0, 0);
    ASSERT_NE(package, nullptr);
    fish->readyAfterInitChessBoard();
    std::set<Cell> chosen;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      const FishFindInfo found = find(seed);
      EXPECT_EQ(found.eleType, Ele_GummyPackage);
      EXPECT_EQ(found.eleId, package->ObjUUID());
      chosen.insert({found.column, found.row});
    }
    // Compares the whole set of cells over eight seeds, so under model 1 both cells must really
    // turn up.
    EXPECT_EQ(chosen, c.cells);
  }
}

// A null item, a bowtie made with true, a mushroom at level 1 and an item in the middle of a match
// are no goals. The same kinds qualify as a bowtie made with false, a mushroom at level 2 and an
// idle piece.
TEST_F(FishControlTest, GoalEligibilityOfBowtiesMushroomsAndBusyItems) {
  ItemBase* open = pool->makeItem<ItemBowtie>(false);
  open->setItemLevel(1);
  ItemBase* closed = pool->makeItem<ItemBowtie>(true);
  closed->setItemLevel(1);
  ItemBase* mushroom1 = pool->createElement(0, 0, Ele_Mushroom, 1, 0, 0, 0, 0);
  ItemBase* mushroom2 = pool->createElement(0, 0, Ele_Mushroom, 2, 0, 0, 0, 0);
  Pieces* busy = pool->getPieces(0, 0);
  Pieces* idle = pool->getPieces(1, 0);
  busy->setMatchState(MatchState_Matching);
  const std::pair<ItemBase*, bool> cases[] = {{nullptr, false},   {open, true},      {closed, false},
                                              {mushroom1, false}, {mushroom2, true}, {busy, false},
                                              {idle, true}};
  for (const auto& [item, goal] : cases) EXPECT_EQ(fish->isItemBeFishGoalEnable(item), goal);
  // The piece belongs to the board, so its state is put back before the board is torn down.
  busy->setMatchState(MatchState_None);
}

// Any of the five ices could be a target for a single hit, but a bomb is judged by what its area
// covers. The four ices in columns 5 and 6 outweigh the lone one at (0, 1), whatever the seed.
TEST_F(FishControlTest, AFishCarryingABombGoesWhereItsAreaCoversTheMostTargets) {
  MatchConfig::Cof_MatchModel = 2;
  constexpr const char* kWide =
      "ABCABCA\n"
      "BCABCAB\n"
      "CABCABC\n";
  setBoard(kWide);
  onlyMission(Mission_None);
  // One ice far left, four around the right end.
  for (const Cell& cell : {Cell{0, 1}, Cell{5, 0}, Cell{5, 1}, Cell{5, 2}, Cell{6, 1}}) {
    ASSERT_NE(pool->createElementAddToCBAndRecord(cell.first, cell.second, Ele_Ice, 1, 0, 0, 0, 0), nullptr);
  }
  fish->readyAfterInitChessBoard();
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    const FishFindInfo found = find(seed, FishFlyInfo(FishMix_Bomb, -1, -1));
    EXPECT_GE(found.column, 5) << "seed " << seed;
    // The result is a centre for the blast and not a particular ice, so it carries no element
    // type.
    EXPECT_EQ(found.eleType, Ele_None);
  }
}

// Follows the reservation counters from strike to release. Targets without a valid cell must leave
// the board settled, so callers need not filter them.
TEST_F(FishControlTest, EveryReservationIsReleasedAndAnInvalidTargetReservesNothing) {
  // Invalid or off-board targets: nothing is reserved and nothing fails.
  for (const FishFindInfo& bad :
       {FishFindInfo(), FishFindInfo(-1, 2), FishFindInfo(40, 1), FishFindInfo(2, -7)}) {
    fish->strikeTargetPos(bad, 0.5f);
  }
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));

  // A bush takes hits one part at a time: striking one part holds the other three for the flight.
  setBoard(
      "....\n"
      "....\n"
      "ABCD\n");
  ItemBase* bush = pool->createElementAddToCBAndRecord(1, 2, Ele_Bush, 1, 0, 0, 0, 0);
  ASSERT_NE(bush, nullptr);
  fish->readyAfterInitChessBoard();
  onlyMission(Mission_None);
  // Aims at the lower left of the bush's four parts, which fill (1, 1) to (2, 2).
  const FishFindInfo onBush(1, 1, Ele_Bush, bush->ObjUUID());
  fish->strikeTargetPos(onBush, 0.5f);
  int32_t reserved = 0;
  for (int32_t column = 0; column < 4; ++column) {
    for (int32_t row = 0; row < 3; ++row)
      reserved += pool->getExistStateAtColumnRow(column, row, ChessBoardState_SingleMatch);
  }
  // One reservation for the struck part and one for each of the other three.
  EXPECT_EQ(reserved, 4);
  release(onBush.column, onBush.row);  // the landing fish
  // The flight was given as 0.5. After 0.25 the three other parts are still held; the second 0.25
  // completes the time and frees them.
  director->getTaskControl()->update(0.25f);
  EXPECT_FALSE(testsupport::isSettledBoard(*pool)) << "the other parts stay held for the flight's time";
  director->getTaskControl()->update(0.25f);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// The check answers 1 when the flight can go on as planned, 2 when the target has moved, and 0
// when it is gone. On 2 it also writes the new cell into the fly info: the goal starts as (0, 0),
// the piece is found at (2, 1), and the target becomes (2, 1).
TEST_F(FishControlTest, TheGoalCheckFollowsAMovedTargetAndDropsAGoneOne) {
  Pieces* piece = pool->getPieces(2, 1);
  struct Case {
    const char* name;
    std::function<void(FishFlyInfo&)> arrange;
    int32_t answer;
    Cell target;
  };
  const Case cases[] = {
      {"carries a line", [](FishFlyInfo& f) { f.fishMixType = FishMix_LineVertical; }, 1, {0, 0}},
      {"no goal", [](FishFlyInfo&) {}, 1, {0, 0}},
      {"piece still there",
       [&](FishFlyInfo& f) { f.targetElementId = piece->ObjUUID(), f.targetColumn = 2, f.targetRow = 1; },
       1,
       {2, 1}},
      {"piece moved", [&](FishFlyInfo& f) { f.targetElementId = piece->ObjUUID(); }, 2, {2, 1}},
      {"piece gone", [](FishFlyInfo& f) { f.targetElementId = 987654321; }, 0, {0, 0}},
      {"jam not yet made", [](FishFlyInfo& f) { f.targetElementType = Ele_Jam; }, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FishFlyInfo fly;
    fly.targetColumn = 0;
    fly.targetRow = 0;
    c.arrange(fly);
    EXPECT_EQ(fish->checkFishFlyInfoGoalValid(fly), c.answer);
    EXPECT_EQ(std::make_pair(fly.targetColumn, fly.targetRow), c.target);
  }
  // A goal of making jam holds only while the cell has none. With jam now on (0, 0), the goal that
  // answered 1 in the table above answers 0.
  ASSERT_NE(pool->createElementAddToCBAndRecord(0, 0, Ele_Jam, 1, 0, 0, 0, 0), nullptr);
  FishFlyInfo jam;
  jam.targetColumn = 0;
  jam.targetRow = 0;
  jam.targetElementType = Ele_Jam;
  EXPECT_EQ(fish->checkFishFlyInfoGoalValid(jam), 0);
}

// The tube stays at (0, 2) and keeps its id in all three cases. With a target type, the cell
// decides: (3, 0) gives 0 and (0, 2) gives 1. Without one, the goal stands even at (3, 0). Unlike
// a moved piece, a tube found elsewhere does not give 2.
TEST_F(FishControlTest, AMetalTubeGoalIsJudgedByItsTargetTypeAndStandsWithoutOne) {
  setBoard(
      "....\n"
      "ABCD\n"
      "BCDA\n");
  ItemBase* tube = pool->createElementAddToCBAndRecord(0, 2, Ele_MetalTube, 2, Direction_Right, 0, 0, 0);
  ASSERT_NE(tube, nullptr);
  struct Case {
    const char* name;
    MyElement type;
    Cell target;
    int32_t answer;
  };
  const Case cases[] = {
      {"no target type", Ele_None, {3, 0}, 1},
      {"type, tube not at the cell", Ele_MetalTube, {3, 0}, 0},
      {"type, tube at the cell", Ele_MetalTube, {0, 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FishFlyInfo fly;
    fly.targetElementId = tube->ObjUUID();
    fly.targetElementType = c.type;
    fly.targetColumn = c.target.first;
    fly.targetRow = c.target.second;
    EXPECT_EQ(fish->checkFishFlyInfoGoalValid(fly), c.answer);
  }
}

// Calls board and not setBoard, so the fish control is not readied again and still has the grid of
// the four-column board. The only F piece is at (6, 2), beyond the old width, so a search kept to
// the old size could not return it as a mission piece.
TEST_F(FishControlTest, ABoardResizedSinceTheLevelStartIsSearchedWhole) {
  // Seven columns now, the only F piece in the last one; the grid was made for four.
  board(
      "ABCABCF\n"
      "BCABCAB\n"
      "CABCABC\n");
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    const FishFindInfo found = find(seed);
    EXPECT_EQ(std::make_pair(found.column, found.row), std::make_pair(6, 2)) << "seed " << seed;
    EXPECT_EQ(found.eleType, Ele_Pieces);
  }
}

}  // namespace
}  // namespace MatchThree
