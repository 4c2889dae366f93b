/*
 * Plays fireworks through the full director loop and records each fish they launch. A strike
 * lowers a fireworks by one level, and at level zero it launches three fish at timed steps before
 * it leaves the board. The fixture listens for launch messages and stamps them with the current
 * frame, so the tests can check order, timing and target cells once the turn has settled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Elements/FireworksControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "support/BoardInvariants.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

class FireworksControlTest : public elementtest::BreakPlayTest {
 protected:
  // One entry per launch message. The reservation of the target cell is looked up while the
  // message is handled, since the state at the end of the turn would no longer show it.
  struct Launch {
    ItemBase* item;
    int32_t left;
    int32_t frame;
    bool jam;
    bool reserved;
  };
  int32_t frame = 0;
  std::vector<Launch> launches;
  // The listener writes to the two members above it, so it is declared after them and is destroyed
  // first.
  testsupport::MessageTap<MsgFireworksLaunch> tap{[this](const MsgFireworksLaunch& m) {
    const FishFlyInfo& f = m.flyInfo;
    launches.push_back(
        {m.launchItem, m.remainingLaunchCount, frame, f.attachJam,
         pool->getExistStateAtColumnRow(f.targetColumn, f.targetRow, ChessBoardState_SingleMatch)});
  }};

  // Strikes both fireworks in one tick, then plays the turn out frame by frame.
  void strikeAndPlay(const std::vector<ItemBase*>& fireworks) {
    for (ItemBase* item : fireworks)
      director->getMatchControl()->itemIntoMatchStart(item, MatchInfoDef(MatchType_Vertical));
    director->setMatchState(GameState_Matching);
    // Frames count from 1 again in each call, while the launch list carries on. The limit of 2000
    // stops a turn that never settles.
    for (frame = 1; frame < 2000 && director->MatchState() != GameState_WaitSwap; ++frame) tick(1.0f / 60.0f);
  }
};

TEST_F(FireworksControlTest, TwoFireworksLaunchThreeFishEachInStepAtReservedCellsThenVanish) {
  directortest::LevelText text;
  text.columns = 5;
  text.rows = 5;
  text.pieces = false;
  text.elements[{1, 2}] = std::to_string(Ele_Fireworks) + ",1," + std::to_string(Ele_Jam) + ",1";
  text.elements[{3, 2}] = std::to_string(Ele_Fireworks) + ",1";
  start(text);
  std::vector<ItemBase*> fireworks = *pool->getElementList(Ele_Fireworks);
  ASSERT_EQ(fireworks.size(), 2u);
  // The element list's order is not assumed, so the fireworks standing on jam is found by its
  // column.
  ItemBase* onJam = fireworks[0]->Column == 1 ? fireworks[0] : fireworks[1];
  strikeAndPlay(fireworks);
  ASSERT_EQ(director->MatchState(), GameState_WaitSwap);

  // 0.032 s to the first fish, then 0.08 s between fish; at 60 frames a second that is frames 2, 7, 12.
  ASSERT_EQ(launches.size(), 6u);
  // Launches alternate between the two fireworks: i % 2 picks which one and i / 2 the round.
  // Entries 4 and 5 are the third round, with 0 fish left, at frame 2 + 5 * 2 = 12.
  for (std::size_t i = 0; i < launches.size(); ++i) {
    SCOPED_TRACE(i);
    const Launch& l = launches[i];
    EXPECT_EQ(l.item, fireworks[i % 2]) << "record order within each tick";
    EXPECT_EQ(l.left, 2 - static_cast<int32_t>(i / 2));
    EXPECT_EQ(l.frame, 2 + 5 * static_cast<int32_t>(i / 2));
    EXPECT_EQ(l.jam, l.item == onJam);
    EXPECT_TRUE(l.reserved);
  }
  EXPECT_EQ(recorder.count(Msg_FishExplode), 6);
  EXPECT_EQ(pool->getFixedTypeItemSafe(1, 2, Ele_Fireworks), nullptr);
  EXPECT_EQ(pool->getFixedTypeItemSafe(3, 2, Ele_Fireworks), nullptr);
  EXPECT_TRUE(director->getFireworksControl()->handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(FireworksControlTest, OnlyAFireworksBroughtToLevelZeroLaunches) {
  directortest::LevelText text;
  text.columns = 4;
  text.rows = 4;
  text.pieces = false;
  text.elements[{1, 1}] = std::to_string(Ele_Fireworks) + ",2";
  start(text);
  ItemBase* item = pool->getElementList(Ele_Fireworks)->front();
  FireworksControl* control = director->getFireworksControl();
  // Calling the control directly on an item still above level zero must not start a launch or hold
  // the turn.
  control->happenFireworksMatch(item);  // level 2, idle
  EXPECT_TRUE(control->handleComplete());
  strikeAndPlay({item});
  EXPECT_EQ(item->ItemLevel(), 1);
  EXPECT_TRUE(launches.empty());
  // The first strike took the level from 2 to 1 and launched nothing. The second brings it to 0,
  // so all three launches belong to this one.
  strikeAndPlay({item});
  EXPECT_EQ(launches.size(), 3u);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
