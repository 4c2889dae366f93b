#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Match/MatchHandlerColor.h"

namespace MatchThree {

// The staged colour bomb: after its launch it sends rays one at a time to random pieces of its colour
// (resting ones before falling ones) and bursts once no target is left and every ray has arrived.
class MatchHandlerColorWithNormalV2 : public MatchHandlerColorWithNormal {
 public:
  using MatchHandlerColorWithNormal::MatchHandlerColorWithNormal;

  void effectColorPiecesMatch(Pieces* colorPieces, PiecesType piecesType) override;
  void handleColorDelayMatch(ColorMatchDelay* matchDelay, float dTime) override;
  void reserveForLevel(std::size_t cells) override;

  // Appends a newly chosen colour to the record, marked and with its chains held; None when none is left.
  PiecesType tryFindColorAimPiecesType(ColorMatchDelay* matchDelay);
  // Advances the rays in flight; whether every ray sent so far has arrived.
  bool handleTargetPieces(ColorMatchDelay* matchDelay, float dTime);
  // Chooses, locks and announces the next target, or null when none is left.
  Pieces* randomGetTargetPieces(ColorMatchDelay* matchDelay);
  void handleColorMatchEnd(ColorMatchDelay* matchDelay);

  std::vector<Pieces*> inMovePiecesList;
  std::vector<Pieces*> noneMovePiecesList;
};

// The staged colour bomb swapped with a special: each ray turns its target into that special as it
// arrives and sends it into the auto-match.
class MatchHandlerColorWithEffectV2 : public MatchHandlerColorWithEffect {
 public:
  using MatchHandlerColorWithEffect::MatchHandlerColorWithEffect;

  void swapEffectColorWithEffectMatch(Pieces* colorPieces, Pieces* otherPieces, PiecesType aimPiecesType,
                                      Pieces* dragPieces) override;
  void handleColorWithEffectMakeMatchDelay(Pieces* colorPieces, Pieces* otherPieces, PiecesType aimPiecesType,
                                           EffectSwapEnum swapType, bool existJamCreate) override;
  void handleColorWithNormalEffectDelayMatch(ColorWithNormalEffectDelay* matchDelay, float dTime) override;
  void reserveForLevel(std::size_t cells) override;

  PiecesType tryFindColorAimPiecesType(ColorWithNormalEffectDelay* matchDelay);
  bool handleTargetPieces(ColorWithNormalEffectDelay* matchDelay, float dTime);
  Pieces* randomGetTargetPieces(ColorWithNormalEffectDelay* matchDelay);
  void handleColorWithEffectMatchEnd(ColorWithNormalEffectDelay* matchDelay);
  // The four locks of a target: chain match, drop, swap and effect match.
  static void lockPieces(Pieces* pieces);
  static void unlockPieces(Pieces* pieces);

  std::vector<Pieces*> inMovePiecesList;
  std::vector<Pieces*> noneMovePiecesList;
};

}  // namespace MatchThree
