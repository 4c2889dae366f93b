#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// 2x2 box of pins behind a door: the first hit only opens the door, then each hit knocks a pin down.
class ItemBowling : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t BowlingNum = 6;

  explicit ItemBowling(ItemBowling* root);
  static ItemBowling* create(ItemArena& arena, int32_t column, int32_t row);

  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  bool isDoorOpened() const;
  void setDoorOpened(bool value);

 private:
  bool doorOpen = false;  // read on the root
};

}  // namespace MatchThree
