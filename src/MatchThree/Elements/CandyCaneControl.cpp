/*
 * Joins cane cells into chains at board setup, then plays the hits out frame by frame. Each chain
 * is run by its root: the root's ItemLevel is the length the hits have left it, and RemainCount is
 * the length still on the board, which follows one cell at a time. An update first passes machine
 * hits on to canes, then shortens canes, then runs the base class's spreading. The searches around
 * a machine share one scratch list, so each search replaces the result of the one before.
 */
#include "MatchThree/Elements/CandyCaneControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCandyCane.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {

// Gives the direction of the step from previous to current, with rows growing upward: (3,4) to
// (3,5) is Direction_Top, and (3,4) to (2,4) is Direction_Left. The cells must be neighbours,
// since only one axis is compared.
DirectionTypeEnum directionFrom(CoordinateInt previous, CoordinateInt current) {
  if (previous.row == current.row) return previous.column < current.column ? Direction_Right : Direction_Left;
  return previous.row < current.row ? Direction_Top : Direction_Down;
}

}  // namespace

void CandyCaneControl::reserveForLevel(std::size_t cells) {
  ItemSpreadControl::reserveForLevel(cells);
  // A machine has four neighbouring cells, so the three lists of canes around it hold at most four
  // entries.
  candyCaneAroundMachineList.reserve(4);
  idleCaneList.reserve(4);
  busyCaneList.reserve(4);
  removedCaneList.reserve(cells);
}

void CandyCaneControl::findCandyCaneAroundMachine(ItemCandyCaneMachine* ccMachine) {
  // Cleared before the null test, so a null machine leaves an empty list and not the canes of the
  // machine searched before.
  candyCaneAroundMachineList.clear();
  if (ccMachine == nullptr) return;
  const CoordinateInt cell = ccMachine->getCell();
  const CoordinateInt around[4] = {
      CoordinateInt(cell.column, cell.row + 1), CoordinateInt(cell.column, cell.row - 1),
      CoordinateInt(cell.column - 1, cell.row), CoordinateInt(cell.column + 1, cell.row)};
  for (const CoordinateInt& next : around) {
    auto* cane = level->getItemWithType<ItemCandyCane>(next.column, next.row, Ele_CandyCane);
    if (cane != nullptr && cane->isLinkedWithPos(cell)) candyCaneAroundMachineList.push_back(cane);
  }
}

bool CandyCaneControl::standsNextToAnotherMachinesCane(ItemCandyCaneMachine* ccMachine) {
  findCandyCaneAroundMachine(ccMachine);
  for (ItemCandyCane* cane : candyCaneAroundMachineList) {
    // Ownership is read from the root, because linkCanesOfMachine sets LinkedMachine there and not
    // on the other cells of the chain.
    auto* root = static_cast<ItemCandyCane*>(cane->getRootObject());
    if (root != nullptr && root->LinkedMachine != nullptr && root->LinkedMachine != ccMachine) return true;
  }
  return false;
}

bool CandyCaneControl::isInMatchZone(const ItemCandyCaneMachine* ccMachine) const {
  // Outside the match zone a thrown machine would never be taken off the board.
  return level->isMatchZoneColumnRow(ccMachine->Column, ccMachine->Row, true);
}

bool CandyCaneControl::isNeedSpread(ItemCandyCaneMachine* ccMachine) {
  findCandyCaneAroundMachine(ccMachine);
  return candyCaneAroundMachineList.empty();
}

void CandyCaneControl::readyBeforeInitChessBoard() {
  if (level == nullptr) return;
  const std::vector<ItemBase*>* machines = level->getElementList(Ele_CandyCaneMachine);
  if (machines == nullptr) return;
  for (std::size_t i = 0; i < machines->size(); ++i) {
    if (auto* machine = dynamic_cast<ItemCandyCaneMachine*>((*machines)[i])) linkCanesOfMachine(machine);
  }
}

void CandyCaneControl::linkCanesOfMachine(ItemCandyCaneMachine* ccMachine) {
  findCandyCaneAroundMachine(ccMachine);
  int32_t total = 0;
  for (ItemCandyCane* root : candyCaneAroundMachineList) {
    // A cane already joined from another machine keeps its first machine.
    if (root->IsLinkCompleted) continue;
    root->SetAsReality();
    root->LinkedMachine = ccMachine;
    // The walk starts as if it came from the machine, so the root's direction points away from it
    // and getAnotherLinkedPos yields the link on the far side.
    CoordinateInt previous = ccMachine->getCell();
    ItemCandyCane* current = root;
    int32_t cells = 1;
    while (true) {
      current->DirectionType = directionFrom(previous, current->getCell());
      const CoordinateInt next = current->getAnotherLinkedPos(previous);
      if (next.isNull()) break;
      auto* nextCane = level->getItemWithType<ItemCandyCane>(next.column, next.row, Ele_CandyCane);
      // A link to a cell without a free cane, or back into this cane, ends it: level data may be miswired.
      if (nextCane == nullptr || nextCane == root || nextCane->IsLinkCompleted ||
          !MatchDataPool::checkTwoPosAdjacent(current->getCell(), next)) {
        break;
      }
      nextCane->RealityObject = root;
      // Offsets are measured from the root, not from the cell before: with the root at (2,3), the
      // part at (2,5) gets (0,2).
      nextCane->OffsetCell = next - root->getCell();
      nextCane->IsLinkCompleted = true;
      root->addLinkedObject(nextCane);
      previous = current->getCell();
      current = nextCane;
      ++cells;
    }
    // The level equals the number of cells walked, root included, so each level lost stands for
    // one cell to remove.
    root->InitRealtityLevel(cells);
    // Set only after the walk, which is why the walk has to compare each next cane with the root
    // itself to notice a loop back to it.
    root->IsLinkCompleted = true;
    // Only the root is recorded here; checkCandyCaneWork and handleComplete treat the entries of
    // this list as roots.
    level->recordElement(root);
    total += cells;
  }
  // Both counters count cells, not canes: canes of 3 and 2 cells give 5.
  ccMachine->TotalCandyCaneCount = total;
  ccMachine->RemainCandyCaneCount = total;
}

void CandyCaneControl::update(float dTime) {
  // Hits go first, so a level they take off an idle cane can start its shortening in the same
  // frame.
  handleCandyCaneMachineMatch();
  checkCandyCaneWork(dTime);
  ItemSpreadControl::update(dTime);
}

void CandyCaneControl::handleCandyCaneMachineMatch() {
  const std::vector<ItemBase*>* machines = level->getElementList(Ele_CandyCaneMachine);
  if (machines == nullptr) return;
  for (std::size_t i = 0; i < machines->size(); ++i) {
    auto* machine = dynamic_cast<ItemCandyCaneMachine*>((*machines)[i]);
    if (machine == nullptr || machine->matchRecordList.empty()) continue;
    findCandyCaneAroundMachine(machine);
    if (candyCaneAroundMachineList.empty()) {
      machine->matchRecordList.clear();
      continue;
    }
    for (std::size_t h = 0; h < machine->matchRecordList.size(); ++h) {
      const MatchInfoDef hit = machine->matchRecordList[h];
      bool taken = false;
      for (ItemCandyCane* cane : candyCaneAroundMachineList) {
        if (cane->checkBrokenIDRepeat(hit.matchUUID)) taken = true;
      }
      // A hit whose matchUUID one of these canes already knows is dropped, so a match that touched
      // both the cane and its machine does not count twice.
      if (taken) continue;
      idleCaneList.clear();
      busyCaneList.clear();
      for (ItemCandyCane* cane : candyCaneAroundMachineList) {
        if (cane->ItemLevel() < 1) continue;
        // Idle means that no shortening is running or owed. A cane at level 3 with RemainCount 3
        // is idle; at level 2 with RemainCount 3 it still owes a cell and is busy. Busy canes are
        // offered the hit only when the call on the idle ones returns false.
        if (cane->RemainCount == cane->ItemLevel() && !cane->IsWork) {
          idleCaneList.push_back(cane);
        } else {
          busyCaneList.push_back(cane);
        }
      }
      auto offer = [&hit](ItemCandyCane* cane) { return cane->itemMatchDecreaseLevel(1, hit); };
      if (!MatchDataPool::randomForeach(idleCaneList, offer))
        MatchDataPool::randomForeach(busyCaneList, offer);
    }
    machine->matchRecordList.clear();
  }
}

void CandyCaneControl::checkCandyCaneWork(float dTime) {
  const std::vector<ItemBase*>* roots = level->getElementList(Ele_CandyCane);
  if (roots == nullptr) return;
  removedCaneList.clear();
  for (std::size_t i = 0; i < roots->size(); ++i) {
    auto* root = dynamic_cast<ItemCandyCane*>((*roots)[i]);
    if (root == nullptr) continue;
    if (root->IsWork) {
      root->WorkDuration -= dTime;
      if (root->WorkDuration > 0.0f) continue;
      root->IsWork = false;
    }
    // RemainCount above the level means cells are still owed. With level 1 and RemainCount 3, two
    // shows follow one another, 3 to 2 and 2 to 1. A show that ends in this frame falls through to
    // here, so the next one starts without a gap.
    if (root->ItemLevel() >= root->RemainCount) continue;
    --root->RemainCount;
    ItemCandyCaneMachine* machine = root->LinkedMachine;
    if (machine != nullptr) --machine->RemainCandyCaneCount;
    std::vector<ItemMultiLink*>& parts = root->getLinkedObject();
    // Parts were added outward from the root, so the back one is the far end. The root goes last,
    // once no parts are left.
    ItemCandyCane* last = parts.empty() ? root : static_cast<ItemCandyCane*>(parts.back());
    last->setMatchState(MatchState_Matching);
    last->MatchProcessTime = last->itemMatchProcessTime();
    if (last != root) root->removeLinkedObject(last);
    removedCaneList.push_back(last);
    root->IsWork = true;
    root->WorkDuration = last->MatchProcessTime;
    if (GameDirector::hasInstance()) {
      if (ScoreControl* score = GameDirector::getInstance()->getScoreControl()) {
        const CoordinateInt at = machine != nullptr ? machine->getCell() : root->getCell();
        score->itemMatchGetScore(MatchInfoDef(MatchType_None), root, at.column, at.row, 1);
      }
    }
    MsgFactory::NewMsgCandyCaneShorten(root, last)->Post();
  }
  // Records are removed after the loop, because taking one out during it would shift the entries
  // the index still has to visit.
  for (std::size_t i = 0; i < removedCaneList.size(); ++i) level->removeElementTypeRecord(removedCaneList[i]);
  removedCaneList.clear();
}

void CandyCaneControl::checkSpread() {
  const std::vector<ItemBase*>* machines = level->getElementList(Ele_CandyCaneMachine);
  if (machines == nullptr) return;
  bool searched = false;
  std::size_t i = 0;
  while (i < machines->size()) {
    auto* machine = dynamic_cast<ItemCandyCaneMachine*>((*machines)[i]);
    if (machine == nullptr || !isInMatchZone(machine) || !isNeedSpread(machine)) {
      ++i;
      continue;
    }
    // The search for free cells runs once per call, and only if some machine needs to throw;
    // further machines draw from the same search.
    if (!searched) {
      findSpreadEnablePos(PiecesType_None);
      searched = true;
    }
    randomGetSpreadPos();
    // Too few cells for a full throw: the machine stays recorded and keeps its state, so a later
    // call can try again.
    if (static_cast<int32_t>(recordFindPosList.size()) < getSpreadCountEveryTime()) return;
    newCreateItemList.clear();
    for (const CoordinateInt& cell : recordFindPosList) {
      ItemBase* jam = level->createElement(cell.column, cell.row, Ele_Jam, 1, 0, 0, 0, 0);
      if (jam == nullptr) continue;
      addSpreadingItem(jam, MatchConfig::Cof_Time_CandyCaneMachineSpread);
      newCreateItemList.push_back(jam);
    }
    recordFindPosList.clear();
    machine->setMatchState(MatchState_Matching);
    machine->MatchProcessTime = MatchConfig::Cof_MatchTime_Common;
    // The next machine moves into slot i, so the index is not advanced after a throw.
    level->removeElementTypeRecordAtIndex(Ele_CandyCaneMachine, static_cast<int32_t>(i));
    MsgFactory::NewMsgCandyCaneMachineSpread(machine, &newCreateItemList)->Post();
    newCreateItemList.clear();
  }
}

// The jam count and the mission advance when a jam lands, not when it is thrown. The count rises
// even without a director.
void CandyCaneControl::onSpreadReach(ItemBase* item) {
  if (item == nullptr) return;
  ++level->ExistJamNum;
  if (GameDirector::hasInstance()) {
    if (MissionControl* mission = GameDirector::getInstance()->getMissionControl()) {
      mission->completeFixedTypeMission(Mission_Jam, item->Column, item->Row);
    }
  }
}

// Searches the board afresh and overwrites recordSpreadEnableList; handleComplete calls it only
// after a machine has passed the other tests.
bool CandyCaneControl::hasRoomToSpread() {
  findSpreadEnablePos(PiecesType_None);
  return static_cast<int32_t>(recordSpreadEnableList.size()) >= getSpreadCountEveryTime();
}

bool CandyCaneControl::handleComplete() {
  if (const std::vector<ItemBase*>* roots = level->getElementList(Ele_CandyCane)) {
    for (ItemBase* item : *roots) {
      auto* root = dynamic_cast<ItemCandyCane*>(item);
      if (root != nullptr && root->IsWork) return false;
    }
  }
  if (const std::vector<ItemBase*>* machines = level->getElementList(Ele_CandyCaneMachine)) {
    for (ItemBase* item : *machines) {
      auto* machine = dynamic_cast<ItemCandyCaneMachine*>(item);
      // checkSpread skips machines outside the match zone too, so waiting for one here would hold
      // the turn for a throw that does not come.
      if (machine == nullptr || !isInMatchZone(machine)) continue;
      if (!machine->matchRecordList.empty()) return false;
      // A cane-less machine holds the turn for its throw, but only while the board has room for it:
      // without it the turn ends, and the throw is tried again as the board changes.
      if (machine->RemainCandyCaneCount <= 0 && !standsNextToAnotherMachinesCane(machine) &&
          hasRoomToSpread())
        return false;
    }
  }
  return ItemSpreadControl::handleComplete();
}

}  // namespace MatchThree
