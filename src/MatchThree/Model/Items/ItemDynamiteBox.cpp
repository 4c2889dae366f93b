/*
 * Builds the 2x2 dynamite box and removes its sticks as hits arrive. The list of stick colours
 * lives on the root and decides which round matches the box accepts. An accepted hit lowers the
 * root's level, then empties one slot through eliminateDynamite, or all slots when it is stronger
 * than the level. Emptied slots hold PiecesType_None and keep their place, so the other indices do
 * not shift.
 */
#include "MatchThree/Model/Items/ItemDynamiteBox.h"

#include <algorithm>

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchRandom.h"

namespace MatchThree {

ItemDynamiteBox::ItemDynamiteBox(ItemDynamiteBox* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_DynamiteBox), root, ItemType_DynamiteBox, DynamiteNum) {}

ItemDynamiteBox* ItemDynamiteBox::create(ItemArena& arena, int32_t column, int32_t row) {
  ItemDynamiteBox* root = ItemLinkLayout::makeGroup<ItemDynamiteBox>(
      column, row, ItemLinkLayout::SquareFromLeftTop, ItemLinkLayout::SquareFromLeftTopCorners,
      [&](ItemDynamiteBox* r) { return arena.make<ItemDynamiteBox>(r); });
  root->setBrokenIdRing(DynamiteNum, -1);
  // The random pick's scratch list never holds more than the sticks, so hits allocate nothing.
  root->beTargetIndexList.reserve(DynamiteNum);
  return root;
}

const ItemDynamiteBox::DynamiteList& ItemDynamiteBox::getDynamiteTypeList() const {
  return static_cast<const ItemDynamiteBox*>(getRootObject())->dynamiteTypeList;
}

bool ItemDynamiteBox::isContainDynamite(PiecesType type) const {
  const DynamiteList& list = getDynamiteTypeList();
  return std::find(list.begin(), list.end(), type) != list.end();
}

bool ItemDynamiteBox::itemNeedPiecesRoundMatch(PiecesType matchType) { return isContainDynamite(matchType); }

bool ItemDynamiteBox::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  // A colour effect reaches the box whatever sticks are left; a plain colour match needs a stick
  // of its colour.
  return matchRoundInfo.matchType == MatchType_Color &&
         (isContainDynamite(matchRoundInfo.piecesType) || matchRoundInfo.effectType == PiecesEffect_Color);
}

void ItemDynamiteBox::eliminateDynamite(PiecesType matchPiecesType) {
  auto* root = static_cast<ItemDynamiteBox*>(getRootObject());
  DynamiteList& list = root->dynamiteTypeList;
  // A hit with a colour takes the matching stick with the highest index, and leaves the list alone
  // if there is none.
  if (matchPiecesType != PiecesType_None) {
    for (int32_t i = DynamiteNum - 1; i >= 0; --i) {
      if (list[static_cast<std::size_t>(i)] == matchPiecesType) {
        list[static_cast<std::size_t>(i)] = PiecesType_None;
        return;
      }
    }
    return;
  }
  // A hit without a colour picks at random among the sticks at indices 4 to 7, and turns to 0 to 3
  // only when those are all gone.
  std::vector<int32_t>& targets = root->beTargetIndexList;
  targets.clear();
  for (int32_t i = 4; i <= 7; ++i)
    if (list[static_cast<std::size_t>(i)] != PiecesType_None) targets.push_back(i);
  if (targets.empty())
    for (int32_t i = 0; i <= 3; ++i)
      if (list[static_cast<std::size_t>(i)] != PiecesType_None) targets.push_back(i);
  // Without this return an empty box would ask for a random number between 0 and -1.
  if (targets.empty()) return;
  const int32_t pick = MatchRandom::RandomInt(0, static_cast<int32_t>(targets.size()) - 1);
  // The pick is a position in targets, not a slot: with targets 5 and 7, pick 1 empties slot 7.
  list[static_cast<std::size_t>(targets[static_cast<std::size_t>(pick)])] = PiecesType_None;
}

bool ItemDynamiteBox::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  // The level is tested first, so a box at level 0 records no ID.
  if (itemLevel <= 0 || isBrokenIDRepeatOrRecord(matchInfo.matchUUID)) return false;
  const int64_t remaining = static_cast<int64_t>(itemLevel) - decreaseLevel;
  // Strength 3 at level 2 gives -1, which empties every slot at once and stores level 0 instead of
  // the negative value.
  if (remaining < 0) {
    itemLevel = 0;
    dynamiteTypeList.fill(PiecesType_None);
  } else {
    itemLevel = static_cast<int32_t>(std::min<int64_t>(remaining, INT32_MAX));
    eliminateDynamite(matchInfo.matchPiecesType);
  }
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
