/*
 * Takes collectables off the board through their exits in two stages. checkCollect() marks and
 * locks the items that qualify and puts them in willBeCollectedPiecesList; the next update() moves
 * them to handleCollectedPiecesList, and the update after that starts their match. After each item
 * handed over, and once when the board is ready, the number of collectables still to be created is
 * worked out again.
 */
#include "MatchThree/Elements/CollectPiecesControl.h"

#include <algorithm>
#include <cstdint>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

CollectPiecesControl::CollectPiecesControl(MatchDataPool* level) : BaseControl(level) {
  needBeCollectedEleList.push_back(Ele_CollectA);
  needBeCollectedEleList.push_back(Ele_CollectB);
}

void CollectPiecesControl::reserveForLevel(std::size_t cells) {
  willBeCollectedPiecesList.reserve(cells);
  handleCollectedPiecesList.reserve(cells);
}

// With level set to null, checkCollect(), handleCollect() and updateNeedCreateNum() return early,
// so a late call does no harm to the emptied lists.
void CollectPiecesControl::deleteData() {
  willBeCollectedPiecesList.clear();
  handleCollectedPiecesList.clear();
  level = nullptr;
}

bool CollectPiecesControl::couldBeCollected(const ItemCollection& collection) const {
  const int32_t column = collection.Column;
  const int32_t row = collection.Row;
  if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row)) {
    return false;
  }
  if (collection.BeInSwapping || !collection.isMatchStateNone() || collection.WillBeCollect ||
      collection.isMoveLocked()) {
    return false;
  }
  // An item whose drop state is still set is accepted once it has arrived at its target position;
  // one still on its way is not.
  if (!collection.ArriveTargetPos && !collection.isDropStateNone()) return false;
  const MatchItem* cell = level->getMatchItemSafe(column, row);
  if (cell == nullptr || !cell->isHaveCollectionHole()) return false;
  if (cell->isHaveForbidItemDropOut(false) || cell->isHaveHighThanMidOrderItem(false)) return false;
  // A fence on the side the item would move towards closes the exit.
  return !level->checkItemFenceExist(column, row, level->getMoveDirection(column, row));
}

void CollectPiecesControl::checkCollect() {
  // Needs an update() since the last call that marked something: that moves the marked items on,
  // while clearing them here would drop them with their locks still held.
  willBeCollectedPiecesList.clear();
  if (level == nullptr) return;
  for (const MyElement element : needBeCollectedEleList) {
    const std::vector<ItemBase*>* list = level->getElementList(element);
    if (list == nullptr) continue;
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto* collection = dynamic_cast<ItemCollection*>((*list)[i]);
      if (collection == nullptr || !couldBeCollected(*collection)) continue;
      // The mark keeps a later call from listing the item twice, and the two locks hold it on its
      // exit until collectHandedOver() deals with it.
      collection->WillBeCollect = true;
      collection->increaseDropLock();
      collection->increaseSwapLock();
      willBeCollectedPiecesList.push_back(collection);
    }
  }
}

void CollectPiecesControl::update(float dTime) {
  (void)dTime;
  handleCollect();
}

bool CollectPiecesControl::handleComplete() {
  // An item in either stage keeps the turn open.
  return willBeCollectedPiecesList.empty() && handleCollectedPiecesList.empty();
}

void CollectPiecesControl::readyAfterInitChessBoard() { updateNeedCreateNum(); }

void CollectPiecesControl::handleCollect() {
  if (level == nullptr) return;
  // Most frames collect nothing: the director is looked up only for a collection to hand over.
  if (!handleCollectedPiecesList.empty()) collectHandedOver();
  handleCollectedPiecesList.clear();
  // The list was just cleared, so the swap leaves willBeCollectedPiecesList empty, and both
  // vectors keep their reserved memory.
  handleCollectedPiecesList.swap(willBeCollectedPiecesList);
}

void CollectPiecesControl::collectHandedOver() {
  MatchControl* match = nullptr;
  // The match control is used only if the director runs this same level; otherwise match stays
  // null and the items are released below.
  if (GameDirector::hasInstance() && GameDirector::getInstance()->getDataPool() == level) {
    match = GameDirector::getInstance()->getMatchControl();
  }
  for (std::size_t i = 0; i < handleCollectedPiecesList.size(); ++i) {
    ItemCollection* collection = handleCollectedPiecesList[i];
    collection->WillBeCollect = false;
    if (match != nullptr) match->itemIntoMatchStart(collection, MatchInfoDef(MatchType_None));
    if (collection->isMatchStateNone()) {
      // Something else took it first: it stays on the board and may move again.
      collection->decreaseDropLock();
      collection->decreaseSwapLock();
    }
    auto* hole = dynamic_cast<ItemCollectionHole*>(
        level->getFixedTypeItemSafe(collection->Column, collection->Row, Ele_CollectOut));
    MsgFactory::NewMsgDropCollectOccur(hole)->Post();
    updateNeedCreateNum();
  }
}

// Example: with a minimum of 3, 1 on the board and nothing owed, 2 are added. If the missions need
// 10 and 8 are collected, 10 - 1 - 8 = 1 can still be taken, so the result is 1. While a
// collection creator is on the board, the number is left alone.
void CollectPiecesControl::updateNeedCreateNum() {
  if (level == nullptr || level->getElementCount(Ele_CollectionCreator, false) > 0) return;
  const int32_t onBoard = level->getCollectMissionCurrentNum();
  if (onBoard >= level->CollectMinNum) return;
  level->NeedCreateCollectNum = wrapAdd(level->NeedCreateCollectNum, wrapSub(level->CollectMinNum, onBoard));
  // Never more than the collect missions can still take.
  const int32_t stillTaken = wrapSub(wrapSub(level->getCollectMissionTotalNeedNum(), onBoard),
                                     level->getCollectMissionCollectedNum());
  level->NeedCreateCollectNum = std::min(level->NeedCreateCollectNum, stillTaken);
}

}  // namespace MatchThree
