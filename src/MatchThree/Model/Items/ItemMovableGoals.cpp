/*
 * Defines three goal items on the shared movable base that differ in how they take hits. The
 * lantern counts them, the frog turns away effects and round matches alike, and the bowtie filters
 * them by IsClosed. Each constructor sets its own item type after the base has set none.
 */
#include "MatchThree/Model/Items/ItemMovableGoals.h"

#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemLantern::ItemLantern(int32_t level) : ItemMovableCommon(Ele_Lantern, level) {
  ItemType = ItemType_Lantern;
}

bool ItemLantern::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  // The base rule decides first, so a refused hit leaves the count unchanged.
  const bool accepted = ItemMovableCommon::itemMatchDecreaseLevel(decreaseLevel, matchInfo);
  if (accepted) ++CountMatched;
  return accepted;
}

ItemFrog::ItemFrog(int32_t level) : ItemMovableCommon(Ele_Frog, level) { ItemType = ItemType_Frog; }

bool ItemFrog::itemNeedEffectMatch(MatchTypeEnum matchType) {
  (void)matchType;
  return false;
}

bool ItemFrog::itemNeedPiecesRoundMatch(PiecesType matchType) {
  (void)matchType;
  return false;
}

bool ItemFrog::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  (void)matchRoundInfo;
  return false;
}

ItemBowtie::ItemBowtie(bool isClosed) : ItemMovableCommon(Ele_Bowtie, 1), IsClosed(isClosed) {
  ItemType = ItemType_Bowtie;
}

bool ItemBowtie::itemNeedEffectMatch(MatchTypeEnum matchType) {
  // The drill is tested apart, so it passes whatever IsPropMatchType returns for it; the two round
  // tests make no such exception.
  if (IsClosed && matchType != MatchType_Drill) return MatchDefine::IsPropMatchType(matchType);
  return true;
}

bool ItemBowtie::itemNeedPiecesRoundMatch(PiecesType matchType) {
  return !IsClosed && ItemMovableCommon::itemNeedPiecesRoundMatch(matchType);
}

bool ItemBowtie::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  return !IsClosed && ItemMovableCommon::itemNeedEffectRoundMatch(matchRoundInfo);
}

}  // namespace MatchThree
