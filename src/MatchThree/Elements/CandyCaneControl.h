#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class ItemCandyCane;
class ItemCandyCaneMachine;

// Candy-cane machines and their canes. A hit on a cane, or one passed on from its machine, takes a level
// off the cane's root; the cane then shortens one cell per show from its far end. A machine left without
// canes throws three jam cells onto the board and goes.
class CandyCaneControl : public ItemSpreadControl {
 public:
  explicit CandyCaneControl(MatchDataPool* level) : ItemSpreadControl(level) {}

  void readyBeforeInitChessBoard() override;
  void update(float dTime) override;
  bool handleComplete() override;
  void reserveForLevel(std::size_t cells) override;

 protected:
  void checkSpread() override;
  void onSpreadReach(ItemBase* item) override;

 private:
  bool isInMatchZone(const ItemCandyCaneMachine* ccMachine) const;
  bool isNeedSpread(ItemCandyCaneMachine* ccMachine);
  // Whether the board offers the cells of one throw now.
  bool hasRoomToSpread();
  // A machine whose only cane belongs to another machine has nothing to do until that cane is gone.
  bool standsNextToAnotherMachinesCane(ItemCandyCaneMachine* ccMachine);
  // Fills candyCaneAroundMachineList with the canes next to the machine that link to its cell.
  void findCandyCaneAroundMachine(ItemCandyCaneMachine* ccMachine);
  void linkCanesOfMachine(ItemCandyCaneMachine* ccMachine);
  void handleCandyCaneMachineMatch();
  void checkCandyCaneWork(float dTime);

  std::vector<ItemCandyCane*> candyCaneAroundMachineList;
  // Scratch lists, kept between frames so a frame allocates nothing.
  std::vector<ItemCandyCane*> idleCaneList;
  std::vector<ItemCandyCane*> busyCaneList;
  std::vector<ItemBase*> removedCaneList;
};

}  // namespace MatchThree
