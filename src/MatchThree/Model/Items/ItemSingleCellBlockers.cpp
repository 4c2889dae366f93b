/*
 * Sets up the single-cell blockers from their family 1 traits and defines how some of them answer
 * hits. The overrides differ in whether strength counts, whether level 0 refuses a hit and when a
 * recover starts. Kinds without an override keep the inherited behaviour.
 */
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"

#include <algorithm>

#include "MatchThree/Model/Items/ItemTraitsFamily1.h"

namespace MatchThree {

namespace {

// Subtracts in 64 bits and clamps to 0 and above, so level 3 hit by 5 gives 0. A negative strength
// raises the level, up to INT32_MAX at most.
int32_t lowered(int32_t level, int32_t decreaseLevel) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(level) - static_cast<int64_t>(decreaseLevel), 0, INT32_MAX));
}

}  // namespace

ItemBlackCandy::ItemBlackCandy(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_BlackCandy), ItemType_BlackCandy, level) {
  setIsLinkItemAppear(true);
}

bool ItemBlackCandy::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  const int32_t level = ItemLevel();
  // The item can remain at level 0, so later hits must be refused here.
  if (level <= 0) return false;
  setItemLevel(lowered(level, decreaseLevel));
  // The emptying hit returns true but starts no recover, unlike ItemCupHolder, which recovers at 0
  // too.
  if (ItemLevel() > 0) itemIntoMatchRecover();
  return true;
}

ItemCatNest::ItemCatNest(int32_t level, bool existCat)
    : ItemWithTraits(itemTraitsFamily1(ItemType_CatNest), ItemType_CatNest, level), ExistCat(existCat) {}

ItemChocMachine::ItemChocMachine(int32_t column, int32_t row)
    : ItemWithTraits(itemTraitsFamily1(ItemType_ChocMachine), ItemType_ChocMachine, 1) {
  // The level is fixed at 1 by the constructor, so callers choose only the cell.
  setIsPermanent(true);
  setColumnRow(column, row);
}

ItemChocolate::ItemChocolate(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Chocolate), ItemType_Chocolate, level) {}

ItemColourStone::ItemColourStone(int32_t level, PiecesType matchPiecesType)
    : ItemWithTraits(itemTraitsFamily1(ItemType_ColourStone), ItemType_ColourStone, level),
      MatchPiecesType(matchPiecesType) {}

bool ItemColourStone::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  // The match must be a colour match first; then either its colour equals the stone's or its
  // effect is the colour effect, whatever colour it carries.
  return matchRoundInfo.matchType == MatchType_Color &&
         (matchRoundInfo.piecesType == MatchPiecesType || matchRoundInfo.effectType == PiecesEffect_Color);
}

ItemCupHolder::ItemCupHolder(int32_t level, int32_t groupID)
    : ItemWithTraits(itemTraitsFamily1(ItemType_CupHolder), ItemType_CupHolder, level), GroupID(groupID) {
  setIsLinkItemAppear(true);
}

bool ItemCupHolder::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  const int32_t level = ItemLevel();
  if (level <= 0) return false;
  // A hit of strength 3 on level 2 leaves 1, since strength is ignored.
  setItemLevel(level - 1);
  itemIntoMatchRecover();
  return true;
}

ItemDogFood::ItemDogFood(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_DogFood), ItemType_DogFood, level) {}

bool ItemDogFood::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  // Accepts every hit without testing the level, so each one restarts the recover and reports
  // success.
  itemIntoMatchRecover();
  return true;
}

ItemHardStone::ItemHardStone(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_HardStone), ItemType_HardStone, level) {}

}  // namespace MatchThree
