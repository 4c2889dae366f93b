#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// One row of the level's random-bear table.
struct RandomAddBearConfig {
  int32_t level = 0;   // fixes the cells the bear covers
  int32_t count = 0;   // how many to place
  int32_t rotate = 0;  // orientation code as the bear item reads it

  RandomAddBearConfig() = default;
  RandomAddBearConfig(int32_t level, int32_t count, int32_t rotate)
      : level(level), count(count), rotate(rotate) {}
};

// One bear placed at random.
struct RecordRandomAddBear {
  int32_t column = 0;
  int32_t row = 0;
  int32_t level = 0;
  int32_t rotate = 0;

  RecordRandomAddBear() = default;
  RecordRandomAddBear(int32_t column, int32_t row, int32_t level, int32_t rotate)
      : column(column), row(row), level(level), rotate(rotate) {}
};

// One outcome of the level's gift table.
struct GiftPiecesRandomEle {
  MyElement type = Ele_Init;
  int32_t level = 0;
  int32_t probability = 0;  // weight

  GiftPiecesRandomEle() = default;
  GiftPiecesRandomEle(MyElement type, int32_t level, int32_t probability)
      : type(type), level(level), probability(probability) {}
};

// One element to place at random in one sub-board of a multi-zone level.
struct MultiCBRandomEle {
  MyElement type = Ele_Init;
  int32_t level = 0;
  int32_t count = 0;

  MultiCBRandomEle() = default;
  MultiCBRandomEle(MyElement type, int32_t level, int32_t count) : type(type), level(level), count(count) {}
};

// A special that the level presets on a cell.
struct RecordPiecesEffect {
  int32_t column = 0;
  int32_t row = 0;
  PiecesEffectType effectType = PiecesEffect_None;
  int32_t level = 0;

  RecordPiecesEffect() = default;
  RecordPiecesEffect(int32_t column, int32_t row, PiecesEffectType effectType, int32_t level)
      : column(column), row(row), effectType(effectType), level(level) {}
};

// A fence read from the level: the side of the cell it closes, as the offset toward that neighbour.
class FenceRecord {
 public:
  FenceRecord() = default;
  FenceRecord(int32_t column, int32_t row, CoordinateInt posType)
      : column(column), row(row), posType(posType) {}

  int32_t column = 0;
  int32_t row = 0;
  CoordinateInt posType = CoordinateInt(0, 0);
};

}  // namespace MatchThree
