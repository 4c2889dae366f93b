/*
 * Places ready gummy makers on a board and checks where one update sends their packages. A maker
 * at level 0 is ready, and its number selects a list of cells in the pool's
 * couldRandomGummyPackagePosDic. From these the control picks room for two packages of two cells,
 * lying in a row or standing in a column. If both fit, it sends a message and the maker leaves the
 * element index; if not, the maker waits for a later update. Orientation depends on the board's
 * random stream, so most tests set the seed just before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/GummyMakerControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

// Makers fit on the empty squares at the top; the packages' areas are on the two lower rows.
constexpr const char* kMakerBoard =
    "....AB\n"
    "....CA\n"
    "ABCBAB\n"
    "CABCBC\n";

class GummyMakerControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kMakerBoard);
    control = std::make_unique<GummyMakerControl>(pool);
  }
  ItemGummyMaker* readyMakerAt(int32_t column, int32_t row, int32_t numberId) {
    // The maker is recorded at level 1 and lowered to 0 afterwards, which is the state in which
    // the control takes it as ready.
    ItemBase* item = pool->createElement(column, row, Ele_GummyMaker, 1, numberId, 0, 0, 0);
    pool->addItemToCBAndRecord(item, column, row);
    item->setItemLevel(0);
    return static_cast<ItemGummyMaker*>(item);
  }
  void area(int32_t numberId, std::vector<CoordinateInt> cells) {
    // Setting an area again replaces the cells held under that number, which lets a test make room
    // between two updates.
    pool->couldRandomGummyPackagePosDic[numberId] = std::move(cells);
  }
  // The cells the spread packages cover, with their orientations.
  std::set<std::pair<int32_t, int32_t>> coveredCells(std::set<int32_t>* placeTypes = nullptr) const {
    // Because this is a set, shared cells collapse: two packages of two cells give 4 entries only
    // if they do not overlap. Without a package list the result is empty.
    std::set<std::pair<int32_t, int32_t>> cells;
    const std::vector<ItemBase*>* packages = pool->getElementList(Ele_GummyPackage);
    if (packages == nullptr) return cells;
    for (ItemBase* item : *packages) {
      auto* package = static_cast<ItemGummyPackage*>(item);
      // The orientations are added to the caller's set, which is not cleared first; passing null
      // skips them.
      if (placeTypes != nullptr) placeTypes->insert(package->PlaceType);
      for (ItemMultiLink* part : package->getAllObject()) cells.emplace(part->Column, part->Row);
    }
    return cells;
  }

  std::unique_ptr<GummyMakerControl> control;
  testsupport::MessageRecorder recorder;
};

TEST_F(GummyMakerControlTest, AReadyMakerSendsTwoPackagesThatDoNotOverlapAndGoes) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    board(kMakerBoard);
    // Seeded after the board is laid, so draws made while laying it cannot affect the spread.
    MatchDataPool::setChessBoardSeed(seed);
    recorder.clear();
    control = std::make_unique<GummyMakerControl>(pool);
    ItemGummyMaker* maker = readyMakerAt(0, 3, 1);
    // Four cells are exactly enough for two packages, either as two rows or as two columns, so
    // every cell must end up covered.
    area(1, {CoordinateInt(2, 0), CoordinateInt(2, 1), CoordinateInt(3, 0), CoordinateInt(3, 1)});
    control->update(1.0f / 60.0f);
    EXPECT_EQ(recorder.count(Msg_GummyMakerSpread), 1);
    EXPECT_EQ(pool->getElementCount(Ele_GummyMaker), 0);
    // The maker has left the index but its parts still exist in the matching state, so the pointer
    // taken earlier is used here.
    for (ItemMultiLink* part : maker->getAllObject()) EXPECT_EQ(part->MatchState(), MatchState_Matching);
    EXPECT_EQ(coveredCells(), (std::set<std::pair<int32_t, int32_t>>{{2, 0}, {2, 1}, {3, 0}, {3, 1}}));
    for (ItemBase* package : *pool->getElementList(Ele_GummyPackage)) EXPECT_EQ(package->ItemLevel(), 2);
  }
}

TEST_F(GummyMakerControlTest, OnlyTheOrientationThatFitsIsUsed) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    board(kMakerBoard);
    MatchDataPool::setChessBoardSeed(seed);
    control = std::make_unique<GummyMakerControl>(pool);
    readyMakerAt(0, 3, 1);
    // Columns 1 and 4 are not neighbours, so no package can lie in a row. Whichever orientation is
    // tried first, both have to stand upright.
    area(1, {CoordinateInt(1, 0), CoordinateInt(1, 1), CoordinateInt(4, 0), CoordinateInt(4, 1)});
    control->update(1.0f / 60.0f);
    std::set<int32_t> placeTypes;
    EXPECT_EQ(coveredCells(&placeTypes).size(), 4u);
    EXPECT_EQ(placeTypes, std::set<int32_t>{Place_Vertical});
  }
}

TEST_F(GummyMakerControlTest, ADrawOfFiftyOrLessTriesTheRowFirst) {
  // Both orientations fit the square; the first draw of the board stream picks the one tried first.
  struct Case {
    uint64_t seed;
    int32_t draw;
    int32_t placeType;
  };
  // The two draws sit on either side of the limit: 50 still tries the row first, 51 tries the
  // column.
  for (const Case& c : {Case{58, 50, Place_Horizontal}, Case{27, 51, Place_Vertical}}) {
    SCOPED_TRACE(c.seed);
    MatchDataPool::setChessBoardSeed(c.seed);
    // Confirms that the seed really gives the draw this case relies on. The check uses up that
    // draw, so the seed is set again before the update.
    ASSERT_EQ(MatchDataPool::RandomInt(1, 100), c.draw);
    board(kMakerBoard);
    MatchDataPool::setChessBoardSeed(c.seed);
    control = std::make_unique<GummyMakerControl>(pool);
    readyMakerAt(0, 3, 1);
    area(1, {CoordinateInt(2, 0), CoordinateInt(2, 1), CoordinateInt(3, 0), CoordinateInt(3, 1)});
    control->update(1.0f / 60.0f);
    std::set<int32_t> placeTypes;
    EXPECT_EQ(coveredCells(&placeTypes).size(), 4u);
    EXPECT_EQ(placeTypes, std::set<int32_t>{c.placeType});
  }
}

TEST_F(GummyMakerControlTest, ATagLeftOutsideTheMatchZoneIsNoRoomForAPackage) {
  // The zone has moved down to the bottom row; the row above still carries tags from before.
  MatchDataPool::MZ_EndRow = 0;
  readyMakerAt(0, 3, 1);
  // By shape each column would take an upright package, but its upper cell is in row 1, outside a
  // zone that ends at row 0. The tags set below must not make up for that.
  area(1, {CoordinateInt(1, 0), CoordinateInt(1, 1), CoordinateInt(4, 0), CoordinateInt(4, 1)});
  pool->setMathTag(1, 1, 1, true);
  pool->setMathTag(4, 1, 1, true);
  control->update(1.0f / 60.0f);
  EXPECT_EQ(recorder.count(Msg_GummyMakerSpread), 0);
  EXPECT_EQ(pool->getElementCount(Ele_GummyPackage), 0);
}

TEST_F(GummyMakerControlTest, AMakerWithoutRoomForTwoWaitsAndStopsThePass) {
  MatchDataPool::setChessBoardSeed(7);
  ItemGummyMaker* cramped = readyMakerAt(0, 3, 1);
  ItemGummyMaker* roomy = readyMakerAt(2, 3, 2);
  // Two cells hold one package, and a maker needs room for both before it sends any.
  area(1, {CoordinateInt(3, 0), CoordinateInt(3, 1)});
  area(2, {CoordinateInt(1, 0), CoordinateInt(1, 1), CoordinateInt(4, 0), CoordinateInt(4, 1)});
  control->update(1.0f / 60.0f);
  EXPECT_EQ(recorder.count(Msg_GummyMakerSpread), 0);
  EXPECT_EQ(cramped->MatchState(), MatchState_None);
  // The second maker has room for two, yet it stays put because the pass ends at the first maker
  // that cannot spread.
  EXPECT_EQ(roomy->MatchState(), MatchState_None);
  // A maker waiting for room does not keep the control busy, so play can go on.
  EXPECT_TRUE(control->handleComplete());

  // Room appears: the next tick spreads.
  area(1, {CoordinateInt(0, 0), CoordinateInt(0, 1), CoordinateInt(3, 0), CoordinateInt(3, 1)});
  // Both makers now spread in the same pass. Their areas, columns 0 and 3 and columns 1 and 4,
  // share no cell.
  control->update(1.0f / 60.0f);
  EXPECT_EQ(recorder.count(Msg_GummyMakerSpread), 2);
}

}  // namespace
}  // namespace MatchThree
