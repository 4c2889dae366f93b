#pragma once

#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class Pieces;

// Turns the steps left at the end of a won level into special pieces, one every gap time, each scored
// and queued to fire once its conversion has landed. Ticked apart from the update list.
class StepClearControl : public BaseControl {
 public:
  explicit StepClearControl(MatchDataPool* level) : BaseControl(level) {}

  // Converted pieces of the level before are not waited for.
  void initData() override { waitCompleteChangeList.clear(); }
  // Every piece of the board may be converted and in flight at once.
  void reserveForLevel(std::size_t cells) override { waitCompleteChangeList.reserve(cells); }
  void update(float dTime) override;
  // No step left and no converted piece still on its way.
  bool handleComplete() override;

  void setStepClearWaitTime(float time) { stepClearWaitTime = time; }
  float getStepClearWaitTime() const { return stepClearWaitTime; }
  // Converts every remaining step into an effect type at once, without touching the board.
  void skipShowTime(std::vector<PiecesEffectType>& effectTypeList);

  void clearingOneTimesStep();
  PiecesEffectType randomChangeEffectType();
  void completeStepChange(Pieces* selectPieces);
  void updateCompleteChange(float dTime);

  bool FixedChangeWithFish() const { return fixedChangeWithFish; }
  void setFixedChangeWithFish(bool value) { fixedChangeWithFish = value; }
  bool FixedChangeWithLine() const { return fixedChangeWithLine; }
  void setFixedChangeWithLine(bool value) { fixedChangeWithLine = value; }
  PiecesType FirstSelectPiecesType() const { return firstSelectPiecesType; }
  void setFirstSelectPiecesType(PiecesType value) { firstSelectPiecesType = value; }

  const std::vector<std::pair<Pieces*, float>>& getWaitCompleteChangeList() const {
    return waitCompleteChangeList;
  }
  // The converted pieces in flight are no longer waited for.
  void clearWaitCompleteChange() { waitCompleteChangeList.clear(); }

 private:
  float stepClearWaitTime = 0.0f;
  bool fixedChangeWithFish = false;
  bool fixedChangeWithLine = false;
  PiecesType firstSelectPiecesType = PiecesType_None;
  std::vector<std::pair<Pieces*, float>> waitCompleteChangeList;
};

}  // namespace MatchThree
