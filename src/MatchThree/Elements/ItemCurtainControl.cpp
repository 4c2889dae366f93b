/*
 * Walks curtains through their match states and keeps the invalid-match counters of the cells
 * beneath them in step. readyBeforeInitChessBoard raises those counters by one, and update lowers
 * them by the same one when it removes the curtain, so the two must stay paired. Collected pieces
 * are passed on to the curtains, update notices a CollectCount that has run out, and
 * handleComplete holds the turn open until no curtain is opening or due to open.
 */
#include "MatchThree/Elements/ItemCurtainControl.h"

#include <cstdint>

#include "MatchThree/Elements/CoveredArea.h"
#include "MatchThree/Elements/PiecesCollectors.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// An empty list comes back as null too, so callers need a single test before they walk it or use
// level.
const std::vector<ItemBase*>* ItemCurtainControl::curtains() const {
  if (level == nullptr) return nullptr;
  const std::vector<ItemBase*>* list = level->getElementList(Ele_Curtain);
  return list != nullptr && !list->empty() ? list : nullptr;
}

void ItemCurtainControl::changeCoveredCells(const ItemCurtain& curtain, int32_t delta) {
  CoveredArea{curtain.Column, curtain.Row, curtain.Width, curtain.Height}.changeInvalidMatch(*level, delta);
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
        // The count is polled here, not where pieces are collected, so the opening starts at the
        // next update and its time is first reduced one update later.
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
        // The covered cells are worked out from the curtain's own position and size, so they are
        // given back before the curtain is deleted.
        changeCoveredCells(*curtain, -1);
        level->deleteElement(curtain, DelFromChessBoard | DelFromTypeRecord);
        // update counts this down at its start, so handleComplete stays false until the next
        // update.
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
    // A curtain still in MatchState_None with nothing left to collect also blocks completion,
    // because the next update will start opening it.
    if (!curtain->isMatchStateNone() || curtain->CollectCount <= 0) return false;
  }
  return true;
}

void ItemCurtainControl::completePiecesCollectWithChain(MatchChain* chain) {
  forEachChainPiecesCollected(chain, [this](Pieces* pieces) { completePiecesCollect(pieces); });
}

void ItemCurtainControl::completePiecesCollect(Pieces* pieces) {
  collectPiecesInto<ItemCurtain>(level, Ele_Curtain, pieces);
}

void ItemCurtainControl::completeCurtainDestroy(uint64_t curtainId) {
  if (level == nullptr) return;
  auto* curtain = level->getElementById<ItemCurtain>(curtainId);
  if (curtain == nullptr || curtain->MatchState() != MatchState_Matching) return;
  // Only the state changes here; the next update frees the cells and deletes the curtain.
  curtain->MatchProcessTime = 0.0f;
  curtain->setMatchState(MatchState_MatchOver);
}

}  // namespace MatchThree
