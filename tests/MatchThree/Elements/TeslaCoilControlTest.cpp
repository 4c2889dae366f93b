#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThree/Elements/TeslaCoilControl.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemPlasmaGlobes.h"
#include "MatchThree/Model/Items/ItemTeslaCoil.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"
#include "StepChangeFixture.h"
#include "support/BoardFromText.h"
#include "support/BoardInvariants.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

// The lightning as the presentation sees it: "+a>b" a link drawn (with "!" when drawn again at once),
// "-a>b" a link taken away; an item is named by its cell, the coil by "coil".
class LinkCapture : public MsgDispatchDelegate {
 public:
  LinkCapture() { MsgDispatch::getInstance()->registMsgReceive(this); }
  ~LinkCapture() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
  void receiveMsg(MsgDispatchType msg, MsgBase* data) override {
    if (msg == Msg_TeslaCoilConnect) {
      auto* link = static_cast<MsgTeslaCoilConnect*>(data);
      events.push_back("+" + name(link->rootTeslaCoil, link->sourceItem) + ">" +
                       name(link->rootTeslaCoil, link->targetItem) + (link->immediately ? "!" : ""));
    } else if (msg == Msg_TeslaCoilDisconnect) {
      auto* link = static_cast<MsgTeslaCoilDisconnect*>(data);
      events.push_back("-" + name(link->rootTeslaCoil, link->sourceItem) + ">" +
                       name(link->rootTeslaCoil, link->targetItem));
    } else if (msg == Msg_TeslaCoilBlast) {
      events.push_back("blast");
    }
  }
  static std::string name(const ItemTeslaCoil* coil, const ItemBase* item) {
    if (item == nullptr) return "none";
    if (item == coil) return "coil";
    return std::to_string(item->Column) + "," + std::to_string(item->Row);
  }
  std::vector<std::string> take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

class TeslaCoilControlTest : public StepChangeFixture {
 protected:
  // A coil (root at the lower-left cell) over the pieces of its 2x3 cells.
  ItemTeslaCoil* coil(int32_t column, int32_t row, int32_t need = 0, int32_t sort = 0, int32_t level = 1) {
    return dynamic_cast<ItemTeslaCoil*>(
        testsupport::putElementOver(*pool, column, row, Ele_TeslaCoil, level, need, sort));
  }
  // An open coil hit down to level 0: it emits from the next update.
  void trigger(TeslaCoilControl& control, ItemTeslaCoil* item) {
    item->setDoorOpen(true);
    item->setItemLevel(0);
    control.happenTeslaCoilMatch(item);
  }
  // Frames until the control lets the turn end, at most count; the frames run.
  template <class Control>
  int32_t settle(Control& control, int32_t count = 200) {
    int32_t ran = 0;
    while (ran < count && !control.handleComplete()) {
      control.update(kDt);
      ++ran;
    }
    return ran;
  }
  int32_t forbidFillCount(int32_t column, int32_t row) const {
    const ChessboardStatus* status = pool->getChessboardStatus(column, row);
    return status == nullptr ? 0 : status->forbidFill;
  }

  testsupport::MessageRecorder recorder;
};

TEST_F(TeslaCoilControlTest, GlobesChargeCoilsInCollectSortOrderAndFullCoilsOpenTheirDoor) {
  board("AAAAAAAAA\nBBBBBBBBB\nCCCCCCCCC\n");
  // Listed in the order placed; charged in CollectSort order: the middle coil, then the right, then the left.
  ItemTeslaCoil* left = coil(0, 0, /*need=*/1, /*sort=*/2);
  ItemTeslaCoil* middle = coil(3, 0, 2, 0);
  ItemTeslaCoil* right = coil(6, 0, 1, 1);
  TeslaCoilControl control(pool);
  control.readyBeforeInitChessBoard();

  ItemPlasmaGlobes* globes[5];
  for (ItemPlasmaGlobes*& globe : globes) globe = pool->makeItem<ItemPlasmaGlobes>(0);
  auto* unbroken = pool->makeItem<ItemPlasmaGlobes>(1);
  control.happenPlasmaGlobesMatch(unbroken);
  control.happenPlasmaGlobesMatch(nullptr);
  EXPECT_EQ(middle->CollectedCount, 0) << "a globe still above level 0 charges nothing";

  const ItemTeslaCoil* charged[] = {middle, middle, right, left, nullptr};
  for (int i = 0; i < 5; ++i) {
    control.happenPlasmaGlobesMatch(globes[i]);
    EXPECT_EQ(globes[i]->CollectTargetTeslaCoil, charged[i] ? charged[i]->ObjUUID() : 0u) << i;
  }
  for (ItemTeslaCoil* item : {left, middle, right}) {
    EXPECT_EQ(item->CollectedCount, item->CollectCountNeed);
    EXPECT_FLOAT_EQ(item->DoorOpenDuration, TeslaCoilControl::DoorOpenTime);
    EXPECT_FALSE(item->isDoorOpened());
    EXPECT_FALSE(item->itemNeedEffectMatch(MatchType_Vertical)) << "a closed door takes no hit";
  }

  // 0.56 s at 1/16 s a frame: spent in the 9th frame, the door opens in the 10th; the turn is held open
  // until the countdown is spent.
  for (int frame = 1; frame <= 9; ++frame) {
    EXPECT_FALSE(control.handleComplete()) << frame;
    control.update(kDt);
    EXPECT_FALSE(middle->isDoorOpened()) << frame;
  }
  EXPECT_TRUE(control.handleComplete());
  control.update(kDt);
  EXPECT_TRUE(middle->isDoorOpened() && left->isDoorOpened() && right->isDoorOpened());
  EXPECT_TRUE(middle->itemNeedEffectMatch(MatchType_Vertical));
}

TEST_F(TeslaCoilControlTest, CoilNeedingNoChargeOpensAtTheFirstUpdate) {
  board("AAA\nBBB\nCCC\n");
  ItemTeslaCoil* item = coil(0, 0);
  TeslaCoilControl control(pool);
  EXPECT_TRUE(control.handleComplete());
  control.update(kDt);
  EXPECT_TRUE(item->isDoorOpened());
}

// Stones in two groups beside a coil whose emit point is (1,2). Top row first:
//   row 3  A B C X D A      group one: (3,1), (4,2), (3,3); (3,1) and (3,3) tie at distance 5 and
//   row 2  . . A B X C      (3,1), walked first, is its direct target
//   row 1  . . C X D A      group two: (5,0) alone
//   row 0  . . A B C X
TEST_F(TeslaCoilControlTest, LightningLinksNearestTargetsSpreadsAndStrikes) {
  board("ABCXDA\nCDABXC\nABCXDA\nCDABCX\n");
  ItemTeslaCoil* item = coil(0, 0);
  TeslaCoilControl control(pool);
  LinkCapture links;

  control.findDirectConnectPos(item);
  EXPECT_EQ(control.getFindDirectConnectPosList(),
            (std::vector<CoordinateInt>{CoordinateInt(3, 1), CoordinateInt(5, 0)}));

  trigger(control, item);
  EXPECT_EQ(pool->globalLockSwapTimes, 1);
  EXPECT_EQ(pool->lockStepConsumeAutoChange, 1);
  control.update(kDt);
  ASSERT_EQ(control.getWorkingTeslaCoilList().size(), 1u);
  EXPECT_TRUE(control.getWaitingToWorkTeslaCoilList().empty());
  frames(control, 4);  // 0.24 s: the first growth step
  EXPECT_EQ(links.take(), (std::vector<std::string>{"+coil>3,1", "+coil>5,0"}));
  frames(control, 3);  // 0.128 s later the direct links spread
  EXPECT_EQ(links.take(), (std::vector<std::string>{"+3,1>4,2"}));
  frames(control, 2);  // 0.096 s from an item
  EXPECT_EQ(links.take(), (std::vector<std::string>{"+4,2>3,3"}));
  const TeslaCoilWorkInfo* work = control.getWorkingTeslaCoilList()[0];
  EXPECT_EQ(work->connectInfoList.size(), 4u);
  for (int32_t c : {3, 4, 5}) {
    for (int32_t r = 0; r < 4; ++r) {
      ItemBase* stone = pool->getFixedTypeItemSafe(c, r, Ele_HardStone);
      if (stone != nullptr) {
        EXPECT_TRUE(work->isItemConnected(stone)) << c << "," << r;
      }
    }
  }
  EXPECT_FALSE(work->isItemConnected(item));

  const int32_t frameCount = settle(control);
  EXPECT_EQ(links.take(), (std::vector<std::string>{"blast"}));
  EXPECT_GT(frameCount, 16);  // the lightning completes, then 1 s passes before the strike
  for (const auto& [c, r] : {std::pair{3, 1}, {4, 2}, {3, 3}, {5, 0}}) {
    EXPECT_EQ(pool->getFixedTypeItemSafe(c, r, Ele_HardStone)->MatchState(), MatchState_Matching) << c << r;
  }
  EXPECT_EQ(item->MatchState(), MatchState_Matching);
  EXPECT_EQ(pool->getElementCount(Ele_TeslaCoil), 0);
  EXPECT_EQ(pool->globalLockSwapTimes, 0);
  EXPECT_EQ(pool->lockStepConsumeAutoChange, 0);
  EXPECT_EQ(control.connectPoolFreeCount(), control.connectPoolCreatedCount());
}

TEST_F(TeslaCoilControlTest, CoilWithoutTargetsBreaksAfterItsGrowthAndStrikeWaits) {
  board("ABCA\nCDAB\nABCD\n");
  ItemTeslaCoil* item = coil(0, 0);
  TeslaCoilControl control(pool);
  pool->missionTargetList[Mission_TeslaCoil] = 1;
  pool->missionProgressList[Mission_TeslaCoil] = 0;
  trigger(control, item);
  control.update(kDt);  // the work info starts counting from here
  // 0.24 s + 1.0 s is 19.84 frames of 1/16 s: the 20th frame after the start strikes.
  frames(control, 19);
  EXPECT_EQ(recorder.count(Msg_TeslaCoilBlast), 0);
  control.update(kDt);
  EXPECT_EQ(recorder.count(Msg_TeslaCoilBlast), 1);
  EXPECT_EQ(recorder.count(Msg_TeslaCoilConnect), 0);
  EXPECT_EQ(pool->missionProgressList[Mission_TeslaCoil], 1);
  EXPECT_FALSE(control.handleComplete());
  control.update(kDt);  // released the frame after
  EXPECT_TRUE(control.handleComplete());
  EXPECT_EQ(pool->globalLockSwapTimes, 0);

  // A coil emits once: a second hit at level 0 starts nothing.
  control.happenTeslaCoilMatch(item);
  EXPECT_TRUE(control.getWaitingToWorkTeslaCoilList().empty());
  EXPECT_EQ(pool->globalLockSwapTimes, 0);
}

TEST_F(TeslaCoilControlTest, TwoCoilsEachHoldTheLocksUntilTheirOwnRelease) {
  board("AAAAA\nBBBBB\nCCCCC\n");
  ItemTeslaCoil* first = coil(0, 0);
  ItemTeslaCoil* second = coil(3, 0);
  TeslaCoilControl control(pool);
  trigger(control, first);
  control.update(kDt);
  trigger(control, second);  // a frame later
  EXPECT_EQ(pool->globalLockSwapTimes, 2);
  EXPECT_EQ(pool->lockStepConsumeAutoChange, 2);
  EXPECT_TRUE(pool->isGlobalSwapLocked());
  while (control.getWorkingTeslaCoilList().size() + control.getWaitingToWorkTeslaCoilList().size() == 2)
    control.update(kDt);
  EXPECT_EQ(pool->globalLockSwapTimes, 1);
  EXPECT_EQ(pool->lockStepConsumeAutoChange, 1);
  EXPECT_TRUE(pool->isStepConsumeAutoChangeLock());
  settle(control);
  EXPECT_EQ(pool->globalLockSwapTimes, 0);
  EXPECT_EQ(pool->lockStepConsumeAutoChange, 0);
  EXPECT_EQ(recorder.count(Msg_TeslaCoilBlast), 2);
}

// What a cell offers to the lightning, by what stands in it.
TEST_F(TeslaCoilControlTest, CellOffersTopmostIdleItemThatTakesATeslaHit) {
  board("A.AAAA\nBBBBBB\nCCCCCC\n");
  TeslaCoilControl control(pool);
  // Row 2: (0,2) a piece alone; (1,2) bare ice; (2,2) ice under a piece; (3,2) a hard stone over ice.
  ItemBase* bareIce = pool->createElementAddToCBAndRecord(1, 2, Ele_Ice, 1, 0, 0, 0, 0);
  ItemBase* iceUnderPiece = pool->createElementAddToCBAndRecord(2, 2, Ele_Ice, 1, 0, 0, 0, 0);
  ItemBase* stone = testsupport::putElementOver(*pool, 3, 2, Ele_HardStone, 1);
  pool->createElementAddToCBAndRecord(3, 2, Ele_Ice, 1, 0, 0, 0, 0);
  ASSERT_TRUE(bareIce && iceUnderPiece && stone);
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(0, 2), nullptr);
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(1, 2), bareIce);
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(2, 2), at(2, 2));
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(3, 2), stone);
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(-1, 2), nullptr);
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(0, 7), nullptr);
  at(2, 2)->setMatchState(MatchState_Matching);
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(2, 2), iceUnderPiece) << "a busy piece uncovers its ice";

  // A closed coil refuses tesla hits; its cells offer nothing. An open one is offered by each cell as a
  // whole.
  ItemTeslaCoil* closed = coil(4, 0);
  for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(4, r), nullptr);
  closed->setDoorOpen(true);
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(5, 1), closed);
}

TEST_F(TeslaCoilControlTest, RingsListTheCellsAroundAnItem) {
  board("AAAAAAA\nBBBBBBB\nCCCCCCC\n");
  ItemTeslaCoil* item = coil(0, 0);
  std::vector<CoordinateInt> around;
  TeslaCoilControl::getItemAroundPos(at(2, 1), around);
  EXPECT_EQ(around,
            (std::vector<CoordinateInt>{{2, 2}, {2, 0}, {3, 1}, {1, 1}, {3, 2}, {3, 0}, {1, 2}, {1, 0}}));
  around.clear();
  TeslaCoilControl::getItemAroundPos(item, around);
  EXPECT_EQ(around, (std::vector<CoordinateInt>{{0, 3},
                                                {1, 3},
                                                {0, -1},
                                                {1, -1},
                                                {2, 2},
                                                {2, 1},
                                                {2, 0},
                                                {-1, 2},
                                                {-1, 1},
                                                {-1, 0},
                                                {2, 3},
                                                {2, -1},
                                                {-1, 3},
                                                {-1, -1}}));

  // An ice crusher counts as its root cell: offered there only, its ring the 8 cells around that cell.
  ItemBase* crusher = testsupport::putElementOver(*pool, 3, 1, Ele_IceCrusher, 2, Direction_Right);
  ASSERT_NE(crusher, nullptr);
  TeslaCoilControl control(pool);
  EXPECT_TRUE(TeslaCoilControl::isSinglePosConnectItem(crusher));
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(3, 1), crusher);
  EXPECT_EQ(control.getTeslaCoilNeedConnectItemAt(4, 1), nullptr) << "its ice takes no tesla hit";
  around.clear();
  TeslaCoilControl::getItemAroundPos(crusher, around);
  EXPECT_EQ(around,
            (std::vector<CoordinateInt>{{3, 2}, {3, 0}, {4, 1}, {2, 1}, {4, 2}, {4, 0}, {2, 2}, {2, 0}}));
}

// A linked item with more neighbours than child slots: an open coil (14 ring cells, each a stone) spreads
// to the first eight cells of its ring and no further; the rest stay unlinked.
TEST_F(TeslaCoilControlTest, SpreadLinksAtMostEightChildren) {
  board("ABXXXX\nCDXABX\nABXCDX\nCDXABX\nABXXXX\n");
  ItemTeslaCoil* emitter = coil(0, 0);
  ItemTeslaCoil* linked = coil(3, 1, 0, 0, /*level=*/2);
  linked->setDoorOpen(true);
  TeslaCoilControl control(pool);
  LinkCapture links;
  TeslaCoilWorkInfo work;
  work.reset(emitter, 0.0f);
  control.createNewConnect(&work, emitter, linked);
  ASSERT_EQ(work.connectInfoList.size(), 1u);
  TeslaConnectInfo* info = work.connectInfoList[0];
  control.trySpreadConnect(1.0f, &work, info);
  EXPECT_TRUE(info->isTransmitComplete);
  EXPECT_TRUE(info->isChildFull());
  EXPECT_EQ(links.take(),
            (std::vector<std::string>{"+coil>3,1", "+3,1>3,4", "+3,1>4,4", "+3,1>3,0", "+3,1>4,0", "+3,1>5,3",
                                      "+3,1>5,2", "+3,1>5,1", "+3,1>2,3"}));
  EXPECT_EQ(work.connectInfoList.size(), 9u);
  for (const auto& [c, r] : {std::pair{2, 2}, {2, 1}, {5, 4}, {5, 0}, {2, 4}, {2, 0}}) {
    EXPECT_FALSE(work.isItemConnected(pool->getFixedTypeItemSafe(c, r, Ele_HardStone))) << c << "," << r;
  }
  // A link spreads once: a second call links nothing more.
  control.trySpreadConnect(1.0f, &work, info);
  EXPECT_TRUE(links.take().empty());
  for (TeslaConnectInfo* each : work.connectInfoList) control.unlockWithConnectInfo(each);
}

// Ice under a linked piece: when the piece is hit by something else the link moves to the ice, trading the
// piece's drop lock for a ForbidFill on the cell; when the ice goes too, the link and its locks go and the
// idle child is drawn from the coil.
TEST_F(TeslaCoilControlTest, LinkCheckMovesALinkToWhatItsCellOffersOrDropsIt) {
  // Top row first; the coil stands at columns 0-1, rows 0-2; ice under the piece at (2,2), a stone at (3,2).
  board("AAAA\nBBCX\nCCDB\n");
  ItemTeslaCoil* item = coil(0, 0);
  ItemBase* ice = pool->createElementAddToCBAndRecord(2, 1, Ele_Ice, 1, 0, 0, 0, 0);
  ASSERT_NE(ice, nullptr);
  Pieces* piece = at(2, 1);
  TeslaCoilControl control(pool);
  LinkCapture links;
  trigger(control, item);
  frames(control, 5);
  frames(control, 3);
  ASSERT_EQ(links.take(), (std::vector<std::string>{"+coil>2,1", "+2,1>3,1"}));
  EXPECT_TRUE(piece->isMoveLocked());
  EXPECT_EQ(forbidFillCount(2, 1), 0);

  piece->setMatchState(MatchState_Matching);
  control.update(kDt);
  EXPECT_EQ(links.take(), (std::vector<std::string>{"-coil>2,1", "+coil>2,1!", "-2,1>3,1", "+2,1>3,1!"}));
  EXPECT_FALSE(piece->isMoveLocked());
  EXPECT_EQ(forbidFillCount(2, 1), 1);
  const TeslaCoilWorkInfo* work = control.getWorkingTeslaCoilList()[0];
  EXPECT_TRUE(work->isItemConnected(ice));
  EXPECT_FALSE(work->isItemConnected(piece));

  ice->setMatchState(MatchState_Matching);
  control.update(kDt);
  EXPECT_EQ(links.take(), (std::vector<std::string>{"-coil>2,1", "-2,1>3,1", "+coil>3,1!"}));
  EXPECT_EQ(forbidFillCount(2, 1), 0);
  ASSERT_EQ(work->connectInfoList.size(), 1u);
  EXPECT_EQ(work->connectInfoList[0]->parentItem, item);
  settle(control);
  EXPECT_EQ(pool->globalLockSwapTimes, 0);
}

// A link releases the ForbidFill of the cell it locked, also when its item no longer stands there.
TEST_F(TeslaCoilControlTest, ReleaseFreesTheCellTheLinkLocked) {
  board("AAAA\nBBCC\nCC.D\n");
  ItemTeslaCoil* item = coil(0, 0);
  ItemBase* ice = pool->createElementAddToCBAndRecord(2, 0, Ele_Ice, 1, 0, 0, 0, 0);
  ASSERT_NE(ice, nullptr);
  TeslaCoilControl control(pool);
  trigger(control, item);
  frames(control, 5);
  EXPECT_EQ(forbidFillCount(2, 0), 1);
  ASSERT_TRUE(pool->moveItemTo(ice, 3, 1));
  // The item moved: the lock stays on the cell it was taken at until the link lets go.
  settle(control);
  EXPECT_EQ(forbidFillCount(2, 0), 0);
  EXPECT_EQ(forbidFillCount(ice->Column, ice->Row), 0);
}

}  // namespace
}  // namespace MatchThree
