/*
 * Lets eggs that are ready turn plain pieces into PiecesType_B, and spaces out the messages about
 * egg hits. checkEggBrood picks the pieces, changes and locks them, and queues them for
 * updateBroodPieces, which takes the locks off when their time is up. updateEggStatus posts the
 * queued hits of each egg one by one. handleComplete reports false until both kinds of queue and
 * the waits are over. Unless Cof_EggBroodImmediately is set, update starts no brooding and a
 * caller has to.
 */
#include "MatchThree/Elements/EggControl.h"

#include <algorithm>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

void EggControl::initData() {
  waitTime = 0.0f;
  replaceList.clear();
  hadSetReplaceList.clear();
  couldReplaceList.clear();
  broodPiecesList.clear();
}

void EggControl::reserveForLevel(std::size_t cells) {
  replaceList.reserve(cells);
  hadSetReplaceList.reserve(cells);
  couldReplaceList.reserve(cells);
  broodPiecesList.reserve(cells);
}

void EggControl::update(float dTime) {
  if (waitTime > 0.0f) waitTime -= dTime;
  updateBroodPieces(dTime);
  updateEggStatus(dTime);
  // Comes after the countdown, so pieces queued here lose no time before the next update.
  if (MatchConfig::Cof_EggBroodImmediately) checkEggBrood();
}

bool EggControl::handleComplete() {
  if (!broodPiecesList.empty() || waitTime > 0.0f) return false;
  const std::vector<ItemBase*>* eggs = level->getElementList(Ele_Egg);
  if (eggs == nullptr || eggs->empty()) return true;
  for (ItemBase* item : *eggs) {
    const auto* egg = dynamic_cast<const ItemEgg*>(item);
    // An egg holds completion back while it is showing a hit and while further hits are queued.
    if (egg != nullptr && (egg->EggState == Egg_State_Wait || !egg->waitTimeList.empty())) return false;
  }
  return true;
}

void EggControl::updateBroodPieces(float dTime) {
  // Set even in the update that releases the last piece, so handleComplete stays false until a
  // later update has counted this down.
  if (!broodPiecesList.empty()) waitTime = 0.01f;
  for (std::size_t i = 0; i < broodPiecesList.size();) {
    BroodPieces& entry = broodPiecesList[i];
    // An entry queued with time 0 gives a value of 0 or less here, so it is released at the first
    // update that sees it.
    const float left = entry.time - dTime;
    if (entry.time > 0.0f) entry.time = left;
    if (left > 0.0f) {
      ++i;
      continue;
    }
    // A piece that left the board went back to its pool with its locks cleared.
    Pieces* pieces = entry.pieces;
    if (pieces != nullptr && pieces->ObjUUID() == entry.piecesId) {
      pieces->decreaseDropLock();
      pieces->decreaseSwapLock();
      pieces->decreaseBeEffectMatchLock();
      pieces->decreaseBeChainMatchLock();
    }
    broodPiecesList.erase(broodPiecesList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void EggControl::updateEggStatus(float dTime) {
  const std::vector<ItemBase*>* eggs = level->getElementList(Ele_Egg);
  if (eggs == nullptr) return;
  for (std::size_t i = 0; i < eggs->size(); ++i) {
    auto* egg = dynamic_cast<ItemEgg*>((*eggs)[i]);
    if (egg == nullptr) continue;
    if (egg->EggState == Egg_State_Wait) {
      // A finished wait only returns the egg to normal; its next queued hit is posted in the
      // following update.
      if (!egg->decreaseCDTime(dTime)) egg->EggState = Egg_State_Normal;
    } else if (!egg->waitTimeList.empty()) {
      // Copied because the entry is erased at once. The first value goes into the message, the
      // second becomes the wait before the next hit.
      const std::pair<int32_t, float> shown = egg->waitTimeList.front();
      egg->waitTimeList.erase(egg->waitTimeList.begin());
      MsgFactory::NewMsgItemEggMatch(egg, shown.first)->Post();
      egg->EggState = Egg_State_Wait;
      egg->CutDownTime = shown.second;
    }
  }
}

bool EggControl::checkEggBrood() {
  const std::vector<ItemBase*>* eggs = level->getElementList(Ele_Egg);
  if (eggs == nullptr || eggs->empty()) return false;
  hadSetReplaceList.clear();
  couldReplaceList.clear();
  bool brooded = false;
  bool candidatesFound = false;
  // Without immediate brooding the locks last only until the next update.
  const float lockTime = MatchConfig::Cof_EggBroodImmediately ? MatchConfig::Cof_EggBroodWaitTime : 0.0f;
  for (std::size_t i = 0; i < eggs->size(); ++i) {
    auto* egg = dynamic_cast<ItemEgg*>((*eggs)[i]);
    if (egg == nullptr || !egg->isBroodEnable()) continue;
    replaceList.clear();
    // The board is searched once, for the first ready egg, and not at all when none is ready.
    // Later eggs share this list, which still holds pieces already taken, so hadSetReplaceList is
    // needed to keep two eggs from taking the same one.
    if (!candidatesFound) {
      findPiecesForEggBrood(couldReplaceList);
      candidatesFound = true;
    }
    for (int32_t k = 0; k < level->EggCreateNum && !couldReplaceList.empty(); ++k) {
      const std::size_t n = couldReplaceList.size();
      // One draw per repetition, however many candidates are taken: the search runs on from the
      // drawn place and wraps round. With 5 candidates and a draw of 3 it tries 3, 4, 0, 1, 2.
      const auto start = static_cast<std::size_t>(MatchDataPool::RandomInt(0, static_cast<int32_t>(n) - 1));
      // When every candidate is taken this repetition adds nothing, though its draw was made.
      for (std::size_t j = 0; j < n; ++j) {
        Pieces* pieces = couldReplaceList[(start + j) % n];
        if (std::find(hadSetReplaceList.begin(), hadSetReplaceList.end(), pieces) != hadSetReplaceList.end())
          continue;
        replaceList.push_back(pieces);
        hadSetReplaceList.push_back(pieces);
        break;
      }
    }
    for (Pieces* pieces : replaceList) {
      pieces->PiecesType = PiecesType_B;
      // These four locks match the four that updateBroodPieces takes off; a lock added in one
      // place needs its counterpart in the other.
      pieces->increaseDropLock();
      pieces->increaseSwapLock();
      pieces->increaseBeEffectMatchLock();
      pieces->increaseBeChainMatchLock();
      broodPiecesList.push_back(BroodPieces{pieces, pieces->ObjUUID(), lockTime});
    }
    // An egg that found no piece is reset and reported as well, with an empty list.
    egg->NeedBrood = false;
    egg->setItemLevel(egg->getMaxLevel());
    // The message points at replaceList, which is emptied right afterwards, so a receiver must
    // copy what it wants to keep.
    MsgFactory::NewMsgItemEggBrood(egg, &replaceList)->Post();
    replaceList.clear();
    brooded = true;
  }
  couldReplaceList.clear();
  hadSetReplaceList.clear();
  return brooded;
}

// Lists candidates column by column in rising row order, so the same board and the same draw lead
// to the same piece.
void EggControl::findPiecesForEggBrood(std::vector<Pieces*>& list) const {
  list.clear();
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      const MatchItem* stack = level->getMatchItemSafe(column, row);
      if (stack == nullptr) continue;
      Pieces* pieces = stack->getMidOrderPieces();
      // Leaves out pieces that are matching, swapping, combining or locked, which also excludes
      // those still locked by an earlier brood.
      if (pieces == nullptr || !pieces->isMatchStateNone() || pieces->BeInSwapping || pieces->BeInCombining ||
          pieces->isMoveLocked() || pieces->isBeEffectMatchLocked()) {
        continue;
      }
      if (!pieces->isBaseColorTypePieces() || pieces->PiecesType == PiecesType_B || !pieces->isEffectNone())
        continue;
      // A piece with a high or top item over it is no candidate.
      if (stack->isHaveHighOrderItem() || stack->isHaveTopOrderItem()) continue;
      if (!level->isMatchValidAtColumnRow(column, row)) continue;
      list.push_back(pieces);
    }
  }
}

}  // namespace MatchThree
