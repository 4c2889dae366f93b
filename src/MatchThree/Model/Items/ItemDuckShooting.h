#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// 3x3 duck shooting gallery in two stages: ten ducks, then five more. In the first stage every cell a
// match reaches counts; in the second a match counts once.
class ItemDuckShooting : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t StageZeroLevel = 10;
  static constexpr int32_t StageOneLevel = 5;

  explicit ItemDuckShooting(ItemDuckShooting* root);
  static ItemDuckShooting* create(ItemArena& arena, int32_t column, int32_t row);

  int32_t getCellWidth() const override { return 3; }
  int32_t getCellHeight() const override { return 3; }
  bool isMatchStateNone() const override { return BlockBase::isMatchStateNone(); }
  bool isMatchRecoverStateNone() const override { return BlockBase::isMatchRecoverStateNone(); }
  bool isLinkItemMatchEnableSameTime() override { return getItemStage() == 0; }
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  int32_t getItemStage() const;

 private:
  int32_t itemStage = 0;  // read on the root
};

}  // namespace MatchThree
