#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// A 2x2 penguin house. It stays on the board at level 0 until its control releases the penguins and
// removes it; its number keys the cells where its penguins may appear.
class ItemPenguinHouse : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemPenguinHouse(ItemPenguinHouse* root, int32_t level, int32_t numberId);
  static ItemPenguinHouse* create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                                  int32_t numberId);

  // Kept on the root.
  int32_t getNumberId() const;
  void setNumberId(int32_t value);

  int32_t numberId;
};

}  // namespace MatchThree
