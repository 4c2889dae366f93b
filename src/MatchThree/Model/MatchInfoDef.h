#pragma once

#include <cstdint>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// What an item is hit with. Every cell that one match or effect reaches gets the same matchUUID, so a
// multi-cell item takes one hit per identifier.
struct MatchInfoDef {
  MatchTypeEnum matchType = MatchType_None;
  EffectSwapEnum effectSwapType = EffectSwap_None;
  bool attackJam = false;
  PiecesType matchPiecesType = PiecesType_None;
  uint64_t matchUUID = 0;

  MatchInfoDef() = default;
  explicit MatchInfoDef(MatchTypeEnum matchType) : matchType(matchType) {}

  void reset() { *this = MatchInfoDef(); }
};

// The special that fired next to an item, for its side-hit rule.
struct MatchRoundInfoDef {
  MatchTypeEnum matchType = MatchType_None;
  PiecesType piecesType = PiecesType_None;
  PiecesEffectType effectType = PiecesEffect_None;

  MatchRoundInfoDef() = default;
  MatchRoundInfoDef(MatchTypeEnum matchType, PiecesType piecesType, PiecesEffectType effectType)
      : matchType(matchType), piecesType(piecesType), effectType(effectType) {}
};

// One target piece of a colour piece's effect; the piece is looked up again by id when the effect
// reaches it.
struct RecordColorMatch {
  int32_t column = 0;
  int32_t row = 0;
  uint64_t piecesID = 0;
  uint64_t matchUUID = 0;
  bool existCoverItem = false;
  float delayTime = 0.0f;  // seconds since the target was chosen
  bool hadHandle = false;

  RecordColorMatch() = default;
  RecordColorMatch(int32_t column, int32_t row, uint64_t piecesID, uint64_t matchUUID, bool existCoverItem)
      : column(column), row(row), piecesID(piecesID), matchUUID(matchUUID), existCoverItem(existCoverItem) {}
};

}  // namespace MatchThree
