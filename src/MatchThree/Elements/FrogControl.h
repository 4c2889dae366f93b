#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class ItemFrog;

// Frogs climb: every consumed step owes each frog one jump up, made by swapping places with the item
// above it once the board is calm. A frog that rests on the end of a drop line is collected.
class FrogControl : public ConsumeStepChangeControl {
 public:
  // Seconds of Matching between a consumed step and the jumps it owes.
  static constexpr float kJumpDelay = 0.16000001f;

  // Its turn-end test drops the jumps still owed.
  explicit FrogControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {
    completeTestChangesState = true;
  }

  void initData() override;
  void happenConsumeStep() override { changeWorkDelayList.push_back(kJumpDelay); }
  void whenChangeWorkDelayTimeReach() override { addFrogWaitJumpCount(); }
  void update(float dTime) override;
  // Once nothing is counting down and no frog is jumping, jumps still owed are dropped.
  bool handleComplete() override;

 private:
  void addFrogWaitJumpCount();
  void checkFrogJumpOver(float dTime);
  void checkFrogCollect();
  void checkFrogJump();
  bool tryFrogJump(ItemFrog* frog);
  // Whether something under the frog lets it fall now: an empty or busy cell down its drop path.
  bool checkFrogWillDrop(const ItemFrog* frog) const;
};

}  // namespace MatchThree
