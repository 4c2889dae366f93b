#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class MatchDataPool;

// Hints along the move lines of boards whose tiles do not all point down: once started, a wave posts one
// MsgMoveLineTipsInfo per cell, one step of every line per pass, from where items enter each line toward
// its final position. Ticked apart from the update list.
class MoveLineTipsControl {
 public:
  static constexpr int32_t MoveLineTipsStatus_Wait = 0;
  static constexpr int32_t MoveLineTipsStatus_Running = 1;

  explicit MoveLineTipsControl(MatchDataPool* level) : level(level) {}
  MoveLineTipsControl(const MoveLineTipsControl&) = delete;
  MoveLineTipsControl& operator=(const MoveLineTipsControl&) = delete;

  // Forgets everything worked out for the level before: called on every level load.
  void initData();
  // Some tile of the board points elsewhere than down; computed once for the level.
  bool getNeedMoveLineTips();
  // Starts a wave; false when tips are not needed or a wave is running.
  bool startMoveLineTips();
  // Runs at most one pass per tick, a pass every Cof_MoveLineTipsGapTime seconds.
  void update(float dTime);

  void handleTipsOneRound(int32_t round);
  void initTileTipsRecord();
  int32_t getMaxTileCountInMoveLine();
  // The longest of the given move lines.
  int32_t getMaxCountInLine(const std::vector<int32_t>& lineIndexList) const;

  int32_t getMoveLineTipsStatus() const { return moveLineTipsStatus; }
  int32_t getMoveLineTipsTimes() const { return moveLineTipsTimes; }

 protected:
  MatchDataPool* level;
  int32_t maxTileCountInMoveLine = 0;
  bool hadSetMaxTileCount = false;
  int32_t moveLineTipsStatus = MoveLineTipsStatus_Wait;
  int32_t moveLineTipsTimes = 0;
  float moveLineTipsGapTimeSum = 0.0f;
  bool needTips = false;
  bool hadSetTipsEnable = false;
  OrderedMap<int32_t, bool> recordTipsHandleWithTile;
  std::vector<int32_t> recordTileEncodePos;
};

}  // namespace MatchThree
