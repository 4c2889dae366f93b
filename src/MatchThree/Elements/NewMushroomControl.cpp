/*
 * Passes an owed change on as one more growth in the spread control's counter; the mushroom itself
 * appears later, when that control runs its own check.
 */
#include "MatchThree/Elements/NewMushroomControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/NewMushroomSpreadControl.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

void NewMushroomControl::happenNewMushroomOrGroundMatch(ItemBase* item) {
  (void)item;
  needChangeTimes = 0;
  changeWorkDelayList.clear();
}

void NewMushroomControl::tryHandleChange() {
  if (!takeOwedChange()) return;
  // Only the control whose data pool the director currently runs may raise the count.
  if (!GameDirector::hasInstance() || GameDirector::getInstance()->getDataPool() != level) return;
  if (NewMushroomSpreadControl* spread = GameDirector::getInstance()->getNewMushroomSpreadControl())
    spread->remainSpreadCount = wrapAdd(spread->remainSpreadCount, 1);
}

}  // namespace MatchThree
