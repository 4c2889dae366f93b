// Everything a level text says, read and checked but not yet applied to a board store. A full load
// reads the whole text into this first and applies it only when every key has passed, so a bad text
// leaves the store as it was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "MatchThree/Director/LevelCounts.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/DropRecords.h"
#include "MatchThree/Model/LevelRecords.h"
#include "MatchThree/Model/MatchConfigOrderedMap.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// One change of a cell, in the order the text makes them.
struct LevelCellOp {
  enum Kind : int32_t {
    CreateElement = 0,  // createElementAddToCBAndRecord (column, row, element, level, options)
    CreatePieces = 1,   // createPiecesAddToCBAndRecord (column, row, colour, effect, level)
    RecordEffect = 2,   // a special that generation puts on the piece it makes there
  };

  Kind kind = CreateElement;
  int32_t column = 0;
  int32_t row = 0;
  MyElement element = Ele_Init;             // CreateElement
  PiecesType piecesType = PiecesType_None;  // CreatePieces
  PiecesEffectType effect = PiecesEffect_None;
  int32_t level = 0;
  std::array<int32_t, 4> options{0, 0, 0, 0};
  // CreatePieces and RecordEffect of a colourless preset special: the cell joins the list of cells
  // whose special the level presets.
  bool wellSetPosition = false;
  // The grid the op comes from, for error reports ("color" or "element"); not part of equality.
  const char* source = "element";

  bool operator==(const LevelCellOp& o) const {
    return kind == o.kind && column == o.column && row == o.row && element == o.element &&
           piecesType == o.piecesType && effect == o.effect && level == o.level && options == o.options &&
           wellSetPosition == o.wellSetPosition;
  }
};

// A portal pair of "transmit".
struct LevelTransmit {
  CoordinateInt in;
  CoordinateInt out;
  bool isShowOnChessboard = true;
  bool operator==(const LevelTransmit&) const = default;
};

// One object of "curtain".
struct LevelCurtain {
  int32_t x = 0, y = 0, w = 0, h = 0;
  int32_t collectType = 0;
  int32_t collectCount = 0;
  bool operator==(const LevelCurtain&) const = default;
};

// A spawner's fixed drop queue.
struct LevelFixedDrop {
  int32_t cellKey = 0;
  std::vector<FixedDropNode> nodes;
};

// The element kinds a spawner must not drop.
struct LevelForbidDrop {
  int32_t cellKey = 0;
  CoordinateInt cell;
  std::vector<MyElement> elements;
};

struct LevelData {
  // A JSON null document: nothing is loaded.
  bool isNull = false;
  // "eVersion" of the text, or the version carried over when the text has none.
  int32_t version = 0;
  bool hasVersion = false;
  // The board size: from "column" and "row", else the size carried over.
  int32_t columns = 0;
  int32_t rows = 0;

  // "colorEnable": the enable flag of each colour of A..F that the key gives (at most six).
  std::optional<std::vector<bool>> colorEnable;
  int32_t totalColor = 0;  // flags that were on

  // "color" then "element", in the order the loader meets them.
  std::vector<LevelCellOp> cellOps;

  std::vector<std::vector<int32_t>> colorProbabilityList;  // sorted, largest first value first
  std::vector<std::pair<int32_t, int32_t>> fishFixedTargetConfigList;

  // Drop kind -> rules, in the order the kinds were first given; a later key replaces an earlier one.
  MatchConfigOrderedMap<DropElementTypeEnum, ElementDropControlData> elementDropControlInfoMap;

  int32_t chameleonStep = 0;
  int32_t chameleonNum = 0;
  std::optional<int32_t> eggNum;

  std::vector<LevelTransmit> transmits;
  std::vector<LevelCurtain> curtains;

  // "mission" pairs in text order; applying them in order lets a later pair replace an earlier one.
  std::vector<std::pair<MissionTypeEnum, int32_t>> missions;

  std::vector<CoordinateInt> focusCells;           // one sub-zone per cell, with the rectangles below
  std::vector<std::array<int32_t, 4>> focusRects;  // startColumn, endColumn, startRow, endRow

  std::vector<std::pair<PiecesEffectType, int32_t>> randomAddEffectList;
  // "collectExpect" (collectable number from 1 -> step) and "collectMin".
  std::vector<std::pair<int32_t, int32_t>> collectExpectList;
  std::optional<int32_t> collectMinNum;

  std::vector<GiftPiecesRandomEle> giftRandomDataList;
  std::optional<std::vector<std::vector<MultiCBRandomEle>>> multiCBRandomElementConfigList;
  std::vector<std::pair<int32_t, int32_t>> randomBearDataList;  // (count, rotate)

  std::vector<std::pair<MyElement, int32_t>> magicboxMatchPriorityList;  // sorted, smallest first
  std::optional<int32_t> magicboxMatchNum;
  std::optional<bool> fenceMatchEnable;
  std::optional<bool> fenceBreakMatch;
  std::optional<MissionTypeEnum> missionMaxPriority;
  std::optional<MissionTypeEnum> missionMinPriority;

  // Present when the text has "fixedDrop" or "fixedDropV5": the store's queues are replaced by these.
  std::optional<std::vector<LevelFixedDrop>> fixedDropOutDataList;
  std::vector<LevelForbidDrop> forbidDrops;

  std::optional<std::vector<PiecesType>> lightBulbChangeColorEnable;  // only when not empty
  // "missionLimit": time, step, one, two and three star scores.
  std::optional<std::array<int32_t, 5>> missionLimit;
  std::optional<int32_t> gemPouchWeightLineH, gemPouchWeightLineV, gemPouchWeightBomb, gemPouchWeightFish,
      gemPouchWeightColor;
  std::optional<int32_t> skillStartCollectedPieces;
  std::vector<CoordinateInt> skillLaunchAtFixedPos;

  // The listing mode's result: element kinds the text needs.
  ElementTypeCounts elementTypeList;
};

}  // namespace MatchThree
