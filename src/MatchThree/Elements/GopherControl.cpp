/*
 * Works through the per-gopher hit count: resetCountMatch zeroes it, and tryHandleChange later
 * reads it to tell the gophers that were hit from the ones that may grow.
 */
#include "MatchThree/Elements/GopherControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

namespace {
// A gopher at this level or below grows by one.
constexpr int32_t kGrowLimit = ItemGopher::GopherLevel - 1;
}  // namespace

void GopherControl::resetCountMatch() {
  const std::vector<ItemBase*>* gophers = level->getElementList(Ele_Gopher);
  if (gophers == nullptr) return;
  for (ItemBase* item : *gophers) {
    if (auto* gopher = dynamic_cast<ItemGopher*>(item)) gopher->setCountMatched(0);
  }
}

void GopherControl::tryHandleChange() {
  if (!takeOwedChange()) return;
  const std::vector<ItemBase*>* gophers = level->getElementList(Ele_Gopher);
  if (gophers == nullptr || gophers->empty()) return;
  happenChangedList.clear();
  for (ItemBase* item : *gophers) {
    auto* gopher = dynamic_cast<ItemGopher*>(item);
    if (gopher == nullptr || !gopher->isReality() || !isChangeCell(gopher->Column, gopher->Row)) continue;
    // A count above zero spares this gopher one growth and is used up here, so the next change
    // starts from zero again.
    if (gopher->CountMatched() > 0) {
      gopher->setCountMatched(0);
    } else if (gopher->ItemLevel() <= kGrowLimit) {
      gopher->setItemLevel(gopher->ItemLevel() + 1);
      happenChangedList.push_back(gopher);
    }
  }
  if (happenChangedList.empty()) return;
  changeWaitTime = MatchConfig::Cof_Time_GopherChange;
  // Progress drops by one for each gopher that grew: with three in the list, a progress of 10
  // becomes 7.
  if (int32_t* progress = level->missionProgressList.tryGet(Mission_Gopher)) {
    *progress = wrapSub(*progress, static_cast<int32_t>(happenChangedList.size()));
  }
  // The message gets a pointer to the member list, which is emptied right after Post.
  MsgFactory::NewMsgGopherAutoUpgrade(&happenChangedList)->Post();
  happenChangedList.clear();
}

}  // namespace MatchThree
