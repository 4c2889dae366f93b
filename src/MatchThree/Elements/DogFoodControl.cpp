#include "MatchThree/Elements/DogFoodControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void DogFoodControl::checkDogFoodDispear() {
  if (level == nullptr) return;
  const int32_t* target = level->missionTargetList.tryGet(Mission_DogFood);
  if (target == nullptr || level->getFixedMissionProgressNum(Mission_DogFood) < *target) return;
  const std::vector<ItemBase*>* foods = level->getElementList(Ele_DogFood);
  if (foods == nullptr || foods->empty()) return;
  eliminateList.clear();
  for (ItemBase* food : *foods) {
    if (food == nullptr) continue;
    food->setMatchState(MatchState_Matching);
    food->MatchProcessTime = food->itemMatchProcessTime();
    eliminateList.push_back(food);
  }
  level->removeElementTypeRecordAll(Ele_DogFood);
  MsgFactory::NewMsgDogFoodEliminate(&eliminateList)->Post();
  eliminateList.clear();
}

}  // namespace MatchThree
