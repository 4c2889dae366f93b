/*
 * Builds the 3x3 gallery and takes its ducks down through two stages. Level and stage are kept on
 * the root, to which parts forward their hits. Round matches are accepted in stage 0 only.
 */
#include "MatchThree/Model/Items/ItemDuckShooting.h"

#include <algorithm>

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemDuckShooting::ItemDuckShooting(ItemDuckShooting* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_DuckShooting), root, ItemType_DuckShooting, StageZeroLevel) {}

ItemDuckShooting* ItemDuckShooting::create(ItemArena& arena, int32_t column, int32_t row) {
  ItemDuckShooting* root = ItemLinkLayout::makeGroup<ItemDuckShooting>(
      column, row, MatchDefine::NinePosOffsetLeftTopList, {},
      [&](ItemDuckShooting* r) { return arena.make<ItemDuckShooting>(r); });
  root->setBrokenIdRing(15, 15);
  return root;
}

int32_t ItemDuckShooting::getItemStage() const {
  return static_cast<const ItemDuckShooting*>(getRootObject())->itemStage;
}

bool ItemDuckShooting::itemNeedPiecesRoundMatch(PiecesType matchType) {
  return getItemStage() == 0 && ItemWithTraits::itemNeedPiecesRoundMatch(matchType);
}

bool ItemDuckShooting::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  return getItemStage() == 0 && ItemWithTraits::itemNeedEffectRoundMatch(matchRoundInfo);
}

bool ItemDuckShooting::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  if (itemLevel <= 0) return false;
  // IDs are recorded in both stages but compared only in stage 1, so the match that ends the first
  // stage cannot hit again in the second.
  if (itemStage == 1 && checkBrokenIDRepeat(matchInfo.matchUUID)) return false;
  recordBrokenID(matchInfo.matchUUID);
  // A strength larger than the first stage's ducks carries over into the second stage. The loop runs
  // at most twice: the second pass is in stage 1, where it ends either way.
  int64_t a = itemLevel;
  // The 64-bit values keep a - d from overflowing for extreme strengths.
  int64_t d = decreaseLevel;
  for (;;) {
    // With 3 ducks left in stage 0, strength 5 uses 3 to reach stage 1 and takes the other 2 from
    // its 5, leaving level 3. Strength 3 leaves the full 5, and strength 8 or more clears both
    // stages.
    int64_t b = a - d;
    if (b <= 0) {
      if (itemStage == 1) {
        itemLevel = 0;
        allIntoMatching();
        return true;
      }
      itemStage = 1;
      b = StageOneLevel;
    }
    if (a >= d) {
      itemLevel = static_cast<int32_t>(std::clamp<int64_t>(b, 0, INT32_MAX));
      itemIntoMatchRecover();
      return true;
    }
    d -= a;
    a = b;
  }
}

}  // namespace MatchThree
