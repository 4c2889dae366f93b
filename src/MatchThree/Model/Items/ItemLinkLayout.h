#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree::ItemLinkLayout {

// Largest board side; a line of cells taken from level data must fit in it.
inline constexpr int32_t MaxBoardSide = 128;

// Throws std::out_of_range naming the kind and the value when value is outside [lo, hi].
void checkLevelValue(const char* kind, const char* what, int64_t value, int64_t lo, int64_t hi);

// The common 2x2 layout: root at the upper-left cell, then right, lower-right, lower-left.
inline constexpr std::array<CoordinateInt, 4> SquareFromLeftTop{{{0, 0}, {1, 0}, {1, -1}, {0, -1}}};
inline constexpr std::array<SquareCornerTypeEnum, 4> SquareFromLeftTopCorners =
    MatchDefine::SquareCornerTypeList;
// A 2x2 item that grows upward from its lower-left root.
inline constexpr std::array<CoordinateInt, 4> SquareFromLeftBottom{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
inline constexpr std::array<SquareCornerTypeEnum, 4> SquareFromLeftBottomCorners{
    SquareCorner_LeftBottom, SquareCorner_RightBottom, SquareCorner_RightTop, SquareCorner_LeftTop};

// Makes the root (make(nullptr)) at offsets[0] and one part (make(root)) per further offset, gives each
// object its cell, offset and, when corners are given, its corner, and adds the parts to the root in
// order. offsets[0] is the root's own (0, 0).
template <class T, class Make>
T* makeGroup(int32_t column, int32_t row, std::span<const CoordinateInt> offsets,
             std::span<const SquareCornerTypeEnum> corners, Make&& make) {
  const CoordinateInt origin(column, row);
  T* root = make(nullptr);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    T* obj = i == 0 ? root : make(root);
    const CoordinateInt cell = origin + offsets[i];
    obj->setColumnRow(cell.column, cell.row);
    obj->OffsetCell = offsets[i];
    if (i < corners.size()) obj->CornerType = corners[i];
    if (i > 0) root->addLinkedObject(obj);
  }
  return root;
}

// A line kind (ice crusher, metal tube): the root at (column, row) and `level` parts stepping outward
// along the direction. The level must be 0..MaxBoardSide - 1 (std::out_of_range) and, with any part,
// the direction one of the four (std::invalid_argument); the messages name `kind`. Returns the step.
CoordinateInt checkedLineStep(const char* kind, DirectionTypeEnum directionType, int32_t level);

// Offsets 0, 1, ..., level steps along the line, the root's first.
std::vector<CoordinateInt> lineOffsets(CoordinateInt step, int32_t level);

// Width and height of a line of `count` cells along the direction (1 across it).
int32_t lineCellWidth(DirectionTypeEnum directionType, int32_t count);
int32_t lineCellHeight(DirectionTypeEnum directionType, int32_t count);

// Lower-left cell of a line: the root's cell for a line pointing up or right, otherwise the far end
// (the root's cell + the step scaled by the width and height).
CoordinateInt lineLeftBottom(CoordinateInt rootCell, DirectionTypeEnum directionType, CoordinateInt step,
                             int32_t width, int32_t height);

// Makes a line group (see checkedLineStep) with makeGroup; make(root) builds one object.
template <class T, class Make>
T* makeLine(const char* kind, int32_t column, int32_t row, DirectionTypeEnum directionType, int32_t level,
            Make&& make) {
  const std::vector<CoordinateInt> offsets = lineOffsets(checkedLineStep(kind, directionType, level), level);
  return makeGroup<T>(column, row, offsets, {}, std::forward<Make>(make));
}

}  // namespace MatchThree::ItemLinkLayout
