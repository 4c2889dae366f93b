#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

// Works off the hits on a line of ice held by a root (ice crushers, metal tubes): while the root's
// level is below the ice it still holds, its farthest ice part is crushed, one per crush time, each
// scoring; with no ice left the root itself goes and counts for its mission. At most one root ends per
// update. Item is the line's item class; Post(item) posts the kind's work message.
template <class Item, MyElement Element, void (*Post)(Item*)>
class IceLineCrushControl : public BaseControl {
 public:
  explicit IceLineCrushControl(MatchDataPool* level) : BaseControl(level) {}

  void update(float dTime) override { checkWork(dTime); }

  bool handleComplete() override {
    const std::vector<ItemBase*>* items = level == nullptr ? nullptr : level->getElementList(Element);
    if (items == nullptr) return true;
    for (ItemBase* item : *items) {
      auto* root = dynamic_cast<Item*>(item);
      if (root != nullptr && root->isReality() && root->IsCrushWork) return false;
    }
    return true;
  }

 private:
  void checkWork(float dTime) {
    if (level == nullptr) return;
    const std::vector<ItemBase*>* items = level->getElementList(Element);
    if (items == nullptr) return;
    // By index, re-reading the size: a crushed part leaves the list.
    for (std::size_t i = 0; i < items->size(); ++i) {
      auto* root = dynamic_cast<Item*>((*items)[i]);
      if (root == nullptr || !root->isReality()) continue;
      if (root->IsCrushWork) {
        root->CrushWorkDuration -= dTime;
        if (root->CrushWorkDuration > 0.0f) continue;
        root->IsCrushWork = false;
      }
      if (root->RemainIceCount > 0) {
        if (root->ItemLevel() < root->RemainIceCount) crushOne(root);
        continue;
      }
      finish(root);
      return;
    }
  }

  void crushOne(Item* root) {
    std::vector<ItemMultiLink*>& parts = root->getLinkedObject();
    if (parts.empty()) {
      root->RemainIceCount = 0;
      return;
    }
    --root->RemainIceCount;
    ItemMultiLink* part = parts.back();
    part->setMatchState(MatchState_Matching);
    part->MatchProcessTime = part->itemMatchProcessTime();
    level->removeElementTypeRecord(part);
    root->removeLinkedObject(part);
    root->IsCrushWork = true;
    root->CrushWorkDuration = MatchConfig::Cof_Time_IceCrusherWorkEveryTime;
    if (GameDirector::hasInstance()) {
      if (ScoreControl* score = GameDirector::getInstance()->getScoreControl())
        score->itemMatchGetScore(MatchInfoDef(MatchType_None), root, root->Column, root->Row, 1);
    }
    Post(root);
  }

  void finish(Item* root) {
    root->setMatchState(MatchState_Matching);
    root->MatchProcessTime = MatchConfig::Cof_MatchTime_ItemIceCrusherLast;
    level->removeElementTypeRecord(root);
    if (GameDirector::hasInstance()) {
      if (MissionControl* mission = GameDirector::getInstance()->getMissionControl())
        mission->completeItemMatchMission(root, root->Column, root->Row, 1);
    }
  }
};

}  // namespace MatchThree
