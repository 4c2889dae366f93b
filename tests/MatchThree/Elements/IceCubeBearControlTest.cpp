/*
 * Checks when an ice cube bear is taken off the board by its control, which is ticked by hand
 * without the rest of the game loop. The fixture lays a small board with the bear on its bottom
 * rows and marks both cells under it as line ends. A case then spoils one condition and a single
 * update shows whether the bear leaves the pool's element index and whether a match message is
 * posted. A second test keeps one control across several ticks to show that a refusal is not
 * final.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/IceCubeBearControl.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchTile.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

class IceCubeBearControlTest : public ScriptedBoardFixture {
 protected:
  // A bear standing on the bottom row, on (2,0) to (3,1), both of its lower cells ends of drop lines.
  ItemBase* bearOnTheBottom(int32_t bearLevel) {
    // The dots leave the bear's four cells without a letter; the bear is created from its lower
    // left cell, (2,0).
    board(
        "ABCD\n"
        "BC..\n"
        "CA..\n");
    ItemBase* bear = pool->createElementAddToCBAndRecord(2, 0, Ele_IceCubeBear, bearLevel, 0, 0, 0, 0);
    pool->getTile(2, 0)->IsEndPosInLine = true;
    pool->getTile(3, 0)->IsEndPosInLine = true;
    return bear;
  }
  // Compares addresses without reading through the pointer, and treats a missing list like an
  // empty one, so it also works once the last bear has left the index.
  bool indexed(const ItemBase* bear) const {
    const std::vector<ItemBase*>* bears = pool->getElementList(Ele_IceCubeBear);
    return bears != nullptr && std::find(bears->begin(), bears->end(), bear) != bears->end();
  }
};

TEST_F(IceCubeBearControlTest, ABearOnItsLastLevelIsCollectedOnlyWhenItRestsOnTheLineEnds) {
  struct Case {
    const char* name;
    int32_t bearLevel;
    std::function<void(MatchDataPool&, ItemBase&)> tweak;
    bool collected;
  };
  const std::vector<Case> cases = {
      {"resting on both line ends", 1, [](MatchDataPool&, ItemBase&) {}, true},
      {"ice left to chip", 2, [](MatchDataPool&, ItemBase&) {}, false},
      {"a line goes on below its right cell", 1,
       [](MatchDataPool& p, ItemBase&) { p.getTile(3, 0)->IsEndPosInLine = false; }, false},
      {"still falling", 1, [](MatchDataPool&, ItemBase& b) { b.setDropState(DropState_Dropping); }, false},
      {"under a cover that holds it", 1,
       [](MatchDataPool& p, ItemBase&) { p.createElementAddToCBAndRecord(3, 0, Ele_Honey, 1, 0, 0, 0, 0); },
       false},
      {"recovering from the last hit", 1,
       [](MatchDataPool&, ItemBase& b) { b.setMatchRecoverState(MatchRecover_Ing); }, false},
      {"its cell is not valid for matching", 1,
       [](MatchDataPool& p, ItemBase&) { p.increaseStateAtColumnRow(2, 0, ChessBoardState_InvalidMatch, 1); },
       false},
  };
  // The board, bear and control are made anew for each case, so a refusal in one cannot affect the
  // next. The completion check holds for refused bears too: a bear that has to wait does not keep
  // the control busy.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ItemBase* bear = bearOnTheBottom(test.bearLevel);
    test.tweak(*pool, *bear);
    IceCubeBearControl control(pool);
    testsupport::MessageRecorder recorder;
    control.update(0.1f);
    EXPECT_EQ(!indexed(bear), test.collected);
    EXPECT_EQ(recorder.count(Msg_ItemMatch), test.collected ? 1 : 0);
    EXPECT_TRUE(control.handleComplete());
  }
}

// The two refusals have different reasons: first the recovery state, then, with that cleared, the
// drop state. Once both are gone, the third update takes the bear with no further call to the
// control.
TEST_F(IceCubeBearControlTest, ARefusedBearIsTriedAgainOnALaterTick) {
  ItemBase* bear = bearOnTheBottom(1);
  bear->setMatchRecoverState(MatchRecover_Ing);
  IceCubeBearControl control(pool);
  control.update(0.1f);
  ASSERT_TRUE(indexed(bear));
  bear->setMatchRecoverState(MatchRecover_None);
  bear->setDropState(DropState_Dropping);
  control.update(0.1f);
  ASSERT_TRUE(indexed(bear));
  bear->setDropState(DropState_None);
  control.update(0.1f);
  EXPECT_FALSE(indexed(bear));
  // Leaving the index does not end the bear at once: it can still be read here and is in its
  // matching state.
  EXPECT_EQ(bear->MatchState(), MatchState_Matching);
}

}  // namespace
}  // namespace MatchThree
