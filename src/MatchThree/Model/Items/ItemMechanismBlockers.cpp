/*
 * Holds the hit rules of four blockers that do not simply run down to removal. Each hit method
 * returns whether it accepted the hit, and a lowered level is worked out in 64 bits before it is
 * narrowed. Only the lamp enters its removal here; the box, cauldron and egg set a state or flag
 * instead and refuse further hits while it stands.
 */
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"

#include <algorithm>

#include "MatchThree/Model/Items/ItemCountDown.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

namespace {

// L - d without overflow.
int64_t afterHit(int32_t level, int32_t decreaseLevel) {
  return static_cast<int64_t>(level) - static_cast<int64_t>(decreaseLevel);
}

// Clamps instead of wrapping: level 1 with a strength of INT32_MIN gives 2147483649, which is
// stored as 2147483647.
int32_t toLevel(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

ItemLamp::ItemLamp(int32_t level) : ItemWithTraits(itemTraitsFamily1(ItemType_Lamp), ItemType_Lamp, level) {}

bool ItemLamp::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  const int32_t level = ItemLevel();
  if (level <= 0) return false;
  const int64_t remaining = afterHit(level, decreaseLevel);
  if (remaining <= 0) {
    setItemLevel(0);
    setMatchState(MatchState_Matching);
    MatchProcessTime = itemMatchProcessTime();
  } else {
    setItemLevel(toLevel(remaining));
    // Two against the default of 1, so after such a hit decreaseRecoverCountDown must run twice to
    // reach 0.
    RecoverCountDown = 2;
  }
  itemIntoMatchRecover();  // nothing for a lamp on its way out
  return true;
}

bool ItemLamp::tryUpgrade() {
  const int32_t level = ItemLevel();
  if (level <= 1) setItemLevel(level + 1);
  return level < 2;
}

ItemMagicBox::ItemMagicBox(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_MagicBox), ItemType_MagicBox, level) {
  setIsPermanent(true);
}

bool ItemMagicBox::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  if (MagicBoxState != MB_State_Normal) return false;
  const int32_t level = ItemLevel();
  // The strength is ignored: from level 3, two hits leave 2 and then 1, and the third arms the box
  // while the level stays 1.
  if (level == 1) {
    MagicBoxState = MB_State_WaitStrike;
    CutDownTime = MatchConfig::Cof_MagicBoxWaitStrikeTime;
  } else {
    setItemLevel(toLevel(afterHit(level, 1)));
    itemIntoMatchRecover();
  }
  return true;
}

bool ItemMagicBox::decreaseCDTime(float dTime) { return decreaseCountDown(CutDownTime, dTime); }

ItemCauldron::ItemCauldron(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Cauldron), ItemType_Cauldron, level) {
  setIsPermanent(true);
}

bool ItemCauldron::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  const int32_t level = ItemLevel();
  if (NeedSpread || level == 0) return false;
  const int64_t remaining = afterHit(level, decreaseLevel);
  // At level 3, a strength of 2 leaves 1 and starts a recover; a strength of 3 also leaves 1 but
  // sets NeedSpread, with no recover.
  if (remaining <= 0) {
    setItemLevel(1);
    NeedSpread = true;
  } else {
    setItemLevel(toLevel(remaining));
    itemIntoMatchRecover();
  }
  return true;
}

ItemEgg::ItemEgg(int32_t column, int32_t row, int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Egg), ItemType_Egg, level) {
  setColumnRow(column, row);
}

bool ItemEgg::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  // A frozen egg, or one already due to brood, refuses the hit before its level is touched.
  if (NeedBrood || FreezeRound > 0) return false;
  const int32_t level = ItemLevel();
  const int64_t remaining = afterHit(level, decreaseLevel);
  if (remaining <= 0) {
    NeedBrood = true;
    if (level > 1) setItemLevel(1);
  } else {
    setItemLevel(toLevel(remaining));
    itemIntoMatchRecover();
  }
  return true;
}

bool ItemEgg::decreaseCDTime(float dTime) { return decreaseCountDown(CutDownTime, dTime); }

// Brooding also waits for the last hit's recover to end and for waitTimeList to run empty.
bool ItemEgg::isBroodEnable() const {
  return NeedBrood && FreezeRound == 0 && EggState == Egg_State_Normal &&
         MatchRecoverState() == MatchRecover_None && waitTimeList.empty();
}

}  // namespace MatchThree
