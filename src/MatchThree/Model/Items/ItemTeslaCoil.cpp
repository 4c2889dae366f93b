/*
 * Builds the six-cell coil and lets hits in only through takesHits(), which needs the root's door
 * open and a level above 0. The coil's traits row sets no hit hook, so the three overrides here
 * decide.
 */
#include "MatchThree/Model/Items/ItemTeslaCoil.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemTeslaCoil::ItemTeslaCoil(ItemTeslaCoil* root, int32_t level, int32_t collectCountNeed,
                             int32_t collectSort)
    : ItemWithTraits(itemTraitsFamily2(ItemType_TeslaCoil), root, ItemType_TeslaCoil, level),
      CollectCountNeed(collectCountNeed),
      CollectSort(collectSort) {
  levelZeroIntoMatching = false;
}

ItemTeslaCoil* ItemTeslaCoil::create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                                     int32_t collectCountNeed, int32_t collectSort) {
  ItemTeslaCoil* root = ItemLinkLayout::makeGroup<ItemTeslaCoil>(
      column, row, MatchDefine::SixPosOffsetLeftBottomList, {},
      [&](ItemTeslaCoil* r) { return arena.make<ItemTeslaCoil>(r, level, collectCountNeed, collectSort); });
  // The ring is sized from the starting level, so a coil created at level 3 passes 3.
  root->setBrokenIdRing(level, -1);
  return root;
}

bool ItemTeslaCoil::itemNeedEffectMatch(MatchTypeEnum matchType) {
  (void)matchType;
  return takesHits();
}

bool ItemTeslaCoil::itemNeedPiecesRoundMatch(PiecesType matchType) {
  (void)matchType;
  return takesHits();
}

// An effect beside an open coil counts only if it is a colour effect; itemNeedEffectMatch ignores
// the type.
bool ItemTeslaCoil::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  return takesHits() && matchRoundInfo.matchType == MatchType_Color;
}

}  // namespace MatchThree
