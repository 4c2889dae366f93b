#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemMushroom;

// Mushrooms are worn down to level 1 by hits; once every mushroom of the match zone is down and has
// recovered, all of them match out together and the turn waits for their match.
class MushroomControl : public BaseControl {
 public:
  explicit MushroomControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void deleteData() override { level = nullptr; }
  void reserveForLevel(std::size_t cells) override { wholeMatchList.reserve(cells); }
  void update(float dTime) override;
  bool handleComplete() override { return waitTime <= 0.0f; }
  bool afterHandleComplete() override { return checkMushroomWholeMatch(); }

  // Matches out every mushroom of the zone when all are at level 1 and none is recovering; whether it
  // did. Mushrooms outside the zone neither hold it back nor join it.
  bool checkMushroomWholeMatch();

  float waitTime = 0.0f;  // seconds

 private:
  std::vector<ItemMushroom*> wholeMatchList;
};

}  // namespace MatchThree
