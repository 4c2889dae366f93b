#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Elements/ItemGrowthControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemWhiteChoc;

// Chocolate takes the board over when the player leaves it alone. After a move in which no black
// chocolate was hit or made, one black chocolate (or chocolate machine) covers a neighbouring piece; after
// a move in which no white chocolate was hit or made, one level-1 white chocolate grows to level 2 and one
// level-2 white chocolate covers a neighbouring piece with a new level-1 one.
class ChocolateControl : public ItemGrowthControl {
 public:
  explicit ChocolateControl(MatchDataPool* level) : ItemGrowthControl(level) {}

  void initData() override;
  void reserveForLevel(std::size_t cells) override;
  void happenConsumeStep() override;
  void update(float dTime) override;
  bool handleComplete() override;
  bool afterHandleComplete() override;

  // Holds the turn for at least NTime seconds.
  void setDiffusionWaitTime(float NTime);

  // Whether a new chocolate may cover the piece of the cell.
  bool chocolateCouldCoverAtColumnRow(int32_t column, int32_t row);

  float waitChocolateDiffusionTime = 0.0f;  // seconds
  bool blackChocolateNeedDiffusion = false;
  bool WhiteChocolateNeedDiffusion = false;

 protected:
  void onGrowingDone(ItemBase* item) override;

 private:
  void checkBlackChocolateNeedDiffusion();
  void checkWhiteChocolateNeedDiffusion();
  bool tryBlackChocolateDiffusion();
  bool tryWhiteChocolateDiffusion();
  bool tryLevelOneWhiteChocGrow();
  bool tryLevelTwoWhiteChocDiffusion();
  // Covers a piece next to the sources with a new chocolate of that kind.
  bool spreadToNeighbour(const std::vector<CoordinateInt>& sources, MyElement chocolateType);
  void addSourceCells(MyElement type);
  SpreadChoice coverChoice(int32_t column, int32_t row);

  std::vector<CoordinateInt> levelTwoPosList;
  std::vector<ItemWhiteChoc*> levelOneChocList;
};

}  // namespace MatchThree
