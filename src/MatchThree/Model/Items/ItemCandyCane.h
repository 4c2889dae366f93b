#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

class ItemCandyCaneMachine;

// One cell of a candy cane between two machines. Each cane starts on its own; the cane control joins
// them, making one the root (SetAsReality, InitRealtityLevel). A hit lowers the root by one level at
// most, once per match.
class ItemCandyCane : public ItemWithTraits<ItemTwoLink> {
 public:
  ItemCandyCane(int32_t column, int32_t row, CoordinateInt linkedPosA, CoordinateInt linkedPosB);

  int32_t getCellWidth() const override { return 1; }
  int32_t getCellHeight() const override { return 1; }
  CoordinateInt GetLeftBottomCoor() override { return getRootObject()->getCell(); }
  bool isMatchStateNone() const override { return BlockBase::isMatchStateNone(); }
  bool isMatchRecoverStateNone() const override { return BlockBase::isMatchRecoverStateNone(); }
  bool itemNeedEffectMatch(MatchTypeEnum matchType) override { return matchType != MatchType_TeslaCoil; }
  float itemMatchProcessTime() const override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  // Makes this cane a root with empty part lists.
  void SetAsReality();
  void InitRealtityLevel(int32_t level);

  ItemCandyCaneMachine* LinkedMachine = nullptr;
  DirectionTypeEnum DirectionType = Direction_None;
  int32_t RemainCount = 0;
  bool IsWork = false;
  float WorkDuration = 0.0f;
};

// Single-cell machine that drives a candy cane. It never loses a level; it records every hit it takes
// for its control while it still has canes to give.
class ItemCandyCaneMachine : public ItemWithTraits<ItemBase> {
 public:
  ItemCandyCaneMachine(int32_t column, int32_t row);

  bool itemNeedEffectMatch(MatchTypeEnum matchType) override;
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  std::vector<MatchInfoDef>& getMatchRecordList() { return matchRecordList; }

  int32_t TotalCandyCaneCount = 0;
  int32_t RemainCandyCaneCount = 0;
  std::vector<MatchInfoDef> matchRecordList;
};

}  // namespace MatchThree
