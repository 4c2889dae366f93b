/*
 * Two charge meters share one class: a step-charged handler counts RemainHandleStep down and a
 * piece-charged one counts HadCollectPiecesCount up, with SkillChargeType, set by the constructor,
 * deciding which fields matter. Charging and firing are separate calls: consumeStep and
 * completeCollect only move the meter, and a full charge waits until skillHandle takes it and
 * starts the next. The two random pickers keep no state of their own and answer with an index into
 * the caller's list.
 */
#include "MatchThree/Director/SkillHandlerBase.h"

#include <algorithm>

#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// The countdown starts at the full fixedHandleStep, so the first firing has to be earned like the
// later ones.
SkillHandlerBase::SkillHandlerBase(SkillTypeEnum skillType, MatchDataPool* level, int32_t fixedHandleStep)
    : SkillType(skillType),
      SkillChargeType(SkillChargeType_ConsumeStep),
      FixedHandleStep(fixedHandleStep),
      RemainHandleStep(fixedHandleStep),
      level(level) {}

SkillHandlerBase::SkillHandlerBase(SkillTypeEnum skillType, MatchDataPool* level,
                                   PiecesType fixedCollectPiecesType, int32_t fixedCollectPiecesCount)
    : SkillType(skillType),
      SkillChargeType(SkillChargeType_CollectPieces),
      FixedCollectPiecesCount(fixedCollectPiecesCount),
      FixedCollectPiecesType(fixedCollectPiecesType),
      level(level) {}

bool SkillHandlerBase::skillHandle(float& needTime) {
  (void)needTime;
  if (SkillChargeType == SkillChargeType_CollectPieces) {
    if (HadCollectPiecesCount < FixedCollectPiecesCount) return false;
    HadCollectPiecesCount = 0;
    return true;
  }
  if (SkillChargeType == SkillChargeType_ConsumeStep) {
    // consumeStep does not stop at zero, so the count may be negative here; the reset drops those
    // extra steps instead of carrying them into the next charge.
    if (RemainHandleStep > 0) return false;
    RemainHandleStep = FixedHandleStep;
    return true;
  }
  return false;
}

bool SkillHandlerBase::skillRestore(float& needTime) {
  (void)needTime;
  return false;
}

bool SkillHandlerBase::consumeStep() {
  if (SkillChargeType != SkillChargeType_ConsumeStep) return false;
  --RemainHandleStep;
  return true;
}

// A zero charge target reads as no progress rather than dividing by zero.
float SkillHandlerBase::getSkillProgress() const {
  if (SkillChargeType == SkillChargeType_CollectPieces) {
    if (FixedCollectPiecesCount == 0) return 0.0f;
    return static_cast<float>(FixedCollectPiecesCount - HadCollectPiecesCount) /
           static_cast<float>(FixedCollectPiecesCount);
  }
  if (SkillChargeType == SkillChargeType_ConsumeStep) {
    if (FixedHandleStep == 0) return 0.0f;
    // With FixedHandleStep 5 and 2 steps remaining this gives (5 - 2) / 5 = 0.6.
    return static_cast<float>(FixedHandleStep - RemainHandleStep) / static_cast<float>(FixedHandleStep);
  }
  return 0.0f;
}

void SkillHandlerBase::completeCollectWithChain(MatchChain* chain) {
  if (!chain) return;
  for (Pieces* pieces : chain->getPiecesList()) {
    // A piece flagged ChainMatchBeResist neither charges the skill nor gets marked as collected.
    if (pieces && !pieces->ChainMatchBeResist) completeCollect(pieces);
  }
}

bool SkillHandlerBase::completeCollect(Pieces* pieces) {
  if (SkillChargeType != SkillChargeType_CollectPieces || !pieces) return false;
  if (pieces->PiecesType != FixedCollectPiecesType || pieces->EffectType == PiecesEffect_Gift) return false;
  // The count stops at the target, yet a matching piece that arrives at a full charge is still
  // marked and still answers true.
  HadCollectPiecesCount = std::min(HadCollectPiecesCount + 1, FixedCollectPiecesCount);
  pieces->MatchCompleteSkillCollect = true;
  return true;
}

void SkillHandlerBase::setCollectProgress(int32_t count) {
  if (SkillChargeType != SkillChargeType_CollectPieces) return;
  HadCollectPiecesCount = std::min(count, FixedCollectPiecesCount);
}

int32_t SkillHandlerBase::randomGetPos(const std::vector<CoordinateInt>& forChoiceList) const {
  const int32_t count = static_cast<int32_t>(forChoiceList.size());
  if (count == 0) return -1;
  // One number is drawn whatever the entries hold, and the walk wraps round: with 5 entries and
  // start 3 the order is 3, 4, 0, 1, 2. An empty list returns before the draw.
  const int32_t start = MatchDataPool::RandomInt(0, count - 1);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t index = (start + i) % count;
    const CoordinateInt& pos = forChoiceList[static_cast<size_t>(index)];
    if (pos.column != -1 && pos.row != -1) return index;
  }
  return -1;
}

int32_t SkillHandlerBase::randomGetPieces(const std::vector<Pieces*>& forChoiceList) const {
  const int32_t count = static_cast<int32_t>(forChoiceList.size());
  if (count == 0) return -1;
  const int32_t start = MatchDataPool::RandomInt(0, count - 1);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t index = (start + i) % count;
    if (forChoiceList[static_cast<size_t>(index)]) return index;
  }
  return -1;
}

}  // namespace MatchThree
