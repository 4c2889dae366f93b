#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// 3x3 light bulb of one colour: side hits come only from that colour (or any colour special).
class ItemLightBulb : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemLightBulb(ItemLightBulb* root, int32_t level, PiecesType matchPiecesType);
  static ItemLightBulb* create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                               PiecesType matchPiecesType);

  int32_t getCellWidth() const override { return 3; }
  int32_t getCellHeight() const override { return 3; }
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;

  // The bulb's colour, on the root.
  PiecesType getMatchPiecesType() const;
  void setMatchPiecesType(PiecesType value);

 private:
  PiecesType matchPiecesType;
};

}  // namespace MatchThree
