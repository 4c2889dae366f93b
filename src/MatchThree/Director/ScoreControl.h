#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

class ItemBase;
class MatchChain;
class Pieces;

// The score rules; the base scores nothing.
class ScoreControl {
 public:
  ScoreControl() = default;
  ScoreControl(const ScoreControl&) = delete;
  ScoreControl& operator=(const ScoreControl&) = delete;
  virtual ~ScoreControl() = default;

  // A matched chain; matchBonus is the turn's combo count, matchItems the items matched with the chain.
  virtual void normalMatchGetScore(int32_t matchBonus, MatchChain* chain,
                                   const std::vector<ItemBase*>* matchItems) {
    (void)matchBonus;
    (void)chain;
    (void)matchItems;
  }
  // An item hit that took matchDecreaseLevel levels.
  virtual void itemMatchGetScore(const MatchInfoDef& matchInfo, ItemBase* item, int32_t column, int32_t row,
                                 int32_t matchDecreaseLevel) {
    (void)matchInfo;
    (void)item;
    (void)column;
    (void)row;
    (void)matchDecreaseLevel;
  }
  // A piece struck on its own by an effect.
  virtual void singlePiecesMatchGetScore(const MatchInfoDef& matchInfo, Pieces* pieces) {
    (void)matchInfo;
    (void)pieces;
  }
  // Two specials swapped into each other.
  virtual void swapEffectGetScore(EffectSwapEnum effectSwapType, Pieces* piecesA, Pieces* piecesB) {
    (void)effectSwapType;
    (void)piecesA;
    (void)piecesB;
  }
  // One remaining step turned into a special at the end of a level.
  virtual void clearStepGetScore(int32_t column, int32_t row) {
    (void)column;
    (void)row;
  }
};

}  // namespace MatchThree
