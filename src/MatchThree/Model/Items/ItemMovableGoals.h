#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/Items/ItemMovableCommon.h"

namespace MatchThree {

// Goal items that fall and swap like pieces.

// Counts the hits it takes for its control.
class ItemLantern : public ItemMovableCommon {
 public:
  explicit ItemLantern(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  int32_t CountMatched = 0;  // accepted hits since its control last reset it
};

// Jumps between cells under its control; no match or effect reaches it.
class ItemFrog : public ItemMovableCommon {
 public:
  explicit ItemFrog(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum matchType) override;
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;
  bool getBreakJamSpread() const override { return false; }

  // Remembers the current cell as the cell before the next jump.
  void resetLastPos() { LastPos = getCell(); }

  int32_t WaitJumpCount = 0;
  bool IsJumping = false;
  float JumpDuration = 0.0f;
  ItemBase* JumpTargetItem = nullptr;  // not owned
  CoordinateInt LastPos;
};

// Opened and closed by its control; while closed only boosters and drills reach it.
class ItemBowtie : public ItemMovableCommon {
 public:
  explicit ItemBowtie(bool isClosed);

  bool itemNeedEffectMatch(MatchTypeEnum matchType) override;
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;

  bool IsClosed;
};

}  // namespace MatchThree
