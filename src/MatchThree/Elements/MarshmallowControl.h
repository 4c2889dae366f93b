#pragma once

#include <cstddef>
#include <cstdint>

#include "MatchThree/Elements/ItemGrowthControl.h"

namespace MatchThree {

// Marshmallow grows when the player leaves it alone: after a move in which no lump or net was hit and
// none was made, either a new lump appears next to a lump or a net grows over a lump.
class MarshmallowControl : public ItemGrowthControl {
 public:
  explicit MarshmallowControl(MatchDataPool* level) : ItemGrowthControl(level) {}

  void initData() override;
  void reserveForLevel(std::size_t cells) override;
  void happenConsumeStep() override;
  void update(float dTime) override;
  bool handleComplete() override;
  bool afterHandleComplete() override;

  // Holds the turn for at least NTime seconds.
  void setDiffusionWaitTime(float NTime);

  // Whether a marshmallow may be made over or under the item of the cell.
  bool marshmallowCouldCreateAtColumnRow(int32_t column, int32_t row);

  float waitMarshmallowDiffusionTime = 0.0f;  // seconds
  bool marshmallowNeedDiffusion = false;

 protected:
  void onGrowingDone(ItemBase* item) override;

 private:
  void checkMarshmallowNeedDiffusion();
  bool tryCreateMarshmallow();
  // A new lump next to a lump.
  bool checkCreateNewLevel1();
  // A new net over a lump.
  bool checkCreateNewLevel2();
  void startGrowing(ItemBase* item);
};

}  // namespace MatchThree
