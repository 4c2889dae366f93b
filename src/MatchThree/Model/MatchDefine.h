// Fixed board constants, direction and offset lists, and conversions between element ids, piece
// colours, drop kinds, missions, directions and cell layers. Everything is constant-initialised, so it
// is usable from any static initialiser.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class MatchDefine {
 public:
  static constexpr int32_t MachineRunLimitStep = 60;
  static constexpr int32_t BaseTinctPiecesType = 6;
  static constexpr int32_t NumPiecesType = 6;  // PiecesType_A to PiecesType_F

  static constexpr CoordinateInt Coordinate_Origin{0, 0};
  static constexpr CoordinateInt CoorDirection_Top{0, 1};
  static constexpr CoordinateInt CoorDirection_Bottom{0, -1};
  static constexpr CoordinateInt CoorDirection_Left{-1, 0};
  static constexpr CoordinateInt CoorDirection_Right{1, 0};
  static constexpr CoordinateInt CoorDirection_TopLeft{-1, 1};
  static constexpr CoordinateInt CoorDirection_TopRight{1, 1};
  static constexpr CoordinateInt CoorDirection_BottomLeft{-1, -1};
  static constexpr CoordinateInt CoorDirection_BottomRight{1, -1};

  // Callers visit neighbours and covered cells in exactly these orders.
  static constexpr std::array<CoordinateInt, 4> FourCoorDirectionList{
      CoorDirection_Top, CoorDirection_Bottom, CoorDirection_Left, CoorDirection_Right};
  static constexpr std::array<CoordinateInt, 8> EightCoorDirectionList{
      CoorDirection_Top,     CoorDirection_Bottom,   CoorDirection_Left,       CoorDirection_Right,
      CoorDirection_TopLeft, CoorDirection_TopRight, CoorDirection_BottomLeft, CoorDirection_BottomRight};
  static constexpr std::array<SquareCornerTypeEnum, 4> SquareCornerTypeList{
      SquareCorner_LeftTop, SquareCorner_RightTop, SquareCorner_RightBottom, SquareCorner_LeftBottom};
  static constexpr std::array<CoordinateInt, 4> FourSlatDirectionList{
      CoorDirection_TopLeft, CoorDirection_TopRight, CoorDirection_BottomLeft, CoorDirection_BottomRight};

  // Cells of a block relative to its left-bottom or left-top corner cell.
  static constexpr std::array<CoordinateInt, 2> TwoHorizontalPosList{{{0, 0}, {1, 0}}};
  static constexpr std::array<CoordinateInt, 2> TwoVerticalPosList{{{0, 0}, {0, 1}}};
  static constexpr std::array<CoordinateInt, 4> FourPosOffsetLeftBottomList{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  static constexpr std::array<CoordinateInt, 4> FourPosOffsetLeftTopList{{{0, 0}, {1, 0}, {0, -1}, {1, -1}}};
  static constexpr std::array<CoordinateInt, 9> NinePosOffsetLeftBottomList{
      {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};
  static constexpr std::array<CoordinateInt, 9> NinePosOffsetLeftTopList{
      {{0, 0}, {1, 0}, {2, 0}, {0, -1}, {1, -1}, {2, -1}, {0, -2}, {1, -2}, {2, -2}}};
  static constexpr std::array<CoordinateInt, 6> SixPosOffsetLeftBottomList{
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}};

  static bool IsLineMatchType(MatchTypeEnum matchType);
  static bool IsPropMatchType(MatchTypeEnum matchType);

  static CoordinateInt ConvertDirectionToCoor(DirectionTypeEnum type);
  static DirectionTypeEnum ConvertDirectionToType(CoordinateInt direction);

  static PiecesType ConvertElementToPiecesType(MyElement type);
  static MyElement ConvertPiecesToElementType(PiecesType type);
  static MissionTypeEnum ConvertPiecesToMissionType(PiecesType type);

  static DropElementTypeEnum ConvertEleTypeToDropType(MyElement eleType);
  static MyElement ConvertDropTypeToEleType(DropElementTypeEnum dropType);
  static MissionTypeEnum ConvertDropTypeToMissionType(DropElementTypeEnum dropType);

  static MyElement ConvertMissionTypeToElementType(MissionTypeEnum missionType);
  static OrderTypeEnum getElementOrderType(MyElement eleType);
};

}  // namespace MatchThree
