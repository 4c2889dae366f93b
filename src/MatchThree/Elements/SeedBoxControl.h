#pragma once

#include <cstddef>
#include <cstdint>

#include "MatchThree/Elements/ItemSpreadControl.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

// Seed boxes: a box whose last level is hit sows three ice of level 2 onto the board and refills, until
// the ice on the board covers what the ice mission still needs; then every box closes. Ice slides under
// whatever stands in its cell (nothing is swallowed), and only onto a cell that holds nothing but items
// that can fall and that no other ice is flying to.
class SeedBoxControl : public ItemSpreadControl {
 public:
  explicit SeedBoxControl(MatchDataPool* level) : ItemSpreadControl(level) {}

  void initData() override;
  void reserveForLevel(std::size_t cells) override;

  // Cells (row + column x TotalNumRows) that an ice is flying to.
  OrderedMap<int32_t, bool> spreadingPosList;

 protected:
  void checkSpread() override;
  // The sowing candidates; the piece colour plays no part.
  void findSpreadEnablePos(PiecesType excludeType) override;
  void addSpreadingItem(ItemBase* newItem, float duration) override;
  void handleSpreadReach(ItemRecordForPending& record) override;
  void handleSpreadLand(ItemRecordForPending& record) override;

 private:
  bool cellTakesIce(int32_t column, int32_t row) const;
};

}  // namespace MatchThree
