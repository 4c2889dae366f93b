#pragma once

#include <array>
#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// A 2x2 potion rack holding four colours, one per cell. Each accepted hit takes a level and clears one
// potion: the hit's colour, else the potion of the cell the hit arrived through, else a drawn one.
class ItemPotion : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t PotionNum = 4;
  // SortIndex of the cell the current hit arrived through; -1 between hits. Shared by every potion.
  static inline int32_t firstBrokenIndex = -1;
  static void resetFirstBrokenIndex() { firstBrokenIndex = -1; }

  ItemPotion(ItemPotion* root, int32_t sortIndex);
  static ItemPotion* create(ItemArena& arena, int32_t column, int32_t row, PiecesType p1, PiecesType p2,
                            PiecesType p3, PiecesType p4);

  // Asked of the root's colours.
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  int32_t getPotionCount() const { return PotionNum; }
  std::array<PiecesType, PotionNum>& getPotionTypeList();
  bool isContainPotion(PiecesType colour);
  void setPotionType(PiecesType p1, PiecesType p2, PiecesType p3, PiecesType p4);
  // Clears the potion at index when it holds the colour (or, without a colour, is filled); otherwise
  // the first potion of that colour, or without a colour the first filled one from a drawn start.
  void eliminatePotion(PiecesType colour, int32_t index);

  int32_t SortIndex;  // upper-left 0, upper-right 1, lower-left 2, lower-right 3
  std::array<PiecesType, PotionNum> potionTypeList{PiecesType_None, PiecesType_None, PiecesType_None,
                                                   PiecesType_None};  // used on the root

 private:
  ItemPotion* potionRoot() { return static_cast<ItemPotion*>(getRootObject()); }
};

}  // namespace MatchThree
