/*
 * Puts a block into its blank state and manages its identity: construction and setData draw a new
 * identifier, while onRecycle leaves it at 0 until setData runs.
 */
#include "MatchThree/Model/BlockBase.h"

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

BlockBase::BlockBase() {
  initBlockBase();
  // Must come after initBlockBase, which sets the identifier to 0.
  objUUID = MatchUUIDCreator::getInstance().getUUID();
}

void BlockBase::onRecycle() { initBlockBase(); }

void BlockBase::setData() { objUUID = MatchUUIDCreator::getInstance().getUUID(); }

bool BlockBase::isMoveStraight() const {
  if (MatchConfig::Cof_DropModel == 1) return DropType() == DropType_Vertical;
  // In other drop models (0, -1) is straight and (1, -1) is not; a block with direction (0, 0)
  // also counts as straight.
  const CoordinateInt direction = MoveDirection();
  return direction.column == 0 || direction.row == 0;
}

void BlockBase::initBlockBase() {
  BlockType = Block_None;
  SpeedX = 0.0f;
  SpeedY = 0.0f;
  MatchProcessTime = 0.0f;
  MatchRecoverTime = 0.0f;
  MoveSpeed = 0.0f;
  IsJustStartedToMove = false;
  ArriveTargetPos = false;
  Column = -1;
  Row = -1;
  CurrentPos = MatchVec2(0.0f, 0.0f);
  Tag = 0;
  CustomMark = 0;
  CheckStatusInMatchControl = true;
  setObjUUID(0);
  setElementType(Ele_Init);
  setItemLevel(0);
  setMatchState(MatchState_None);
  setMatchRecoverState(MatchRecover_None);
  setDropState(DropState_None);
  setDropType(DropType_None);
  setMoveDirection(CoordinateInt(0, 0));
  setLastMoveDirection(CoordinateInt(0, -1));
}

}  // namespace MatchThree
