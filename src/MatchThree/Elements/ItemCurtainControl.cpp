#include "MatchThree/Elements/ItemCurtainControl.h"

#include <cstdint>

#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

const std::vector<ItemBase*>* ItemCurtainControl::curtains() const {
  if (level == nullptr) return nullptr;
  const std::vector<ItemBase*>* list = level->getElementList(Ele_Curtain);
  return list != nullptr && !list->empty() ? list : nullptr;
}

void ItemCurtainControl::changeCoveredCells(const ItemCurtain& curtain, int32_t delta) {
  // Rightward from the curtain's column, downward from its row; cells off the board are skipped both
  // ways, so a curtain that overhangs the edge leaves no counter behind.
  for (int32_t dx = 0; dx < curtain.Width; ++dx) {
    for (int32_t dy = 0; dy < curtain.Height; ++dy) {
      const int64_t column = static_cast<int64_t>(curtain.Column) + dx;
      const int64_t row = static_cast<int64_t>(curtain.Row) - dy;
      if (column < INT32_MIN || column > INT32_MAX || row < INT32_MIN || row > INT32_MAX) continue;
      const auto c = static_cast<int32_t>(column);
      const auto r = static_cast<int32_t>(row);
      if (!MatchDataPool::isValidColumnRow(c, r)) continue;
      if (delta > 0) {
        level->increaseStateAtColumnRow(c, r, ChessBoardState_InvalidMatch, delta);
      } else {
        level->decreaseStateAtColumnRow(c, r, ChessBoardState_InvalidMatch, -delta);
      }
    }
  }
}

void ItemCurtainControl::readyBeforeInitChessBoard() {
  const std::vector<ItemBase*>* list = curtains();
  if (list == nullptr) return;
  for (ItemBase* item : *list) {
    if (const auto* curtain = dynamic_cast<const ItemCurtain*>(item)) changeCoveredCells(*curtain, 1);
  }
}

void ItemCurtainControl::update(float dTime) {
  if (delayFrame > 0) --delayFrame;
  const std::vector<ItemBase*>* list = curtains();
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->size();) {
    auto* curtain = dynamic_cast<ItemCurtain*>((*list)[i]);
    if (curtain == nullptr) {
      ++i;
      continue;
    }
    switch (curtain->MatchState()) {
      case MatchState_None:
        if (curtain->CollectCount <= 0) {
          curtain->setMatchState(MatchState_Matching);
          curtain->MatchProcessTime = MatchConfig::Cof_MatchTime_ItemCurtain;
        }
        break;
      case MatchState_Matching:
        curtain->MatchProcessTime -= dTime;
        if (curtain->MatchProcessTime <= 0.0f) curtain->setMatchState(MatchState_MatchOver);
        break;
      case MatchState_MatchOver:
        changeCoveredCells(*curtain, -1);
        level->deleteElement(curtain, DelFromChessBoard | DelFromTypeRecord);
        delayFrame = 1;
        continue;  // the next curtain moved into this entry
      default:
        break;
    }
    ++i;
  }
}

bool ItemCurtainControl::handleComplete() {
  if (delayFrame > 0) return false;
  const std::vector<ItemBase*>* list = curtains();
  if (list == nullptr) return true;
  for (const ItemBase* item : *list) {
    const auto* curtain = dynamic_cast<const ItemCurtain*>(item);
    if (curtain == nullptr) continue;
    if (!curtain->isMatchStateNone() || curtain->CollectCount <= 0) return false;
  }
  return true;
}

void ItemCurtainControl::completePiecesCollectWithChain(MatchChain* chain) {
  if (chain == nullptr) return;
  const std::vector<Pieces*>& pieces = chain->getPiecesList();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i] != nullptr && !pieces[i]->ChainMatchBeResist) completePiecesCollect(pieces[i]);
  }
}

void ItemCurtainControl::completePiecesCollect(Pieces* pieces) {
  const std::vector<ItemBase*>* list = curtains();
  if (list == nullptr || pieces == nullptr) return;
  if (pieces->EffectType == PiecesEffect_Gift || pieces->EffectType == PiecesEffect_Dice) return;
  for (ItemBase* item : *list) {
    auto* curtain = dynamic_cast<ItemCurtain*>(item);
    if (curtain == nullptr || curtain->CollectCount <= 0 || curtain->CollectType != pieces->PiecesType ||
        !level->isMatchZoneColumnRow(curtain->Column, curtain->Row, true)) {
      continue;
    }
    --curtain->CollectCount;
    pieces->CompleteElementCollectType = Ele_Curtain;
    pieces->CompleteElementCollectID = curtain->ObjUUID();
    return;
  }
}

void ItemCurtainControl::completeCurtainDestroy(uint64_t curtainId) {
  if (level == nullptr) return;
  auto* curtain = level->getElementById<ItemCurtain>(curtainId);
  if (curtain == nullptr || curtain->MatchState() != MatchState_Matching) return;
  curtain->MatchProcessTime = 0.0f;
  curtain->setMatchState(MatchState_MatchOver);
}

}  // namespace MatchThree
