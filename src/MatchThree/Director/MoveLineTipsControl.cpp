/*
 * Posts a wave of hints along the level's move lines, one pass at a time. startMoveLineTips clears
 * the per-cell marks and sets the timer, update turns elapsed time into passes, and
 * handleTipsOneRound picks one cell per line for the pass and posts its message. The answer to
 * whether hints are needed, the longest line and the list of cell keys are worked out once and
 * kept, so initData must run before the control is used on another board.
 */
#include "MatchThree/Director/MoveLineTipsControl.h"

#include <algorithm>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"

namespace MatchThree {

void MoveLineTipsControl::initData() {
  maxTileCountInMoveLine = 0;
  hadSetMaxTileCount = false;
  moveLineTipsStatus = MoveLineTipsStatus_Wait;
  moveLineTipsTimes = 0;
  moveLineTipsGapTimeSum = 0.0f;
  needTips = false;
  hadSetTipsEnable = false;
  recordTipsHandleWithTile.clear();
  recordTileEncodePos.clear();
}

bool MoveLineTipsControl::getNeedMoveLineTips() {
  if (hadSetTipsEnable) return needTips;
  hadSetTipsEnable = true;
  needTips = false;
  for (int32_t column = 0; column < level->gridColumns() && !needTips; ++column) {
    for (int32_t row = 0; row < level->gridRows(); ++row) {
      const MatchTile* tile = level->getTile(column, row);
      if (tile != nullptr && !(tile->TileDirection == MatchDefine::CoorDirection_Bottom)) {
        needTips = true;
        break;
      }
    }
  }
  return needTips;
}

bool MoveLineTipsControl::startMoveLineTips() {
  if (!getNeedMoveLineTips() || moveLineTipsStatus == MoveLineTipsStatus_Running) return false;
  moveLineTipsStatus = MoveLineTipsStatus_Running;
  moveLineTipsTimes = 0;
  // The first pass runs at the next tick.
  moveLineTipsGapTimeSum = MatchConfig::Cof_MoveLineTipsGapTime;
  initTileTipsRecord();
  getMaxTileCountInMoveLine();
  return true;
}

// The cell keys are built for the first wave of a level; later waves only set the marks back to
// false. Without that reset, a second wave would skip the cells hinted by the first.
void MoveLineTipsControl::initTileTipsRecord() {
  if (recordTileEncodePos.empty()) {
    for (int32_t column = 0; column < level->gridColumns(); ++column) {
      for (int32_t row = 0; row < level->gridRows(); ++row) {
        const int32_t key = MatchDataPool::getEncodeColumnRow(column, row);
        recordTileEncodePos.push_back(key);
        recordTipsHandleWithTile[key] = false;
      }
    }
    return;
  }
  for (const int32_t key : recordTileEncodePos) recordTipsHandleWithTile[key] = false;
}

int32_t MoveLineTipsControl::getMaxTileCountInMoveLine() {
  if (hadSetMaxTileCount) return maxTileCountInMoveLine;
  hadSetMaxTileCount = true;
  maxTileCountInMoveLine = 0;
  for (const auto& line : level->totalMoveLineList) {
    maxTileCountInMoveLine = std::max(maxTileCountInMoveLine, static_cast<int32_t>(line.size()));
  }
  return maxTileCountInMoveLine;
}

int32_t MoveLineTipsControl::getMaxCountInLine(const std::vector<int32_t>& lineIndexList) const {
  int32_t longest = 0;
  const auto& lines = level->totalMoveLineList;
  for (const int32_t index : lineIndexList) {
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) continue;
    longest = std::max(longest, static_cast<int32_t>(lines[static_cast<size_t>(index)].size()));
  }
  return longest;
}

void MoveLineTipsControl::update(float dTime) {
  if (moveLineTipsStatus != MoveLineTipsStatus_Running) return;
  moveLineTipsGapTimeSum += dTime;
  if (moveLineTipsGapTimeSum < MatchConfig::Cof_MoveLineTipsGapTime) return;
  // The gap is subtracted instead of zeroing the sum, so time beyond it counts toward the next
  // pass. With a gap of 0.5 and a sum of 0.6, 0.1 is carried over.
  moveLineTipsGapTimeSum -= MatchConfig::Cof_MoveLineTipsGapTime;
  handleTipsOneRound(moveLineTipsTimes);
  ++moveLineTipsTimes;
  // A longest line of 4 cells gives passes 0 to 3. A level without lines ends its wave after one
  // pass that posts nothing.
  if (moveLineTipsTimes >= maxTileCountInMoveLine) moveLineTipsStatus = MoveLineTipsStatus_Wait;
}

void MoveLineTipsControl::handleTipsOneRound(int32_t round) {
  if (round < 0) return;
  const auto& lines = level->totalMoveLineList;
  for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
    const auto& line = lines[lineIndex];
    const auto length = static_cast<int32_t>(line.size());
    if (length <= round) continue;
    // Lines are walked from their last entry to their first: with 4 cells, pass 0 takes index 3
    // and pass 3 takes index 0. Shorter lines drop out of the later passes.
    const CoordinateInt cell = line[static_cast<size_t>(length - 1 - round)];
    if (!MatchDataPool::isValidColumnRow(cell.column, cell.row)) continue;
    MatchTile* tile = level->getTile(cell.column, cell.row);
    if (tile == nullptr) continue;
    const int32_t key = MatchDataPool::getEncodeColumnRow(cell.column, cell.row);
    if (const bool* tipped = recordTipsHandleWithTile.tryGet(key); tipped != nullptr && *tipped) continue;
    if (length == 1 && tile->IsEndPosInLine) continue;
    // A cell on several lines is tipped from the longest of them only.
    if (tile->belongLineIndexList.size() >= 2 && length < getMaxCountInLine(tile->belongLineIndexList))
      continue;

    ItemBase* item = nullptr;
    if (MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row)) {
      item = stack->getMidOrderItem();
      // An item that can drop but is being matched, or has something above it in its stack, is
      // left out of the message. The cell is still marked and hinted, with a null item.
      if (item != nullptr && item->getEnableDrop() &&
          (!item->isMatchStateNone() || stack->isHaveHighThanMidOrderItem(false))) {
        item = nullptr;
      }
    }
    recordTipsHandleWithTile[key] = true;
    MsgFactory::NewMsgMoveLineTipsInfo(tile, item)->Post();
  }
}

}  // namespace MatchThree
