/*
 * Plain value records for flying fish: the flight, the target a search settled on, a weighted
 * candidate cell and the targeting state of one cell. The flight and the chosen target name
 * elements by type and identifier rather than by pointer, so holding them keeps no item alive.
 * Target cells start at -1, while a candidate's cell starts at 0.
 */
#pragma once

#include <cstdint>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemBase;

// One flying fish.
struct FishFlyInfo {
  uint64_t uuid = 0;
  MyElement sourceElementType = Ele_Fish;
  uint64_t sourceElementId = 0;
  FishMixType fishMixType = FishMix_None;
  MyElement targetElementType = Ele_None;
  uint64_t targetElementId = 0;
  float changeGoalWaitTime = 0.0f;  // seconds before another target may be chosen
  bool attachJam = false;
  int32_t startColumn = -1;
  int32_t startRow = -1;
  int32_t targetColumn = -1;
  int32_t targetRow = -1;

  FishFlyInfo() = default;
  // Leaves the target cell at (-1, -1); uuid and both element identifiers stay 0 until the caller
  // assigns them.
  FishFlyInfo(FishMixType fishMixType, int32_t startColumn, int32_t startRow)
      : fishMixType(fishMixType), startColumn(startColumn), startRow(startRow) {}
  FishFlyInfo(FishMixType fishMixType, int32_t startColumn, int32_t startRow, int32_t targetColumn,
              int32_t targetRow, bool attachJam)
      : fishMixType(fishMixType),
        attachJam(attachJam),
        startColumn(startColumn),
        startRow(startRow),
        targetColumn(targetColumn),
        targetRow(targetRow) {}

  // Assigns a default-built record, so a field added later is covered once it has an initializer.
  // The uuid returns to 0 as well.
  void reset() { *this = FishFlyInfo(); }
};

// The target a fish chose; (-1, -1) when there is none.
struct FishFindInfo {
  int32_t column = -1;
  int32_t row = -1;
  MyElement eleType = Ele_None;
  uint64_t eleId = 0;

  FishFindInfo() = default;
  FishFindInfo(int32_t column, int32_t row) : column(column), row(row) {}
  FishFindInfo(int32_t column, int32_t row, MyElement eleType, uint64_t eleId)
      : column(column), row(row), eleType(eleType), eleId(eleId) {}

  // One component of -1 is enough to fail, unlike CoordinateInt::isNull, which needs both: (3, -1)
  // is invalid here. No board bounds are checked.
  bool isValid() const { return column != -1 && row != -1; }
};

// A weighted candidate cell of the fish searches.
struct FishPosWeight {
  int32_t column = 0;
  int32_t row = 0;
  int32_t weight = 0;

  FishPosWeight() = default;
  FishPosWeight(int32_t column, int32_t row, int32_t weight) : column(column), row(row), weight(weight) {}
};

// Per-cell targeting state of the fish control.
class FishPosInfo {
 public:
  void reset() {
    targetItem = nullptr;
    beTargetEnable = true;
  }
  void setBeTargetEnable(bool enable) { beTargetEnable = enable; }
  bool getBeTargetEnable() const { return beTargetEnable; }
  void setTargetItem(ItemBase* item) { targetItem = item; }
  ItemBase* getTargetItem() const { return targetItem; }

  bool beTargetEnable = true;
  ItemBase* targetItem = nullptr;  // not owned
};

}  // namespace MatchThree
