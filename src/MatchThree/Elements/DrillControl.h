#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class DrillMatchDelay;
class ItemDrill;
class MatchChain;
class Pieces;
struct MatchInfoDef;

// Runs the drills: a drill collects matched pieces of its colour; once full it waits a moment (or, with
// no configured wait, for the presentation's signal) and then bores through the board along its
// direction, one cell per interval, until it leaves the match zone. The boring is an effect record in
// the match control's list, whose ticks come back here.
class DrillControl : public BaseControl {
 public:
  explicit DrillControl(MatchDataPool* level) : BaseControl(level) {}

  // Orders the drills by their collecting rank and forgets the drills of the level before.
  void initData() override;
  void deleteData() override;
  void update(float dTime) override;
  bool handleComplete() override { return waitStrikeDrillList.empty(); }
  void reserveForLevel(std::size_t cells) override;

  // Pieces matched in a chain (those a cover shielded do not count) or alone.
  void completePiecesCollectWithChain(MatchChain* chain);
  void completePiecesCollect(Pieces* pieces);
  // Starts the strike of the first waiting drill of that id; an id no waiting drill has does nothing.
  void drillStartStrike(uint64_t drillID);
  void drillStartStrike(ItemDrill* itemDrill);
  // One tick of a strike.
  void handleDrillMatchDelay(DrillMatchDelay* matchDelay, float dTime);
  // One cell's hit: every item of the cell that takes a drill, then its piece, then the jam rule.
  void fixedPosHappenDrillStrike(MatchInfoDef& matchInfo, int32_t column, int32_t row);

  // Full drills waiting to strike, with the seconds left; 0 or less waits for the presentation.
  std::vector<std::pair<ItemDrill*, float>> waitStrikeDrillList;
};

}  // namespace MatchThree
