#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

// Bears held in honey are collected as soon as the honey over them is gone or being removed. Before the
// board is generated the control puts the level's random bears under honey, and at the end of a zone or
// of the level it can strike the honey that is left.
class BearInHoneyControl : public BaseControl {
 public:
  explicit BearInHoneyControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void readyBeforeInitChessBoard() override { randomCreateHoneyBear(); }
  void update(float dTime) override;
  bool handleComplete() override { return honeyAutoMatchWaitTime <= 0.0001f; }
  void reserveForLevel(std::size_t cells) override { recordAutoMatchHoneyList.reserve(cells); }

  // Strikes every idle honey of the match zone when the rules ask for it; true when one was struck.
  bool strikeHoneyAutoMatch();
  void randomCreateHoneyBear();
  // Puts up to needCreateCount bears under honey that has a free cell, one random walk over the honey each.
  void randomCreateHoneyBearWithCount(int32_t needCreateCount);

  std::vector<ItemBase*> recordAutoMatchHoneyList;
  float honeyAutoMatchWaitTime = 0.0f;

 private:
  bool isHoneyBearCell(const ItemBase* honey) const;
  void collectBear(ItemBase* bear, std::size_t index);
};

}  // namespace MatchThree
