/*
 * Turns a fireworks item brought to level 0 into a timed series of fish launches. The match report
 * adds an entry to the launch list, and each update counts the entries down, sending a fish
 * through the fish control when a timer runs out. The item is held on the board by its match time
 * until its last launch, and the control counts as busy while an entry is left.
 */
#include "MatchThree/Elements/FireworksControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/FishControl.h"
#include "MatchThree/Match/FishMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/FishRecords.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

void FireworksControl::reserveForLevel(std::size_t cells) {
  recordLaunchInfoList.reserve(cells);
  excludePosList.reserve(1);
}

void FireworksControl::happenFireworksMatch(ItemBase* item) {
  if (item == nullptr || item->ItemLevel() != 0 || item->isMatchStateNone()) return;
  // A second report of the same item starts nothing more.
  for (const FireworksLaunchInfo& launch : recordLaunchInfoList) {
    if (launch.item == item) return;
  }
  // Keeps the item's match from ending while fish are still to go; checkFireworksLaunch sets it to
  // 0 after the last one.
  item->MatchProcessTime = MatchConfig::MaxTimeProcess;
  recordLaunchInfoList.emplace_back(item, FirstLaunchTime);
}

void FireworksControl::checkFireworksLaunch(float dTime) {
  for (std::size_t i = 0; i < recordLaunchInfoList.size();) {
    FireworksLaunchInfo launch = recordLaunchInfoList[i];
    launch.launchCDTime -= dTime;
    // At most one launch per entry and update, and the overshoot is not carried over: with ticks
    // of 0.05 the first fish goes at 0.05 (0.032 used up) and the next at 0.15, as the timer
    // restarts at 0.08.
    if (launch.launchCDTime <= 0.0f) handleFireworksLaunch(launch);
    if (launch.launchCount >= MaxLaunchCount) {
      if (launch.item != nullptr) launch.item->MatchProcessTime = 0.0f;
      recordLaunchInfoList.erase(recordLaunchInfoList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    recordLaunchInfoList[i] = launch;
    ++i;
  }
}

void FireworksControl::handleFireworksLaunch(FireworksLaunchInfo& launchInfo) {
  // Counted before the checks below, so a launch that finds no target still uses up one of the
  // three and the entry ends.
  ++launchInfo.launchCount;
  launchInfo.launchCDTime = LaunchGapTime;
  ItemBase* item = launchInfo.item;
  if (item == nullptr || !GameDirector::hasInstance() || GameDirector::getInstance()->getDataPool() != level)
    return;
  MatchControl* match = GameDirector::getInstance()->getMatchControl();
  FishControl* fish = match != nullptr ? match->getFishControl() : nullptr;
  if (fish == nullptr) return;

  FishFlyInfo flight(FishMix_None, item->Column, item->Row);
  flight.sourceElementType = item->ElementType();
  flight.sourceElementId = item->ObjUUID();
  flight.uuid = MatchUUIDCreator::getInstance().getUUID();
  const MatchItem* start = level->getMatchItemSafe(item->Column, item->Row);
  flight.attachJam = start != nullptr && start->isHaveFixedItem(Ele_Jam);
  excludePosList.clear();
  excludePosList.push_back(item->getCell());
  const FishFindInfo found = fish->findTargetPos(flight, &excludePosList);
  excludePosList.clear();
  flight.changeGoalWaitTime = MatchConfig::Cof_FishChangeGoalWaitTime;
  // A fish with nowhere to go is not sent: nothing is reserved, struck or shown.
  if (!found.isValid() || level->getMatchItemSafe(flight.targetColumn, flight.targetRow) == nullptr) return;
  fish->strikeTargetPos(found, MatchConfig::Cof_FishFlyWaitTime);
  auto* record = match->increaseDelayMatch<FishMatchDelay>();
  record->setData(MatchConfig::Cof_FishFlyWaitTime, flight);
  record->matchInfo.attackJam = flight.attachJam;
  MsgFactory::NewMsgFireworksLaunch(item, MaxLaunchCount - launchInfo.launchCount, flight)->Post();
}

}  // namespace MatchThree
