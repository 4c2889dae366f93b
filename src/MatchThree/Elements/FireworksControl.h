#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

class ItemBase;

// One fireworks item in launch.
struct FireworksLaunchInfo {
  FireworksLaunchInfo(ItemBase* item, float launchCDTime) : item(item), launchCDTime(launchCDTime) {}

  ItemBase* item = nullptr;
  int32_t launchCount = 0;    // fish launched so far
  float launchCDTime = 0.0f;  // seconds until the next launch
};

// A fireworks item at level 0 stays on the board and sends three fish one after another to targets of
// the fish search, then vanishes.
class FireworksControl : public BaseControl {
 public:
  static constexpr int32_t MaxLaunchCount = 3;
  static constexpr float FirstLaunchTime = 0.032f;
  static constexpr float LaunchGapTime = 0.08f;

  explicit FireworksControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override { recordLaunchInfoList.clear(); }
  void reserveForLevel(std::size_t cells) override;
  void update(float dTime) override { checkFireworksLaunch(dTime); }
  bool handleComplete() override { return recordLaunchInfoList.empty(); }

  // The match control hit a fireworks item; one brought down to level 0 starts its launches.
  void happenFireworksMatch(ItemBase* item);

  const std::vector<FireworksLaunchInfo>& getRecordLaunchInfoList() const { return recordLaunchInfoList; }

 private:
  void checkFireworksLaunch(float dTime);
  void handleFireworksLaunch(FireworksLaunchInfo& launchInfo);

  std::vector<FireworksLaunchInfo> recordLaunchInfoList;
  std::vector<CoordinateInt> excludePosList;  // scratch: the launching item's own cell
};

}  // namespace MatchThree
