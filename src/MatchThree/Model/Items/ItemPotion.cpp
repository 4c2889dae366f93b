/*
 * Links four cells into a rack whose level and colours are kept on the root. A hit on any cell
 * notes its SortIndex in the static firstBrokenIndex and is forwarded to the root, which lowers
 * the level and clears potions. Because all racks share that index, one hit must finish before the
 * next begins, and the root resets it before each return.
 */
#include "MatchThree/Model/Items/ItemPotion.h"

#include <algorithm>

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"
#include "MatchThree/Model/MatchRandom.h"

namespace MatchThree {

namespace {

// SortIndex of the cells in the order of the common layout: upper-left, upper-right, lower-right,
// lower-left.
constexpr std::array<int32_t, 4> kSortIndexInLayoutOrder{0, 1, 3, 2};

}  // namespace

ItemPotion::ItemPotion(ItemPotion* root, int32_t sortIndex)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Potion), root, ItemType_Potion, PotionNum),
      SortIndex(sortIndex) {}

ItemPotion* ItemPotion::create(ItemArena& arena, int32_t column, int32_t row, PiecesType p1, PiecesType p2,
                               PiecesType p3, PiecesType p4) {
  std::size_t made = 0;
  // The counter hands out SortIndex in creation order, so the third cell made gets 3, the
  // lower-right one.
  ItemPotion* root = ItemLinkLayout::makeGroup<ItemPotion>(
      column, row, ItemLinkLayout::SquareFromLeftTop, ItemLinkLayout::SquareFromLeftTopCorners,
      [&](ItemPotion* r) { return arena.make<ItemPotion>(r, kSortIndexInLayoutOrder[made++]); });
  root->setPotionType(p1, p2, p3, p4);
  root->setBrokenIdRing(PotionNum, -1);
  return root;
}

bool ItemPotion::itemNeedPiecesRoundMatch(PiecesType matchType) { return isContainPotion(matchType); }

bool ItemPotion::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  // A colour effect is accepted whatever colours remain; other colour matches need their colour
  // still in the rack.
  return matchRoundInfo.matchType == MatchType_Color &&
         (matchRoundInfo.effectType == PiecesEffect_Color || isContainPotion(matchRoundInfo.piecesType));
}

bool ItemPotion::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  // Only the first cell reached writes the index. A hit on the lower-left cell stores 2, and the
  // root, seeing it already set, leaves it alone.
  if (firstBrokenIndex == -1) firstBrokenIndex = SortIndex;
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  const int32_t level = itemLevel;
  // The level is tested first, so an empty rack does not record the match. A match already
  // recorded is refused, which stops one match from hitting through several cells.
  if (level <= 0 || isBrokenIDRepeatOrRecord(matchInfo.matchUUID)) {
    firstBrokenIndex = -1;
    return false;
  }
  // Only a hit stronger than the remaining level empties the rack at once: level 2 minus 3 is -1,
  // so all four colours go. The 64-bit subtraction cannot overflow.
  if (static_cast<int64_t>(level) - static_cast<int64_t>(decreaseLevel) < 0) {
    itemLevel = 0;
    potionTypeList.fill(PiecesType_None);
  } else {
    itemLevel = HitRules::levelAfter(level, decreaseLevel);
    eliminatePotion(matchInfo.matchPiecesType, firstBrokenIndex);
  }
  firstBrokenIndex = -1;
  if (itemLevel <= 0) allIntoMatching();
  itemIntoMatchRecover();
  return true;
}

std::array<PiecesType, ItemPotion::PotionNum>& ItemPotion::getPotionTypeList() {
  // Reading through the root gives every cell the same colours; the arrays of the other cells are
  // not consulted.
  return potionRoot()->potionTypeList;
}

bool ItemPotion::isContainPotion(PiecesType colour) {
  const auto& list = getPotionTypeList();
  return std::find(list.begin(), list.end(), colour) != list.end();
}

void ItemPotion::setPotionType(PiecesType p1, PiecesType p2, PiecesType p3, PiecesType p4) {
  potionTypeList = {p1, p2, p3, p4};
}

void ItemPotion::eliminatePotion(PiecesType colour, int32_t index) {
  // This is the object's own array, not the root's, so the call belongs on the root, as in the hit
  // path.
  auto& list = potionTypeList;
  const bool indexValid = index >= 0 && index < PotionNum;
  if (colour != PiecesType_None) {
    if (indexValid && list[index] == colour) {
      list[index] = PiecesType_None;
      return;
    }
    // With colours A, B, A, C, colour A at index 2 clears slot 2, but at index 1 it clears slot 0.
    // A colour not in the rack clears nothing.
    const auto found = std::find(list.begin(), list.end(), colour);
    if (found != list.end()) *found = PiecesType_None;
    return;
  }
  if (indexValid && list[index] != PiecesType_None) {
    list[index] = PiecesType_None;
    return;
  }
  // The search wraps, so a start of 2 tries slots 2, 3, 0 and 1. If all are empty, nothing
  // changes.
  const int32_t start = MatchRandom::RandomInt(0, PotionNum - 1);
  for (int32_t i = 0; i < PotionNum; ++i) {
    PiecesType& potion = list[(start + i) % PotionNum];
    if (potion != PiecesType_None) {
      potion = PiecesType_None;
      return;
    }
  }
}

}  // namespace MatchThree
