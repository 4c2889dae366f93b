#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/ColorAimMatchDelay.h"

namespace MatchThree {

class Pieces;

// One ray of the staged colour-with-special effect; not pooled, made once per ray.
struct RecordColorWithEffectMatch {
  RecordColorWithEffectMatch(Pieces* targetPieces, uint64_t targetPiecesID)
      : targetPieces(targetPieces), targetPiecesID(targetPiecesID) {}

  Pieces* targetPieces = nullptr;  // replaced by the new special where the handler swaps the piece
  uint64_t targetPiecesID = 0;     // the ray acts only on the piece with this id
  float delayTime = 0.0f;          // seconds since the ray left
  bool hadHandle = false;          // arrived and handled
};

// A colour bomb swapped with a line, bomb or fish: its targets turn into that special and fire.
class ColorWithNormalEffectDelay : public ColorAimMatchDelay {
 public:
  ColorWithNormalEffectDelay() : ColorAimMatchDelay(DelayMatch_ColorWithNormalEffect) { reset(); }

  // No origin; counts down the configured first wait.
  void setData(EffectSwapEnum effectSwapType, uint64_t colorPiecesID, PiecesType aimPiecesType);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  EffectSwapEnum EffectSwapType = EffectSwap_None;
  uint64_t ColorPiecesID = 0;
  std::vector<Pieces*> piecesRecrodList;                           // targets chosen by the one-stage handler
  std::vector<uint64_t> piecesRecordIdList;                        // their ids, in the same order
  std::vector<RecordColorWithEffectMatch> recordTargetPiecesList;  // rays in flight of the staged handler
  std::vector<uint64_t> recordJoinedNotChangeIdList;               // reached but not turned; not chosen again
  Pieces* effectPieces = nullptr;                                  // the special of the swap
};

}  // namespace MatchThree
