/*
 * Checks a block's start values, its identifiers, its recycling and its test for straight
 * movement. Recycling must bring a used block back to the state of a new one, so the two tests
 * expect the same values wherever both look at a field other than the identifier. TracedBlock
 * shows that recycling goes through the overridable setters. Identifiers come from one shared
 * counter, which the fixture clears around each test.
 */
#include <gtest/gtest.h>

#include "MatchThree/Model/BlockBase.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "MatchThree/Model/ObjectPool.h"

namespace MatchThree {
namespace {

// Counts the virtual writes that reach the subclass.
class TracedBlock : public BlockBase {
 public:
  void setItemLevel(int32_t value) override {
    ++levelWrites;
    BlockBase::setItemLevel(value);
  }
  void setMoveDirection(CoordinateInt value) override {
    ++directionWrites;
    BlockBase::setMoveDirection(value);
  }
  void setStates(MyElement element, int32_t level) {
    setElementType(element);
    // The unqualified call reaches the override above, so it counts as one level write.
    setItemLevel(level);
  }
  int levelWrites = 0;
  int directionWrites = 0;
};

class BlockBaseTest : public ::testing::Test {
 protected:
  // Restarts the numbering so that the first block made in a test gets 1.
  void SetUp() override { MatchUUIDCreator::getInstance().clearUUID(); }
  void TearDown() override { MatchUUIDCreator::getInstance().clearUUID(); }
};

TEST_F(BlockBaseTest, StartsOnNoCellWithStartValues) {
  const BlockBase block;
  EXPECT_EQ(block.getCell(), CoordinateInt(-1, -1));
  EXPECT_EQ(block.BlockType, Block_None);
  EXPECT_EQ(block.ElementType(), Ele_Init);
  EXPECT_EQ(block.ItemLevel(), 0);
  EXPECT_TRUE(block.isMatchStateNone());
  EXPECT_TRUE(block.isMatchRecoverStateNone());
  EXPECT_TRUE(block.isDropStateNone());
  EXPECT_EQ(block.DropType(), DropType_None);
  EXPECT_EQ(block.MoveDirection(), CoordinateInt(0, 0));
  EXPECT_EQ(block.LastMoveDirection(), CoordinateInt(0, -1));
  EXPECT_TRUE(block.CheckStatusInMatchControl);
  EXPECT_EQ(block.Tag, 0);
}

TEST_F(BlockBaseTest, IdentifiersFollowCreationRecycleAndSetData) {
  BlockBase first;
  BlockBase second;
  EXPECT_EQ(first.ObjUUID(), 1u);
  EXPECT_EQ(second.ObjUUID(), first.ObjUUID() + 1);
  first.onRecycle();
  EXPECT_EQ(first.ObjUUID(), 0u);
  // Numbers are not reused: 1 and 2 went to the two constructions, so setData draws 3 and does not
  // bring back the 1 given up by recycling.
  first.setData();
  EXPECT_EQ(first.ObjUUID(), 3u);
}

TEST_F(BlockBaseTest, RecycleRestoresEveryFieldThroughTheVirtualWrites) {
  ObjectPool<TracedBlock> pool(0);
  TracedBlock* block = pool.spawn();
  // The fields set from here on get values other than their start values, so one that recycling
  // misses shows up.
  block->setStates(Ele_Fish, 3);
  block->setColumnRow(4, 5);
  block->setMatchState(MatchState_Matching);
  block->setMatchRecoverState(MatchRecover_Ing);
  block->setDropState(DropState_Dropping);
  block->setDropType(DropType_SlantRight);
  block->setMoveDirection(CoordinateInt(1, -1));
  block->setLastMoveDirection(CoordinateInt(1, -1));
  block->BlockType = Block_Pieces;
  block->MatchProcessTime = 0.5f;
  block->MatchRecoverTime = 0.25f;
  block->MoveSpeed = 3.0f;
  block->IsJustStartedToMove = true;
  block->ArriveTargetPos = true;
  block->SpeedX = 1.0f;
  block->SpeedY = 2.0f;
  block->CurrentPos = MatchVec2(7.0f, 8.0f);
  block->Tag = 1;
  block->CustomMark = 1;
  block->CheckStatusInMatchControl = false;
  // The setup has already gone through both setters, so the counts are compared as a rise of one.
  const int levelWrites = block->levelWrites;
  const int directionWrites = block->directionWrites;

  pool.despawn(block);
  // The block is read after despawn, which relies on the pool keeping the object instead of
  // destroying it.
  EXPECT_EQ(block->levelWrites, levelWrites + 1);
  EXPECT_EQ(block->directionWrites, directionWrites + 1);
  EXPECT_EQ(block->ObjUUID(), 0u);
  EXPECT_EQ(block->ElementType(), Ele_Init);
  EXPECT_EQ(block->ItemLevel(), 0);
  EXPECT_EQ(block->getCell(), CoordinateInt(-1, -1));
  EXPECT_TRUE(block->isMatchStateNone());
  EXPECT_TRUE(block->isMatchRecoverStateNone());
  EXPECT_TRUE(block->isDropStateNone());
  EXPECT_EQ(block->DropType(), DropType_None);
  EXPECT_EQ(block->MoveDirection(), CoordinateInt(0, 0));
  EXPECT_EQ(block->LastMoveDirection(), CoordinateInt(0, -1));
  EXPECT_EQ(block->BlockType, Block_None);
  EXPECT_EQ(block->MatchProcessTime, 0.0f);
  EXPECT_EQ(block->MatchRecoverTime, 0.0f);
  EXPECT_EQ(block->MoveSpeed, 0.0f);
  EXPECT_FALSE(block->IsJustStartedToMove);
  EXPECT_FALSE(block->ArriveTargetPos);
  EXPECT_EQ(block->SpeedX, 0.0f);
  EXPECT_EQ(block->SpeedY, 0.0f);
  EXPECT_EQ(block->CurrentPos.x, 0.0f);
  EXPECT_EQ(block->CurrentPos.y, 0.0f);
  EXPECT_EQ(block->Tag, 0);
  EXPECT_EQ(block->CustomMark, 0);
  EXPECT_TRUE(block->CheckStatusInMatchControl);
}

TEST_F(BlockBaseTest, MoveStraightDependsOnTheDropModel) {
  // In these cases model 1 answers true only for DropType_Vertical, whatever the direction. Models
  // 2 and 3 answer false only when column and row are both non-zero: (1, -1) is slanted, while
  // (-1, 0) and even (0, 0) count as straight.
  struct Case {
    int32_t dropModel;
    ::MatchThree::DropType dropType;
    CoordinateInt direction;
    bool straight;
  };
  const Case cases[] = {
      {1, DropType_SlantLeft, {0, -1}, false},  // model 1 asks the drop type only
      {1, DropType_Vertical, {1, -1}, true},   {1, DropType_None, {0, -1}, false},
      {3, DropType_SlantLeft, {0, -1}, true},  // the others ask the direction
      {3, DropType_Vertical, {1, -1}, false},  {2, DropType_None, {0, 0}, true},
      {2, DropType_None, {-1, 0}, true},       {3, DropType_None, {-1, 1}, false},
  };
  // The drop model is a setting shared beyond this test, so it is put back at the end. The check
  // in the loop is an EXPECT, which does not return early on a mismatch and so cannot skip that
  // step.
  const int32_t savedModel = MatchConfig::Cof_DropModel;
  BlockBase block;
  for (const Case& c : cases) {
    MatchConfig::Cof_DropModel = c.dropModel;
    block.setDropType(c.dropType);
    block.setMoveDirection(c.direction);
    EXPECT_EQ(block.isMoveStraight(), c.straight) << "model " << c.dropModel << " type " << c.dropType
                                                  << " dir " << c.direction.column << "," << c.direction.row;
  }
  MatchConfig::Cof_DropModel = savedModel;
}

}  // namespace
}  // namespace MatchThree
