/*
 * Keeps the pieces of one match chain and answers questions about them: membership, movement, the
 * score cell and the lowest piece. The chain borrows its pieces, and the searches skip null
 * entries. Since reset drops the list without touching the pieces, clearPiecesStatus has to run
 * before it when their match marks must go.
 */
#include "MatchThree/Model/MatchChain.h"

#include <algorithm>

#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

MatchChain* MatchChain::reset() {
  ChainType = ChainType_None;
  ChainPiecesType = PiecesType_None;
  CreateEffectType = PiecesEffect_None;
  CombineEffectPieces = nullptr;
  MatchBouns = 1;
  _piecesList.clear();
  _samePiecesCombineOther.clear();
  _piecesPosList.clear();
  showScorePos = CoordinateInt(-1, -1);
  return this;
}

bool MatchChain::isPiecesExist(const Pieces* pieces) const {
  return std::find(_piecesList.begin(), _piecesList.end(), pieces) != _piecesList.end();
}

void MatchChain::recordPiecesPos() {
  _piecesPosList.clear();
  for (const Pieces* pieces : _piecesList) {
    // Null pieces leave no gap, so an index here may differ from the index in the piece list.
    if (pieces != nullptr) _piecesPosList.push_back(pieces->getCell());
  }
}

CoordinateInt MatchChain::getShowScorePos() {
  // The kept cell does not follow pieces that are added or moved after the first call.
  if (showScorePos.column != -1 && showScorePos.row != -1) return showScorePos;
  const Pieces* best = nullptr;
  for (const Pieces* pieces : _piecesList) {
    if (pieces == nullptr) continue;
    // Of pieces at (4, 7), (2, 7) and (1, 3), the one at (2, 7) wins: row 7 is highest and column
    // 2 is further left.
    if (best == nullptr || pieces->Row > best->Row ||
        (pieces->Row == best->Row && pieces->Column < best->Column)) {
      best = pieces;
    }
  }
  showScorePos = best != nullptr ? best->getCell() : CoordinateInt(-1, -1);
  return showScorePos;
}

Pieces* MatchChain::getFarLeftBottomPieces() const {
  Pieces* best = nullptr;
  for (Pieces* pieces : _piecesList) {
    if (pieces == nullptr) continue;
    if (best == nullptr || pieces->Row < best->Row ||
        (pieces->Row == best->Row && pieces->Column < best->Column)) {
      best = pieces;
    }
  }
  return best;
}

bool MatchChain::existMovingPieces() const {
  return std::any_of(_piecesList.begin(), _piecesList.end(),
                     [](const Pieces* pieces) { return pieces != nullptr && !pieces->isDropStateNone(); });
}

void MatchChain::clearPiecesStatus() {
  for (Pieces* pieces : _piecesList) {
    if (pieces == nullptr) continue;
    pieces->MatchCompleteMission = false;
    pieces->MatchCompleteSkillCollect = false;
    pieces->ChainMatchBeResist = false;
    pieces->CompleteElementCollectType = Ele_None;
    pieces->CompleteElementCollectID = 0;
  }
  // The recorded cells and the score cell stay as they are; reset clears those.
  _piecesList.clear();
}

}  // namespace MatchThree
