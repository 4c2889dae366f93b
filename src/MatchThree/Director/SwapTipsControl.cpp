/*
 * Chooses one swap to show as a hint. Each suitable possible swap is made on the real board, the
 * chains it would form are measured, and the swap is undone; the best chain, or failing that the
 * best-ranked swap, is then posted. A swap found this way stays cached, so later calls repeat the
 * message without measuring until clearDataIntoMatch drops it. The measured chains are borrowed
 * from the level's pool and go back in that same call.
 */
#include "MatchThree/Director/SwapTipsControl.h"

#include <algorithm>

#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/StableSort.h"

namespace MatchThree {

SwapTipsControl::SwapTipsControl(MatchDataPool* level, MatchControl* matchControl)
    : level(level), matchControl(matchControl) {
  // A higher rank makes a better hint. Both line effects share rank 2, so chain length decides
  // between them, and an effect absent from this table ranks 0.
  combineEffectPriority[PiecesEffect_None] = 0;
  combineEffectPriority[PiecesEffect_Fish] = 1;
  combineEffectPriority[PiecesEffect_Vertical] = 2;
  combineEffectPriority[PiecesEffect_Horizontal] = 2;
  combineEffectPriority[PiecesEffect_Bomb] = 3;
  combineEffectPriority[PiecesEffect_Color] = 4;
  using D = MatchDefine;
  // Each row holds the other three corners of a 2x2 square with the piece in one corner; the first
  // row has the piece at the top left. The rows are tried in this order and the first full square
  // is taken.
  checkSquareMatchOffsetList = {{
      {D::CoorDirection_Right, D::CoorDirection_BottomRight, D::CoorDirection_Bottom},
      {D::CoorDirection_Bottom, D::CoorDirection_BottomLeft, D::CoorDirection_Left},
      {D::CoorDirection_Left, D::CoorDirection_TopLeft, D::CoorDirection_Top},
      {D::CoorDirection_Top, D::CoorDirection_TopRight, D::CoorDirection_Right},
  }};
}

SwapTipsControl::~SwapTipsControl() = default;

int32_t SwapTipsControl::effectPriority(PiecesEffectType effect) const {
  const int32_t* rank = combineEffectPriority.tryGet(effect);
  return rank == nullptr ? 0 : *rank;
}

// Only the order of these values matters. The two-special test comes first, so such a swap ranks
// 100 even if it holds a colour piece or is a click match.
int32_t SwapTipsControl::getMatchSwapPriority(const MatchSwap* swap) const {
  if (swap == nullptr) return 0;
  if (swap->isBothEffectPiecesSwapMatch()) return 100;
  if (swap->isContainColorPieces()) return 99;
  return swap->clickMatch ? 0 : 98;
}

Pieces* SwapTipsControl::matchablePieces(int32_t column, int32_t row) const {
  ItemBase* item = level->getMidOrderItem(column, row, true);
  if (item == nullptr || !item->IsPieces) return nullptr;
  auto* pieces = static_cast<Pieces*>(item);
  return matchControl->piecesCouldMatchByNormal(pieces, false) ? pieces : nullptr;
}

void SwapTipsControl::reserveForLevel(std::size_t cells) {
  // A run cannot be longer than a full row or column, so the longer side is enough for both run
  // lists.
  const auto side = static_cast<std::size_t>(
      std::max(1, std::max(MatchDataPool::TotalNumColumns, MatchDataPool::TotalNumRows)));
  piecesRecordInChainHorizontal.reserve(side);
  piecesRecordInChainVertical.reserve(side);
  piecesRecordInChainSquare.reserve(4);
  // Two chains at most per possible swap, and fewer possible swaps than cells.
  allEnabelMatchChainList.reserve(2 * cells);
  recordMatchSwapWithChain.reserve(2 * cells);
}

// Measures the board as it stands, so a trial swap must already be made. Returns null when the
// piece matches nothing; otherwise the chain comes from the pool and whoever receives it must see
// that it is returned.
MatchChain* SwapTipsControl::getMatchChainAtColumnRow(int32_t column, int32_t row) {
  Pieces* piece = matchablePieces(column, row);
  if (piece == nullptr) return nullptr;
  const PiecesType colour = piece->PiecesType;
  // The piece's cell is one the safe accessors accept, so the cell stacks are there; each walk below
  // reads cells by index inside a span of such cells, and a cell off the span ends a walk as a cell
  // with no piece does.
  const MatchItem* stacks = level->cellStacks();
  const auto sameColour = [&](int32_t c, int32_t r) -> Pieces* {
    ItemBase* item = stacks[level->spanIndex(c, r)].getMidOrderItem();
    if (item == nullptr || !item->IsPieces) return nullptr;
    auto* pieces = static_cast<Pieces*>(item);
    // The match test only reads, so a piece of another colour, the common case, is turned away first.
    if (pieces->PiecesType != colour) return nullptr;
    return matchControl->piecesCouldMatchByNormal(pieces, false) ? pieces : nullptr;
  };

  // A run along one axis through the piece, inside the match zone along that axis; fewer than three
  // pieces count as none.
  const auto run = [&](std::vector<Pieces*>& list, CoordinateInt step, const MatchDataPool::CellSpan& span) {
    list.clear();
    list.push_back(piece);
    // Walks away from the piece one way, then the other, so the list is not in board order: a
    // piece at column 4 with matches at 3, 5 and 6 gives 4, 3, 5, 6.
    for (const int32_t sign : {-1, 1}) {
      int32_t c = column + sign * step.column;
      int32_t r = row + sign * step.row;
      while (span.contains(c, r)) {
        Pieces* other = sameColour(c, r);
        if (other == nullptr) break;
        list.push_back(other);
        c += sign * step.column;
        r += sign * step.row;
      }
    }
    // After this a run's size is either 0 or at least 3, which the tests below rely on.
    if (list.size() < 3) list.clear();
  };
  run(piecesRecordInChainHorizontal, MatchDefine::CoorDirection_Right,
      level->safeCellSpan(MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_EndColumn, row, row));
  run(piecesRecordInChainVertical, MatchDefine::CoorDirection_Top,
      level->safeCellSpan(column, column, MatchDataPool::MZ_StartRow, MatchDataPool::MZ_EndRow));
  const size_t horizontal = piecesRecordInChainHorizontal.size();
  const size_t vertical = piecesRecordInChainVertical.size();

  piecesRecordInChainSquare.clear();
  // Since each run is 0 or at least 3, a sum of 3 or less means at most one run of exactly three.
  // Longer or crossing runs skip the square search.
  if (MatchConfig::Cof_MatchSquare == 2 && horizontal + vertical <= 3) {
    // The match zone with its overlap (isMatchZoneColumnRow(c, r, true)), inside the safe cells.
    const MatchDataPool::CellSpan zone = level->safeMatchZoneSpan();
    for (const auto& offsets : checkSquareMatchOffsetList) {
      piecesRecordInChainSquare.clear();
      for (const CoordinateInt offset : offsets) {
        const int32_t c = column + offset.column;
        const int32_t r = row + offset.row;
        Pieces* other = zone.contains(c, r) ? sameColour(c, r) : nullptr;
        if (other == nullptr) break;
        piecesRecordInChainSquare.push_back(other);
      }
      if (piecesRecordInChainSquare.size() == 3) {
        piecesRecordInChainSquare.insert(piecesRecordInChainSquare.begin(), piece);
        break;
      }
    }
    // A failed last corner can leave one or two pieces behind, which would otherwise read as a
    // square.
    if (piecesRecordInChainSquare.size() != 4) piecesRecordInChainSquare.clear();
  }
  const bool square = !piecesRecordInChainSquare.empty();
  if (horizontal == 0 && vertical == 0 && !square) return nullptr;

  // Spawned only once a match is certain, so the null return above has no chain to give back.
  MatchChain* chain = level->spawnMatchChain();
  chain->ChainPiecesType = colour;
  chain->addPieces(piece);
  for (const auto* list :
       {&piecesRecordInChainHorizontal, &piecesRecordInChainVertical, &piecesRecordInChainSquare}) {
    for (Pieces* other : *list) {
      // The starting piece is in every non-empty list, and lists may overlap: two crossing runs of
      // three give 5 pieces, not 6.
      if (!chain->isPiecesExist(other)) chain->addPieces(other);
    }
  }
  // The order settles overlaps. A square exists only beside runs too short for an effect of their
  // own, so testing it first hides nothing, while a run of 4 crossing a run of 3 becomes a bomb
  // before the line tests see it.
  if (square) {
    chain->CreateEffectType = PiecesEffect_Fish;
  } else if (horizontal >= 5 || vertical >= 5) {
    chain->CreateEffectType = PiecesEffect_Color;
  } else if (horizontal >= 3 && vertical >= 3) {
    chain->CreateEffectType = PiecesEffect_Bomb;
  } else if (horizontal == 4) {
    // The line effect lies across the run: a horizontal four gives a vertical effect, and the
    // reverse below.
    chain->CreateEffectType = PiecesEffect_Vertical;
  } else if (vertical == 4) {
    chain->CreateEffectType = PiecesEffect_Horizontal;
  } else {
    chain->CreateEffectType = PiecesEffect_None;
  }
  return chain;
}

// Both moved pieces are measured, as each may land in a match, so one swap adds up to two chains.
// The second performSwap undoes the first; leaving between them would keep the board swapped.
void SwapTipsControl::measureSwap(MatchSwap* swap, std::vector<MatchChain*>& found, bool recordCells) {
  level->performSwap(swap);
  for (ItemBase* moved : {swap->PiecesA, swap->PiecesB}) {
    if (moved == nullptr) continue;
    MatchChain* chain = getMatchChainAtColumnRow(moved->Column, moved->Row);
    if (chain == nullptr) continue;
    // The cells where the chain would match, taken while the swap is made.
    if (recordCells) chain->recordPiecesPos();
    found.push_back(chain);
  }
  level->performSwap(swap);
}

void SwapTipsControl::trySwapGetMatchChain(MatchSwap* swap) {
  if (swap == nullptr) return;
  // Marks where this swap's chains begin, so that only the new ones are tied to it.
  const size_t first = allEnabelMatchChainList.size();
  measureSwap(swap, allEnabelMatchChainList, false);
  for (size_t i = first; i < allEnabelMatchChainList.size(); ++i) {
    recordMatchSwapWithChain[allEnabelMatchChainList[i]] = swap;
  }
}

// These chains go to the caller's list and not to the hint's own, so clearDataIntoMatch does not
// return them to the pool.
void SwapTipsControl::tryGetMatchChainWithSwap(MatchSwap* swap, std::vector<MatchChain*>& chainList) {
  if (swap == nullptr || swap->clickMatch || swap->isBothEffectPiecesSwapMatch()) return;
  measureSwap(swap, chainList, true);
}

// Reorders the match control's own list, not a copy; the stable sort keeps swaps of equal priority
// in their earlier order.
void SwapTipsControl::sortSwapListByPriority() {
  std::vector<MatchSwap*>& swaps = matchControl->possibleSwaps;
  stableSortInPlace(swaps.begin(), swaps.end(), [this](const MatchSwap* a, const MatchSwap* b) {
    return getMatchSwapPriority(a) > getMatchSwapPriority(b);
  });
}

void SwapTipsControl::handleMatchChainTips() {
  if (recordMatchSwap == nullptr) {
    // The list is walked by index: measuring changes nothing in it.
    const std::vector<MatchSwap*>& swaps = matchControl->possibleSwaps;
    for (size_t i = 0; i < swaps.size(); ++i) {
      MatchSwap* swap = swaps[i];
      if (swap != nullptr && (!swap->clickMatch || swap->isBothEffectPiecesSwapMatch()))
        trySwapGetMatchChain(swap);
    }
    // Possible swaps may still exist without a chain, such as click matches. The best-ranked one
    // is then the hint, with no chain; an empty list leaves both null, and the next call measures
    // again.
    if (allEnabelMatchChainList.empty()) {
      sortSwapListByPriority();
      recordMatchSwap = swaps.empty() ? nullptr : swaps.front();
      recordMatchChain = nullptr;
    } else {
      // Effect first, then length: a bomb chain of 5 beats a line chain of 4, and among plain
      // chains the longer wins. Full ties keep the order in which they were found.
      stableSortInPlace(allEnabelMatchChainList.begin(), allEnabelMatchChainList.end(),
                        [this](MatchChain* a, MatchChain* b) {
                          const int32_t rankA = effectPriority(a->CreateEffectType);
                          const int32_t rankB = effectPriority(b->CreateEffectType);
                          if (rankA != rankB) return rankA > rankB;
                          return a->getPiecesList().size() > b->getPiecesList().size();
                        });
      MatchChain* best = allEnabelMatchChainList.front();
      MatchSwap* bestSwap = recordMatchSwapWithChain[best];
      recordMatchSwap = bestSwap;
      recordMatchChain = best;
      // A chain that creates no special gives way to a swap of two specials. Their priority of 100
      // is the highest, so after sorting it is enough to look at the front.
      if (best->CreateEffectType == PiecesEffect_None) {
        sortSwapListByPriority();
        if (!swaps.empty() && swaps.front()->isBothEffectPiecesSwapMatch()) {
          recordMatchSwap = swaps.front();
          recordMatchChain = nullptr;
        }
      }
    }
  }
  MsgFactory::NewMsgSwapTipsInfo(recordMatchSwap, recordMatchChain)->Post();
}

void SwapTipsControl::clearDataIntoMatch() {
  // Chains are measured only while a hint is made, so the cache and the chains go together.
  if (recordMatchSwap == nullptr && allEnabelMatchChainList.empty()) return;
  // Returned while the list still holds the pointers. recordMatchChain may point at one of these
  // chains, and the map is keyed by them, so both must be cleared as well.
  for (MatchChain* chain : allEnabelMatchChainList) level->despawnMatchChain(chain);
  allEnabelMatchChainList.clear();
  recordMatchSwapWithChain.clear();
  recordMatchSwap = nullptr;
  recordMatchChain = nullptr;
}

}  // namespace MatchThree
