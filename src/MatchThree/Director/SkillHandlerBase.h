#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class MatchChain;
class MatchDataPool;
class Pieces;

// A level skill, charged either by steps used or by pieces of one colour collected.
class SkillHandlerBase {
 public:
  // Charged by steps: fires every fixedHandleStep steps.
  SkillHandlerBase(SkillTypeEnum skillType, MatchDataPool* level, int32_t fixedHandleStep);
  // Charged by collecting fixedCollectPiecesCount pieces of one colour.
  SkillHandlerBase(SkillTypeEnum skillType, MatchDataPool* level, PiecesType fixedCollectPiecesType,
                   int32_t fixedCollectPiecesCount);
  SkillHandlerBase(const SkillHandlerBase&) = delete;
  SkillHandlerBase& operator=(const SkillHandlerBase&) = delete;
  virtual ~SkillHandlerBase() = default;

  // True when charged: the charge restarts and the skill fires. The base reports no wait.
  virtual bool skillHandle(float& needTime);
  virtual bool skillRestore(float& needTime);
  // Counts one used step; true for a step-charged handler.
  virtual bool consumeStep();

  float getSkillProgress() const;
  void completeCollectWithChain(MatchChain* chain);
  bool completeCollect(Pieces* pieces);
  void setCollectProgress(int32_t count);

  // From a random start, the index of the first entry that is a cell (neither coordinate -1); -1 when
  // none.
  int32_t randomGetPos(const std::vector<CoordinateInt>& forChoiceList) const;
  // The same for the first entry that is a piece.
  int32_t randomGetPieces(const std::vector<Pieces*>& forChoiceList) const;

  SkillTypeEnum SkillType = SkillType_None;
  SkillChargeTypeEnum SkillChargeType = SkillChargeType_None;
  int32_t FixedHandleStep = 0;
  int32_t RemainHandleStep = 0;
  int32_t FixedCollectPiecesCount = 0;
  PiecesType FixedCollectPiecesType = PiecesType_None;
  int32_t HadCollectPiecesCount = 0;

 protected:
  MatchDataPool* level;
};

}  // namespace MatchThree
