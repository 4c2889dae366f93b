#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// The coloured piece of the board: a colour and an optional special kind, the short timers the match
// process counts down, the marks that tell the presentation where a match was counted, and two lock
// counters. It sits in the Middle layer and always drops and swaps. The rules live in the match process.
class Pieces : public ItemBase {
 public:
  Pieces();

  using ItemBase::setData;
  void onRecycle() override;
  // A piece reports Ele_Pieces whatever element value was stored.
  MyElement ElementType() const override { return Ele_Pieces; }
  bool getEnableDrop() const override { return true; }
  bool getEnableSwap() const override { return true; }
  bool itemNeedEffectMatch(MatchTypeEnum matchType) override {
    (void)matchType;
    return true;
  }
  // A piece keeps the base answers; final so that the scans over every cell's piece read its fields.
  ::MatchThree::DropState DropState() const final { return dropState; }
  bool isMatchStateNone() const final { return matchState == MatchState_None; }
  bool isMatchRecoverStateNone() const final { return matchRecoverState == MatchRecover_None; }
  bool isDropStateNone() const final { return dropState == DropState_None; }
  bool isBeMatchLocked() const final { return beMatchLockedTimes > 0; }

  bool isBaseColorTypePieces() const { return PiecesType >= PiecesType_A && PiecesType <= PiecesType_F; }
  bool isCouldNormalMatchType() const { return isBaseColorTypePieces(); }
  bool isNormalOrColorPieces() const { return isBaseColorTypePieces() || EffectType == PiecesEffect_Color; }
  bool isEffectNone() const { return EffectType == PiecesEffect_None; }
  // Can be merged into a new special.
  bool couldBeCombine() const {
    return EffectType == PiecesEffect_None || EffectType == PiecesEffect_Chameleon;
  }
  // Fish, line, bomb or colour: sets off a match when swapped.
  bool couldSwapMatchDirectly() const {
    return EffectType >= PiecesEffect_Fish && EffectType <= PiecesEffect_Color;
  }
  // Fish, line or bomb.
  bool isNormalEffectPieces() const {
    return EffectType >= PiecesEffect_Fish && EffectType <= PiecesEffect_Bomb;
  }
  bool couldMatchByEffect() const { return !BeInCombining && !BeInSwapping; }
  PiecesEffectType getEffectType() const { return EffectType; }

  void increaseBeChainMatchLock() { ++beChainMatchLockedTimes; }
  void decreaseBeChainMatchLock() { --beChainMatchLockedTimes; }
  bool isBeChainMatchLocked() const { return beChainMatchLockedTimes > 0 || isBeMatchLocked(); }
  void increaseBeEffectMatchLock() { ++beEffectMatchLockedTimes; }
  void decreaseBeEffectMatchLock() { --beEffectMatchLockedTimes; }
  bool isBeEffectMatchLocked() const { return beEffectMatchLockedTimes > 0 || isBeMatchLocked(); }

  // Back to a plain colourless piece; the chameleon colours are left as they are.
  void initPieces();
  // Sets the special; a colour special always loses its colour, and with Cof_EffectWithColor 2 every
  // special that fires (fish, lines, bomb, colour) does.
  void changePiecesEffect(PiecesEffectType effectType);
  void piecesIntoCombining();
  float piecesMatchNeedTime() const;
  // The hit kind this special deals when it fires; MatchType_None for kinds that do not fire.
  MatchTypeEnum getMatchTypeWhenStriked() const;

  // The fields the per-frame scans read come first, right after ItemBase's hot fields.
  ::MatchThree::PiecesType PiecesType = PiecesType_None;
  PiecesEffectType EffectType = PiecesEffect_None;
  float AutoMatchLockTime = 0.0f;  // a new special does not fire on its own before this runs out
  float ChainMatchWaitTime = 0.0f;
  float CombineRemainTime = 0.0f;
  int32_t beChainMatchLockedTimes = 0;
  int32_t beEffectMatchLockedTimes = 0;
  bool BeInCombining = false;       // being merged into a new special
  bool CombineFirst = false;        // moved by the player's swap: preferred where a new special appears
  bool ChainMatchBeResist = false;  // a cover above took the chain's hit
  bool MatchCompleteMission = false;
  bool MatchCompleteSkillCollect = false;
  bool BeColorEffectHit = false;
  bool IsConvertedByStep = false;
  MyElement CompleteElementCollectType = Ele_None;
  ::MatchThree::PiecesType ColorMatchJoinType = PiecesType_None;
  ::MatchThree::PiecesType DiceChangeType = PiecesType_None;
  uint64_t CompleteElementCollectID = 0;
  // Made on first use by the chameleon logic; emptied, not dropped, when the piece is recycled.
  std::optional<std::vector<::MatchThree::PiecesType>> chameleonTypeList;
};

}  // namespace MatchThree
