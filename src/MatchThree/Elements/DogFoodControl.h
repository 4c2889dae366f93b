#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

// Clears every dog food left on the board once the dog-food mission is complete.
class DogFoodControl : public BaseControl {
 public:
  explicit DogFoodControl(MatchDataPool* level) : BaseControl(level) {}

  void reserveForLevel(std::size_t cells) override { eliminateList.reserve(cells); }
  void deleteData() override { level = nullptr; }
  // The match control hit a dog food and counted it for the missions.
  void checkDogFoodDispear();

 private:
  std::vector<ItemBase*> eliminateList;
};

}  // namespace MatchThree
