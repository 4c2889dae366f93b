/*
 * Keeps the lookup list of kind rows and works out from a row which hits count, how long removal
 * and recovery last and what the base score is. Families file pointers to their rows, and the
 * lookups scan that list in filing order, so the first row wins if two share a type or an element.
 */
#include "MatchThree/Model/Items/ItemKindTraits.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

namespace {

// Function-local so that families filed from other files' static initialisers find it constructed.
std::vector<const ItemKindTraits*>& registry() {
  static std::vector<const ItemKindTraits*> rows;
  return rows;
}

}  // namespace

ItemKindTraitsFamily::ItemKindTraitsFamily(std::span<const ItemKindTraits> rows) {
  // The rows are not copied, so the family's array must live as long as lookups or items use it.
  for (const ItemKindTraits& row : rows) registry().push_back(&row);
}

bool ItemKindTraits::holds(HitWhen when, const ItemBase& item) {
  switch (when) {
    case HitWhen::Never:
      return false;
    case HitWhen::Always:
      return true;
    case HitWhen::LevelAbove0:
      return item.ItemLevel() > 0;
    case HitWhen::LevelAbove1:
      return item.ItemLevel() > 1;
    case HitWhen::LevelBelow2:
      return item.ItemLevel() < 2;
    case HitWhen::Idle:
      return item.isMatchStateNone();
    case HitWhen::IdleLevelAbove0:
      return item.isMatchStateNone() && item.ItemLevel() > 0;
  }
  // Reached only by a value outside the enumerators, which then counts as no hit.
  return false;
}

bool ItemKindTraits::effectRoundHit(const ItemBase& item, const MatchRoundInfoDef& round) const {
  // The colour condition comes first: a side effect of another match type is refused even when the
  // row says Always.
  if (effectRoundColourOnly && round.matchType != MatchType_Color) return false;
  return holds(effectRound, item);
}

float ItemKindTraits::matchProcessTime() const { return processTime != nullptr ? *processTime : 0.0f; }

float ItemKindTraits::matchRecoverTime() const {
  if (recoverTime == nullptr) return 0.0f;
  if (recoverZeroInModel2 && MatchConfig::Cof_MatchModel == 2) return 0.0f;
  return *recoverTime;
}

// The pointer is tested, not the value, so a configured score of 0 stays 0 and does not fall back
// to fixedScore.
int32_t ItemKindTraits::baseScore() const { return score != nullptr ? *score : fixedScore; }

const ItemKindTraits* ItemKindTraits::find(ItemTypeEnum itemType) {
  for (const ItemKindTraits* row : registry())
    if (row->itemType == itemType) return row;
  return nullptr;
}

const ItemKindTraits* ItemKindTraits::findByElement(MyElement element) {
  for (const ItemKindTraits* row : registry())
    if (row->element == element) return row;
  return nullptr;
}

// The span views the list's own storage. Filing another row can move that storage, so take the
// span afresh after any filing.
std::span<const ItemKindTraits* const> ItemKindTraits::allRows() { return registry(); }

const ItemKindTraits& ItemKindTraits::of(ItemTypeEnum itemType) {
  const ItemKindTraits* row = find(itemType);
  if (row == nullptr) throw std::logic_error("no kind traits for item type " + std::to_string(itemType));
  return *row;
}

}  // namespace MatchThree
