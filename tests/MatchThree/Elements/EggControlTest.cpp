/*
 * Checks how cracked eggs turn nearby board pieces into colour B pieces, and how long that holds
 * the turn. An egg that needs to brood picks its targets at random from the eligible pieces,
 * reports them in one message and goes back to level 3. The new pieces stay locked until a later
 * update frees them. Brooding starts from checkEggBrood at the turn's end, or from update when the
 * immediate setting is on, and display entries still queued on an egg hold it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/EggControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

class EggControlTest : public ScriptedBoardFixture {
 protected:
  // Row 2 holds two cracked eggs and two B pieces; rows 0 and 1 hold eight pieces, three of them never
  // brooded: the B, a special and a covered one. Cell (3,1) is also not valid for matching.
  void boardWithEggs() {
    // The text runs from the top down, so the first line is row 2 and its two dots are the cells
    // for the eggs.
    board(
        "..BB\n"
        "CBDA\n"
        "DCAB\n");
    for (int32_t column : {0, 1}) {
      auto* egg =
          dynamic_cast<ItemEgg*>(pool->createElementAddToCBAndRecord(column, 2, Ele_Egg, 3, 0, 0, 0, 0));
      // The eggs are created at level 3 and put into the cracked state by hand, so no matches are
      // needed to get there.
      egg->NeedBrood = true;
      egg->setItemLevel(1);
      eggs.push_back(egg);
    }
    at(0, 1)->changePiecesEffect(PiecesEffect_Horizontal);
    pool->createElementAddToCBAndRecord(2, 1, Ele_Honey, 1, 0, 0, 0, 0);
    pool->increaseStateAtColumnRow(3, 1, ChessBoardState_InvalidMatch, 1);
  }
  // The cells of each brood message, "column,row" per piece, one string per message.
  std::vector<std::string> broods(EggControl& control, bool viaUpdate = false) {
    // The message's list is read while the message is being delivered and copied out as text. A
    // space follows each cell, so counting spaces counts pieces, and an egg that found no target
    // gives an empty string.
    std::vector<std::string> out;
    testsupport::MessageTap<MsgItemEggBrood> tap([&out](const MsgItemEggBrood& msg) {
      std::string cells;
      for (const Pieces* pieces : *msg.replaceList)
        cells += std::to_string(pieces->Column) + "," + std::to_string(pieces->Row) + " ";
      out.push_back(cells);
    });
    if (viaUpdate) {
      control.update(0.01f);
    } else {
      control.checkEggBrood();
    }
    return out;
  }
  // This is not the opposite of unlocked: a piece with just some of the four locks fails both
  // checks, so a partial lock or release is noticed.
  static bool locked(const Pieces* p) {
    return p->isMoveLocked() && p->isSwapLocked() && p->isBeEffectMatchLocked() && p->isBeChainMatchLocked();
  }
  static bool unlocked(const Pieces* p) {
    return !p->isMoveLocked() && !p->isSwapLocked() && !p->isBeEffectMatchLocked() &&
           !p->isBeChainMatchLocked();
  }

  std::vector<ItemEgg*> eggs;
};

TEST_F(EggControlTest, CrackedEggsBroodUpToTheEggCountIntoLockedColourBPieces) {
  struct Case {
    const char* name;
    int32_t eggCreateNum;
    std::size_t firstEgg;
  };
  // Candidates: (0,0) D, (1,0) C, (2,0) A, (3,0) B is colour B, (0,1) special, (1,1) B, (2,1) honey,
  // (3,1) invalid: three in all.
  const std::vector<Case> cases = {{"two of three", 2, 2}, {"more asked than there are", 9, 3}};
  // With three candidates and two asked for, the first egg takes two and the second gets the one
  // left. With nine asked for, the first takes all three and the second still sends its message,
  // with no cells in it.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The pointers belong to the previous case's board, so they are dropped before the new eggs
    // are added.
    eggs.clear();
    boardWithEggs();
    pool->EggCreateNum = test.eggCreateNum;
    EggControl control(pool);
    const std::vector<std::string> messages = broods(control);
    ASSERT_EQ(messages.size(), 2u);
    const std::string& first = messages[0];
    EXPECT_EQ(static_cast<std::size_t>(std::count(first.begin(), first.end(), ' ')), test.firstEgg);
    for (const char* never : {"3,0", "0,1", "1,1", "2,1", "3,1"})
      EXPECT_EQ(first.find(never), std::string::npos);
    const std::size_t secondExpected = test.firstEgg == 3 ? 0 : 1;
    EXPECT_EQ(static_cast<std::size_t>(std::count(messages[1].begin(), messages[1].end(), ' ')),
              secondExpected);
    for (const ItemEgg* egg : eggs) {
      EXPECT_FALSE(egg->NeedBrood);
      EXPECT_EQ(egg->ItemLevel(), 3);
    }
    for (int32_t column = 0; column < 3; ++column) {
      EXPECT_EQ(at(column, 0)->PiecesType, PiecesType_B);
      EXPECT_TRUE(locked(at(column, 0)));
    }
    // The locked pieces keep the turn open, yet a second check starts no new brood because neither
    // egg needs one any more.
    EXPECT_FALSE(control.handleComplete());
    EXPECT_FALSE(control.checkEggBrood());
  }
}

TEST_F(EggControlTest, EveryRepetitionDrawsEvenWhenAllCandidatesAreTaken) {
  boardWithEggs();
  pool->EggCreateNum = 4;
  MatchDataPool::setChessBoardSeed(77);
  EggControl control(pool);
  control.checkEggBrood();
  // The next number drawn shows how far the generator has moved. Replaying the same seed with
  // eight draws has to lead to the same number, so skipping draws once the candidates run out
  // would shift every later random choice on the board.
  const int32_t afterBrood = MatchDataPool::RandomInt(0, 1 << 30);
  // Two eggs, four repetitions each, over three candidates: eight draws.
  MatchDataPool::setChessBoardSeed(77);
  for (int i = 0; i < 8; ++i) MatchDataPool::RandomInt(0, 2);
  EXPECT_EQ(afterBrood, MatchDataPool::RandomInt(0, 1 << 30));
}

TEST_F(EggControlTest, BroodedPiecesStayLockedForTheWaitOnlyWhenBroodingIsImmediate) {
  for (const bool immediate : {false, true}) {
    SCOPED_TRACE(immediate);
    eggs.clear();
    boardWithEggs();
    MatchConfig::Cof_EggBroodImmediately = immediate;
    MatchConfig::Cof_EggBroodWaitTime = 0.3f;
    EggControl control(pool);
    if (immediate) {
      EXPECT_EQ(broods(control, true).size(), 2u);
    } else {
      control.update(0.01f);
      EXPECT_TRUE(eggs[0]->NeedBrood);  // waits for the turn's end check
      EXPECT_EQ(broods(control).size(), 2u);
    }
    // With immediate brooding, 0.1 s is less than the 0.3 s wait, so the locks hold. After a brood
    // at the turn's end the first update already unlocks the pieces, though the control still
    // reports itself busy.
    control.update(0.1f);
    EXPECT_EQ(locked(at(0, 0)), immediate);
    EXPECT_FALSE(control.handleComplete());
    // Four more updates bring the total to 0.5 s, past the wait in both cases.
    for (int i = 0; i < 4; ++i) control.update(0.1f);
    EXPECT_TRUE(unlocked(at(0, 0)));
    EXPECT_TRUE(control.handleComplete());
  }
}

TEST_F(EggControlTest, DisplayEntriesAreShownOneAfterAnotherAndHoldTheBrood) {
  boardWithEggs();
  ItemEgg* egg = eggs[0];
  // Each entry holds a level to show and its time. At 0.1 s a frame, 0.15 s takes two frames to
  // run down, and three entries of four frames each make twelve.
  egg->waitTimeList = {{3, 0.15f}, {2, 0.15f}, {1, 0.15f}};
  EggControl control(pool);
  testsupport::MessageRecorder recorder;
  std::vector<int32_t> shownLevels;
  testsupport::MessageTap<MsgItemEggMatch> tap(
      [&shownLevels](const MsgItemEggMatch& msg) { shownLevels.push_back(msg.level); });
  int frames = 0;
  // The limit of 100 frames ends the loop if the queue never empties, and the frame count below
  // then fails.
  while (!control.handleComplete() && frames < 100) {
    control.update(0.1f);
    ++frames;
    if (!control.handleComplete()) {
      EXPECT_FALSE(egg->isBroodEnable());
    }
  }
  EXPECT_EQ(shownLevels, (std::vector<int32_t>{3, 2, 1}));
  // Each entry: shown, two frames of its time, one to see it run out.
  EXPECT_EQ(frames, 12);
  EXPECT_TRUE(egg->isBroodEnable());
  // The egg becomes able to brood when its queue is empty, but these updates alone do not start
  // it.
  EXPECT_EQ(recorder.count(Msg_ItemEggBrood), 0);
}

}  // namespace
}  // namespace MatchThree
