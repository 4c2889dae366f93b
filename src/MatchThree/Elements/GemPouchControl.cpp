#include "MatchThree/Elements/GemPouchControl.h"

#include <algorithm>
#include <limits>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

void GemPouchControl::initData() {
  recordBreakPosList.clear();
  recordItemList.clear();
}

void GemPouchControl::reserveForLevel(std::size_t cells) {
  recordBreakPosList.reserve(cells);
  recordItemList.reserve(cells);
  // A bursting pouch finishes its removal in its cell's pending list; pouches move, so every cell gets room.
  for (int32_t column = 0; column < MatchDataPool::TotalNumColumns; ++column) {
    for (int32_t row = 0; row < MatchDataPool::TotalNumRows; ++row) {
      if (MatchItem* cell = level->getMatchItemSafe(column, row)) cell->getPendingItems().reserve(2);
    }
  }
}

void GemPouchControl::happenGemPouchMatch(ItemBase* item) {
  if (item == nullptr || item->ItemLevel() != 0 || item->isMatchStateNone()) return;
  recordBreakPosList.push_back(item->getCell());
}

void GemPouchControl::update(float dTime) {
  checkItemIceMatchLockRecover(dTime);
  checkCreateNewBreak();
}

void GemPouchControl::checkCreateNewBreak() {
  for (const CoordinateInt cell : recordBreakPosList) {
    MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
    if (stack == nullptr) continue;
    ItemBase* middle = stack->getMidOrderItem();
    if (middle != nullptr) {
      if (middle->ElementType() != Ele_GemPouch) continue;
      // The pouch finishes its removal off the board, leaving the cell to the special.
      level->moveItemToPending(middle);
    }
    const PiecesEffectType effect = randomGetEffectType();
    const PiecesType colour = level->randomGetPiecesType(false);
    // Never over an item that is already there.
    if (!level->isLayerSlotFree(cell.column, cell.row, OrderType_Middle)) continue;
    Pieces* pieces = level->createPiecesAddToCBAndRecord(cell.column, cell.row, colour, PiecesEffect_None, 1);
    if (pieces == nullptr) continue;
    pieces->changePiecesEffect(effect);
    if (MatchConfig::Cof_Time_GemPouchBreak > MinLockTime) {
      pieces->increaseSwapLock();
      pieces->increaseBeMatchLock();
      recordItemList.push_back({pieces, pieces->ObjUUID(), MatchConfig::Cof_Time_GemPouchBreak});
    }
    MsgFactory::NewMsgGemPouchBreak(cell, pieces)->Post();
  }
  recordBreakPosList.clear();
}

void GemPouchControl::checkItemIceMatchLockRecover(float dTime) {
  for (std::size_t i = 0; i < recordItemList.size();) {
    LockedPieces& locked = recordItemList[i];
    locked.time -= dTime;
    if (locked.time > 0.0f) {
      ++i;
      continue;
    }
    // A piece that has left the board went back to its pool with its locks cleared.
    if (locked.pieces != nullptr && locked.pieces->ObjUUID() == locked.piecesID) {
      locked.pieces->decreaseSwapLock();
      locked.pieces->decreaseBeMatchLock();
    }
    recordItemList.erase(recordItemList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

PiecesEffectType GemPouchControl::randomGetEffectType() {
  // Summed wide: each weight may be as large as an int.
  int64_t sum = static_cast<int64_t>(level->GemPouchWeightLineH) + level->GemPouchWeightLineV +
                level->GemPouchWeightBomb + level->GemPouchWeightFish + level->GemPouchWeightColor;
  if (sum <= 0) {
    // Kept for the rest of the level.
    level->GemPouchWeightLineH = FallbackWeight;
    level->GemPouchWeightLineV = FallbackWeight;
    level->GemPouchWeightBomb = FallbackWeight;
    level->GemPouchWeightFish = FallbackWeight;
    sum = 4 * FallbackWeight;
  }
  const auto hi = static_cast<int32_t>(std::min<int64_t>(sum - 1, std::numeric_limits<int32_t>::max()));
  const int64_t r = MatchDataPool::RandomInt(0, hi);
  int64_t band = level->GemPouchWeightLineH;
  if (r < band) return PiecesEffect_Horizontal;
  band += level->GemPouchWeightLineV;
  if (r < band) return PiecesEffect_Vertical;
  band += level->GemPouchWeightBomb;
  if (r < band) return PiecesEffect_Bomb;
  band += level->GemPouchWeightFish;
  if (r < band) return PiecesEffect_Fish;
  return PiecesEffect_Color;
}

}  // namespace MatchThree
