/*
 * Builds the 2x2 blockers and decides what a hit does to them. A static create() makes the cells
 * in the arena through ItemLinkLayout::makeGroup and returns the root, after setting the ring on
 * it for the kinds that have one. Where a kind overrides itemMatchDecreaseLevel, gopher and jelly
 * bomb forward the hit to the root, while fruit dish and jelly cake handle it in the cell that was
 * hit.
 */
#include "MatchThree/Model/Items/ItemSquareBlockers.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"

namespace MatchThree {

namespace {

// Each cell is built from the same args, so they are passed on by name and not moved. Both arms of
// the conditional are cast to one span type because the array and the empty list have none in
// common.
template <class T, class... Args>
T* makeLeftTopSquare(ItemArena& arena, int32_t column, int32_t row, bool corners, Args... args) {
  return ItemLinkLayout::makeGroup<T>(
      column, row, ItemLinkLayout::SquareFromLeftTop,
      corners ? std::span<const SquareCornerTypeEnum>(ItemLinkLayout::SquareFromLeftTopCorners)
              : std::span<const SquareCornerTypeEnum>(),
      [&](T* root) { return arena.make<T>(root, args...); });
}

}  // namespace

ItemBush::ItemBush(ItemBush* root, int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Bush), root, ItemType_Bush, level) {}

ItemBush* ItemBush::create(ItemArena& arena, int32_t column, int32_t row, int32_t level) {
  ItemBush* root = makeLeftTopSquare<ItemBush>(arena, column, row, false, level);
  root->setBrokenIdRing(5, 5);
  return root;
}

ItemFruitDish::ItemFruitDish(ItemFruitDish* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_FruitDish), root, ItemType_FruitDish, FruitNum) {}

ItemFruitDish* ItemFruitDish::create(ItemArena& arena, int32_t column, int32_t row) {
  return makeLeftTopSquare<ItemFruitDish>(arena, column, row, true);
}

// Works through ItemLevel() and setItemLevel(), which this class leaves to ItemMultiLink, instead
// of touching itemLevel.
bool ItemFruitDish::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  const int32_t level = ItemLevel();
  if (level <= 0) return false;
  setItemLevel(levelAfterHit(level, decreaseLevel));
  if (ItemLevel() != 0) {
    itemIntoMatchRecover();  // this cell's own recover
  } else {
    allIntoMatching();
  }
  return true;
}

ItemGopher::ItemGopher(ItemGopher* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Gopher), root, ItemType_Gopher, GopherLevel) {}

ItemGopher* ItemGopher::create(ItemArena& arena, int32_t column, int32_t row) {
  ItemGopher* root = makeLeftTopSquare<ItemGopher>(arena, column, row, true);
  root->setBrokenIdRing(16, 16);
  return root;
}

// Any cell may be asked; the unchecked cast holds because create() makes the whole group of
// ItemGopher cells.
int32_t ItemGopher::CountMatched() const {
  return static_cast<const ItemGopher*>(getRootObject())->countMatched;
}

void ItemGopher::setCountMatched(int32_t value) {
  static_cast<ItemGopher*>(getRootObject())->countMatched = value;
}

bool ItemGopher::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  // The level is tested first, so a hit on an emptied gopher does not get as far as
  // isBrokenIDRepeatOrRecord.
  if (itemLevel <= 0 || isBrokenIDRepeatOrRecord(matchInfo.matchUUID)) return false;
  itemLevel = levelAfterHit(itemLevel, decreaseLevel);
  if (itemLevel <= 0) {
    // Read once, before the state changes, so that root and linked cells get the same time.
    const float processTime = itemMatchProcessTime();
    setMatchState(MatchState_Matching);
    MatchProcessTime = processTime;
    for (std::size_t i = 0; i < linkedList.size(); ++i) {
      linkedList[i]->setMatchState(MatchState_Matching);
      linkedList[i]->MatchProcessTime = processTime;
    }
  } else {
    itemIntoMatchRecover();
  }
  // After the forwarding above, this is the root's field, the one CountMatched() reads; the
  // emptying hit counts too.
  ++countMatched;
  return true;
}

ItemIceCubeBear::ItemIceCubeBear(ItemIceCubeBear* root, int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_IceCubeBear), root, ItemType_IceCubeBear, level) {}

// Uses the lower-left lists instead of makeLeftTopSquare, to agree with GetLeftBottomCoor(), which
// returns the root's cell.
ItemIceCubeBear* ItemIceCubeBear::create(ItemArena& arena, int32_t column, int32_t row, int32_t level) {
  ItemIceCubeBear* root = ItemLinkLayout::makeGroup<ItemIceCubeBear>(
      column, row, ItemLinkLayout::SquareFromLeftBottom, ItemLinkLayout::SquareFromLeftBottomCorners,
      [&](ItemIceCubeBear* r) { return arena.make<ItemIceCubeBear>(r, level); });
  root->setBrokenIdRing(level, -1);
  return root;
}

ItemJellyBomb::ItemJellyBomb(ItemJellyBomb* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_JellyBomb), root, ItemType_JellyBomb, JellyBombLevel) {}

ItemJellyBomb* ItemJellyBomb::create(ItemArena& arena, int32_t column, int32_t row) {
  return makeLeftTopSquare<ItemJellyBomb>(arena, column, row, true);
}

bool ItemJellyBomb::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  if (itemLevel <= 0) return false;
  itemLevel = levelAfterHit(itemLevel, decreaseLevel);
  // The hit that empties the bomb starts no recover but still returns true; a further hit at level
  // 0 returns false.
  if (itemLevel > 0) itemIntoMatchRecover();
  return true;
}

ItemJellyCake::ItemJellyCake(ItemJellyCake* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_JellyCake), root, ItemType_JellyCake, CellLevel) {}

ItemJellyCake* ItemJellyCake::create(ItemArena& arena, int32_t column, int32_t row) {
  return makeLeftTopSquare<ItemJellyCake>(arena, column, row, true);
}

bool ItemJellyCake::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  if (itemLevel <= 0) return false;
  itemLevel = levelAfterHit(itemLevel, decreaseLevel);
  // Runs even when the level has just reached 0, unlike in the other overrides here.
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
