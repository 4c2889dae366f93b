/*
 * Pays out the reward of broken slot machines as pieces flying onto free cells. The base class
 * picks the machines that are due and calls back with the drawn cells in recordFindPosList. The
 * callback fills those cells, starts the machine's match, drops it from the element index, reports
 * it to the mission and posts the message. The machine pointer stays in use after the index
 * removal, which only ends its listing there.
 */
#include "MatchThree/Elements/SlotMachineSpreadControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemSlotMachine.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"

namespace MatchThree {

void SlotMachineSpreadControl::reserveForLevel(std::size_t cells) {
  ItemSpreadControl::reserveForLevel(cells);
  // A payout lands on any free cell and the piece it swallows waits in that cell's pending list.
  for (int32_t column = 0; column < MatchDataPool::TotalNumColumns; ++column) {
    for (int32_t row = 0; row < MatchDataPool::TotalNumRows; ++row) {
      if (MatchItem* cell = level->getMatchItemSafe(column, row)) cell->getPendingItems().reserve(2);
    }
  }
}

PiecesEffectType SlotMachineSpreadControl::getCreateEffectType(BoostPiecesEnum boostType) const {
  switch (boostType) {
    case BoostPieces_Tnt:
      return PiecesEffect_Bomb;
    case BoostPieces_Rocket:
      // A draw of 51 or more gives a horizontal rocket, 50 or less a vertical one.
      return MatchDataPool::RandomInt(1, 100) > 50 ? PiecesEffect_Horizontal : PiecesEffect_Vertical;
    case BoostPieces_LightBall:
      return PiecesEffect_Color;
    case BoostPieces_Propeller:
      return PiecesEffect_Fish;
    default:
      return PiecesEffect_None;
  }
}

void SlotMachineSpreadControl::checkSpread() {
  // The index passed in is the machine's place in the element list and is needed for the removal
  // further down.
  spreadFromBrokenSources<ItemSlotMachine>(Ele_SlotMachine, [this](ItemSlotMachine* machine, int32_t index) {
    const PiecesEffectType effect = getCreateEffectType(machine->getRewardBoostType());
    // A reward that names no special still pays out pieces a chain can take.
    const bool plain = effect == PiecesEffect_None;
    newCreateItemList.clear();
    for (const CoordinateInt& cell : recordFindPosList) {
      // A special is created without a colour, while a plain piece draws its own, so one payout
      // can mix colours.
      const PiecesType colour = plain ? level->randomGetPiecesType(false) : PiecesType_None;
      ItemBase* pieces = level->createElement(cell.column, cell.row, Ele_Pieces, 1, colour, effect, 0, 0);
      // A piece that could not be made is skipped; the rest of the payout and the machine's match
      // go ahead.
      if (pieces == nullptr) continue;
      addSpreadingItem(pieces, MatchConfig::Cof_Time_SlotMachineSpread);
      newCreateItemList.push_back(pieces);
    }
    recordFindPosList.clear();
    machine->allIntoMatching();
    level->removeElementTypeRecordAtIndex(Ele_SlotMachine, index);
    // The mission is credited only when this pool is the one the director runs; the message below
    // is posted either way.
    if (GameDirector::hasInstance() && GameDirector::getInstance()->getDataPool() == level) {
      if (MissionControl* mission = GameDirector::getInstance()->getMissionControl())
        mission->completeItemMatchMission(machine, machine->Column, machine->Row, 1);
    }
    MsgFactory::NewMsgSlotMachineSpread(machine, &newCreateItemList)->Post();
    newCreateItemList.clear();
  });
}

}  // namespace MatchThree
