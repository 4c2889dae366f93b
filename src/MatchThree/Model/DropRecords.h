#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// One entry of a spawner's fixed drop queue. count drops are made before the next entry; 999 never
// runs out.
struct FixedDropNode {
  MyElement type = Ele_Init;
  int32_t level = 0;
  int32_t count = 0;

  FixedDropNode() = default;
  FixedDropNode(MyElement type, int32_t level, int32_t count) : type(type), level(level), count(count) {}
};

// The drop rules of one spawner for one droppable kind.
class ElementDropExitData {
 public:
  int32_t minCreateGap = 0;
  int32_t maxCreateGap = 0;
  int32_t maxCreateNum = 0;  // 0: no limit
  // (level, weight) pairs; for the booster kind the level is the special's PiecesEffectType.
  std::vector<std::pair<int32_t, int32_t>> levelProbability;
};

// The drop rules of one droppable kind for the whole level.
class ElementDropControlData {
 public:
  ElementDropControlData() = default;
  explicit ElementDropControlData(DropElementTypeEnum dropType) : dropType(dropType) {}
  ElementDropControlData(DropElementTypeEnum dropType, int32_t minNumOnChessboard, int32_t minCreateGap,
                         int32_t maxCreateGap)
      : dropType(dropType), minNumOnChessboard(minNumOnChessboard) {
    defaultExitData.minCreateGap = minCreateGap;
    defaultExitData.maxCreateGap = maxCreateGap;
  }

  DropElementTypeEnum dropType = DropElementType_None;
  int32_t minNumOnChessboard = 0;
  bool missionLimit = false;
  ElementDropExitData defaultExitData;
  // Rules of particular spawners by encoded cell; only looked up, never walked.
  std::unordered_map<int32_t, ElementDropExitData> fixedExitData;
};

}  // namespace MatchThree
