#include "MatchThree/Match/MatchControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/BombWithBombMatchDelay.h"
#include "MatchThree/Match/BombWithLineMatchDelay.h"
#include "MatchThree/Match/ColorMatchDelay.h"
#include "MatchThree/Match/ColorWithColorMatchDelay.h"
#include "MatchThree/Match/ColorWithNormalEffectDelay.h"
#include "MatchThree/Match/DrillMatchDelay.h"
#include "MatchThree/Match/EliminateChainRoundControl.h"
#include "MatchThree/Match/EliminateEffectRoundControl.h"
#include "MatchThree/Match/EliminatePropUseControl.h"
#include "MatchThree/Match/FishControl.h"
#include "MatchThree/Match/FishMatchDelay.h"
#include "MatchThree/Match/FishRoundMatchDelay.h"
#include "MatchThree/Match/FishWithNormalEffectMatchDelay.h"
#include "MatchThree/Match/HorizontalMatchDelay.h"
#include "MatchThree/Match/LineWithLineMatchDelay.h"
#include "MatchThree/Match/MagicStoneMatchDelay.h"
#include "MatchThree/Match/MatchHandlerBomb.h"
#include "MatchThree/Match/MatchHandlerColor.h"
#include "MatchThree/Match/MatchHandlerColorWithColor.h"
#include "MatchThree/Match/MatchHandlerHorizontal.h"
#include "MatchThree/Match/RandomPropMatchDelay.h"
#include "MatchThree/Match/SingleMatchDelay.h"
#include "MatchThree/Match/SinglePosBombMatchDelay.h"
#include "MatchThree/Match/SquareBombMatchDelay.h"
#include "MatchThree/Match/VerticalMatchDelay.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

Pieces* asPieces(ItemBase* item) {
  return item != nullptr && item->IsPieces ? static_cast<Pieces*>(item) : nullptr;
}

// An item that holds the turn open: being matched, recovering, or a piece turning into a special.
bool isBusy(const ItemBase* item) {
  if (item->MatchState() != MatchState_None || item->MatchRecoverState() != MatchRecover_None) return true;
  return item->IsPieces && static_cast<const Pieces*>(item)->BeInCombining;
}

}  // namespace

MatchControl::MatchControl(MatchDataPool* level) : BaseControl(level) {
  s_MatchControl = this;
  eliminateChainRoundControl = std::make_unique<EliminateChainRoundControl>(level);
  eliminateEffectRoundControl = std::make_unique<EliminateEffectRoundControl>(level);
  fishControl = std::make_unique<FishControl>(level);
  eliminatePropUseControl = std::make_unique<EliminatePropUseControl>(level, this);
  matchHandlerHorizontal = std::make_unique<MatchHandlerHorizontal>(level, this);
  matchHandlerVertical = std::make_unique<MatchHandlerVertical>(level, this);
  matchHandlerBomb = std::make_unique<MatchHandlerBomb>(level, this);
  matchHandlerBombProp = std::make_unique<MatchHandlerBombProp>(level, this);
  matchHandlerBombWithBomb = std::make_unique<MatchHandlerBombWithBomb>(level, this);
  matchHandlerColorWithColor = std::make_unique<MatchHandlerColorWithColor>(level, this);
  makeColorHandlers();
}

MatchControl::~MatchControl() {
  if (s_MatchControl == this) s_MatchControl = nullptr;
}

GameDirector* MatchControl::director() const {
  if (!GameDirector::hasInstance()) return nullptr;
  GameDirector* owner = GameDirector::getInstance();
  return owner->getMatchControl() == this ? owner : nullptr;
}

void MatchControl::initData() {
  MatchBonus = 0;
  AutoMatchTimeGap = 0.0f;
  IntoFinalMatching = false;
  IsFirstNormalMatch = true;
  ChainMatchLockCount = 0;
  eliminatePropUseControl->initData();
  tagColumns = -1;
  tagAt(0, 0);
  // A new level starts with nothing queued from the level before; queued swap records go back to their pool.
  for (MatchSwap* swap : effectSwapWaitMatchList) level->despawnMatchSwap(swap);
  effectSwapWaitMatchList.clear();
  for (MatchEffectDelay* record : _effectMatchDelayList) delayMatchPool.despawn(record);
  _effectMatchDelayList.clear();
  effectDoubleClickWaitMatchList.clear();
  effectPiecesMatchRecordList.clear();
  effectRoundRecordList.clear();
  _autoMatchList.clear();
  couldIntoAutoMatchList.clear();
  combieFirstPiecesRecord.clear();
  _waitBearBottomIceMatchPosList.clear();
  normalChainMatchLockedCount.clear();
  // Never-target cells and fixed fish targets name cells of one level only.
  fishControl->neverBeTargetPosList.clear();
  fishControl->fishFixedTargetInfoMap.clear();
}

void MatchControl::deleteData() {
  for (MatchSwap* swap : effectSwapWaitMatchList) level->despawnMatchSwap(swap);
  effectSwapWaitMatchList.clear();
  if (s_MatchControl == this) s_MatchControl = nullptr;
}

void MatchControl::readyAfterInitChessBoard() {
  delayMatchPool.addPool<FishMatchDelay>(20);
  delayMatchPool.addPool<FishRoundMatchDelay>(10);
  delayMatchPool.addPool<HorizontalMatchDelay>(10);
  delayMatchPool.addPool<VerticalMatchDelay>(10);
  delayMatchPool.addPool<SinglePosBombMatchDelay>(20);
  delayMatchPool.addPool<ColorMatchDelay>(5);
  delayMatchPool.addPool<RandomPropMatchDelay>(1);
  delayMatchPool.addPool<LineWithLineMatchDelay>(2);
  delayMatchPool.addPool<BombWithLineMatchDelay>(2);
  delayMatchPool.addPool<BombWithBombMatchDelay>(2);
  delayMatchPool.addPool<FishWithNormalEffectMatchDelay>(2);
  delayMatchPool.addPool<ColorWithNormalEffectDelay>(1);
  delayMatchPool.addPool<ColorWithColorMatchDelay>(1);
  std::vector<MyElement>* present = level->spawnElementTypeList();
  level->getRecordedElementTypeList(*present);
  auto found = [present](MyElement element) {
    return std::find(present->begin(), present->end(), element) != present->end();
  };
  for (MyElement element : {Ele_JellyCake, Ele_JellyBomb, Ele_DynamiteBox}) {
    if (found(element)) delayMatchPool.addPool<SquareBombMatchDelay>(2);
  }
  if (found(Ele_MagicStone)) delayMatchPool.addPool<MagicStoneMatchDelay>(5);
  if (found(Ele_MagicBox)) delayMatchPool.addPool<SingleMatchDelay>(10);
  if (found(Ele_Drill)) delayMatchPool.addPool<DrillMatchDelay>(5);
  level->despawnElementTypeList(present);
}

void MatchControl::reserveForLevel(std::size_t cells) {
  const auto warm = [cells](MatchEffectDelay& record) { record.reserveForLevel(cells); };
  // Beams, blasts and fish come many at once when a colour special turns a colour into specials.
  const std::size_t busy = std::max<std::size_t>(20, cells / 4);
  delayMatchPool.prewarm<FishMatchDelay>(busy, warm);
  delayMatchPool.prewarm<FishRoundMatchDelay>(busy, warm);
  delayMatchPool.prewarm<HorizontalMatchDelay>(busy, warm);
  delayMatchPool.prewarm<VerticalMatchDelay>(busy, warm);
  delayMatchPool.prewarm<SinglePosBombMatchDelay>(busy, warm);
  delayMatchPool.prewarm<ColorMatchDelay>(5, warm);
  delayMatchPool.prewarm<RandomPropMatchDelay>(1, warm);
  delayMatchPool.prewarm<LineWithLineMatchDelay>(2, warm);
  delayMatchPool.prewarm<BombWithLineMatchDelay>(2, warm);
  delayMatchPool.prewarm<BombWithBombMatchDelay>(2, warm);
  delayMatchPool.prewarm<FishWithNormalEffectMatchDelay>(2, warm);
  delayMatchPool.prewarm<ColorWithNormalEffectDelay>(1, warm);
  delayMatchPool.prewarm<ColorWithColorMatchDelay>(1, warm);
  // A drill strike remembers the cells it holds; its records are made only where drills stand.
  if (const int32_t drills = level->getElementCount(Ele_Drill); drills > 0)
    delayMatchPool.prewarm<DrillMatchDelay>(std::max<std::size_t>(5, static_cast<std::size_t>(drills)), warm);
  for (MatchHandlerBase* handler : {static_cast<MatchHandlerBase*>(matchHandlerHorizontal.get()),
                                    static_cast<MatchHandlerBase*>(matchHandlerVertical.get()),
                                    static_cast<MatchHandlerBase*>(matchHandlerBomb.get()),
                                    static_cast<MatchHandlerBase*>(matchHandlerBombProp.get()),
                                    static_cast<MatchHandlerBase*>(matchHandlerBombWithBomb.get()),
                                    static_cast<MatchHandlerBase*>(matchHandlerColorWithColor.get()),
                                    static_cast<MatchHandlerBase*>(matchHandlerColorWithNormal.get()),
                                    static_cast<MatchHandlerBase*>(matchHandlerColorWithEffect.get())})
    if (handler != nullptr) handler->reserveForLevel(cells);
  eliminateChainRoundControl->reserveForLevel(cells);
  eliminateEffectRoundControl->reserveForLevel(cells);
  eliminatePropUseControl->reserveForLevel(cells);
  fishControl->reserveForLevel(cells);

  // The move search keeps about one swap per match-zone cell at most; queued swaps and the player's come on
  // top.
  const std::size_t zoneCells = std::min(
      cells,
      static_cast<std::size_t>(std::max(0, MatchDataPool::MZ_EndColumn - MatchDataPool::MZ_StartColumn + 1) *
                               std::max(0, MatchDataPool::MZ_EndRow - MatchDataPool::MZ_StartRow + 1)));
  level->objPoolMatchSwap.prewarm(zoneCells + 8, [](MatchSwap&) {});
  possibleSwaps.reserve(2 * zoneCells);
  // Chains have three pieces or more, so no detection list holds more chains than cells.
  for (std::vector<MatchChain*>* chains :
       {&horizontalMatchChains, &verticalMatchChains, &squareMatchChains, &threeMatchChainList,
        &createEffectMatchChainList, &enableMatchChainList}) {
    chains->reserve(cells);
  }
  chainGrid.reserve(cells);
  chainColours.reserve(cells);
  chainRowMarks.reserve(cells);
  chainColumnMarks.reserve(cells);
  swapColours.reserve(cells);
  swapCellValid.reserve(cells);
  swapMovers.reserve(cells);
  createRoundMatchList.reserve(cells);
  // A piece is hit once a frame, but a piece turning into a special can be hit by several effects.
  effectRoundRecordList.reserve(2 * cells);
  effectPiecesMatchRecordList.reserve(cells);
  _autoMatchList.reserve(cells);
  couldIntoAutoMatchList.reserve(cells);
  _waitBearBottomIceMatchPosList.reserve(cells);
  _effectMatchDelayList.reserve(cells);
  // Filled by the input between two updates and emptied by the next one.
  constexpr std::size_t kQueued = 8;
  effectSwapWaitMatchList.reserve(kQueued);
  effectDoubleClickWaitMatchList.reserve(kQueued);
  // Swapped pieces stay listed only while they are being matched or off the board.
  combieFirstPiecesRecord.reserve(2 * kQueued);
  // A fish with a fish on a double-fish level sends five.
  fishFlyInfoList.reserve(kQueued);
  // Keyed by colour: the six colours and the colourless kind.
  constexpr std::size_t kColourKeys = PiecesType_F + 1;
  normalChainMatchLockedCount.reserve(kColourKeys);
  colorAimPiecesCount.reserve(kColourKeys);
  if (!newCreateJamList) newCreateJamList = std::make_unique<std::vector<ItemJam*>>();
  newCreateJamList->reserve(cells);
}

void MatchControl::update(float dTime) {
  updateElementMatchState(dTime);
  bool started = false;
  handleEffectSwapMatches(started);
  handleEffectDoubleClickMatches(started);
  eliminatePropUseControl->handleEliminate(started);
  if (started) IsFirstNormalMatch = false;
  if (ChainMatchLockCount <= 0) handleNormalMatches();
  resetCombieFirst();
  handleWaitBearBottomIceMatch();
  updateEffectDelayMatch(dTime);
  updateWaitMatchPieces(dTime);
  eliminateEffectRoundControl->handleEffectRoundEliminate(effectRoundRecordList);
  handleEffectPiecesMatchRecord();
  if (IntoFinalMatching) {
    checkCouldAutoMatchPiecesIntoWait();
    setCouldAutoMatchPiecesIntoAutoMatch();
    if (level->HadSkipShowTime) lockAndRemoveAutoMatchPieces(nullptr);
  }
  clearCurrentCBMatchState();
}

bool MatchControl::handleComplete() {
  if (!_autoMatchList.empty() || !_waitBearBottomIceMatchPosList.empty()) return false;
  if (!_effectMatchDelayList.empty()) return false;
  // The match zone's cells that the safe accessors accept, read by index.
  const MatchDataPool::CellSpan span = level->safeMatchZoneSpan();
  const MatchItem* stacks = level->cellStacks();
  const ChessboardStatus* statuses = level->statusAtIndex(0);
  const auto cellBusy = [](const MatchItem* cell, const ChessboardStatus* status) {
    // getExistStateAtColumnRow(SingleMatch) by the index already tested.
    if (status != nullptr && status->singleMatch > 0) return true;
    for (int32_t order = OrderType_Top; order >= OrderType_Bottom; --order) {
      const ItemBase* item = cell->commonOrderItemList[static_cast<std::size_t>(order)];
      if (item != nullptr && isBusy(item)) return true;
    }
    for (const ItemBase* item : cell->otherOrderItemList) {
      if (item->CheckStatusInMatchControl &&
          (item->MatchState() != MatchState_None || item->MatchRecoverState() != MatchRecover_None)) {
        return true;
      }
    }
    for (const ItemBase* item : cell->pendingItemList) {
      if (item->MatchState() != MatchState_None || item->MatchRecoverState() != MatchRecover_None)
        return true;
    }
    return false;
  };
  if (stacks != nullptr && !span.empty()) {
    const std::ptrdiff_t spanRows = span.row1 - span.row0 + 1;
    for (int32_t column = span.column0; column <= span.column1; ++column) {
      const std::ptrdiff_t first = level->spanIndex(column, span.row0);
      for (std::ptrdiff_t index = first; index < first + spanRows; ++index) {
        if (cellBusy(stacks + index, statuses == nullptr ? nullptr : statuses + index)) return false;
      }
    }
  }
  // A ready chain keeps the turn open, also while it is held back; the board-wide test goes last.
  return !isExistCouldMatchs();
}

// ---- cell tags ----

int32_t* MatchControl::tagAt(int32_t column, int32_t row) {
  const int32_t columns = MatchDataPool::TotalNumColumns;
  const int32_t rows = MatchDataPool::TotalNumRows;
  // Sized for the board in play, also when the board was set up without a level load.
  if (tagColumns != columns || tagRows != rows) {
    tagColumns = std::max(0, columns);
    tagRows = std::max(0, rows);
    chessBoardMatchTag.assign(static_cast<std::size_t>(tagColumns) * static_cast<std::size_t>(tagRows), 0);
  }
  if (column < 0 || row < 0 || column >= tagColumns || row >= tagRows) return nullptr;
  return &chessBoardMatchTag[static_cast<std::size_t>(column) * static_cast<std::size_t>(tagRows) +
                             static_cast<std::size_t>(row)];
}

void MatchControl::setCBMatchTag(int32_t column, int32_t row, int32_t state) {
  if (int32_t* tag = tagAt(column, row)) {
    *tag |= state;
    tagsMaybeSet = true;
  }
}

bool MatchControl::getCBMatchTagExist(int32_t column, int32_t row, int32_t state) const {
  if (column < 0 || row < 0 || column >= tagColumns || row >= tagRows) return false;
  const std::size_t at =
      static_cast<std::size_t>(column) * static_cast<std::size_t>(tagRows) + static_cast<std::size_t>(row);
  return at < chessBoardMatchTag.size() && (chessBoardMatchTag[at] & state) != 0;
}

void MatchControl::clearCurrentCBMatchState() {
  const int32_t c0 = MatchDataPool::MZ_StartColumn;
  const int32_t r0 = MatchDataPool::MZ_StartRow;
  if (c0 > MatchDataPool::MZ_EndColumn || r0 > MatchDataPool::MZ_EndRow) return;
  tagAt(c0, r0);  // sizes the tags for the board in play
  // Every tag is 0 already: nothing set one since a clear of the whole grid.
  if (!tagsMaybeSet) return;
  // The match zone's part of each tag column, clipped to the board.
  const int32_t firstColumn = std::max(c0, 0);
  const int32_t lastColumn = std::min(MatchDataPool::MZ_EndColumn, tagColumns - 1);
  const int32_t firstRow = std::max(r0, 0);
  const int32_t lastRow = std::min(MatchDataPool::MZ_EndRow, tagRows - 1);
  if (firstRow > lastRow || firstColumn > lastColumn) return;
  const auto begin = chessBoardMatchTag.begin();
  if (firstRow == 0 && lastRow == tagRows - 1) {
    // Whole columns are one run of the column-major grid.
    std::fill(begin + static_cast<std::ptrdiff_t>(firstColumn) * tagRows,
              begin + static_cast<std::ptrdiff_t>(lastColumn + 1) * tagRows, 0);
    if (firstColumn == 0 && lastColumn == tagColumns - 1) tagsMaybeSet = false;
    return;
  }
  for (int32_t column = firstColumn; column <= lastColumn; ++column) {
    const auto from =
        begin + static_cast<std::ptrdiff_t>(column) * tagRows + static_cast<std::ptrdiff_t>(firstRow);
    std::fill(from, from + (lastRow - firstRow + 1), 0);
  }
}

// ---- per-colour chain locks ----

void MatchControl::increaseNormalChainMatchLock(PiecesType piecesType) {
  if (int32_t* count = normalChainMatchLockedCount.tryGet(piecesType)) {
    ++*count;
  } else {
    normalChainMatchLockedCount[piecesType] = 1;
  }
}

void MatchControl::decreaseNormalChainMatchLock(PiecesType piecesType) {
  int32_t* count = normalChainMatchLockedCount.tryGet(piecesType);
  if (count == nullptr) return;
  if (*count <= 1) {
    normalChainMatchLockedCount.erase(piecesType);
  } else {
    --*count;
  }
}

// ---- queues ----

void MatchControl::setPiecesCombieFirst(ItemBase* item) {
  Pieces* pieces = asPieces(item);
  if (pieces == nullptr) return;
  pieces->CombineFirst = true;
  combieFirstPiecesRecord.emplace_back(pieces->ObjUUID(), pieces);
}

void MatchControl::resetCombieFirst() {
  // An entry goes once it can reset nothing more: its piece was reset (only setPiecesCombieFirst sets the
  // flag again, with an entry of its own), or its piece object was recycled, so the id names nothing for
  // the rest of the level. A piece only off the id record for a while (taken off the board) keeps it.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < combieFirstPiecesRecord.size(); ++i) {
    const auto [id, marked] = combieFirstPiecesRecord[i];
    Pieces* pieces = level->getPiecesWithID(id);
    if (pieces != nullptr && pieces->isMatchStateNone()) {
      pieces->CombineFirst = false;
      continue;
    }
    if (pieces == nullptr && marked->ObjUUID() != id) continue;
    combieFirstPiecesRecord[kept++] = combieFirstPiecesRecord[i];
  }
  combieFirstPiecesRecord.resize(kept);
}

void MatchControl::increaseWaitBearBottomIceMatchPos(CoordinateInt pos) {
  _waitBearBottomIceMatchPosList.push_back(pos);
}

void MatchControl::handleWaitBearBottomIceMatch() {
  if (_waitBearBottomIceMatchPosList.empty()) return;
  MatchInfoDef matchInfo(MatchType_BearBottomIce);
  for (std::size_t i = 0; i < _waitBearBottomIceMatchPosList.size(); ++i) {
    const CoordinateInt cell = _waitBearBottomIceMatchPosList[i];
    fixedPosHappenEffectMatch(matchInfo, cell.column, cell.row, false);
  }
  _waitBearBottomIceMatchPosList.clear();
}

namespace {

// The specials of a queued swap: they may not be swapped or tapped again before the queue runs.
template <class Apply>
void forSwappedSpecials(const MatchSwap* matchSwap, Apply apply) {
  for (ItemBase* item : {matchSwap->PiecesA, matchSwap->PiecesB}) {
    Pieces* pieces = asPieces(item);
    if (pieces != nullptr && pieces->couldSwapMatchDirectly()) apply(pieces);
  }
}

}  // namespace

void MatchControl::increaseEffectSwapWaitMatch(MatchSwap* matchSwap) {
  if (matchSwap == nullptr) return;
  forSwappedSpecials(matchSwap, [](Pieces* pieces) { pieces->increaseSwapLock(); });
  effectSwapWaitMatchList.push_back(matchSwap);
}

void MatchControl::handleEffectSwapMatches(bool& existMatch) {
  for (std::size_t i = 0; i < effectSwapWaitMatchList.size(); ++i) {
    MatchSwap* swap = effectSwapWaitMatchList[i];
    if (swap->noneColorEffectSwapWithNormal) {
      Pieces* special = swap->noneColorEffectPieces;
      if (special != nullptr) {
        // The plain piece now stands where the special was swapped away from.
        const CoordinateInt from = special == swap->PiecesA ? swap->posB : swap->posA;
        MatchItem* fromCell = level->getMatchItemSafe(from.column, from.row);
        if (fromCell != nullptr && fromCell->isHaveFixedItem(Ele_Jam)) {
          tryCreateJamAtColumnRow(special->Column, special->Row, true);
        }
        tryMakePiecesMatch(special, MatchInfoDef(special->getMatchTypeWhenStriked()));
        if (special->EffectType == PiecesEffect_Color) releaseUnfiredColorSwap(special);
      }
    } else {
      bothEffectPiecesSwapToMatch(swap);
    }
    // A special that stays (a cover took the hit, or it only lost a level) may move again.
    forSwappedSpecials(swap, [](Pieces* pieces) {
      if (pieces->isMatchStateNone()) pieces->decreaseSwapLock();
    });
    level->despawnMatchSwap(swap);
    existMatch = true;
  }
  effectSwapWaitMatchList.clear();
}

bool MatchControl::isPiecesCouldDoubleClickMatch(Pieces* pieces) const {
  if (pieces == nullptr || MatchConfig::Cof_EffectWithColor == 1) return false;
  if (!pieces->isMatchStateNone() || !pieces->couldSwapMatchDirectly()) return false;
  if (pieces->BeInSwapping || pieces->BeInCombining || pieces->isSwapLocked()) return false;
  return !level->isHaveHighThanMidOrderItem(pieces->Column, pieces->Row);
}

bool MatchControl::tryClickEffectPiecesMatch(Pieces* pieces) {
  if (!isPiecesCouldDoubleClickMatch(pieces)) return false;
  increaseEffectDoubleClickWaitMatch(pieces);
  return true;
}

void MatchControl::increaseEffectDoubleClickWaitMatch(Pieces* pieces) {
  pieces->increaseBeEffectMatchLock();
  pieces->increaseSwapLock();
  pieces->increaseDropLock();
  effectDoubleClickWaitMatchList.push_back(pieces);
}

void MatchControl::handleEffectDoubleClickMatches(bool& existMatch) {
  for (std::size_t i = 0; i < effectDoubleClickWaitMatchList.size(); ++i) {
    Pieces* pieces = effectDoubleClickWaitMatchList[i];
    pieces->decreaseBeEffectMatchLock();
    tryMakePiecesMatch(pieces, MatchInfoDef(pieces->getMatchTypeWhenStriked()));
    // A special that stays (a cover took the tap's hit, or it only lost a level) may move again.
    if (pieces->isMatchStateNone()) {
      pieces->decreaseSwapLock();
      pieces->decreaseDropLock();
    }
    existMatch = true;
  }
  effectDoubleClickWaitMatchList.clear();
}

// ---- timed effects ----

void MatchControl::updateEffectDelayMatch(float dTime) {
  // By index, re-reading the size: a handler may start further effects, which run in this walk too.
  for (std::size_t i = 0; i < _effectMatchDelayList.size();) {
    MatchEffectDelay* record = _effectMatchDelayList[i];
    handleDelayMatch(record, dTime);
    if (record->MatchComplete) {
      _effectMatchDelayList.erase(_effectMatchDelayList.begin() + static_cast<std::ptrdiff_t>(i));
      delayMatchPool.despawn(record);
    } else {
      ++i;
    }
  }
}

// ---- specials that fire by themselves ----

bool MatchControl::piecesIntoAutoMatch(Pieces* pieces) {
  if (pieces == nullptr || pieces->Tag == 1) return false;
  pieces->Tag = 1;
  _autoMatchList.push_back(pieces);
  return true;
}

void MatchControl::updateWaitMatchPieces(float dTime) {
  if (AutoMatchTimeGap > 0.0f) {
    AutoMatchTimeGap -= dTime;
    if (AutoMatchTimeGap > 0.0f) return;
    AutoMatchTimeGap = 0.0f;
  }
  if (_autoMatchList.empty()) return;
  Pieces* choice = nullptr;
  int32_t best = -99999;
  for (Pieces* pieces : _autoMatchList) {
    const int32_t score =
        (pieces->EffectType == PiecesEffect_Fish ? 1000 : 0) + 100 * pieces->Row - pieces->Column;
    if (score > best && pieces->AutoMatchLockTime <= 0.0f && pieces->isDropStateNone() &&
        !pieces->BeInCombining) {
      best = score;
      choice = pieces;
    }
  }
  if (choice == nullptr) return;
  tryMakePiecesMatch(choice, MatchInfoDef(MatchType_Auto));
  AutoMatchTimeGap = MatchConfig::Cof_AutoMatchTimeGap;
}

void MatchControl::checkCouldAutoMatchPiecesIntoWait() {
  couldIntoAutoMatchList.clear();
  // The match zone's cells that the safe accessors accept, read by index.
  const MatchDataPool::CellSpan span = level->safeMatchZoneSpan();
  const MatchItem* stacks = level->cellStacks();
  if (stacks == nullptr || span.empty()) return;
  const ChessboardStatus* statuses = level->statusAtIndex(0);
  // The grids are column-major: one column on is one column's height of cells on.
  const std::ptrdiff_t columnStride = level->gridRows();
  // Stepped by index: a pointer one column past the last would lie outside the grid.
  const std::ptrdiff_t columns = span.column1 - span.column0 + 1;
  for (int32_t row = span.row1; row >= span.row0; --row) {
    const std::ptrdiff_t first = level->spanIndex(span.column0, row);
    for (std::ptrdiff_t k = 0; k < columns; ++k) {
      const MatchItem* cell = stacks + (first + k * columnStride);
      Pieces* pieces = cell->getMidOrderPieces();
      // Only reads: the kind goes first, as plain pieces are the most.
      if (pieces == nullptr || !pieces->couldSwapMatchDirectly() || pieces->Tag == 1 ||
          !pieces->isMatchStateNone()) {
        continue;
      }
      if (cell->isHaveForbidPiecesNormalMatch(true)) continue;
      // isMatchValidAtColumnRow by the index already tested.
      if (statuses != nullptr && statuses[cell - stacks].invalidMatch >= 1) continue;
      couldIntoAutoMatchList.push_back(pieces);
    }
  }
}

void MatchControl::setCouldAutoMatchPiecesIntoAutoMatch() {
  if (couldIntoAutoMatchList.empty()) return;
  for (Pieces* pieces : couldIntoAutoMatchList) piecesIntoAutoMatch(pieces);
  couldIntoAutoMatchList.clear();
}

void MatchControl::lockAndRemoveAutoMatchPieces(std::vector<Pieces*>* effectPiecesList) {
  for (Pieces* pieces : _autoMatchList) {
    if (effectPiecesList != nullptr) effectPiecesList->push_back(pieces);
    pieces->increaseBeMatchLock();
  }
  _autoMatchList.clear();
}

void MatchControl::skipShowTime(std::vector<Pieces*>& effectPiecesList) {
  checkCouldAutoMatchPiecesIntoWait();
  setCouldAutoMatchPiecesIntoAutoMatch();
  lockAndRemoveAutoMatchPieces(&effectPiecesList);
  ++ChainMatchLockCount;
}

// ---- turn bookkeeping ----

void MatchControl::prepareIntoNextTurn() {
  MatchBonus = 0;
  IsFirstNormalMatch = true;
  level->HadChocolateMatched = false;
  level->HadMarshmallowMatched = false;
  level->HadWhiteChocMatched = false;
  level->CreateChocolateNum = 0;
  level->CreateWhiteChocNum = 0;
  level->HavePiecesObstacleMatched = false;
}

bool MatchControl::checkNeedIntoShowTime() {
  if (level->MissionLimitType == MissionLimit_Time) return false;
  checkCouldAutoMatchPiecesIntoWait();
  if (!couldIntoAutoMatchList.empty()) return true;
  return level->MissionLimitType == MissionLimit_Step && level->RemainStep.GetValue() > 0;
}

// ---- fish in flight ----

int32_t MatchControl::getFishMatchDelayCount(int32_t column, int32_t row, MyElement eleType,
                                             uint64_t eleId) const {
  int32_t count = 0;
  for (const MatchEffectDelay* record : _effectMatchDelayList) {
    if (record->DelayMatchType() != DelayMatch_Fish) continue;
    const FishFlyInfo& info = static_cast<const FishMatchDelay*>(record)->fishFlyInfo;
    if (eleId != 0
            ? info.targetElementId == eleId
            : info.targetColumn == column && info.targetRow == row && info.targetElementType == eleType) {
      ++count;
    }
  }
  return count;
}

int32_t MatchControl::getFishMatchDelayCountFixedType(MyElement eleType) const {
  int32_t count = 0;
  for (const MatchEffectDelay* record : _effectMatchDelayList) {
    if (record->DelayMatchType() == DelayMatch_Fish &&
        static_cast<const FishMatchDelay*>(record)->fishFlyInfo.targetElementType == eleType) {
      ++count;
    }
  }
  return count;
}

}  // namespace MatchThree
