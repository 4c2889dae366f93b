/*
 * Holds the record of one swap and answers questions about its two items. initData puts every
 * field declared here back to its idle value, for the constructor and on recycling alike; setData
 * then fills in items and cells and leaves the step, timer and flags as they were. Predicates that
 * need a piece narrow the ItemBase pointer through asPieces, so a null item and a non-piece both
 * become nullptr and fail the same test.
 */
#include "MatchThree/Model/MatchSwap.h"

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

const Pieces* asPieces(const ItemBase* item) {
  // Only pieces set IsPieces.
  return item != nullptr && item->IsPieces ? static_cast<const Pieces*>(item) : nullptr;
}

bool isColorPieces(const Pieces* pieces) {
  return pieces != nullptr && pieces->EffectType == PiecesEffect_Color;
}

}  // namespace

void MatchSwap::initData() {
  swapStep = 0;
  swapWaitTime = 0.0f;
  // The items are only forgotten here, neither freed nor given back to a pool.
  PiecesA = nullptr;
  PiecesB = nullptr;
  posA = CoordinateInt(-1, -1);
  posB = CoordinateInt(-1, -1);
  forceSwap = false;
  effectPiecesSwapMatch = false;
  swapWithEmptyTile = false;
  clickMatch = false;
  noneColorEffectSwapWithNormal = false;
  noneColorEffectPieces = nullptr;
  colorPiecesAimPiecesType = PiecesType_None;
}

void MatchSwap::setData(ItemBase* piecesA, ItemBase* piecesB, int32_t fromColumn, int32_t fromRow,
                        int32_t toColumn, int32_t toRow) {
  PiecesA = piecesA;
  PiecesB = piecesB;
  posA = CoordinateInt(fromColumn, fromRow);
  posB = CoordinateInt(toColumn, toRow);
}

bool MatchSwap::isSamePiecesType() const {
  if (PiecesA == nullptr || PiecesB == nullptr) return false;
  // A mixed pair skips this branch and fails below, because asPieces gives nullptr for the
  // non-piece.
  if (!PiecesA->IsPieces && !PiecesB->IsPieces) {
    return PiecesA->ElementType() == PiecesB->ElementType() && PiecesA->ItemLevel() == PiecesB->ItemLevel();
  }
  const Pieces* a = asPieces(PiecesA);
  const Pieces* b = asPieces(PiecesB);
  return a != nullptr && b != nullptr && a->PiecesType == b->PiecesType && a->EffectType == b->EffectType &&
         a->ItemLevel() == b->ItemLevel();
}

bool MatchSwap::isBothEffectPiecesSwapMatch() const {
  const Pieces* a = asPieces(PiecesA);
  const Pieces* b = asPieces(PiecesB);
  return a != nullptr && b != nullptr && a->couldSwapMatchDirectly() && b->couldSwapMatchDirectly();
}

bool MatchSwap::isDoubleClickEffect() const {
  // Equal null states mean two items or none, so only a record with exactly one item goes on; two
  // specials give false here.
  if ((PiecesA == nullptr) == (PiecesB == nullptr)) return false;
  const Pieces* single = asPieces(PiecesA != nullptr ? PiecesA : PiecesB);
  return single != nullptr && single->isNormalEffectPieces();
}

bool MatchSwap::isContainColorPieces() const {
  return isColorPieces(asPieces(PiecesA)) || isColorPieces(asPieces(PiecesB));
}

bool MatchSwap::isColorEffectWithNormalEffect() const {
  const Pieces* a = asPieces(PiecesA);
  const Pieces* b = asPieces(PiecesB);
  if (a == nullptr || b == nullptr) return false;
  // Both orders are tried, since the colour special may be the moved item or the target.
  return (isColorPieces(a) && b->isNormalEffectPieces()) || (isColorPieces(b) && a->isNormalEffectPieces());
}

bool MatchSwap::isColorEffectWithNormalPieces() const {
  const Pieces* a = asPieces(PiecesA);
  const Pieces* b = asPieces(PiecesB);
  if (a == nullptr || b == nullptr) return false;
  return (isColorPieces(a) && b->isBaseColorTypePieces()) || (isColorPieces(b) && a->isBaseColorTypePieces());
}

bool MatchSwap::isColorEffectWithColorEffect() const {
  return isColorPieces(asPieces(PiecesA)) && isColorPieces(asPieces(PiecesB));
}

}  // namespace MatchThree
