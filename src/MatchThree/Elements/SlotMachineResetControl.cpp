/*
 * Walks the slot machines once per owed change and decides for each by its hit count. A count
 * above zero is spent and the machine stays as it is; otherwise a damaged machine is refilled and
 * moves to its next reward. The machines that changed go out together in one message.
 * resetCountMatch sets every count back to zero, so that only later hits can hold a repair back.
 */
#include "MatchThree/Elements/SlotMachineResetControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemSlotMachine.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

// The order of this list is the order in which the rewards cycle.
SlotMachineResetControl::SlotMachineResetControl(MatchDataPool* level)
    : ConsumeStepChangeControl(level),
      changeTypeList{BoostPieces_Tnt, BoostPieces_Rocket, BoostPieces_LightBall, BoostPieces_Propeller} {}

void SlotMachineResetControl::resetCountMatch() {
  const std::vector<ItemBase*>* machines = level->getElementList(Ele_SlotMachine);
  if (machines == nullptr) return;
  for (ItemBase* item : *machines) {
    if (auto* machine = dynamic_cast<ItemSlotMachine*>(item)) machine->setCountMatched(0);
  }
}

void SlotMachineResetControl::tryHandleChange() {
  if (!takeOwedChange()) return;
  const std::vector<ItemBase*>* machines = level->getElementList(Ele_SlotMachine);
  if (machines == nullptr) return;
  happenChangedList.clear();
  for (ItemBase* item : *machines) {
    auto* machine = dynamic_cast<ItemSlotMachine*>(item);
    if (machine == nullptr || !machine->isReality() || !isChangeCell(machine->Column, machine->Row)) continue;
    if (machine->getCountMatched() > 0) {
      // Hit since the move: it keeps its damage.
      machine->setCountMatched(0);
      continue;
    }
    const int32_t machineLevel = machine->ItemLevel();
    // Level 3 has nothing to mend and level 0 is already broken, so only 1 and 2 pass. A machine
    // at level 2 showing the rocket comes out at level 3 showing the light ball.
    if (machineLevel < 1 || machineLevel > 2) continue;
    machine->setItemLevel(FullLevel);
    machine->setRewardBoostType(getNextBoostType(machine->getRewardBoostType()));
    happenChangedList.push_back(machine);
  }
  // The wait time is restarted and the message sent only if some machine really changed.
  if (happenChangedList.empty()) return;
  changeWaitTime = 0.0f;
  MsgFactory::NewMsgSlotMachineAutoChange(&happenChangedList)->Post();
  happenChangedList.clear();
}

BoostPiecesEnum SlotMachineResetControl::getNextBoostType(BoostPiecesEnum boostType) const {
  for (std::size_t i = 0; i < changeTypeList.size(); ++i) {
    // The modulo closes the cycle: the propeller at index 3 gives (3 + 1) % 4 = 0, the TNT.
    if (changeTypeList[i] == boostType) return changeTypeList[(i + 1) % changeTypeList.size()];
  }
  return changeTypeList[0];
}

}  // namespace MatchThree
