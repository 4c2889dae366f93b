#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;
class ItemTreasureMap;

// Runs the treasure maps: a map's rectangle takes no matches while it stands; every broken treasure
// bottle fills one random open cell of the first map (in filling order) that still has one, and a full
// map counts for its mission, matches out and frees its rectangle.
class TreasureMapControl : public BaseControl {
 public:
  explicit TreasureMapControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override { delayFrame = 0; }
  void deleteData() override { level = nullptr; }
  void update(float dTime) override;
  bool handleComplete() override;
  void readyBeforeInitChessBoard() override;

  // A bottle took a hit; once it is down to level 0 it fills a cell.
  void happenTreasureBottleMatch(ItemBase* item);
  // The presentation finished a map's destruction: a map still matching ends it now.
  void completeTreasureMapDestroy(uint64_t treasureMapId);

  // Ticks for which the turn stays open after a map was removed.
  int32_t delayFrame = 0;

 private:
  const std::vector<ItemBase*>* maps() const;
  void changeCoveredCells(const ItemTreasureMap& map, int32_t delta);
};

}  // namespace MatchThree
