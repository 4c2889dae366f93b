/*
 * Puts a piece into its plain state, gives it a special and derives the hit that special deals.
 * Construction and recycling share initPieces, so a reused piece starts with the same values as a
 * new one. BeInCombining and its timer are set together, and the flag keeps couldMatchByEffect
 * false.
 */
#include "MatchThree/Model/Pieces.h"

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

Pieces::Pieces() { initPieces(); }

void Pieces::onRecycle() {
  ItemBase::onRecycle();
  initPieces();
  // clear() leaves the optional engaged, so the vector's storage can be used again.
  if (chameleonTypeList) chameleonTypeList->clear();
}

void Pieces::initPieces() {
  PiecesType = PiecesType_None;
  EffectType = PiecesEffect_None;
  CombineFirst = false;
  BeInCombining = false;
  CombineRemainTime = 0.0f;
  AutoMatchLockTime = 0.0f;
  ChainMatchWaitTime = 0.0f;
  ChainMatchBeResist = false;
  MatchCompleteMission = false;
  MatchCompleteSkillCollect = false;
  CompleteElementCollectType = Ele_None;
  CompleteElementCollectID = 0;
  ColorMatchJoinType = PiecesType_None;
  BeColorEffectHit = false;
  DiceChangeType = PiecesType_None;
  IsConvertedByStep = false;
  beChainMatchLockedTimes = 0;
  beEffectMatchLockedTimes = 0;
  BlockType = Block_Pieces;
  setOrderType(OrderType_Middle);
  setItemLevel(1);
  IsPieces = true;
}

void Pieces::changePiecesEffect(PiecesEffectType effectType) {
  // Must be stored first: couldSwapMatchDirectly reads EffectType. With the setting at 2, Fish
  // drops the colour but Chameleon keeps it.
  EffectType = effectType;
  const bool loseColor =
      MatchConfig::Cof_EffectWithColor == 2 ? couldSwapMatchDirectly() : effectType == PiecesEffect_Color;
  if (loseColor) PiecesType = PiecesType_None;
}

void Pieces::piecesIntoCombining() {
  // With the process off, neither flag nor timer changes.
  if (!MatchConfig::Cof_NeedCombineProcess) return;
  BeInCombining = true;
  CombineRemainTime = MatchConfig::Cof_PiecesCombineTime;
}

float Pieces::piecesMatchNeedTime() const { return MatchConfig::Cof_PiecesMatchNeedTime; }

MatchTypeEnum Pieces::getMatchTypeWhenStriked() const {
  switch (EffectType) {
    case PiecesEffect_Fish:
      return MatchType_Fish;
    case PiecesEffect_Vertical:
      return MatchType_Vertical;
    case PiecesEffect_Horizontal:
      return MatchType_Horizontal;
    case PiecesEffect_Bomb:
      return MatchType_Bomb;
    case PiecesEffect_Color:
      return MatchType_Color;
    // Chameleon, Gift and Dice end here.
    default:
      return MatchType_None;
  }
}

}  // namespace MatchThree
