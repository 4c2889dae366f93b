/*
 * Loads boards too large for one screen and checks how play passes from one zone of them to the
 * next. Reaching a zone's share of the missions makes update() mark a change as due;
 * checkMoveChessboardFocus() then starts it and reports the new zone, and further update() calls
 * carry it on until handleComplete() turns true. Most tests write mission progress straight into
 * the data pool and drive these calls by hand, while the last two run the whole game loop on a
 * sample level. The director and its pool are shared state, so a test that plays several rule sets
 * leaves the old game before it loads the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/OverSizeChessboardControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardFromText.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

using directortest::LevelText;

// The fields of one MsgChessboardFocusChange, copied out so that a test can check them after the
// handler has returned.
struct FocusChange {
  int32_t column;
  int32_t row;
  int32_t focusIndex;
  float moveDuration;
};

class OverSizeChessboardControlTest : public directortest::DirectorTest {
 protected:
  // Asked of the director on each call, so no pointer is kept across exitGame(). Tests check it
  // for null after loading a level, before they use it.
  OverSizeChessboardControl* zones() { return GameDirector::getInstance()->getOverSizeChessboardControl(); }
  MatchDataPool* store() { return GameDirector::getInstance()->getDataPool(); }
  bool forbidFill(int32_t column, int32_t row) {
    return store()->getExistStateAtColumnRow(column, row, ChessBoardState_ForbidFill);
  }
  // 0 stands for a cell without a spawner, so one comparison checks both that a spawner is there
  // and which level it has.
  int32_t spawnerLevel(int32_t column, int32_t row) {
    const ItemBase* spawner = store()->getFixedTypeItemSafe(column, row, Ele_ItemExit);
    return spawner == nullptr ? 0 : spawner->ItemLevel();
  }

  // Plays the multi-zone sample under the rules loaded, one AI move per turn, to its result.
  void playMultiZoneSample();

  // Declared ahead of tap, whose handler writes to it: members are built in order and destroyed in
  // reverse, so the list outlives the handler. It also lasts for the whole test, so loops over
  // rule sets must clear it themselves.
  std::vector<FocusChange> focusChanges;
  testsupport::MessageTap<MsgChessboardFocusChange> tap{[this](const MsgChessboardFocusChange& m) {
    focusChanges.push_back({m.nextColumn, m.nextRow, m.focusIndex, m.moveDuration});
  }};
};

// Keeps the order of the pairs, so the expected portal cells are written from left to right.
std::vector<CoordinateInt> cells(std::initializer_list<std::pair<int, int>> list) {
  std::vector<CoordinateInt> out;
  for (const auto& [column, row] : list) out.emplace_back(column, row);
  return out;
}

TEST_F(OverSizeChessboardControlTest, WallsSplitTheBoardIntoBandsJoinedByHiddenPortals) {
  // 53 rows, walls at rows 31 and 9 (13 rows high each). Spawners on the top row of columns 0 and 2, and one
  // of level 2 already standing under the upper wall in column 2. Column 1 has no tile below the lower wall.
  LevelText text;
  // The rows add up as 9 + 13 + 9 + 13 + 9 = 53: three playable bands with two walls between them.
  text.columns = 3;
  text.rows = 53;
  text.pieces = false;
  text.elements[{0, 31}] = "107,1";
  text.elements[{0, 9}] = "107,1";
  text.elements[{0, 52}] = "1,1";
  text.elements[{2, 52}] = "1,1";
  // A level that differs from the 1 of the top row's spawner shows whether a copy would overwrite
  // a spawner already in place.
  text.elements[{2, 30}] = "1,2";
  for (int row = 0; row <= 8; ++row) text.elements[{1, row}] = "2,1";
  text.extra = R"(,"mission":[1,10],"missionLimit":[0,20,100,200,300])";
  load(text);

  ASSERT_NE(zones(), nullptr);
  ASSERT_EQ(store()->getOverSizeSubZoneCount(), 3);
  // First and last row of each band. Zone 0 is the topmost band, so with walls play moves down the
  // board while the zone index goes up.
  const int expected[3][2] = {{44, 52}, {22, 30}, {0, 8}};
  for (int zone = 0; zone < 3; ++zone) {
    const OverSizeSubZoneInfo info = store()->getOverSizeSubZoneInfo(zone);
    EXPECT_EQ(info.startRow, expected[zone][0]) << zone;
    EXPECT_EQ(info.endRow, expected[zone][1]) << zone;
    EXPECT_EQ(info.startColumn, 0);
    EXPECT_EQ(info.endColumn, 2);
  }
  EXPECT_TRUE(store()->IsWallSubZone);
  EXPECT_EQ(MatchDataPool::MZ_StartRow, 44);
  // The first and last row of each wall: 31 + 13 - 1 = 43 and 9 + 13 - 1 = 21. The next line takes
  // rows that border on them, which must keep their tiles.
  for (int row : {31, 43, 9, 21}) EXPECT_FALSE(store()->isExistTile(0, row)) << row;
  for (int row : {44, 30, 22, 8}) EXPECT_TRUE(store()->isExistTile(0, row)) << row;

  // Entrances lie on the lowest row of the band above a wall and exits on the top row of the band
  // below, each map keyed by the zone its cells belong to. At the lower wall column 1 drops out of
  // both lists: (1,22) has a tile, but (1,8), where its exit would be, has none.
  EXPECT_EQ(*zones()->autoLinkEntranceMap.tryGet(0), cells({{0, 44}, {1, 44}, {2, 44}}));
  EXPECT_EQ(*zones()->autoLinkExitMap.tryGet(1), cells({{0, 30}, {1, 30}, {2, 30}}));
  EXPECT_EQ(*zones()->autoLinkEntranceMap.tryGet(1), cells({{0, 22}, {2, 22}}));
  EXPECT_EQ(*zones()->autoLinkExitMap.tryGet(2), cells({{0, 8}, {2, 8}}));
  EXPECT_NE(store()->getFixedTypeItemSafe(0, 44, Ele_Transmit_In), nullptr);
  EXPECT_NE(store()->getFixedTypeItemSafe(0, 30, Ele_Transmit_Out), nullptr);

  // Spawners are copied under a wall from the band above; one already there stays as it is.
  EXPECT_EQ(spawnerLevel(0, 30), 1);
  EXPECT_EQ(spawnerLevel(1, 30), 0);
  EXPECT_EQ(spawnerLevel(2, 30), 2);
  EXPECT_EQ(spawnerLevel(0, 8), 1);
  // Level 2, not the 1 from row 52: the copy comes from the band directly above, so the spawner
  // kept at (2,30) is the one passed on to (2,8).
  EXPECT_EQ(spawnerLevel(2, 8), 2);
  EXPECT_EQ(spawnerLevel(1, 8), 0);

  // Only the first band starts with pieces.
  EXPECT_NE(store()->getPieces(0, 44), nullptr);
  EXPECT_EQ(store()->getPieces(0, 29), nullptr);
  EXPECT_EQ(store()->getPieces(2, 0), nullptr);
}

TEST_F(OverSizeChessboardControlTest, AColumnWithNoTileInTheBandBelowAWallGetsNoPortalIntoTheNextWall) {
  // Walls at rows 31 and 9 on 53 rows; column 1 has no tile in the middle band (rows 22 to 30). Below it
  // lie the lower wall's rows, whose tiles go only when that wall is split.
  LevelText text;
  text.columns = 3;
  text.rows = 53;
  text.pieces = false;
  text.elements[{0, 31}] = "107,1";
  text.elements[{0, 9}] = "107,1";
  // Column 1 gets a spawner as well, so there is one that could wrongly be copied down and the
  // check on the missing copy means something.
  for (int column = 0; column < 3; ++column) text.elements[{column, 52}] = "1,1";
  for (int row = 22; row <= 30; ++row) text.elements[{1, row}] = "2,1";
  text.extra = R"(,"mission":[1,10],"missionLimit":[0,20,100,200,300])";
  load(text);

  ASSERT_NE(zones(), nullptr);
  EXPECT_EQ(*zones()->autoLinkEntranceMap.tryGet(0), cells({{0, 44}, {2, 44}}));
  EXPECT_EQ(*zones()->autoLinkExitMap.tryGet(1), cells({{0, 30}, {2, 30}}));
  // Rows 9 to 21 are the lower wall. While the upper wall is being split they still hold tiles,
  // and a search for the first tile further down column 1 would end there, so no portal exit or
  // spawner may turn up in any of them.
  for (int row = 9; row <= 21; ++row) {
    EXPECT_EQ(store()->getFixedTypeItemSafe(1, row, Ele_Transmit_Out), nullptr) << row;
    EXPECT_EQ(spawnerLevel(1, row), 0) << row;
  }
}

TEST_F(OverSizeChessboardControlTest, AWallMoveOpensTheExitsFromTheMiddleOutward) {
  LevelText text;
  text.columns = 7;
  text.rows = 31;
  text.pieces = false;
  // A wall on rows 9 to 21 of 31 leaves two bands, rows 22 to 30 and rows 0 to 8. Row 8, the top
  // of the lower band, is where the exits are.
  text.elements[{0, 9}] = "107,1";
  for (int column = 0; column < 7; ++column) text.elements[{column, 30}] = "1,1";
  text.extra = R"(,"mission":[1,50],"missionLimit":[0,20,100,200,300])";
  load(text);
  OverSizeChessboardControl* control = zones();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->checkMoveChessboardFocus(), -1);  // not waiting

  // Meets the first band's share of 50 without playing a move. The next update() notices it, and
  // swaps are locked from then until the move has finished.
  store()->missionProgressList[Mission_ColorA] = 50;
  control->update(0.0f);
  ASSERT_TRUE(control->isWillChangeFocus());
  EXPECT_TRUE(store()->isGlobalSwapLocked());
  // The return value is the index of the zone moved to, or -1 when no move starts.
  ASSERT_EQ(control->checkMoveChessboardFocus(), 1);
  ASSERT_EQ(focusChanges.size(), 1u);
  EXPECT_EQ(focusChanges[0].focusIndex, 1);
  EXPECT_FLOAT_EQ(focusChanges[0].moveDuration, 1.5f);
  EXPECT_EQ(MatchDataPool::MZ_EndRow, 8);
  EXPECT_FALSE(control->handleComplete());
  // All seven exits are shut when the move begins, so each opening seen in the loop below is the
  // work of update().
  for (int column = 0; column < 7; ++column) EXPECT_TRUE(forbidFill(column, 8)) << column;
  // The spawners of the band left behind are gone.
  EXPECT_EQ(spawnerLevel(3, 30), 0);

  std::vector<int> openOrder;
  std::vector<int> openFrame;
  bool shut[7];
  for (bool& s : shut) s = true;
  int frame = 0;
  // The cap of 1000 frames turns a move that never completes into a failed check instead of an
  // endless loop.
  while (!control->handleComplete() && frame < 1000) {
    control->update(1.0f / 64.0f);
    ++frame;
    for (int column = 0; column < 7; ++column) {
      // Notes the first frame in which a column is found open. Two columns opening in one frame
      // would show up as a gap of 0 in openFrame.
      if (shut[column] && !forbidFill(column, 8)) {
        shut[column] = false;
        openOrder.push_back(column);
        openFrame.push_back(frame);
      }
    }
  }
  // The middle of seven columns is 3; from there the exits open in pairs, the right one before the
  // left: 4 and 2, 5 and 1, 6 and 0.
  EXPECT_EQ(openOrder, (std::vector<int>{3, 4, 2, 5, 1, 6, 0}));
  // 0.08 s is 5.12 frames of 1/64 s, so an exit opens on the sixth frame. Gaps of 6 throughout
  // mean that the surplus is not carried into the next gap; if it were, most gaps would be 5.
  for (std::size_t i = 1; i < openFrame.size(); ++i)
    EXPECT_EQ(openFrame[i] - openFrame[i - 1], 6) << i;  // 0.08 s
  // 1.5 x 64 = 96 exactly. A step of 1/64 s has an exact binary form, so no rounding error builds
  // up to add or drop a frame.
  EXPECT_EQ(frame, 96);                                  // 1.5 s
  EXPECT_FALSE(store()->isGlobalSwapLocked());
  // The spawners copied under the wall feed the band now; the portal exits on them are gone.
  EXPECT_EQ(spawnerLevel(0, 8), 1);
  EXPECT_EQ(store()->getFixedTypeItemSafe(0, 8, Ele_Transmit_Out), nullptr);
  EXPECT_EQ(control->checkMoveChessboardFocus(), -1);  // the last zone
}

TEST_F(OverSizeChessboardControlTest, AMoveCutShortByLongFramesStillOpensEveryExitAndHandsOn) {
  // Frames as long as the move itself: a host that stalled, or a slow device. The band's exits must not
  // stay shut, nor the band above keep its portals and pieces.
  LevelText text;
  text.columns = 7;
  text.rows = 31;
  text.pieces = false;
  text.elements[{0, 9}] = "107,1";
  for (int column = 0; column < 7; ++column) text.elements[{column, 30}] = "1,1";
  text.extra = R"(,"mission":[1,50],"missionLimit":[0,20,100,200,300])";
  load(text);
  OverSizeChessboardControl* control = zones();
  ASSERT_NE(control, nullptr);
  store()->missionProgressList[Mission_ColorA] = 50;
  control->update(0.0f);
  ASSERT_EQ(control->checkMoveChessboardFocus(), 1);

  // The first second leaves the 1.5 s move unfinished and the second one runs past its end. Two
  // updates are far fewer than the seven timed openings need, so finishing the move has to open
  // the remaining exits too.
  for (float frame : {1.0f, 1.0f}) control->update(frame);
  EXPECT_TRUE(control->handleComplete());
  EXPECT_FALSE(store()->isGlobalSwapLocked());
  for (int column = 0; column < 7; ++column) {
    EXPECT_FALSE(forbidFill(column, 8)) << column;
    EXPECT_EQ(store()->getFixedTypeItemSafe(column, 8, Ele_Transmit_Out), nullptr) << column;
    // Row 25 lies in the band left behind, whose pieces must be gone by the time the move is
    // complete.
    EXPECT_EQ(store()->getMidOrderItem(column, 25, true), nullptr) << column;
  }
}

TEST_F(OverSizeChessboardControlTest, TheLastZoneCompletedTakesNoSwapLock) {
  LevelText text;
  text.columns = 7;
  text.rows = 31;
  text.pieces = false;
  text.elements[{0, 9}] = "107,1";
  for (int column = 0; column < 7; ++column) text.elements[{column, 30}] = "1,1";
  text.extra = R"(,"mission":[1,50],"missionLimit":[0,20,100,200,300])";
  load(text);
  OverSizeChessboardControl* control = zones();
  ASSERT_NE(control, nullptr);
  store()->missionProgressList[Mission_ColorA] = 50;
  control->update(0.0f);
  ASSERT_EQ(control->checkMoveChessboardFocus(), 1);
  for (float frame : {1.0f, 1.0f}) control->update(frame);
  ASSERT_FALSE(store()->isGlobalSwapLocked());
  // Progress keeps counting across the move, so 100 is 50 for each of the two zones. With no zone
  // to follow, a swap lock taken here would have no move to release it.
  store()->missionProgressList[Mission_ColorA] = 100;
  control->update(0.0f);
  EXPECT_FALSE(control->isWillChangeFocus());
  EXPECT_FALSE(store()->isGlobalSwapLocked());
}

TEST_F(OverSizeChessboardControlTest, AWallMoveHandsOnOnlyWhatCanFall) {
  // A hard stone in column 3 and an ice-cube bear over columns 5 and 6 of the band above the wall: neither
  // can fall, so neither waits at a spawner below; the pieces of their columns do.
  LevelText text;
  text.columns = 7;
  text.rows = 31;
  text.pieces = false;
  text.elements[{0, 9}] = "107,1";
  for (int column = 0; column < 7; ++column) text.elements[{column, 30}] = "1,1";
  text.elements[{3, 25}] = "43,1";
  text.elements[{5, 22}] = "102,2";
  text.extra = R"(,"mission":[1,50],"missionLimit":[0,20,100,200,300])";
  load(text);
  OverSizeChessboardControl* control = zones();
  ASSERT_NE(control, nullptr);
  // The pointers are kept from before the move, so the later comparisons show that the very same
  // objects stayed in place, not that similar ones were put there.
  ItemBase* stone = store()->getMidOrderItem(3, 25, true);
  ItemBase* bear = store()->getMidOrderItem(5, 22, true);
  ASSERT_NE(stone, nullptr);
  ASSERT_NE(bear, nullptr);
  ASSERT_NE(store()->getMidOrderItem(3, 26, true), nullptr);
  store()->missionProgressList[Mission_ColorA] = 50;
  control->update(0.0f);
  ASSERT_EQ(control->checkMoveChessboardFocus(), 1);
  for (float frame : {1.0f, 1.0f}) control->update(frame);
  ASSERT_TRUE(control->handleComplete());

  // The items queued at the spawner on row 8 of a column. A cell without a spawner gives an empty
  // list, since dynamic_cast of a null pointer is null.
  auto waiting = [this](int32_t column) {
    auto* spawner = dynamic_cast<ItemPiecesCreate*>(store()->getFixedTypeItemSafe(column, 8, Ele_ItemExit));
    return spawner == nullptr ? std::vector<ItemBase*>{} : spawner->lastZoneNeedDropItems;
  };
  for (int column : {3, 5, 6}) {
    for (ItemBase* item : waiting(column)) {
      EXPECT_TRUE(item->getEnableDrop() && !item->IsMultiLinkItem) << column << " " << item->ElementType();
    }
  }
  EXPECT_EQ(store()->getMidOrderItem(3, 25, true), stone);
  EXPECT_EQ(store()->getMidOrderItem(5, 22, true), bear);
  // The piece above the stone has left its cell even though the stone blocks the way down, so
  // pieces are handed on without having to fall through their own band.
  EXPECT_EQ(store()->getMidOrderItem(3, 26, true), nullptr);
  // The loop over the waiting items would also pass on empty lists; this makes sure that something
  // was queued in column 3.
  EXPECT_FALSE(waiting(3).empty());
}

TEST_F(OverSizeChessboardControlTest, FocusZonesTakeTheirSharesAndMoveAtOnce) {
  // Two focus windows of 9 x 9: rows 0..8 and 9..17. Two bushes in the first, one in the second, no ice.
  LevelText text;
  text.columns = 9;
  text.rows = 18;
  text.pieces = false;
  text.elements[{1, 1}] = "83,1";
  text.elements[{5, 5}] = "83,1";
  text.elements[{3, 12}] = "83,1";
  // The focus list holds column and row of each window's centre: (4,4) covers rows 0 to 8 and
  // (4,13) rows 9 to 17. The mission list holds pairs of type and amount, here 10 of colour A and
  // 3 bushes.
  text.extra = R"(,"focus":[4,4,4,13],"mission":[1,10,61,3],"missionLimit":[0,20,100,200,300])";
  load(text);
  OverSizeChessboardControl* control = zones();
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(store()->IsWallSubZone);

  using Share = std::vector<std::pair<MissionTypeEnum, int32_t>>;
  // Copies a share into a list in the map's own order, so the comparisons check the order of the
  // types as well as the amounts. Null becomes an empty list.
  auto shareOf = [](const OverSizeChessboardControl::MissionTargetMap* map) {
    Share out;
    if (map != nullptr) {
      for (const auto& entry : *map) out.push_back(entry);
    }
    return out;
  };
  // The bushes mark ice as additional: kept at 0.
  EXPECT_EQ(shareOf(control->getZoneMissionTarget(0)),
            (Share{{Mission_ColorA, 10}, {Mission_Bush, 2}, {Mission_Ice, 0}}));
  // Bushes are divided by where they stand, 2 and 1 of the 3, while each zone asks for the full 10
  // of colour A.
  EXPECT_EQ(shareOf(control->getZoneMissionTarget(1)),
            (Share{{Mission_ColorA, 10}, {Mission_Bush, 1}, {Mission_Ice, 0}}));
  EXPECT_EQ(control->getZoneMissionTarget(2), nullptr);
  EXPECT_EQ(control->getZoneMissionTarget(-1), nullptr);

  store()->missionProgressList[Mission_ColorA] = 10;
  // One bush short of the share of 2: a zone is done when all of its types are, so colour A alone
  // must not start a change.
  store()->missionProgressList[Mission_Bush] = 1;
  control->update(0.0f);
  EXPECT_FALSE(control->isWillChangeFocus());
  store()->missionProgressList[Mission_Bush] = 2;
  control->update(0.0f);
  ASSERT_TRUE(control->isWillChangeFocus());

  ASSERT_EQ(control->checkMoveChessboardFocus(), 1);
  ASSERT_EQ(focusChanges.size(), 1u);
  EXPECT_EQ(focusChanges[0].column, 4);
  EXPECT_EQ(focusChanges[0].row, 13);
  // Focus zones change with no duration: no swap lock remains and handleComplete() is true without
  // another update(), unlike the 1.5 s of a wall move.
  EXPECT_FLOAT_EQ(focusChanges[0].moveDuration, 0.0f);
  EXPECT_FALSE(store()->isGlobalSwapLocked());
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(MatchDataPool::MZ_StartRow, 9);
  EXPECT_EQ(control->getCompleteZoneMissionCount(Mission_Bush), 2);
  EXPECT_EQ(control->getCompleteZoneMissionCount(Mission_ColorA), 10);

  // A grown target reaches the current share only when it holds the type.
  GameDirector::getInstance()->addMissionTargetNum(Mission_Bush, 2);
  // Neither the level nor the zone asks for snow, so this must add nothing. The bushes grow by 2
  // in both places: 1 + 2 = 3 in the current share and 3 + 2 = 5 in the level's target.
  GameDirector::getInstance()->addMissionTargetNum(Mission_Snow, 4);
  EXPECT_EQ(shareOf(control->getCurrentMissionTarget()),
            (Share{{Mission_ColorA, 10}, {Mission_Bush, 3}, {Mission_Ice, 0}}));
  EXPECT_EQ(*store()->missionTargetList.tryGet(Mission_Bush), 5);
  EXPECT_FALSE(store()->missionTargetList.contains(Mission_Snow));
}

// A file that can't be opened gives an empty string rather than an error here.
std::string readSample(const std::string& name) {
  std::ifstream in(std::string(M3_SOURCE_DIR) + "/data/levels/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Under both drop models: the journey model gets its range moved and the carried items' journeys ended.
TEST_F(OverSizeChessboardControlTest, TheMultiZoneSamplePlaysThroughItsBandsToAResult) {
  struct Case {
    const char* rules;
    int32_t dropModel;
  };
  for (const Case& c : {Case{"default.yaml", 2}, Case{"journey_drop.yaml", 3}}) {
    SCOPED_TRACE(c.rules);
    // The old game is left and the pool's statics are reset before the new rules are read, so the
    // second run doesn't start from what the first left behind.
    if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
    MatchDataPool::resetStatics();
    MatchConfig::Cof_SetConfigData(
        std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/" + c.rules));
    // Proves that the rules file took effect; otherwise both runs could pass under one and the
    // same drop model.
    ASSERT_EQ(MatchConfig::Cof_DropModel, c.dropModel);
    focusChanges.clear();
    playMultiZoneSample();
  }
}

// Returns void because ASSERT macros need that. A failed one leaves just this function, so the
// caller's loop still goes on to the next rule set.
void OverSizeChessboardControlTest::playMultiZoneSample() {
  GameDirector* director = GameDirector::getInstance();
  testsupport::MessageRecorder recorder;
  // Both seeds are fixed before the level is loaded, so the board and the AI's moves repeat from
  // run to run.
  director->setChessBoardSeed(20261227, true);
  director->setMoveAiSeed(7);
  director->loadLevelData(readSample("multizone.json"), MatchVec2(0.0f, 0.0f));
  ASSERT_EQ(store()->getOverSizeSubZoneCount(), 2);
  director->gameStart();

  // Each turn: tick until the board waits for a move (or the level is over), check it, move.
  testsupport::FrameStepper stepper;
  auto tick = [director](float dt) { director->matchGameLoop(dt); };
  auto over = [&recorder] { return recorder.count(Msg_GameOver) > 0; };
  int moves = 0;
  while (!over() && moves < 60) {
    ASSERT_TRUE(stepper.runUntil([&] { return over() || director->MatchState() == GameState_WaitSwap; }, tick,
                                 20000));
    if (over()) break;
    ASSERT_TRUE(testsupport::isSettledBoard(*store())) << "after move " << moves;
    director->operateWithAI();
    ++moves;
    // Waits for the state to leave WaitSwap. Without this the wait at the top of the loop could be
    // met at once by the state from before the move, and one rest would be counted as several
    // turns.
    ASSERT_TRUE(
        stepper.runUntil([&] { return over() || director->MatchState() != GameState_WaitSwap; }, tick, 600));
  }
  // Exactly one result: 0 means that 60 moves weren't enough, 2 that the level ended twice. The
  // text printed on failure gives the state in which play stopped.
  ASSERT_EQ(recorder.count(Msg_GameOver), 1)
      << moves << " state " << director->MatchState() << " focus " << zones()->focusIndex << " wait "
      << zones()->isWaitIntoNextZone << " lock " << store()->isGlobalSwapLocked() << " stage "
      << zones()->movingStage << " progress " << *store()->missionProgressList.tryGet(Mission_ColorD)
      << " steps " << store()->RemainStep.GetValue() << " moves " << focusChanges.size() << " swaps "
      << director->getMatchControl()->isExistCouldSwaps() << "\n"
      << testsupport::boardToText(*store());
  ASSERT_EQ(focusChanges.size(), 1u);
  EXPECT_EQ(focusChanges[0].focusIndex, 1);
  EXPECT_FLOAT_EQ(focusChanges[0].moveDuration, 1.5f);
  EXPECT_EQ(MatchDataPool::MZ_StartRow, 0);
  EXPECT_EQ(MatchDataPool::MZ_EndRow, 8);
  // The first band's share was reached, so the level was won in the second band, which had filled.
  EXPECT_EQ(recorder.fieldsOf(Msg_GameOver).front().rfind("win", 0), 0u)
      << recorder.fieldsOf(Msg_GameOver).front();
  for (int column = 0; column < 9; ++column) {
    EXPECT_FALSE(forbidFill(column, 8)) << column;
    EXPECT_NE(store()->getMidOrderItem(column, 7, true), nullptr) << column;
  }
}

TEST_F(OverSizeChessboardControlTest, ItemsLeftInTheBandBehindReEnterTheNextBandUnderBothDropModels) {
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
    focusChanges.clear();
    MatchConfig::Cof_SetConfigData(
        std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/" + rules));
    GameDirector* director = GameDirector::getInstance();
    testsupport::MessageRecorder recorder;
    director->setChessBoardSeed(20261227, true);
    director->setMoveAiSeed(7);
    director->loadLevelData(readSample("multizone.json"), MatchVec2(0.0f, 0.0f));
    ASSERT_EQ(store()->getOverSizeSubZoneCount(), 2);
    director->gameStart();

    // The spawner's column is stored apart from the item because the item's own column may change
    // once it is on the board.
    struct Waiter {
      ItemBase* item;
      int32_t column;  // the spawner's
    };
    // A snapshot of all items queued at spawners, keyed by their ids so that two snapshots can be
    // compared.
    auto waitingNow = [this] {
      std::map<uint64_t, Waiter> out;
      for (ItemBase* item : *store()->getElementList(Ele_ItemExit)) {
        if (auto* spawner = dynamic_cast<ItemPiecesCreate*>(item)) {
          for (ItemBase* waiting : spawner->lastZoneNeedDropItems)
            out[waiting->ObjUUID()] = {waiting, spawner->Column};
        }
      }
      return out;
    };
    // Every item seen waiting at a spawner, and those seen since in a cell of the second band: where
    // they stood, the first time.
    std::map<uint64_t, Waiter> handedOn;
    std::map<uint64_t, CoordinateInt> arrived;
    // Looks at the board after every frame, because an item that has landed may be matched away
    // before the board comes to rest. insert() keeps an existing entry, so handedOn holds the
    // first sighting of each item.
    auto tick = [&](float dt) {
      director->matchGameLoop(dt);
      const std::map<uint64_t, Waiter> waiting = waitingNow();
      handedOn.insert(waiting.begin(), waiting.end());
      for (const auto& [id, waiter] : handedOn) {
        if (waiting.count(id) > 0 || arrived.count(id) > 0) continue;
        // Still this item (not a pooled one reused since), standing in the cell it says.
        ItemBase* item = waiter.item;
        // The id must still lead to the same object, and rows 0 to 8 are the second band. The cell
        // is then asked for its item as well, since the item's own coordinates alone don't prove
        // that it stands there.
        if (store()->getElementById<ItemBase>(id) != item || item->Row < 0 || item->Row > 8) continue;
        if (store()->getMidOrderItem(item->Column, item->Row, true) == item)
          arrived[id] = CoordinateInt(item->Column, item->Row);
      }
    };
    testsupport::FrameStepper stepper;
    auto over = [&recorder] { return recorder.count(Msg_GameOver) > 0; };
    for (int moves = 0; moves < 60 && !over(); ++moves) {
      ASSERT_TRUE(stepper.runUntil([&] { return over() || director->MatchState() == GameState_WaitSwap; },
                                   tick, 20000));
      // Stops at the first rest after the focus has moved: by then the second band has been fed,
      // and no further AI move disturbs it.
      if (over() || !focusChanges.empty()) break;
      director->operateWithAI();
      ASSERT_TRUE(stepper.runUntil([&] { return over() || director->MatchState() != GameState_WaitSwap; },
                                   tick, 600));
    }
    ASSERT_EQ(focusChanges.size(), 1u) << "the first band's share was never reached";
    ASSERT_TRUE(testsupport::isSettledBoard(*store()));

    // Each item handed on and no longer waiting came down in its spawner's column.
    const std::map<uint64_t, Waiter> waiting = waitingNow();
    // Counts the items that left their spawner. Items still queued are skipped, so without the
    // final check on this count the loop could pass having compared nothing.
    std::size_t left = 0;
    for (const auto& [id, waiter] : handedOn) {
      if (waiting.count(id) > 0) continue;
      ++left;
      auto found = arrived.find(id);
      ASSERT_NE(found, arrived.end()) << "item " << id << " left its spawner but never reached the board";
      EXPECT_EQ(found->second.column, waiter.column) << "item " << id;
    }
    EXPECT_GT(left, 0u);
  }
}

}  // namespace
}  // namespace MatchThree
