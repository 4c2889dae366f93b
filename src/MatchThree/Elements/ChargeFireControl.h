#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// The loop shared by items that are charged by hits, fire once and recharge: Normal -> waiting ->
// (countdown spent) fire -> recovering -> (countdown spent) Normal at the recharged level. Hits move an
// item out of Normal; this control moves it on. An item acts in the first update after its countdown
// was spent.
template <class Item, class State>
class ChargeFireControl : public BaseControl {
 public:
  struct Loop {
    MyElement element;
    State Item::*state;
    State normal;
    State waiting;
    State recovering;
    const float* recoverTime;  // a rules value, read at each firing
    int32_t rechargedLevel;
  };

  ChargeFireControl(MatchDataPool* level, const Loop& loop) : BaseControl(level), loop(loop) {}

  void update(float dTime) override {
    const std::vector<ItemBase*>* items = level->getElementList(loop.element);
    if (items == nullptr) return;
    for (std::size_t i = 0; i < items->size(); ++i) {
      auto* item = dynamic_cast<Item*>((*items)[i]);
      if (item == nullptr) continue;
      State& state = item->*loop.state;
      if (state == loop.recovering) {
        if (!item->decreaseCDTime(dTime)) {
          item->setItemLevel(loop.rechargedLevel);
          state = loop.normal;
        }
      } else if (state == loop.waiting) {
        if (!item->decreaseCDTime(dTime)) {
          fire(item);
          state = loop.recovering;
          item->CutDownTime = *loop.recoverTime;
        }
      }
    }
  }

  bool handleComplete() override {
    const std::vector<ItemBase*>* items = level->getElementList(loop.element);
    if (items == nullptr) return true;
    for (ItemBase* entry : *items) {
      auto* item = dynamic_cast<Item*>(entry);
      if (item != nullptr && item->*loop.state != loop.normal) return false;
    }
    return true;
  }

 protected:
  virtual void fire(Item* item) = 0;

 private:
  Loop loop;
};

}  // namespace MatchThree
