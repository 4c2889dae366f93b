#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A lamp that its control raises again after a hit that leaves it lit.
class ItemLamp : public ItemWithTraits<ItemBase> {
 public:
  static constexpr int32_t ItemLampRecoverCountDownDefault = 1;

  explicit ItemLamp(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  int32_t getRecoverCountDown() const { return RecoverCountDown; }
  void decreaseRecoverCountDown() {
    if (RecoverCountDown > 0) --RecoverCountDown;
  }
  void resetRecoverCountDown() { RecoverCountDown = ItemLampRecoverCountDownDefault; }
  // Raises a lamp at level 1 or less by one; whether it was below 2.
  bool tryUpgrade();

  int32_t RecoverCountDown = ItemLampRecoverCountDownDefault;
};

// A permanent box: a hit at level 1 arms it to strike instead of lowering it.
class ItemMagicBox : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemMagicBox(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  bool decreaseCDTime(float dTime);

  EleMBState MagicBoxState = MB_State_Normal;
  float CutDownTime = 0.0f;
};

// A permanent cauldron; a hit that would empty it leaves level 1 and makes it spread.
class ItemCauldron : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemCauldron(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  int32_t getMaxLevel() const { return 3; }

  bool NeedSpread = false;
};

// An egg that broods pieces once its hits are used up; it never drops below level 1.
class ItemEgg : public ItemWithTraits<ItemBase> {
 public:
  ItemEgg(int32_t column, int32_t row, int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  bool decreaseCDTime(float dTime);
  bool isBroodEnable() const;
  int32_t getMaxLevel() const { return 3; }

  bool NeedBrood = false;
  EleEggState EggState = Egg_State_Normal;
  std::vector<std::pair<int32_t, float>> waitTimeList;  // kept by the egg's control
  float CutDownTime = 0.0f;
  int32_t FreezeRound = 0;
};

}  // namespace MatchThree
