#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/LevelRecords.h"

namespace MatchThree {

// Bears hidden under ice: a bear holds a block of cells and is collected once none of them holds ice.
// Before the board is generated it also places the level's random bears on iced random-bear cells.
class BearBottomIceControl : public BaseControl {
 public:
  // Passes of the random placement; after the last one the bears it placed are kept, so a board without
  // room for every requested bear gets fewer, always the same ones for the same seed.
  static constexpr int32_t kMaxPlacementAttempts = 1000;

  explicit BearBottomIceControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void readyBeforeInitChessBoard() override { randomCreateBear(); }
  void update(float dTime) override;
  bool handleComplete() override { return collectBearWaitTime <= 0.0001f; }

  // Collects every bear whose held cells hold no ice; true when one was collected.
  bool checkBearBottomIceCollect();
  // Whether a bear of that size and turn fits at pos: every held cell in the match zone (overlapping
  // sub-zones excluded), iced and not in hadHoldPosList; the cells are then added to hadHoldPosList.
  bool checkCouldAddNewBear(CoordinateInt pos, int32_t bearLevel, bool rotate,
                            std::vector<CoordinateInt>& hadHoldPosList);
  void randomCreateBear();

  float collectBearWaitTime = 0.0f;
  std::vector<RandomAddBearConfig> randomAddBearConfList;
  std::vector<CoordinateInt> hadExistBearPosList;
  std::vector<CoordinateInt> hadExistBearPos_CopyList;
  std::vector<CoordinateInt> couldRandomBearPos_CopyList;
  std::vector<RecordRandomAddBear> recordConfirmBearList;

 private:
  void randomCreateBearWithConfig();
  // One pass over the requests; false when a bear found no cell (the confirmed list holds this pass's).
  bool tryPlaceRequests();
  void clearPlacement();

  std::vector<CoordinateInt> holdScratch;
};

}  // namespace MatchThree
