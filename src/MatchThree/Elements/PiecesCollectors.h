#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// Elements that collect matched pieces of one colour (curtains, drills) take them the same way: the first
// of the element's index, in index order, with room left, of the piece's colour and inside the match
// zone takes the piece, and the piece records who took it for the presentation's flight. Gifts and dice
// never feed them. Item is the element's class, with CollectType and CollectCount.
template <class Item>
Item* collectPiecesInto(MatchDataPool* level, MyElement element, Pieces* pieces) {
  if (level == nullptr || pieces == nullptr) return nullptr;
  if (pieces->EffectType == PiecesEffect_Gift || pieces->EffectType == PiecesEffect_Dice) return nullptr;
  const std::vector<ItemBase*>* list = level->getElementList(element);
  if (list == nullptr) return nullptr;
  for (ItemBase* item : *list) {
    auto* collector = dynamic_cast<Item*>(item);
    if (collector == nullptr || collector->CollectCount <= 0 ||
        collector->CollectType != pieces->PiecesType ||
        !level->isMatchZoneColumnRow(collector->Column, collector->Row, true)) {
      continue;
    }
    --collector->CollectCount;
    pieces->CompleteElementCollectType = element;
    pieces->CompleteElementCollectID = collector->ObjUUID();
    return collector;
  }
  return nullptr;
}

// Hands each piece of a matched chain to collect, in list order, but those a cover shielded from it.
template <class Collect>
void forEachChainPiecesCollected(MatchChain* chain, Collect&& collect) {
  if (chain == nullptr) return;
  const std::vector<Pieces*>& pieces = chain->getPiecesList();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i] != nullptr && !pieces[i]->ChainMatchBeResist) collect(pieces[i]);
  }
}

}  // namespace MatchThree
