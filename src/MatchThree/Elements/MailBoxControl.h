#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

// Closes every mail box once the mail mission is complete: the boxes drop to level 0 at once, so no
// later hit reaches them, and are reported closed after a short delay. They stay on the board.
class MailBoxControl : public BaseControl {
 public:
  static constexpr int32_t kStepOpen = 0;
  static constexpr int32_t kStepClosing = 1;
  static constexpr int32_t kStepClosed = 2;

  explicit MailBoxControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void deleteData() override { level = nullptr; }
  void reserveForLevel(std::size_t cells) override { closeList.reserve(cells); }
  void update(float dTime) override;
  bool handleComplete() override { return step != kStepClosing; }

  // The match control hit a mail box and counted it for the missions. Acts once: only while the boxes
  // are open, so a hit after the close has begun cannot restart or skip it.
  void checkMailBoxClose();

  int32_t step = kStepOpen;
  float delayCloseTime = 0.0f;  // seconds

 private:
  std::vector<ItemBase*> closeList;
};

}  // namespace MatchThree
