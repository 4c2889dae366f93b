#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

// Clears every UFO launcher at once as soon as the UFO mission needs no more progress (at the first hit
// when the level sets no such mission).
class UFOLauncherControl : public BaseControl {
 public:
  explicit UFOLauncherControl(MatchDataPool* level) : BaseControl(level) {}

  void reserveForLevel(std::size_t cells) override { eliminateList.reserve(cells); }
  void deleteData() override { level = nullptr; }
  // The match control hit a launcher and counted it for the missions.
  void checkUFOLauncherDispear();

 private:
  std::vector<ItemBase*> eliminateList;
};

}  // namespace MatchThree
