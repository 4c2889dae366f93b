#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemBase;

// The state counters of one cell. Each call moves its counter by exactly one, whatever count says.
class ChessboardStatus {
 public:
  void increaseForbidFill(int32_t /*count*/) { ++forbidFill; }
  void decreaseForbidFill(int32_t /*count*/) { --forbidFill; }
  void increaseSingleMatch(int32_t /*count*/) { ++singleMatch; }
  void decreaseSingleMatch(int32_t /*count*/) { --singleMatch; }
  void increaseInvalidMatch(int32_t /*count*/) { ++invalidMatch; }
  void decreaseInvalidMatch(int32_t /*count*/) { --invalidMatch; }
  void increaseWaitSwallow(int32_t /*count*/) { ++waitSwallow; }
  void decreaseWaitSwallow(int32_t /*count*/) { --waitSwallow; }

  bool isForbidFill() const { return forbidFill > 0; }
  bool isSingleMatch() const { return singleMatch > 0; }
  bool isInvalidMatch() const { return invalidMatch > 0; }
  bool isWaitSwallow() const { return waitSwallow > 0; }

  int32_t forbidFill = 0;
  int32_t singleMatch = 0;
  int32_t invalidMatch = 0;
  int32_t waitSwallow = 0;
};

// An item's route along the refill stations (drop model 3); owned by its item.
class ItemJourneyInfo {
 public:
  ItemJourneyInfo() = default;
  ItemJourneyInfo(CoordinateInt stationPos, CoordinateInt destinationPos)
      : stationCell(stationPos), destinationCell(destinationPos) {}

  void reset();
  bool isInFinalStation() const { return stationCell == destinationCell && arriveStationCell; }

  JourneyState journeyState = JourneyState_Init;
  CoordinateInt stationCell = CoordinateInt(0, 0);
  CoordinateInt destinationCell = CoordinateInt(0, 0);
  bool arriveStationCell = false;
  bool arriveStationPos = false;
  int32_t moveToStationCount = 0;
  bool hadSetWillArriveItem = false;
};

// One score pop-up.
struct RecordScore {
  int32_t column = 0;
  int32_t row = 0;
  int32_t score = 0;
  ScoreOrderEnum order = ScoreOrder_Bottom;  // drawing order

  RecordScore() = default;
  RecordScore(int32_t column, int32_t row, int32_t score, ScoreOrderEnum order)
      : column(column), row(row), score(score), order(order) {}
};

// An item waiting for a timed action; the item is not owned.
struct ItemRecordForPending {
  ItemBase* item = nullptr;
  int32_t pendingTag = 0;
  float duration = 0.0f;  // seconds

  ItemRecordForPending() = default;
  ItemRecordForPending(ItemBase* item, float duration) : item(item), duration(duration) {}
  ItemRecordForPending(ItemBase* item, int32_t pendingTag, float duration)
      : item(item), pendingTag(pendingTag), duration(duration) {}
};

// A cell waiting for a timed action.
struct PosRecordForPending {
  CoordinateInt pos = CoordinateInt(-1, -1);
  int32_t pendingTag = 0;
  float duration = 0.0f;  // seconds

  PosRecordForPending() = default;
  PosRecordForPending(CoordinateInt pos, float duration) : pos(pos), duration(duration) {}
  PosRecordForPending(CoordinateInt pos, int32_t pendingTag, float duration)
      : pos(pos), pendingTag(pendingTag), duration(duration) {}
};

// One sub-zone of a tall board; the rectangle is inclusive.
struct OverSizeSubZoneInfo {
  int32_t focusIndex = 0;
  int32_t focusColumn = -1;
  int32_t focusRow = -1;
  int32_t startColumn = 0;
  int32_t endColumn = 0;
  int32_t startRow = 0;
  int32_t endRow = 0;

  OverSizeSubZoneInfo() = default;
  OverSizeSubZoneInfo(int32_t startColumn, int32_t endColumn, int32_t startRow, int32_t endRow)
      : startColumn(startColumn), endColumn(endColumn), startRow(startRow), endRow(endRow) {}
};

}  // namespace MatchThree
