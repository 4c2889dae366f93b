#pragma once

#include <cstdint>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// The letters of a piece in a text board: colour A to F ('-' for none), then the special's letter.
inline char piecesColourLetter(int32_t colour) {
  return (colour >= PiecesType_A && colour <= PiecesType_F) ? static_cast<char>('A' + colour - 1) : '-';
}

// '\0' for a piece without a special.
inline char piecesEffectLetter(PiecesEffectType effect) {
  switch (effect) {
    case PiecesEffect_Fish:
      return 'f';
    case PiecesEffect_Vertical:
      return 'v';
    case PiecesEffect_Horizontal:
      return 'h';
    case PiecesEffect_Bomb:
      return 'b';
    case PiecesEffect_Color:
      return 'c';
    case PiecesEffect_Chameleon:
      return 'm';
    case PiecesEffect_Gift:
      return 'g';
    case PiecesEffect_Dice:
      return 'd';
    default:
      return '\0';
  }
}

}  // namespace MatchThree
