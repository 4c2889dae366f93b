#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemBase;
class MatchDataPool;

// Near-win hints: how many single-cell hits would complete every open mission, when that is at most
// HintMaxNum. The board is only read, but the colour finder draws one number from the board generator.
class PropHintControl {
 public:
  static constexpr int32_t HintMaxNum = 4;

  explicit PropHintControl(MatchDataPool* level);
  PropHintControl(const PropHintControl&) = delete;
  PropHintControl& operator=(const PropHintControl&) = delete;

  // The number of cells to hit, 1 to HintMaxNum, or 0 when no such hint applies.
  int32_t findPosToCompleteMission();

  // The per-mission finders fill the list (cell keys; match-zone cell indexes for colours) and answer
  // whether the mission can be completed that way.
  bool findPosToCompleteMissionNormalPieces(PiecesType colour, std::vector<int32_t>& list, int32_t units);
  bool findPosToCompleteMissionCollect(std::vector<int32_t>& list);
  bool findPosToCompleteMissionIceHint(std::vector<int32_t>& list);
  bool findPosToCompleteMiddleOrderEleMissionHint(MyElement eleType, std::vector<int32_t>& list,
                                                  int32_t skipLevel);
  bool findPosToCompleteMissionChocolate(std::vector<int32_t>& list);
  bool findPosToCompleteMissionBearBottomIce(std::vector<int32_t>& list);
  bool findPosToCompleteMissionMarshmallow(std::vector<int32_t>& list);
  bool findPosToCompleteMissionHoneyBear(std::vector<int32_t>& list);
  bool findPosToCompleteMissionHardStone(std::vector<int32_t>& list);
  bool findPosToCompleteMissionLiquorice(std::vector<int32_t>& list, int32_t units);
  bool findPosToCompleteMissionWalnut(std::vector<int32_t>& list, int32_t units);
  bool findPosToCompleteMissionLamp(std::vector<int32_t>& list);
  bool findPosToCompleteMissionFruit(std::vector<int32_t>& list, int32_t units);
  bool findPosToCompleteMissionMail(std::vector<int32_t>& list, int32_t units);
  bool findPosToCompleteMissionPearl(std::vector<int32_t>& list);
  bool findPosToCompleteMissionCeramicTile(std::vector<int32_t>& list);
  bool findPosToCompleteMissionDogFood(std::vector<int32_t>& list, int32_t units);
  bool findPosToCompleteMissionJadeRock(std::vector<int32_t>& list);

 protected:
  // Runs the finder of the mission; false also for a mission without one.
  bool runFinder(MissionTypeEnum mission, int32_t units, std::vector<int32_t>& list);
  // Ice-like kinds: every item at level 1 or less, uncovered, with no middle item but a piece.
  bool findSingleLayerHint(MyElement eleType, std::vector<int32_t>& list);
  // Every item at level 1 or less and uncovered; whenNone is the answer for a board without the kind.
  bool findAllHittable(MyElement eleType, std::vector<int32_t>& list, bool whenNone);
  // Up to units uncovered items of the kind in the match zone on match-valid cells.
  bool findInMatchZone(MyElement eleType, std::vector<int32_t>& list, int32_t units);
  bool isCovered(int32_t column, int32_t row) const;
  // Level 1 or less, uncovered and with no middle-layer item other than a piece.
  bool isBareHittable(const ItemBase* item) const;
  static int32_t cellKey(const ItemBase* item);

  MatchDataPool* level;
  std::vector<int32_t> completeMissionNeedMatchList;
  std::vector<MissionTypeEnum> onlyExistOnePosTipsMissionList;
  std::vector<MissionTypeEnum> onlyExistOneTypeTipsMissionList;
  OrderedMap<MissionTypeEnum, int32_t> notCompleteMissionList;
  std::vector<int32_t> collectPiecesPosList;
};

}  // namespace MatchThree
