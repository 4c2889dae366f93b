#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// Cell features without a layer: they live in a cell's unlayered list and no hook lets a match or an
// effect reach them; their controls apply what happens to them.

// A bear hidden under the ice, covering a rectangle that starts at its cell and extends right and
// down. The first hit uncovers it.
class ItemBearBottomIce : public ItemWithTraits<ItemBase> {
 public:
  // The bear's size is its level; level columns by 2 x level rows must fit in the board.
  static constexpr int32_t MaxBearLevel = 64;

  explicit ItemBearBottomIce(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  // Throws std::out_of_range when the level is outside 0..MaxBearLevel.
  void setPositionAndRotate(int32_t column, int32_t row, bool rotate);
  const std::vector<CoordinateInt>& getHoldPositionList() const { return holdPositionList; }
  int32_t HoldColumn() const { return holdColumn; }
  int32_t HoldRow() const { return holdRow; }

  bool Rotate = false;
  int32_t holdColumn = 0;
  int32_t holdRow = 0;
  std::vector<CoordinateInt> holdPositionList;
  bool beFound = false;
};

class ItemJam : public ItemWithTraits<ItemBase> {
 public:
  ItemJam(int32_t column, int32_t row);
};

// A curtain over an area that collects pieces of one colour. The match control neither advances nor
// waits for it.
class ItemCurtain : public ItemWithTraits<ItemBase> {
 public:
  // Throws std::out_of_range when width or height is outside 1..the largest board side.
  ItemCurtain(int32_t column, int32_t row, int32_t width, int32_t height, PiecesType collectType,
              int32_t collectCount);

  int32_t Width;
  int32_t Height;
  PiecesType CollectType;
  int32_t CollectCount;
};

// A fence closing one side of its cell: (1, 0) right, (0, -1) bottom, (-1, 0) left, (0, 1) top.
class ItemFence : public ItemWithTraits<ItemBase> {
 public:
  ItemFence(int32_t column, int32_t row, int32_t level, CoordinateInt type);

  CoordinateInt DirectionType;
};

// One cell of a conveyor belt, passing its item on to the next belt cell.
class ItemConveyorBeltJam : public ItemWithTraits<ItemBase> {
 public:
  ItemConveyorBeltJam(int32_t column, int32_t row, DirectionTypeEnum direction, int32_t transColumn,
                      int32_t transRow);

  DirectionTypeEnum Direction;
  int32_t ConveyColumn;
  int32_t ConveyRow;
  bool HadWorkOver = false;
  CornerTypeEnum CornerType = Corner_None;
  bool IsUpStreamAdjacent = true;
  bool IsDownStreamAdjacent = true;
  int32_t GroupID = 0;
};

}  // namespace MatchThree
