/*
 * Turns queued booster orders into board changes: extra steps, the double-fish bonus and plain
 * pieces made special. An order waits in waitPutInfoList until handleProfitItemPutIn finds the
 * game in WaitSwap with no put-in running; it then pays out the bonus and the steps and has
 * placeEffectPieces fill effectPiecesTargetList. A non-empty target list is the sign of a running
 * put-in, which holds one global swap lock and a timer. update or setPutInProfitItemWaitTime ends
 * it through completePutIn, which gives the lock back and empties the list. Pieces that found no
 * cell stay in the order for a later put-in.
 */
#include "MatchThree/Director/ProfitItemControl.h"

#include <algorithm>
#include <limits>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

// ---- the order record ----

void ProfitItemPutInfo::initData() {
  ExistDoubleFish = false;
  TotalAddStepNum = 0;
  PutInfoName.clear();
  NeedPutInAtOnce = false;
  needPutInEffectPiecesList.clear();
}

void ProfitItemPutInfo::setData(const OrderLines& profitItemList, bool needPutInAtOnce,
                                std::string_view putInfoName) {
  initData();
  NeedPutInAtOnce = needPutInAtOnce;
  PutInfoName.assign(putInfoName);
  parseProfitItem(profitItemList);
}

// Entries keep the order of the lines, and takeAnEffectPiecesType hands them out in that order:
// BombAndLine with count 2 gives two bombs, then two line specials. Only the piece entries are
// cleared here; steps and the double-fish flag add to what is there, so setData runs initData
// first.
void ProfitItemPutInfo::parseProfitItem(const OrderLines& profitItemList) {
  needPutInEffectPiecesList.clear();
  auto appendLine = [this](int32_t count) {
    // One direction for the whole line.
    const PiecesEffectType direction =
        MatchDataPool::RandomInt(1, 100) > 50 ? PiecesEffect_Vertical : PiecesEffect_Horizontal;
    needPutInEffectPiecesList.emplace_back(direction, count);
  };
  for (const auto& [kind, count] : profitItemList) {
    if (count <= 0) continue;
    switch (kind) {
      case ProfitItem_BombAndLine:
        needPutInEffectPiecesList.emplace_back(PiecesEffect_Bomb, count);
        appendLine(count);
        break;
      case ProfitItem_Line:
        appendLine(count);
        break;
      case ProfitItem_Color:
        needPutInEffectPiecesList.emplace_back(PiecesEffect_Color, count);
        break;
      case ProfitItem_Bomb:
        needPutInEffectPiecesList.emplace_back(PiecesEffect_Bomb, count);
        break;
      case ProfitItem_Fish:
        needPutInEffectPiecesList.emplace_back(PiecesEffect_Fish, count);
        break;
      case ProfitItem_DoubleFish:
        ExistDoubleFish = true;
        break;
      case ProfitItem_AddStep1:
      case ProfitItem_AddStep2:
      case ProfitItem_AddStep3:
      case ProfitItem_AddStep4:
      case ProfitItem_AddStep5: {
        // The kind's distance from ProfitItem_AddStep1 gives the steps per unit, so the five
        // enumerators must stay consecutive: AddStep3 with count 2 adds 3 * 2 = 6. The product is
        // taken unsigned because signed overflow would be undefined.
        const auto perLine = static_cast<uint32_t>(kind - ProfitItem_AddStep1 + 1);
        TotalAddStepNum =
            wrapAdd(TotalAddStepNum, static_cast<int32_t>(perLine * static_cast<uint32_t>(count)));
        break;
      }
      default:
        break;
    }
  }
}

int32_t ProfitItemPutInfo::getNeedPutInEffectPiecesCount() const {
  // Summed in 64 bits and capped, so that several huge counts cannot overflow into a negative
  // number and make the order look finished.
  int64_t sum = 0;
  for (const auto& entry : needPutInEffectPiecesList) sum += entry.second;
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

PiecesEffectType ProfitItemPutInfo::takeAnEffectPiecesType() {
  if (needPutInEffectPiecesList.empty()) return PiecesEffect_None;
  auto& first = needPutInEffectPiecesList.front();
  const PiecesEffectType effect = first.first;
  // An entry is erased with its last unit, so the front entry has something left whenever the list
  // is not empty.
  if (--first.second <= 0) needPutInEffectPiecesList.erase(needPutInEffectPiecesList.begin());
  return effect;
}

// ---- the control ----

ProfitItemControl::ProfitItemControl(MatchDataPool* level) : BaseControl(level) {}

ProfitItemControl::~ProfitItemControl() = default;

void ProfitItemControl::initData() {
  // The records belong to the pool and must go back before the queue forgets them.
  for (ProfitItemPutInfo* info : waitPutInfoList) objPoolPutInfo.despawn(info);
  waitPutInfoList.clear();
  effectPiecesPutInDuration = 0.0f;
  disablePutInPos.clear();
  fixedPutInPosList.clear();
  couldPutInEffectPiecesPosList.clear();
  effectPiecesTargetList.clear();
  replacedPiecesList.clear();
}

void ProfitItemControl::addProfitItem(const ProfitItemPutInfo::OrderLines& profitItemList,
                                      bool needPutInAtOnce, std::string_view putInfoName) {
  ProfitItemPutInfo* info = objPoolPutInfo.spawn();
  info->setData(profitItemList, needPutInAtOnce, putInfoName);
  waitPutInfoList.push_back(info);
}

void ProfitItemControl::addDisablePutInPos(int32_t column, int32_t row) {
  if (!MatchDataPool::isValidColumnRow(column, row)) return;
  disablePutInPos[MatchDataPool::getEncodeColumnRow(column, row)] = true;
}

void ProfitItemControl::addDisablePutInPosList(const std::vector<CoordinateInt>* disablePosList) {
  if (disablePosList == nullptr) return;
  for (const CoordinateInt& cell : *disablePosList) addDisablePutInPos(cell.column, cell.row);
}

void ProfitItemControl::addFixedPutInPosList(const std::vector<CoordinateInt>* fixedPosList) {
  if (fixedPosList == nullptr) return;
  fixedPutInPosList.insert(fixedPutInPosList.end(), fixedPosList->begin(), fixedPosList->end());
}

bool ProfitItemControl::isPutInProfitItemEnable(int32_t column, int32_t row) const {
  if (!MatchDataPool::isValidColumnRow(column, row) || level->getMatchItemSafe(column, row) == nullptr)
    return false;
  // An entry holding false leaves the cell open; only a stored true bars it.
  if (const bool* disabled = disablePutInPos.tryGet(MatchDataPool::getEncodeColumnRow(column, row))) {
    if (*disabled) return false;
  }
  const Pieces* pieces = level->getPieces(column, row);
  // A piece that already carries an effect is passed over, so a put-in does not overwrite an
  // existing special.
  if (pieces == nullptr || !pieces->isBaseColorTypePieces() || pieces->EffectType != PiecesEffect_None) {
    return false;
  }
  if (level->isHaveHighThanMidOrderItem(column, row)) return false;
  return level->isMatchValidAtColumnRow(column, row);
}

int32_t ProfitItemControl::getPutInProfitItemEnableCount() const {
  int32_t count = 0;
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      if (isPutInProfitItemEnable(column, row)) ++count;
    }
  }
  return count;
}

bool ProfitItemControl::handleProfitItemPutIn() {
  if (!GameDirector::hasInstance()) return false;
  GameDirector* director = GameDirector::getInstance();
  // One put-in at a time: while targets remain, the next order waits, which also keeps each swap
  // lock paired with one release.
  if (director->MatchState() != GameState_WaitSwap || !effectPiecesTargetList.empty() ||
      waitPutInfoList.empty()) {
    return false;
  }
  ProfitItemPutInfo* info = waitPutInfoList.front();
  // Copied because the record may go back to the pool before the message below is built.
  currentPutInfoName = info->PutInfoName;

  const bool doubleFish = info->ExistDoubleFish;
  if (doubleFish) {
    director->useDoubleFishProp();
    // Cleared as soon as it is granted, as are the steps below: an order with pieces left stays at
    // the front and comes through here again, and would otherwise pay out twice.
    info->ExistDoubleFish = false;
  }
  const int32_t addStep = info->TotalAddStepNum > 0 ? info->TotalAddStepNum : 0;
  if (addStep > 0) {
    director->increaseStep(addStep);
    info->TotalAddStepNum = 0;
  }
  if (info->getNeedPutInEffectPiecesCount() > 0) placeEffectPieces(info);
  if (info->getNeedPutInEffectPiecesCount() == 0) {
    waitPutInfoList.erase(waitPutInfoList.begin());
    objPoolPutInfo.despawn(info);
  }

  // Nothing was granted or placed, for example when too few cells are eligible for an all-at-once
  // order, so no message goes out.
  if (!doubleFish && addStep == 0 && effectPiecesTargetList.empty()) return false;
  if (!effectPiecesTargetList.empty()) {
    // Timer and lock are set before the message is posted, so a listener that answers with
    // setPutInProfitItemWaitTime replaces this default instead of being overwritten by it.
    effectPiecesPutInDuration = MatchConfig::Cof_RandomChangeToEffectWaitTime;
    level->increaseGlobalSwapLock();
  }
  MsgFactory::NewMsgProfitItemTakeEffect(doubleFish, addStep, currentPutInfoName, &effectPiecesTargetList)
      ->Post();
  // An order of steps or double fish alone posts its message but returns false, since no put-in is
  // left to wait for.
  return !effectPiecesTargetList.empty();
}

void ProfitItemControl::placeEffectPieces(ProfitItemPutInfo* info) {
  const int32_t need = info->getNeedPutInEffectPiecesCount();
  couldPutInEffectPiecesPosList.clear();
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      const bool eligible = isPutInProfitItemEnable(column, row);
      level->setMathTag(column, row, eligible ? 1 : 0, true);
      if (eligible) couldPutInEffectPiecesPosList.emplace_back(column, row);
    }
  }
  // With 5 pieces ordered and 3 cells eligible, an all-at-once order places none and keeps
  // waiting; any other order can place 3 and keep 2 for later.
  if (static_cast<int32_t>(couldPutInEffectPiecesPosList.size()) < need && info->NeedPutInAtOnce) {
    level->resetMathTag();
    return;
  }

  CustomMarkControl* marks = GameDirector::getInstance()->getCustomMarkControl();
  MatchControl* match = GameDirector::getInstance()->getMatchControl();
  while (!couldPutInEffectPiecesPosList.empty() && info->getNeedPutInEffectPiecesCount() > 0) {
    CoordinateInt cell;
    // Fixed cells go first and are used up even when not eligible; those not reached stay queued
    // for the next put-in. They are not taken out of the random candidates, so the tag is what
    // stops a second use of the same cell.
    if (!fixedPutInPosList.empty()) {
      cell = fixedPutInPosList.front();
      fixedPutInPosList.erase(fixedPutInPosList.begin());
    } else {
      const int32_t index =
          MatchDataPool::RandomInt(0, static_cast<int32_t>(couldPutInEffectPiecesPosList.size()) - 1);
      cell = couldPutInEffectPiecesPosList[static_cast<std::size_t>(index)];
      couldPutInEffectPiecesPosList.erase(couldPutInEffectPiecesPosList.begin() + index);
    }
    // Not eligible, or used already this time.
    if (level->getMathTag(cell.column, cell.row, true) == 0) continue;
    level->setMathTag(cell.column, cell.row, 0, true);
    Pieces* pieces = level->getPieces(cell.column, cell.row);
    if (pieces == nullptr) continue;
    // Taken only once the cell is known to hold a piece, so a rejected cell costs the order
    // nothing.
    const PiecesEffectType effect = info->takeAnEffectPiecesType();
    // Model 2 puts a new special into the cell and keeps the old piece pending until completePutIn
    // matches it away. The other models change the piece in place.
    if (MatchConfig::Cof_MatchModel == 2 && match != nullptr) {
      level->moveItemToPending(pieces);
      replacedPiecesList.push_back(pieces);
      effectPiecesTargetList.push_back(
          level->createPiecesAddToCBAndRecord(cell.column, cell.row, PiecesType_None, effect, 1));
    } else {
      pieces->changePiecesEffect(effect);
      if (marks != nullptr) marks->tryCollectMarkWithFixedPieces(pieces, CustomMarkCollect_PutIntoBooster);
      effectPiecesTargetList.push_back(pieces);
    }
  }
  couldPutInEffectPiecesPosList.clear();
  // The marks hold for this put-in only: a later one whose match zone has moved must not find them on a
  // fixed cell outside its zone.
  level->resetMathTag();
}

void ProfitItemControl::update(float dTime) {
  if (effectPiecesTargetList.empty()) return;
  effectPiecesPutInDuration -= dTime;
  if (effectPiecesPutInDuration <= 0.0f) completePutIn();
}

void ProfitItemControl::setPutInProfitItemWaitTime(float waitTime) {
  if (effectPiecesTargetList.empty()) return;
  // Replaces the time left rather than adding to it.
  effectPiecesPutInDuration = waitTime;
  if (waitTime <= 0.0f) completePutIn();
}

void ProfitItemControl::completePutIn() {
  effectPiecesPutInDuration = 0.0f;
  // Without this check a second call would release a swap lock that this control does not hold.
  if (effectPiecesTargetList.empty()) return;
  level->decreaseGlobalSwapLock();
  if (MatchConfig::Cof_MatchModel == 2 && GameDirector::hasInstance()) {
    if (MatchControl* match = GameDirector::getInstance()->getMatchControl()) {
      for (Pieces* replaced : replacedPiecesList)
        match->tryMakePiecesMatch(replaced, MatchInfoDef(MatchType_Swallow));
    }
  }
  // Cleared last, since the loop above still reads the replaced pieces; an empty target list then
  // lets handleComplete report true and the next order start.
  replacedPiecesList.clear();
  effectPiecesTargetList.clear();
}

}  // namespace MatchThree
