#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemBase;

// One pending break: the obstacle's id, the items made or raised around it (a pooled list this control
// owns until the break takes effect) and the seconds left until then.
struct ItemBreakInfo {
  ItemBreakInfo(uint64_t breakItemId, std::vector<ItemBase*>* createOrUpgradeItemList, float breakDuration)
      : breakItemId(breakItemId),
        createOrUpgradeItemList(createOrUpgradeItemList),
        breakDuration(breakDuration) {}

  uint64_t breakItemId = 0;
  std::vector<ItemBase*>* createOrUpgradeItemList = nullptr;
  float breakDuration = 0.0f;
};

// Base of the controls of elements that leave other elements around them when they break. An obstacle hit
// down to level 0 is recorded; on the next update the configured element is made (or raised) at each
// accepted offset cell, locked and indexed but kept off the board; once the break's delay has run out the
// items join the board and MsgItemBreakOver is posted. The turn stays open until then.
class ItemBreakControl : public BaseControl {
 public:
  // Called by the match control after every hit on an item of the control's element.
  virtual void happenTargetItemMatch(ItemBase* item);

  void update(float dTime) override;
  bool handleComplete() override;
  void reserveForLevel(std::size_t cells) override;

  // Whether a new item made by a pending break waits at the cell.
  bool isExistNewCreateNotAddToCB(int32_t column, int32_t row) const;

  MyElement breakEleType = Ele_None;
  MyElement breakCreateEleType = Ele_None;
  int32_t breakCreateEleLevel = 1;
  MissionTypeEnum breakCreateMissionType = Mission_None;
  float breakDuration = 0.0f;
  std::vector<CoordinateInt> breakRangeOffsetPos;
  std::vector<ItemBase*> recordBreakItemList;
  OrderedMap<int32_t, ItemBase*> newCreateNotAddToCBItemList;
  std::vector<ItemBreakInfo> waitBreakTakeEffectList;

  virtual void checkCreateNewBreak();
  // After a handled item's break was queued; subclasses post their own message here.
  virtual void onItemBreaked(ItemBase* item, const std::vector<ItemBase*>* createOrUpgradeItemList);
  virtual bool isBreakEnableAtColumnRow(int32_t column, int32_t row);
  virtual void onCreateOrUpgradeItem(ItemBase* item, bool newCreate);
  virtual ItemBase* tryGetExistItem(int32_t column, int32_t row, MyElement eleType);
  virtual void checkBreakTakeEffect(float dTime);

 protected:
  explicit ItemBreakControl(MatchDataPool* level);

  // The base rule, a middle item that is not permanent, and a bottom layer that is empty or ice: the cells
  // that may be iced over.
  bool isIceBreakEnableAtColumnRow(int32_t column, int32_t row);

 private:
  void addMissionTarget();
};

}  // namespace MatchThree
