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

// All members are static, so no instance is needed. The constexpr data members are implicitly
// inline and need no definition in a source file.
class MatchDefine {
 public:
  static constexpr int32_t MachineRunLimitStep = 60;
  static constexpr int32_t BaseTinctPiecesType = 6;
  static constexpr int32_t NumPiecesType = 6;  // PiecesType_A to PiecesType_F

  static constexpr CoordinateInt Coordinate_Origin{0, 0};
  // The first component grows to the right and the second grows upwards: one step Top from {4, 2}
  // is {4, 3}.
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
  // The first four entries repeat FourCoorDirectionList and the last four repeat
  // FourSlatDirectionList, so straight neighbours come before diagonal ones.
  static constexpr std::array<CoordinateInt, 8> EightCoorDirectionList{
      CoorDirection_Top,     CoorDirection_Bottom,   CoorDirection_Left,       CoorDirection_Right,
      CoorDirection_TopLeft, CoorDirection_TopRight, CoorDirection_BottomLeft, CoorDirection_BottomRight};
  // Runs clockwise from the left-top corner.
  static constexpr std::array<SquareCornerTypeEnum, 4> SquareCornerTypeList{
      SquareCorner_LeftTop, SquareCorner_RightTop, SquareCorner_RightBottom, SquareCorner_LeftBottom};
  static constexpr std::array<CoordinateInt, 4> FourSlatDirectionList{
      CoorDirection_TopLeft, CoorDirection_TopRight, CoorDirection_BottomLeft, CoorDirection_BottomRight};

  // Cells of a block relative to its left-bottom or left-top corner cell.
  static constexpr std::array<CoordinateInt, 2> TwoHorizontalPosList{{{0, 0}, {1, 0}}};
  // The second cell lies above the first, so the anchor is the lower one.
  static constexpr std::array<CoordinateInt, 2> TwoVerticalPosList{{{0, 0}, {0, 1}}};
  // Row by row upwards, left to right. Anchored at {3, 5} it covers {3, 5}, {4, 5}, {3, 6} and {4,
  // 6}.
  static constexpr std::array<CoordinateInt, 4> FourPosOffsetLeftBottomList{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  // The same block anchored at its upper left cell, so rows go down: from {3, 5} it covers {3, 5},
  // {4, 5}, {3, 4} and {4, 4}.
  static constexpr std::array<CoordinateInt, 4> FourPosOffsetLeftTopList{{{0, 0}, {1, 0}, {0, -1}, {1, -1}}};
  // Entry i is {i % 3, i / 3}; entry 5, for example, is {2, 1}.
  static constexpr std::array<CoordinateInt, 9> NinePosOffsetLeftBottomList{
      {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};
  // Entry i is {i % 3, -(i / 3)}; entry 7, for example, is {1, -2}.
  static constexpr std::array<CoordinateInt, 9> NinePosOffsetLeftTopList{
      {{0, 0}, {1, 0}, {2, 0}, {0, -1}, {1, -1}, {2, -1}, {0, -2}, {1, -2}, {2, -2}}};
  // Two cells wide and three high: entry i is {i % 2, i / 2}, which puts entry 5 at {1, 2}.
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
  // Looked up for many cells each frame, and mostly for a constant element: defined here.
  static constexpr OrderTypeEnum getElementOrderType(MyElement eleType) {
    // Tested ahead of the range check, so these two are Middle whatever their ids. The answers
    // here have to agree with each item's own OrderType(): MatchItem::addItem files by that, while
    // MatchItem::getFixedTypeItem looks only in the layer given here and would miss an item filed
    // elsewhere.
    if (eleType == Ele_Booster || eleType == Ele_Collection) return OrderType_Middle;
    // An element numbered outside these bounds has no layer. Adding one past Ele_NewMushroom means
    // moving the upper bound if it is to occupy a slot.
    if (eleType < Ele_PackedJamJar || eleType > Ele_NewMushroom) return OrderType_None;
    // Switching on the plain integer lets -2, which is no element, stand as a label beside the
    // enumerators.
    switch (static_cast<int32_t>(eleType)) {
      case Ele_Ice:
      case Ele_Marshmallow_Lump:
      case Ele_CeramicTile:
      case Ele_NewMushroomGround:
        return OrderType_Bottom;
      case Ele_Marshmallow_Net:
      case Ele_Vine:
      case Ele_Fly:
      case Ele_IceBrick:
      case Ele_Honey:
      case Ele_IceBox:
        // High and Top are the layers that MatchItem treats as covers over the piece. Its tests
        // for fly, ice brick and honey search only those two, so moving one of these to Middle
        // would hide it from them.
        return OrderType_High;
      case Ele_Butter:
      case Ele_RoofTile:
      case Ele_TreasureMap:
        return OrderType_Top;
      // These elements take no slot and are kept in a cell's unlayered list, where several can
      // coexist. MatchItem searches that list directly for Ele_ItemExit, Ele_CollectOut and
      // Ele_Fence, so giving one of them a layer would break those lookups.
      case Ele_Curtain:
      case Ele_Cat:
      case -2:  // not an element, but inside the looked-up range
      case Ele_Init:
      case Ele_ItemExit:
      case Ele_Hole:
      case Ele_Empty:
      case Ele_CollectOut:
      case Ele_BearBottomIce:
      case Ele_RandomBearPos:
      case Ele_TransBoard:
      case Ele_Jam:
      case Ele_RoadLine:
      case Ele_RoadFinal:
      case Ele_Fence:
      case Ele_CollectionCreatePos:
      case Ele_PenguinPos:
      case Ele_GummyPackagePos:
      case Ele_IceCubeBear:
      case Ele_Wall:
      case Ele_ConnectOut:
      case Ele_ConveyorBeltJam:
        return OrderType_None;
      default:
        // Any id inside the bounds without a label above lands here. A new element in the range
        // therefore becomes a Middle item unless it is listed.
        return OrderType_Middle;
    }
  }
};

}  // namespace MatchThree
