#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// A 2x3 tesla coil (root at the lower-left cell) that collects plasma globes through its door and
// emits from its upper-right cell. Hits reach it only while the door is open; it stays on the board
// at level 0 for its control.
class ItemTeslaCoil : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemTeslaCoil(ItemTeslaCoil* root, int32_t level, int32_t collectCountNeed, int32_t collectSort);
  static ItemTeslaCoil* create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                               int32_t collectCountNeed, int32_t collectSort);

  int32_t getCellWidth() const override { return 2; }
  int32_t getCellHeight() const override { return 3; }
  CoordinateInt GetLeftBottomCoor() override { return getRootObject()->getCell(); }
  bool itemNeedEffectMatch(MatchTypeEnum matchType) override;
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;

  // The door is the root's; nothing here closes it again.
  bool isDoorOpened() const { return coilRoot()->doorOpen; }
  void setDoorOpen(bool value) { coilRoot()->doorOpen = value; }
  CoordinateInt GetEmitPointCoor() const { return getRootObject()->getCell() + CoordinateInt(1, 2); }

  // Used on the root.
  int32_t CollectCountNeed;
  int32_t CollectedCount = 0;
  float DoorOpenDuration = 0.0f;
  int32_t CollectSort;
  bool IsEmit = false;
  bool doorOpen = false;

 private:
  bool takesHits() const { return isDoorOpened() && ItemLevel() > 0; }
  ItemTeslaCoil* coilRoot() { return static_cast<ItemTeslaCoil*>(getRootObject()); }
  const ItemTeslaCoil* coilRoot() const { return static_cast<const ItemTeslaCoil*>(getRootObject()); }
};

}  // namespace MatchThree
