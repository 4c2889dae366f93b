#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemCat;
class ItemCatNest;

// Cats hide when their nest is hit and come back out in a neighbouring nest that still has levels (else
// in their own); a cat with no nest with levels left around or under it is collected.
class CatControl : public BaseControl {
 public:
  explicit CatControl(MatchDataPool* level);

  void update(float dTime) override;
  // False while a cat hides or appears.
  bool handleComplete() override;
  void reserveForLevel(std::size_t cells) override;
  // The running appearances point at nests of the level that goes.
  void deleteData() override { appearCatInCatNestList.clear(); }

 private:
  void handleCatAppearComplete(float dTime);
  void handleCatAppearAgain(float dTime);
  // The neighbours (up, down, left, right) that hold a nest with levels and no cat.
  void getEmptyCatNestRoundFixedCat(int32_t column, int32_t row,
                                    std::vector<ItemCatNest*>& catNestList) const;
  void catAppearInNest(ItemCat* cat, ItemCatNest* nest);
  void collectCat(ItemCat* cat, std::size_t index);

  std::vector<ItemCatNest*> searchCatNestList;
  // Nests in which a cat is appearing, with the seconds left of the appearance.
  std::vector<std::pair<ItemCatNest*, float>> appearCatInCatNestList;
};

}  // namespace MatchThree
