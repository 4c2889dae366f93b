#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// 2x2 box of eight coloured dynamite sticks. A match takes a stick of its colour; a hit without a
// colour takes one at random, outer sticks first. At level 0 its control sets it off.
class ItemDynamiteBox : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t DynamiteNum = 8;
  using DynamiteList = std::array<PiecesType, DynamiteNum>;

  explicit ItemDynamiteBox(ItemDynamiteBox* root);
  static ItemDynamiteBox* create(ItemArena& arena, int32_t column, int32_t row);

  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  // The root's sticks, index 0 to 7.
  const DynamiteList& getDynamiteTypeList() const;
  bool isContainDynamite(PiecesType type) const;
  // Clears the last stick of that colour; for PiecesType_None one drawn with the board generator.
  void eliminateDynamite(PiecesType matchPiecesType);

  std::vector<int32_t> beTargetIndexList;  // root only: scratch list of the random pick

 private:
  DynamiteList dynamiteTypeList{PiecesType_A, PiecesType_E, PiecesType_D, PiecesType_B,
                                PiecesType_A, PiecesType_E, PiecesType_D, PiecesType_B};
};

}  // namespace MatchThree
