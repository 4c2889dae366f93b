#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBlackCandy;

// Sets off black candies that have lost their last level, together with the black candies touching
// them: the whole 4-connected group at once (mode 1), or as a chain that reaches one ring of
// neighbours per gap time (any other mode).
class BlackCandyControl : public BaseControl {
 public:
  using TwinList = std::vector<std::pair<ItemBlackCandy*, ItemBlackCandy*>>;

  explicit BlackCandyControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void update(float dTime) override;
  bool handleComplete() override { return blackCandyRelatedMatchList.empty(); }
  void reserveForLevel(std::size_t cells) override;

  // Every unordered pair of touching black candies, once, rebuilt on every call.
  const TwinList* getTwinBlackCandyList();

  // Chain mode: encoded cells whose neighbours are still to be set off, with the seconds left.
  std::vector<std::pair<int32_t, float>> blackCandyRelatedMatchList;

 private:
  void checkRelatedMatch(float dTime);
  // Appends every black candy of the 4-connected group of the list's first candy, depth first.
  void findAssociatedBlackCandy(ItemBlackCandy* itemBlackCandy,
                                std::vector<ItemBlackCandy*>& recordHadFindList);
  void findRelatedMatchEnableWithRoundFour(int32_t column, int32_t row,
                                           std::vector<ItemBlackCandy*>& findResultList) const;
  void findTwinBlackCandy(ItemBlackCandy* itemBlackCandy, TwinList& recordTwinList);
  ItemBlackCandy* blackCandyAt(int32_t column, int32_t row) const;
  static void setOff(ItemBlackCandy* candy);

  std::vector<int32_t> tempRecordPosList;
  std::vector<ItemBlackCandy*> handleBlackCandyList;
  TwinList twinList;

  // Sizes the walk marks to the board; a no-op once they fit.
  void fitMarks();
  // Depth-first walks keep their own stack: a frame is a candy and the next neighbour to look at.
  std::vector<std::pair<ItemBlackCandy*, int32_t>> walkStack;
  // Per encoded cell: the group walk that listed it (a walk number, so no clearing is needed).
  std::vector<uint32_t> groupMark;
  uint32_t groupWalk = 0;
  // Per encoded cell, two bits: the pair with the cell above (1) and with the cell to the right (2).
  std::vector<uint8_t> twinMark;
};

}  // namespace MatchThree
