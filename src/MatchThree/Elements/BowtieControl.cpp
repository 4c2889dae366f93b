/*
 * Flips the open state of bowties when takeOwedChange() grants a change, then sets the wait time
 * and posts one message for the whole batch. A pass that flips nothing does neither.
 */
#include "MatchThree/Elements/BowtieControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void BowtieControl::tryHandleChange() {
  if (!takeOwedChange()) return;
  const std::vector<ItemBase*>* bowties = level->getElementList(Ele_Bowtie);
  if (bowties == nullptr || bowties->empty()) return;
  happenChangedList.clear();
  const bool lastStep = level->RemainStep.GetValue() <= 1;
  for (ItemBase* item : *bowties) {
    auto* bowtie = dynamic_cast<ItemBowtie*>(item);
    if (bowtie == nullptr) continue;
    const int32_t column = bowtie->Column;
    const int32_t row = bowtie->Row;
    if (!isChangeCell(column, row) || level->isHaveHighOrderItem(column, row)) continue;
    // With one step or none left, open bowties are passed over, so this pass can open bowties for
    // the last move but cannot close one.
    if (lastStep && !bowtie->IsClosed) continue;
    bowtie->IsClosed = !bowtie->IsClosed;
    happenChangedList.push_back(bowtie);
  }
  if (happenChangedList.empty()) return;
  changeWaitTime = MatchConfig::Cof_Time_BowtieChange;
  MsgFactory::NewMsgBowtieAutoChange(&happenChangedList)->Post();
  happenChangedList.clear();
}

}  // namespace MatchThree
