#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/PoolableObject.h"

namespace MatchThree {

class Pieces;

// One chain of equal pieces found by the match process: its shape, the special it creates and which
// piece becomes it, the pieces in it and the cell where its score is shown. Rows grow upward.
class MatchChain : public PoolableObject {
 public:
  MatchChain() { reset(); }

  // Back to the start values with the three lists emptied; returns this chain.
  MatchChain* reset();
  void onRecycle() override { reset(); }

  // No duplicate check: callers that must avoid one ask isPiecesExist first.
  void addPieces(Pieces* pieces) { _piecesList.push_back(pieces); }
  bool isPiecesExist(const Pieces* pieces) const;
  void addSamePiecesCombineOther(Pieces* pieces) { _samePiecesCombineOther.push_back(pieces); }
  std::vector<Pieces*>& getPiecesList() { return _piecesList; }
  std::vector<Pieces*>& getSamePiecesCombineOther() { return _samePiecesCombineOther; }
  std::vector<CoordinateInt>& getPiecesPosList() { return _piecesPosList; }
  // Replaces the recorded cells with the current cell of every piece, in list order.
  void recordPiecesPos();

  // The topmost piece's cell, the leftmost on that row; computed once and kept until reset. An empty
  // chain gives (-1, -1) and is computed again next time.
  CoordinateInt getShowScorePos();
  // The piece with the lowest row, the leftmost on that row; null for an empty chain.
  Pieces* getFarLeftBottomPieces() const;
  bool existMovingPieces() const;
  // Clears the match marks of every piece, then empties the piece list.
  void clearPiecesStatus();

  ::MatchThree::ChainType ChainType = ChainType_None;
  PiecesType ChainPiecesType = PiecesType_None;
  PiecesEffectType CreateEffectType = PiecesEffect_None;
  Pieces* CombineEffectPieces = nullptr;  // the piece that becomes the new special
  int32_t MatchBouns = 1;                 // combo multiplier of the chain's score
  std::vector<Pieces*> _piecesList;
  std::vector<Pieces*> _samePiecesCombineOther;  // shared with another chain merged into this one
  std::vector<CoordinateInt> _piecesPosList;
  CoordinateInt showScorePos = CoordinateInt(-1, -1);
};

}  // namespace MatchThree
