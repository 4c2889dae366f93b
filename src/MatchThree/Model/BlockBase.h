#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchVec2.h"
#include "MatchThree/Model/PoolableObject.h"

namespace MatchThree {

// Root of every object that stands in a board cell. It holds data and answers questions about itself;
// the match, drop and board code drive its states. Every object takes a fresh identifier when made.
class BlockBase : public PoolableObject {
 public:
  BlockBase();
  BlockBase(const BlockBase&) = delete;
  BlockBase& operator=(const BlockBase&) = delete;
  ~BlockBase() override = default;

  void onRecycle() override;

  virtual MyElement ElementType() const { return elementType; }
  virtual int32_t ItemLevel() const { return itemLevel; }
  virtual void setItemLevel(int32_t value) { itemLevel = value; }
  // No kind overrides the two state reads; final lets the per-cell scans read the fields directly.
  virtual ::MatchThree::MatchState MatchState() const final { return matchState; }
  virtual void setMatchState(::MatchThree::MatchState value) { matchState = value; }
  virtual ::MatchThree::MatchRecoverState MatchRecoverState() const final { return matchRecoverState; }
  virtual void setMatchRecoverState(::MatchThree::MatchRecoverState value) { matchRecoverState = value; }
  virtual ::MatchThree::DropState DropState() const { return dropState; }
  virtual void setDropState(::MatchThree::DropState value) { dropState = value; }
  virtual ::MatchThree::DropType DropType() const { return dropType; }
  virtual void setDropType(::MatchThree::DropType value) { dropType = value; }
  virtual CoordinateInt MoveDirection() const { return moveDirection; }
  virtual void setMoveDirection(CoordinateInt value) { moveDirection = value; }
  virtual CoordinateInt LastMoveDirection() const { return lastMoveDirection; }
  virtual void setLastMoveDirection(CoordinateInt value) { lastMoveDirection = value; }
  virtual uint64_t ObjUUID() const { return objUUID; }

  // Takes a new identifier.
  virtual void setData();
  // Called when the cell stack is torn down with the board.
  virtual void onDelete() {}
  virtual bool isMatchStateNone() const { return MatchState() == MatchState_None; }
  virtual bool isMatchRecoverStateNone() const { return MatchRecoverState() == MatchRecover_None; }
  virtual bool isDropStateNone() const { return DropState() == DropState_None; }

  void setColumnRow(int32_t column, int32_t row) {
    Column = column;
    Row = row;
  }
  CoordinateInt getCell() const { return CoordinateInt(Column, Row); }
  // Drop model 1 asks the drop type; the others a fall along a column or a row.
  bool isMoveStraight() const;

  // Fields are ordered for the per-frame scans: those read for every cell (with the vtable pointer)
  // share the object's first cache line; the motion and identity fields follow. Nothing depends on
  // the order.
  int32_t Column = -1;
  int32_t Row = -1;  // rows grow upward
  float MatchProcessTime = 0.0f;
  float MatchRecoverTime = 0.0f;
  int32_t Tag = 0;  // 1 while the piece waits in the match control's auto-match list
  bool CheckStatusInMatchControl = true;
  bool IsJustStartedToMove = false;
  bool ArriveTargetPos = false;

 protected:
  MyElement elementType = Ele_Init;
  ::MatchThree::MatchState matchState = MatchState_None;
  ::MatchThree::MatchRecoverState matchRecoverState = MatchRecover_None;
  ::MatchThree::DropState dropState = DropState_None;
  ::MatchThree::DropType dropType = DropType_None;

 public:
  BlockTypeEnum BlockType = Block_None;
  float MoveSpeed = 0.0f;
  float SpeedX = 0.0f;
  float SpeedY = 0.0f;
  MatchVec2 CurrentPos;
  int32_t CustomMark = 0;  // 1 when marked for collection by the custom-mark control

 protected:
  virtual void setElementType(MyElement value) { elementType = value; }
  virtual void setObjUUID(uint64_t value) { objUUID = value; }

  int32_t itemLevel = 0;
  CoordinateInt moveDirection = CoordinateInt(0, 0);
  CoordinateInt lastMoveDirection = CoordinateInt(0, -1);
  uint64_t objUUID = 0;

 private:
  // Start values; the virtual writes let a subclass override take effect on recycle.
  void initBlockBase();
};

}  // namespace MatchThree
