#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/LevelRecords.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemBase;

// Opens the gift pieces the match control hit: each leaves a surprise drawn from the level's weighted
// gift list in its cell, and the turn is held while the opening is shown.
class GiftPiecesControl : public BaseControl {
 public:
  explicit GiftPiecesControl(MatchDataPool* level) : BaseControl(level) {}

  void update(float dTime) override;
  bool handleComplete() override;
  void deleteData() override { level = nullptr; }
  void reserveForLevel(std::size_t cells) override;

  static PiecesEffectType getEffectTypeWithEleType(MyElement eleType);

  // Seconds the turn is still held for the opening just shown.
  float giftPiecesMatchWaitTime = 0.0f;

 private:
  void handleGiftPiecesRandomCreate();
  // Draws an outcome from the list by weight; null when the weights sum to nothing.
  const GiftPiecesRandomEle* drawOutcome(const std::vector<GiftPiecesRandomEle>& outcomes);
  // A special effect for a piece under an obstacle, drawn by the gift list's weights of specials.
  PiecesEffectType randomEffectTypeUnderEle();
  void createOutcome(const GiftPiecesRandomEle& outcome, int32_t column, int32_t row);
  void createPiecesUnderElement(int32_t column, int32_t row);
  void createElement(int32_t column, int32_t row, MyElement type, int32_t itemLevel, int32_t option);
  void addChocolateMissionTarget();

  std::vector<GiftPiecesRandomEle> effectRandomList;
  // What one gift made, piece before element, handed to the message.
  std::vector<ItemBase*> newCreateList;
};

}  // namespace MatchThree
