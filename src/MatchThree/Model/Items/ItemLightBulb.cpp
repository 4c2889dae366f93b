/*
 * Builds a nine-cell bulb and accepts side hits by comparing their colour with the one on the
 * root. The two overrides replace the side-hit rules of the traits row, while the remaining hooks
 * still answer from it.
 */
#include "MatchThree/Model/Items/ItemLightBulb.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemLightBulb::ItemLightBulb(ItemLightBulb* root, int32_t level, PiecesType matchPiecesType)
    : ItemWithTraits(itemTraitsFamily1(ItemType_LightBulb), root, ItemType_LightBulb, level),
      matchPiecesType(matchPiecesType) {}

ItemLightBulb* ItemLightBulb::create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                                     PiecesType matchPiecesType) {
  ItemLightBulb* root = ItemLinkLayout::makeGroup<ItemLightBulb>(
      column, row, MatchDefine::NinePosOffsetLeftTopList, {},
      [&](ItemLightBulb* r) { return arena.make<ItemLightBulb>(r, level, matchPiecesType); });
  root->setBrokenIdRing(level, -1);
  return root;
}

PiecesType ItemLightBulb::getMatchPiecesType() const {
  return static_cast<const ItemLightBulb*>(getRootObject())->matchPiecesType;
}

// Writing to the root changes the answer of all nine cells at once; the copies held by the parts
// are not read.
void ItemLightBulb::setMatchPiecesType(PiecesType value) {
  static_cast<ItemLightBulb*>(getRootObject())->matchPiecesType = value;
}

bool ItemLightBulb::itemNeedPiecesRoundMatch(PiecesType matchType) {
  return matchType == getMatchPiecesType();
}

bool ItemLightBulb::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  // For a bulb of PiecesType_A, a colour match of PiecesType_E is refused unless its effect is
  // PiecesEffect_Color. A match type other than MatchType_Color is refused even when the colour
  // fits.
  return matchRoundInfo.matchType == MatchType_Color && (matchRoundInfo.piecesType == getMatchPiecesType() ||
                                                         matchRoundInfo.effectType == PiecesEffect_Color);
}

}  // namespace MatchThree
