#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/PoolableObject.h"

namespace MatchThree {

class ItemBase;
class Pieces;

// One swap, or one tap on a special, from its acceptance until it has set off a match or been swapped
// back. The predicates classify special-with-special moves; each is false when an item it needs is
// missing, and none changes the record.
class MatchSwap : public PoolableObject {
 public:
  MatchSwap() { initData(); }

  void initData();
  void onRecycle() override { initData(); }
  // Sets the two items and cells only.
  void setData(ItemBase* piecesA, ItemBase* piecesB, int32_t fromColumn, int32_t fromRow, int32_t toColumn,
               int32_t toRow);

  // Two alike non-pieces (element and level) or two alike pieces (colour, special and level).
  bool isSamePiecesType() const;
  // Two pieces that both fire when swapped (fish, lines, bomb, colour).
  bool isBothEffectPiecesSwapMatch() const;
  // A single fish, line or bomb: a tap, or a swap into an empty cell.
  bool isDoubleClickEffect() const;
  bool isContainColorPieces() const;
  bool isColorEffectWithNormalEffect() const;
  // A colour special with a piece of a base colour, whatever its special.
  bool isColorEffectWithNormalPieces() const;
  bool isColorEffectWithColorEffect() const;

  int32_t swapStep = 0;  // 0 moving over, 1 moving back, -1 finished
  float swapWaitTime = 0.0f;
  ItemBase* PiecesA = nullptr;  // from the cell moved from
  ItemBase* PiecesB = nullptr;  // from the target cell; null for an empty cell
  CoordinateInt posA = CoordinateInt(-1, -1);
  CoordinateInt posB = CoordinateInt(-1, -1);
  bool forceSwap = false;
  bool effectPiecesSwapMatch = false;  // the match process holds the record until the combination ends
  bool swapWithEmptyTile = false;
  bool clickMatch = false;
  bool noneColorEffectSwapWithNormal = false;
  Pieces* noneColorEffectPieces = nullptr;
  PiecesType colorPiecesAimPiecesType = PiecesType_None;
};

}  // namespace MatchThree
