#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// 2x2 cupboard of plates behind a door. Only the door-opening hit is deduplicated; once open, every
// cell a match reaches takes a plate.
class ItemCupBoard : public ItemWithTraits<ItemMultiLink> {
 public:
  static constexpr int32_t PlateNum = 10;

  explicit ItemCupBoard(ItemCupBoard* root);
  static ItemCupBoard* create(ItemArena& arena, int32_t column, int32_t row);

  bool isMatchStateNone() const override { return BlockBase::isMatchStateNone(); }
  bool isMatchRecoverStateNone() const override { return BlockBase::isMatchRecoverStateNone(); }
  bool isLinkItemMatchEnableSameTime() override { return isDoorOpened(); }
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  bool isDoorOpened() const;
  void setDoorOpen(bool value);
  // On the root: the root and its parts enter their removal with the root's removal time.
  void realityIntoMatch();

 private:
  bool doorOpen = false;  // read on the root
};

}  // namespace MatchThree
