#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Director/ScoreControl.h"

namespace MatchThree {

class MatchDataPool;

// The level's score rules: each scoring event adds to the board store's score and leaves a pop-up record.
class CommonScoreControl : public ScoreControl {
 public:
  explicit CommonScoreControl(MatchDataPool* dataPool) : dataPool(dataPool) {}

  void normalMatchGetScore(int32_t matchBonus, MatchChain* chain,
                           const std::vector<ItemBase*>* matchItems) override;
  void itemMatchGetScore(const MatchInfoDef& matchInfo, ItemBase* item, int32_t column, int32_t row,
                         int32_t matchDecreaseLevel) override;
  void singlePiecesMatchGetScore(const MatchInfoDef& matchInfo, Pieces* pieces) override;
  void swapEffectGetScore(EffectSwapEnum effectSwapType, Pieces* piecesA, Pieces* piecesB) override;
  void clearStepGetScore(int32_t column, int32_t row) override;

  // The multiplier of a hit's cause.
  static float getBonusOfMatchTyep(const MatchInfoDef& matchInfo);

 protected:
  MatchDataPool* dataPool;

 private:
  void addScore(int32_t column, int32_t row, int32_t score, ScoreOrderEnum order);
};

}  // namespace MatchThree
