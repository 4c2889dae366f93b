#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// A piece of a chain whose neighbours may take a side hit.
struct CreateRoundMatch {
  CoordinateInt coordinate = CoordinateInt(-1, -1);
  PiecesType piecesType = PiecesType_None;

  CreateRoundMatch() = default;
  CreateRoundMatch(int32_t column, int32_t row, PiecesType piecesType)
      : coordinate(column, row), piecesType(piecesType) {}
};

// One neighbouring cell that is to take a side hit, with the source that deals it.
struct HandleRoundMatch {
  CoordinateInt coordinate = CoordinateInt(-1, -1);
  MatchTypeEnum matchType = MatchType_None;
  PiecesType piecesType = PiecesType_None;
  PiecesEffectType piecesEffectType = PiecesEffect_None;
  uint64_t matchUUID = 0;

  HandleRoundMatch() = default;
  HandleRoundMatch(int32_t column, int32_t row) : coordinate(column, row) {}
};

// A special effect that went off on a piece during the frame; its neighbours take a side hit.
struct EffectRoundRecord {
  int32_t column = 0;
  int32_t row = 0;
  MatchTypeEnum matchType = MatchType_None;
  PiecesType piecesType = PiecesType_None;
  PiecesEffectType piecesEffectType = PiecesEffect_None;
  uint64_t matchUUID = 0;

  EffectRoundRecord() = default;
  EffectRoundRecord(int32_t column, int32_t row, MatchTypeEnum matchType, PiecesType piecesType,
                    PiecesEffectType piecesEffectType, uint64_t matchUUID)
      : column(column),
        row(row),
        matchType(matchType),
        piecesType(piecesType),
        piecesEffectType(piecesEffectType),
        matchUUID(matchUUID) {}
};

}  // namespace MatchThree
