/*
 * Checks values from level data and computes the geometry of straight item lines. checkedLineStep
 * must come first, since lineOffsets multiplies the step without checking it; the other functions
 * give the size and lower-left cell of the line.
 */
#include "MatchThree/Model/Items/ItemLinkLayout.h"

#include <stdexcept>
#include <string>

#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree::ItemLinkLayout {

void checkLevelValue(const char* kind, const char* what, int64_t value, int64_t lo, int64_t hi) {
  if (value >= lo && value <= hi) return;
  throw std::out_of_range(std::string(kind) + " " + what + " " + std::to_string(value) + " outside " +
                          std::to_string(lo) + ".." + std::to_string(hi));
}

CoordinateInt checkedLineStep(const char* kind, DirectionTypeEnum directionType, int32_t level) {
  // The root takes one cell itself, so the highest level is 127, which makes 128 cells.
  checkLevelValue(kind, "level", level, 0, MaxBoardSide - 1);
  const CoordinateInt step = MatchDefine::ConvertDirectionToCoor(directionType);
  // Without a direction every part would stack on the root's cell.
  if (level > 0 && step == MatchDefine::Coordinate_Origin)
    throw std::invalid_argument(std::string(kind) + " direction " + std::to_string(directionType) +
                                " is not a direction");
  return step;
}

std::vector<CoordinateInt> lineOffsets(CoordinateInt step, int32_t level) {
  std::vector<CoordinateInt> offsets;
  // The test keeps a negative level from becoming a huge size in the cast; the loop then adds
  // nothing.
  offsets.reserve(level > 0 ? static_cast<std::size_t>(level) + 1 : 1);
  for (int32_t i = 0; i <= level; ++i) offsets.emplace_back(step.column * i, step.row * i);
  return offsets;
}

int32_t lineCellWidth(DirectionTypeEnum directionType, int32_t count) {
  return directionType == Direction_Left || directionType == Direction_Right ? count : 1;
}

int32_t lineCellHeight(DirectionTypeEnum directionType, int32_t count) {
  return directionType == Direction_Top || directionType == Direction_Down ? count : 1;
}

CoordinateInt lineLeftBottom(CoordinateInt rootCell, DirectionTypeEnum directionType, CoordinateInt step,
                             int32_t width, int32_t height) {
  if (directionType == Direction_Top || directionType == Direction_Right) return rootCell;
  // The step is 0 across the line, so only the length counts. With root (4, 6), step (0, -1) and
  // height 3 the result is (4, 3).
  return rootCell + CoordinateInt(step.column * width, step.row * height);
}

}  // namespace MatchThree::ItemLinkLayout
