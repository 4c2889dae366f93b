#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

// Grows the owed new mushrooms, one a frame, each on a free cell of mushroom ground drawn at random.
// When no ground cell is free every owed growth is dropped, so nothing waits for room.
class NewMushroomSpreadControl : public ItemSpreadControl {
 public:
  explicit NewMushroomSpreadControl(MatchDataPool* level) : ItemSpreadControl(level) {}

  void initData() override;
  void reserveForLevel(std::size_t cells) override;
  void addRemainSpreadCount();

  // Mushrooms still to grow.
  int32_t remainSpreadCount = 0;

 protected:
  int32_t getSpreadCountEveryTime() override { return 1; }
  void checkSpread() override;
  // The ground cells, in element-list order, that take a new item.
  void findSpreadEnablePos(PiecesType excludeType) override;

 private:
  // A new level-1 mushroom for the cell: one made when the level loaded while they last.
  ItemBase* newMushroom(int32_t column, int32_t row);

  std::vector<ItemBase*> stockedMushrooms;
};

}  // namespace MatchThree
