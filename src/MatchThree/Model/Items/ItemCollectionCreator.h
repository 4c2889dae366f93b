#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// 2x2 ingredient generator. Each ingredient takes three hits (level 4 down to 1); its control then
// makes the ingredient and raises the level again while ingredients remain.
class ItemCollectionCreator : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t CC_Max_Level = 4;

  explicit ItemCollectionCreator(ItemCollectionCreator* root);
  // level: the ingredients it may make.
  static ItemCollectionCreator* create(ItemArena& arena, int32_t column, int32_t row, int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum matchType) override;
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  int32_t getMaxLevel() const { return CC_Max_Level; }
  // On the root.
  int32_t getTotalCollectionCreateNum() const;
  int32_t getRemainCollectionCreateNum() const;
  void setTotalCollectionCreateNum(int32_t num);
  void setRemainCollectionCreateNum(int32_t num);

 private:
  int32_t totalCollectionCreateNum = 0;
  int32_t remainCollectionCreateNum = 0;
};

}  // namespace MatchThree
