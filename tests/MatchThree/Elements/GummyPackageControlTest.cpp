/*
 * Breaks gummy packages and checks that each sends two bears to other cells of the board. A
 * package at level 0 is broken; when the control's update finds two cells for it, a message goes
 * out and the package enters the matching state, otherwise it stays as it is until a later update.
 * The first test steps the match control and the package control by hand. The second runs a level
 * under the director and follows the packages from the maker's flight, through their arrival, to
 * their own bears.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/GummyPackageControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// Two packages on the empty cells; only the three bottom pieces can take bears.
constexpr const char* kPackageBoard =
    "XX..\n"
    "XX..\n"
    "ABCX\n";

class GummyPackageControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kPackageBoard);
    MatchDataPool::setChessBoardSeed(2);
    control = std::make_unique<GummyPackageControl>(pool);
    // The upper package is recorded first and is served first when both are broken. Lying in a row
    // from column 2, the two fill the empty cells of rows 2 and 1.
    upper = packageAt(2, 2);
    lower = packageAt(2, 1);
  }
  ItemGummyPackage* packageAt(int32_t column, int32_t row) {
    ItemBase* item = pool->createElement(column, row, Ele_GummyPackage, 2, Place_Horizontal, 0, 0, 0);
    pool->addItemToCBAndRecord(item, column, row);
    return static_cast<ItemGummyPackage*>(item);
  }
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      // The match control runs first in every tick, so the package control sees the board as the
      // matching has left it.
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }

  // One sixteenth is exact in binary, so times added up over many ticks carry no rounding error.
  static constexpr float kDt = 0.0625f;
  std::unique_ptr<GummyPackageControl> control;
  ItemGummyPackage* upper = nullptr;
  ItemGummyPackage* lower = nullptr;
  testsupport::MessageRecorder recorder;
};

TEST_F(GummyPackageControlTest, ABrokenPackageSendsTwoBearsAndASecondWaitsForTwoFreeCells) {
  tick();
  EXPECT_EQ(recorder.count(Msg_GummyPackageSpread), 0) << "not broken yet";

  upper->setItemLevel(0);
  lower->setItemLevel(0);
  // Row 0 offers three pieces. The upper package takes two of them for its bears, which leaves
  // one, and the lower package does not send a single bear.
  tick();
  EXPECT_EQ(recorder.count(Msg_GummyPackageSpread), 1);
  EXPECT_EQ(upper->MatchState(), MatchState_Matching);
  EXPECT_EQ(lower->MatchState(), MatchState_None) << "one cell left is not enough";
  // The spreading package leaves the index at once, although it is still in the matching state.
  EXPECT_EQ(*pool->getElementList(Ele_GummyPackage), std::vector<ItemBase*>{lower});

  std::vector<ItemBase*> firstBears = *pool->getElementList(Ele_GummyBear);
  ASSERT_EQ(firstBears.size(), 2u);
  for (ItemBase* bear : firstBears) EXPECT_EQ(bear->Row, 0);

  // Once the broken package has gone, its cells take the second package's bears.
  for (int32_t i = 0; i < 40 && (recorder.count(Msg_GummyPackageSpread) < 2 || !control->handleComplete());
       ++i) {
    // At most 40 ticks of 0.0625, or 2.5 seconds of play. The loop ends sooner, once both packages
    // have spread and the control reports that it is complete.
    tick();
  }
  EXPECT_EQ(recorder.count(Msg_GummyPackageSpread), 2);
  ASSERT_EQ(pool->getElementCount(Ele_GummyBear), 4);
  for (ItemBase* bear : *pool->getElementList(Ele_GummyBear)) {
    // Each bear has to stand in the middle slot of the cell it names and be free to match, so a
    // bear still in flight would fail here.
    EXPECT_EQ(pool->getMidOrderItem(bear->Column, bear->Row, true), bear);
    EXPECT_FALSE(bear->isBeMatchLocked());
    // Row 1 held the second package itself, and no bear may end up there.
    EXPECT_NE(bear->Row, 1);
  }
}

// Six by six: a gummy maker on the middle rows whose area (number 1) is the two bottom rows, spawners
// along the top row.
constexpr const char* kGummyLevel = R"({
  "eVersion": 5, "column": 6, "row": 6,
  "colorEnable": [1,1,1,1,0,0],
  "color": [
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0]],
  "element": [
    [[96,1,1],[96,1,1],[96,1,1],[96,1,1],[96,1,1],[96,1,1]],
    [[96,1,1],[96,1,1],[96,1,1],[96,1,1],[96,1,1],[96,1,1]],
    [[],[],[],[],[],[]],
    [[],[],[95,1,1],[],[],[]],
    [[],[],[],[],[],[]],
    [[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]]],
  "mission": [1,999],
  "missionLimit": [0,12,100,200,300]
})";

class GummyLevelPlay : public testsupport::LevelPlayFixture {};

TEST_F(GummyLevelPlay, TheDirectorRoutesEachFlightToTheControlThatOwnsIt) {
  play(kGummyLevel, 20261228);
  const std::vector<ItemSpreadControl*>& spreads = director->getSpreadControlList();
  ASSERT_EQ(spreads.size(), 2u) << "maker and package controls";
  // The maker is made ready and the first control updated directly, which leaves both flights
  // under way before the director moves the level on.
  pool->getElementList(Ele_GummyMaker)->front()->setItemLevel(0);
  spreads[0]->update(1.0f / 60.0f);
  ASSERT_EQ(recorder.count(Msg_GummyMakerSpread), 1);
  ASSERT_EQ(spreads[0]->getSpreadingItemList().size(), 2u);
  // A copy, because the packages are used below, after the pool's own list may have changed.
  const std::vector<ItemBase*> packages = *pool->getElementList(Ele_GummyPackage);
  ASSERT_EQ(packages.size(), 2u);
  for (ItemBase* package : packages) EXPECT_LE(package->Row, 1) << "inside the maker's area";

  // The director gets only an object id and has to find the control whose list holds that flight.
  // This call ends the first flight at once, and the package then stands in its cell.
  director->manualSpreadReach(packages[0]->ObjUUID());
  EXPECT_EQ(spreads[0]->getSpreadingItemList().front().pendingTag, ItemSpreadControl::StageArrived);
  EXPECT_EQ(pool->getMidOrderItem(packages[0]->Column, packages[0]->Row, true), packages[0]);
  // The other way to end a flight: with a duration of 0 it arrives at the control's next update,
  // not during this call.
  director->setSpreadFlyDuration(packages[1]->ObjUUID(), 0.0f);
  spreads[0]->update(1.0f / 60.0f);
  EXPECT_EQ(spreads[0]->getSpreadingItemList().back().pendingTag, ItemSpreadControl::StageArrived);

  // The packages arrive at level 2; broken, each sends two bears.
  playMoves(1);
  for (ItemBase* package : packages) {
    EXPECT_EQ(package->ItemLevel(), 2);
    EXPECT_FALSE(package->isBeMatchLocked());
    package->setItemLevel(0);
  }
  // From here the director's own loop runs the package control; both packages must find cells for
  // their bears and be gone within these moves.
  playMoves(2);
  EXPECT_EQ(recorder.count(Msg_GummyPackageSpread), 2);
  EXPECT_EQ(pool->getElementCount(Ele_GummyPackage), 0);
}

}  // namespace
}  // namespace MatchThree
