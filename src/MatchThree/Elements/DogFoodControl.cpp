/*
 * Compares the dog-food progress with its target and, once that is reached, takes out what is left
 * and posts it as one list.
 */
#include "MatchThree/Elements/DogFoodControl.h"

#include "MatchThree/Elements/ElementMatchOut.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void DogFoodControl::checkDogFoodDispear() {
  if (level == nullptr) return;
  const int32_t* target = level->missionTargetList.tryGet(Mission_DogFood);
  // A level without a dog-food target returns here and clears nothing.
  if (target == nullptr || level->getFixedMissionProgressNum(Mission_DogFood) < *target) return;
  if (!matchOutAllOfElement(*level, Ele_DogFood, eliminateList)) return;
  MsgFactory::NewMsgDogFoodEliminate(&eliminateList)->Post();
  eliminateList.clear();
}

}  // namespace MatchThree
