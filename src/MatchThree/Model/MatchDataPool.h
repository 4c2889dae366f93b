#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/CollectionPool.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/DropRecords.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/LevelRecords.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/MatchVec2.h"
#include "MatchThree/Model/ObjectPool.h"
#include "MatchThree/Model/OrderedMap.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/RecordMission.h"
#include "MatchThree/Model/SafeFloat.h"
#include "MatchThree/Model/SafeInt.h"
#include "MatchThree/Model/StableSort.h"

namespace MatchThree {

class ItemFence;

// The board store: the whole mutable state of the level being played and the rule queries on it. It
// owns every board object of the level (pooled objects through its pools, every other item through its
// item arena) and the grids of cells; every other holder of a board object keeps a non-owning pointer.
// Cells are (column, row), column 0 on the left, row 0 at the bottom. Accessors documented as taking a
// board cell throw std::out_of_range for any other cell; the Safe forms answer null, 0 or false.
class MatchDataPool {
 public:
  // Largest board a level may ask for, in each direction.
  static constexpr int32_t MaxBoardSize = 128;

  // ---- process-wide values, shared by whatever store exists ----
  static inline int32_t TotalNumColumns = 9;
  static inline int32_t TotalNumRows = 9;
  static inline int32_t S_StartColumn = 0;
  static inline int32_t S_EndColumn = 8;
  static inline int32_t S_StartRow = 0;
  static inline int32_t S_EndRow = 8;
  static inline int32_t MZ_StartColumn = 0;
  static inline int32_t MZ_EndColumn = 8;
  static inline int32_t MZ_StartRow = 0;
  static inline int32_t MZ_EndRow = 8;
  static inline int32_t S_TotalColor = 0;

  // Puts the board size, both rectangles, the colour count and the generator states back to their process
  // start values (tests).
  static void resetStatics();

  // The board generators live in MatchRandom; these names reach the same states.
  static inline uint64_t& random_next = MatchRandom::random_next;
  static inline uint64_t& random_next_ai = MatchRandom::random_next_ai;
  static inline bool& fixedSeed = MatchRandom::fixedSeed;
  static int32_t Random() { return MatchRandom::Random(); }
  static int32_t Random_Ai() { return MatchRandom::Random_Ai(); }
  static int32_t RandomInt(int32_t lo, int32_t hi) { return MatchRandom::RandomInt(lo, hi); }
  static int32_t RandomInt_Ai(int32_t lo, int32_t hi) { return MatchRandom::RandomInt_Ai(lo, hi); }
  static void setChessBoardSeed(uint64_t seed) { MatchRandom::setChessBoardSeed(seed); }
  static void setMoveAiSeed(uint64_t seed) { MatchRandom::setMoveAiSeed(seed); }
  static bool getFixedSeed() { return MatchRandom::getFixedSeed(); }
  static void setFixedSeed(bool value) { MatchRandom::setFixedSeed(value); }
  template <class List>
  static void RandomShuffleList(List& list) {
    MatchRandom::RandomShuffleList(list);
  }
  template <class T, class Func>
  static bool randomForeach(const std::vector<T>& list, Func&& func) {
    return MatchRandom::randomForeach(list, std::forward<Func>(func));
  }
  static int32_t randomGetLevelWithConfig(const std::vector<std::pair<int32_t, int32_t>>& configList) {
    return MatchRandom::randomGetLevelWithConfig(configList);
  }

  MatchDataPool();
  ~MatchDataPool();
  MatchDataPool(const MatchDataPool&) = delete;
  MatchDataPool& operator=(const MatchDataPool&) = delete;

  // ---- set-up and tear-down ----
  // Per-level set-up once the level's size is in TotalNumColumns and TotalNumRows. A size outside
  // 1..MaxBoardSize throws std::invalid_argument before anything changes. A store that already holds a
  // level is emptied first, so no record of the earlier level survives.
  void initData();
  void preHandleDataAfterLevelDataLoaded();
  void initGameStart();
  // Tears the cells down (each tile's and cell stack's onDelete); the grids stay, empty.
  void deleteData();
  // Sizes the pools and the per-frame report lists for a loaded board of cells cells, so that the frames
  // of the level hand out pooled objects and fill the lists without allocating.
  void reserveForLevel(std::size_t cells);

  // ---- geometry ----
  static int32_t getEncodeColumnRow(int32_t column, int32_t row);
  static void getDecodeColumnRow(int32_t encode, int32_t& column, int32_t& row);
  static CoordinateInt getDecodeCoor(int32_t encode);
  static int32_t getEncodePiecesType(PiecesType type);
  MatchVec2 pointForColumnRow(int32_t column, int32_t row) const;
  CoordinateInt columnRowForPoint(const MatchVec2& point) const;
  CoordinateInt getItemCurrentPosColumnRow(const ItemBase* item) const;
  float getTileWidth(int32_t column) const;
  float getTileHeight(int32_t row) const;
  int32_t getSingleChessboardColumnNum() const;
  int32_t getSingleChessboardRowNum() const;

  // ---- cell tests ----
  static bool isValidColumnRow(int32_t column, int32_t row) {
    return column >= S_StartColumn && column <= S_EndColumn && row >= S_StartRow && row <= S_EndRow;
  }
  bool isMatchZoneColumnRow(int32_t column, int32_t row, bool includeOverLap) const;
  bool isExistTile(int32_t column, int32_t row) const { return getTileSafe(column, row) != nullptr; }
  bool isExistTileMatchZone(int32_t column, int32_t row) const;
  bool isMatchValidAtColumnRow(int32_t column, int32_t row) const {
    if (!isValidColumnRow(column, row) || !isGridCell(column, row)) return false;
    const ChessboardStatus* all = _stateInChessBoard.get();
    return all == nullptr || all[gridIndex(column, row)].invalidMatch < 1;
  }
  int32_t getCellCountInMatchZone() const;
  void getColumnRowByCellIndexInMatchZone(int32_t cellIndex, int32_t& column, int32_t& row) const;
  int32_t getTileCountInMatchZone() const;
  bool isEmptyPiecesAtColumnRow(int32_t column, int32_t row) const;

  // ---- cell access ----
  MatchItem* getMatchItem(int32_t column, int32_t row) const { return stackAt(column, row); }
  MatchItem* getMatchItemSafe(int32_t column, int32_t row) const {
    if (!isValidColumnRow(column, row) || !isGridCell(column, row)) return nullptr;
    MatchItem* all = _items.get();
    return all == nullptr ? nullptr : all + gridIndex(column, row);
  }
  MatchTile* getTile(int32_t column, int32_t row) const { return _tiles[cellIndex(column, row)].get(); }
  MatchTile* getTileSafe(int32_t column, int32_t row) const {
    if (!isValidColumnRow(column, row) || !isGridCell(column, row)) return nullptr;
    return _tiles[gridIndex(column, row)].get();
  }
  // Walks over many cells check a cell once: its grid index when the safe accessors accept it, else -1;
  // the readers below take that index.
  std::ptrdiff_t safeGridIndex(int32_t column, int32_t row) const {
    if (!isValidColumnRow(column, row) || !isGridCell(column, row)) return -1;
    return static_cast<std::ptrdiff_t>(gridIndex(column, row));
  }
  // The cells of columns column0..column1 and rows row0..row1 (inclusive) that the safe accessors accept:
  // a walk over a span reads cells by index, with no bounds test per cell. Row after row in one column,
  // the index grows by one from spanIndex(column, row0).
  struct CellSpan {
    int32_t column0;
    int32_t column1;
    int32_t row0;
    int32_t row1;
    bool empty() const { return column0 > column1 || row0 > row1; }
    bool contains(int32_t column, int32_t row) const {
      return column >= column0 && column <= column1 && row >= row0 && row <= row1;
    }
  };
  CellSpan safeCellSpan(int32_t column0, int32_t column1, int32_t row0, int32_t row1) const {
    return {std::max(column0, std::max(S_StartColumn, 0)),
            std::min(column1, std::min(S_EndColumn, gridColumns_ - 1)),
            std::max(row0, std::max(S_StartRow, 0)), std::min(row1, std::min(S_EndRow, gridRows_ - 1))};
  }
  // Every cell the safe accessors accept, and those of the match zone.
  CellSpan safeBoardSpan() const {
    return safeCellSpan(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  }
  CellSpan safeMatchZoneSpan() const {
    return safeCellSpan(MZ_StartColumn, MZ_EndColumn, MZ_StartRow, MZ_EndRow);
  }
  // The grid index of a cell inside a span.
  std::ptrdiff_t spanIndex(int32_t column, int32_t row) const {
    return static_cast<std::ptrdiff_t>(gridIndex(column, row));
  }
  // The first cell stack of the grid, null once the level is torn down; index it with a span's indexes.
  MatchItem* cellStacks() const { return _items.get(); }
  // The first tile slot of the grid, indexed like cellStacks(); for walks over spans.
  const std::unique_ptr<MatchTile>* tileSlots() const { return _tiles.data(); }
  MatchItem* matchItemAtIndex(std::ptrdiff_t index) const {
    MatchItem* all = _items.get();
    return all == nullptr ? nullptr : all + index;
  }
  MatchTile* tileAtIndex(std::ptrdiff_t index) const { return _tiles[static_cast<std::size_t>(index)].get(); }
  ChessboardStatus* statusAtIndex(std::ptrdiff_t index) const {
    ChessboardStatus* all = _stateInChessBoard.get();
    return all == nullptr ? nullptr : all + index;
  }
  bool deleteTile(int32_t column, int32_t row);
  CoordinateInt getMoveDirection(int32_t column, int32_t row) const;
  const std::array<ItemBase*, MatchItem::OrderSlotCount>& getCommonItems(int32_t column, int32_t row) const;
  const std::vector<ItemBase*>& getWholeItems(int32_t column, int32_t row) const;
  // The layer reads run for many cells each frame, so they are defined here. With safe, a cell the safe
  // accessors refuse answers null; without, it throws like cellIndex.
  ItemBase* getBottomOrderItem(int32_t column, int32_t row, bool safe) const {
    const MatchItem* stack = layerStack(column, row, safe);
    return stack == nullptr ? nullptr : stack->getBottomOrderItem();
  }
  ItemBase* getMidOrderItem(int32_t column, int32_t row, bool safe) const {
    const MatchItem* stack = layerStack(column, row, safe);
    return stack == nullptr ? nullptr : stack->getMidOrderItem();
  }
  ItemBase* getMidOrderNotPiecesItem(int32_t column, int32_t row, bool safe) const {
    const MatchItem* stack = layerStack(column, row, safe);
    return stack == nullptr ? nullptr : stack->getMidOrderNotPiecesItem();
  }
  ItemBase* getHighOrderItem(int32_t column, int32_t row, bool safe) const {
    const MatchItem* stack = layerStack(column, row, safe);
    return stack == nullptr ? nullptr : stack->getHighOrderItem();
  }
  ItemBase* getTopOrderItem(int32_t column, int32_t row, bool safe) const {
    const MatchItem* stack = layerStack(column, row, safe);
    return stack == nullptr ? nullptr : stack->getTopOrderItem();
  }
  ItemBase* getWillArriveItem(int32_t column, int32_t row, bool safe) const {
    const MatchItem* stack = layerStack(column, row, safe);
    return stack == nullptr ? nullptr : stack->getWillArriveItem();
  }
  bool isHaveBottomOrderItem(int32_t column, int32_t row) const;
  bool isHaveMiddleOrderItem(int32_t column, int32_t row) const;
  bool isHaveHighOrderItem(int32_t column, int32_t row) const;
  bool isHaveTopOrderItem(int32_t column, int32_t row) const;
  bool isNotAnyOrderItem(int32_t column, int32_t row) const;
  bool isHaveNotPiecesItem(int32_t column, int32_t row) const;
  bool isHaveHighThanBottomOrderItem(int32_t column, int32_t row) const;
  bool isHaveHighThanMidOrderItem(int32_t column, int32_t row) const;
  ItemBase* getHighThanBottomOrderItem(int32_t column, int32_t row, bool limitMatchStateNone) const;
  ItemBase* getHighThanMidOrderItem(int32_t column, int32_t row, bool limitMatchStateNone) const;
  void setMidOrderItem(int32_t column, int32_t row, ItemBase* item);
  void setWillArriveItem(int32_t column, int32_t row, ItemBase* item);
  Pieces* getPieces(int32_t column, int32_t row) const;
  Pieces* getPiecesWithPosInMatchZone(int32_t column, int32_t row) const;
  ItemBase* getFixedTypeItem(int32_t column, int32_t row, MyElement itemType) const {
    const MatchItem* stack = stackAt(column, row);
    return stack == nullptr ? nullptr : stack->getFixedTypeItem(itemType);
  }
  ItemBase* getFixedTypeItemSafe(int32_t column, int32_t row, MyElement itemType) const {
    const MatchItem* stack = getMatchItemSafe(column, row);
    return stack == nullptr ? nullptr : stack->getFixedTypeItem(itemType);
  }
  template <class T>
  T* getItemWithType(int32_t column, int32_t row, MyElement itemType) const {
    ItemBase* item = getFixedTypeItemSafe(column, row, itemType);
    return item == nullptr ? nullptr : dynamic_cast<T*>(item);
  }
  ItemBase* getItemFromPending(int32_t column, int32_t row, MyElement itemType) const;
  void setMathTag(int32_t column, int32_t row, int32_t tag, bool verify);
  int32_t getMathTag(int32_t column, int32_t row, bool verify) const;
  void resetMathTag();

  // ---- item factory, placing and the element index ----
  ItemBase* createElement(int32_t column, int32_t row, MyElement type, int32_t level,
                          int32_t optionProperty_1, int32_t optionProperty_2, int32_t optionProperty_3,
                          int32_t optionProperty_4);
  // The ...AddToCBAndRecord forms return null, placing and indexing nothing, where the new item's slot
  // is taken (a refused piece goes back to its pool).
  ItemBase* createElementAddToCBAndRecord(int32_t column, int32_t row, MyElement type, int32_t level,
                                          int32_t optionProperty_1, int32_t optionProperty_2,
                                          int32_t optionProperty_3, int32_t optionProperty_4);
  Pieces* createPieces(int32_t column, int32_t row, PiecesType piecesType, PiecesEffectType effectType,
                       int32_t level);
  Pieces* createPiecesAddToCBAndRecord(int32_t column, int32_t row, PiecesType piecesType,
                                       PiecesEffectType effectType, int32_t level);
  Pieces* spawnPieces();
  void despawnPieces(Pieces* pieces);
  // Makes an item owned by the store's arena for the rest of the level.
  template <class T, class... Args>
  T* makeItem(Args&&... args) {
    return itemArena.make<T>(std::forward<Args>(args)...);
  }
  std::size_t getItemArenaSize() const { return itemArena.size(); }

  // Placing never replaces. An item goes into a cell (each cell of a complete multi-cell item, offset
  // from (column, row)) only when its layer slot there is free or already holds it; otherwise the
  // placement is refused, the call returns false and nothing changes, so the caller decides: skip the
  // new item, or first take the old one off through the store (counting it as a mission would). A cell
  // off the board throws std::out_of_range as every checked cell does. Null is refused.
  bool addItemToCB(ItemBase* item, int32_t column, int32_t row);
  bool addMultiLinkItemAtColumnRow(ItemBase* multiLinkItem, int32_t column, int32_t row);
  // Indexes the item only when it was placed.
  bool addItemToCBAndRecord(ItemBase* item, int32_t column, int32_t row);
  // True when every item was placed; a refused one is skipped and the rest still go in.
  bool addItemsToCB(const std::vector<ItemBase*>& items, int32_t column, int32_t row);
  // The queries to ask before placing. The first item holding a slot that the item would take at
  // (column, row), or null when it fits (slots free, or held by the item itself or its own parts);
  // null also for a cell off the board, which canPlaceItem refuses.
  ItemBase* getSlotOccupant(const ItemBase* item, int32_t column, int32_t row) const;
  bool canPlaceItem(const ItemBase* item, int32_t column, int32_t row) const;
  // Whether a board cell's slot of this layer is empty (an unlayered kind always fits a board cell).
  bool isLayerSlotFree(int32_t column, int32_t row, OrderTypeEnum order) const;
  // Whether a single-cell item of this kind could be placed there now, by the kind's layer.
  bool canPlaceElement(MyElement element, int32_t column, int32_t row) const;
  void recordElement(ItemBase* item);
  void recordElementByType(ItemBase* item);
  void recordElementById(ItemBase* item);

  const std::vector<ItemBase*>* getElementList(MyElement elementType) const { return typeList(elementType); }
  int32_t getElementCount(MyElement elementType, bool multiLevel = false) const;
  int32_t getElementCountInMatchZone(MyElement elementType, bool multiLevel = false) const;
  int32_t getElementCountInMatchValidZone(MyElement elementType, bool multiLevel = false) const;
  bool checkElementExistInRecord(MyElement element) const;
  void getRecordedElementTypeList(std::vector<MyElement>& list) const;
  template <class T>
  T* getElementById(uint64_t eleId) const {
    ItemBase* const* found = recordEleByIdDic.tryGet(eleId);
    return found == nullptr || *found == nullptr ? nullptr : dynamic_cast<T*>(*found);
  }
  Pieces* getPiecesWithID(uint64_t piecesID) const { return getElementById<Pieces>(piecesID); }
  int32_t getPiecesCount(PiecesType piecesType) const;
  int32_t getPiecesCountInMatchZone(PiecesType piecesType) const;
  bool getCreateElementPossibleInGiftPieces(MyElement eleType) const;

  void removeElementTypeRecord(ItemBase* item);
  // Throws std::out_of_range for an index outside the type's list.
  void removeElementTypeRecordAtIndex(MyElement eleType, int32_t idx);
  void removeElementTypeRecordAll(MyElement eleType);
  void removeElementIdRecord(ItemBase* item);
  // Stable: sortFunc (a, b) true puts a before b; ties keep their order.
  void sortElementList(MyElement elementType, const std::function<bool(ItemBase*, ItemBase*)>& sortFunc);
  template <class T, class Func>
  static void SortList(std::vector<T>& list, Func&& sortFunc) {
    stableSortInPlace(list.begin(), list.end(), [&](const T& a, const T& b) { return sortFunc(a, b); });
  }

  ItemBase* takeItem(ItemBase* item);
  void moveItemToPending(ItemBase* item);
  // Refused (false, nothing changes) where the item cannot be placed at the target.
  bool moveItemTo(ItemBase* item, int32_t column, int32_t row);
  void moveMidOrderItem(int32_t sourceColumn, int32_t sourceRow, int32_t targetColumn, int32_t targetRow,
                        bool updatePos);
  // delTag: DelEleTag flags, 1 out of the cell, 2 out of the type index.
  void deleteElement(ItemBase* item, int32_t delTag);
  void performSwap(MatchSwap* swap);
  void performSwap(ItemBase* piecesA, ItemBase* piecesB);
  void performSwap(ItemBase* piecesA, const CoordinateInt& B);
  static void performSwap(CoordinateInt& A, CoordinateInt& B);
  bool isPiecesCouldSwap(ItemBase* pieces) const;

  // ---- steps, limits, missions ----
  void consumeStep();
  void decreaseRemainTime(float dTime);
  bool checkLimitOver() const;
  bool checkMissionComplete() const;
  bool checkFixedMissionComplete(MissionTypeEnum type) const;
  bool checkMissionPossible() const;
  int32_t getFixedMissionTarget(MissionTypeEnum type) const;
  int32_t getFixedMissionProgressNum(MissionTypeEnum type) const;
  int32_t getFixedMissionNecessaryNum(MissionTypeEnum type) const;
  int32_t getPiecesNecessaryNum(PiecesType piecesType) const;
  int32_t getCollectMissionCollectedNum() const;
  int32_t getCollectMissionCurrentNum() const;
  int32_t getCollectMissionTotalNeedNum() const;
  bool getMissionNeedRemoveAll(MissionTypeEnum type) const;
  void setMissionNeedRemoveAll(MissionTypeEnum type, bool need);
  static bool isModeRM();

  // ---- locks and marks ----
  void increaseGlobalDropLock() { ++globalLockDropTimes; }
  void decreaseGlobalDropLock() { --globalLockDropTimes; }
  bool isGlobalDropLocked() const { return globalLockDropTimes > 0; }
  void increaseGlobalSwapLock() { ++globalLockSwapTimes; }
  void decreaseGlobalSwapLock() { --globalLockSwapTimes; }
  bool isGlobalSwapLocked() const { return globalLockSwapTimes > 0; }
  void increaseStepConsumeAutoChangeLock() { ++lockStepConsumeAutoChange; }
  void decreaseStepConsumeAutoChangeLock() { --lockStepConsumeAutoChange; }
  bool isStepConsumeAutoChangeLock() const { return lockStepConsumeAutoChange > 0; }
  void lockPiecesTypeBeColorAim(PiecesType piecesType) { normalPiecesTypeColorAim[piecesType] = true; }
  void unlockPiecesTypeBeColorAim(PiecesType piecesType) { normalPiecesTypeColorAim[piecesType] = false; }
  bool isPiecesTypeBeColorAimLocked(PiecesType piecesType) const;

  // ---- cell state counters (a board cell) ----
  void increaseStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state, int32_t times);
  void decreaseStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state, int32_t times);
  // Read for every cell several times a frame, so defined here.
  bool getExistStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state) const {
    const ChessboardStatus* status = getChessboardStatus(column, row);
    if (status == nullptr) return false;
    switch (state) {
      case ChessBoardState_ForbidFill:
        return status->forbidFill > 0;
      case ChessBoardState_SingleMatch:
        return status->singleMatch > 0;
      case ChessboardState_WaitSwallow:
        return status->waitSwallow > 0;
      case ChessBoardState_InvalidMatch:
        return status->invalidMatch > 0;
      default:
        return false;
    }
  }
  // Null once the level is torn down; throws like cellIndex.
  ChessboardStatus* getChessboardStatus(int32_t column, int32_t row) const {
    const std::size_t at = cellIndex(column, row);
    ChessboardStatus* all = _stateInChessBoard.get();
    return all == nullptr ? nullptr : all + at;
  }

  // ---- colour and collectable draws on the board generator ----
  PiecesType randomGetPiecesType(bool controlProbability);
  PiecesType randomGetPiecesType(bool controlProbability, PiecesType excludeType);
  // excludeList may be null.
  PiecesType randomGetPiecesTypeExcludeList(bool controlProbability,
                                            const std::vector<PiecesType>* excludeList);
  MissionTypeEnum randomGetMissionCollectType() const;

  // ---- move lines and portals ----
  void setTotalMoveLine();
  void clearStartEndTagInMatchTile();
  void setTansmitTagOnTile();
  void findFinalPosList(std::vector<CoordinateInt>& finalPosList) const;
  void findMoveLine(int32_t fixedColumn, int32_t fixedRow,
                    std::vector<std::vector<CoordinateInt>>& moveLineList);
  void findSourceColumnRow(int32_t fixedColumn, int32_t fixedRow,
                           std::vector<CoordinateInt>& sourcePosList) const;
  bool findTargetColumnRow(int32_t fixedColumn, int32_t fixedRow, int32_t& targetColumn,
                           int32_t& targetRow) const;
  bool isEndPosInMoveLine(int32_t column, int32_t row) const {
    const MatchTile* tile = getTileSafe(column, row);
    return tile != nullptr && tile->IsEndPosInLine;
  }
  bool isStartPosInMoveLine(int32_t column, int32_t row) const {
    const MatchTile* tile = getTileSafe(column, row);
    return tile != nullptr && tile->IsStartPosInLine;
  }
  void findSourceMoveLine(int32_t fixedColumn, int32_t fixedRow,
                          std::vector<std::vector<CoordinateInt>>& moveLineList) const;
  void setRecordTransmitOutColumn();
  bool isExistTransmitOutAtColumnRow(int32_t column, int32_t row) const;

  // ---- sub-zones ----
  void addOverSizeSubZone(OverSizeSubZoneInfo info);
  void clearOverSizeSubZone() { overSizeSubZoneInfoList.clear(); }
  int32_t getOverSizeSubZoneCount() const { return static_cast<int32_t>(overSizeSubZoneInfoList.size()); }
  bool isOverSizeChessboard() const { return !overSizeSubZoneInfoList.empty() || IsWallSubZone; }
  OverSizeSubZoneInfo getOverSizeSubZoneInfo(int32_t index) const;
  void getOverSizeSubZoneFocusPosList(std::vector<CoordinateInt>& focusPosList) const;
  MatchVec2 getOverSizeSubZoneCenterPos(int32_t index) const;
  void changeFocusPoint(int32_t focusIndex);
  void expandMatchZoneToWholeChessbard();
  int32_t getCurrentFocusIndex() const { return currentFocusIndex; }
  bool isInFixedFocusZoneColumnRow(int32_t column, int32_t row, int32_t focusIndex) const;

  // ---- neighbours and fences ----
  void getSingleRoundPos(CoordinateInt fixedPos, std::vector<CoordinateInt>& getPosList,
                         bool checkFenceBlock) const;
  void getSingleTopDownPos(CoordinateInt fixedPos, std::vector<CoordinateInt>& getPosList,
                           bool checkFenceBlock) const;
  void getSingleLeftRightPos(CoordinateInt fixedPos, std::vector<CoordinateInt>& getPosList,
                             bool checkFenceBlock) const;
  void getMultipleRoundPos(const std::vector<CoordinateInt>& fixedPosList,
                           std::vector<CoordinateInt>& getPosList, bool checkFenceBlock) const;
  bool checkItemFenceExist(int32_t column, int32_t row, CoordinateInt directionType) const;
  // The fence closing that side of the cell: the cell's own, else the neighbour's facing fence.
  ItemFence* getItemFence(int32_t column, int32_t row, CoordinateInt directionType) const;
  static bool checkTwoPosAdjacent(CoordinateInt posA, CoordinateInt posB);
  static bool checkTwoPosAdjacent(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB);
  static DirectionTypeEnum getDirectionWithTwoPos(CoordinateInt posA, CoordinateInt posB);

  // ---- coordinate lists ----
  static bool isContainCoordinate(const std::vector<CoordinateInt>& coordinateList, CoordinateInt coordinate);
  static bool isContainCoordinate(const std::vector<CoordinateInt>& coordinateList, int32_t column,
                                  int32_t row);
  static void removeSameCoordinate(std::vector<CoordinateInt>& operateList,
                                   const std::vector<CoordinateInt>& mirrorList);
  static void getBearBottomIceHoldPosList(CoordinateInt pos, int32_t level, bool rotate,
                                          std::vector<CoordinateInt>& holdPosList);

  // ---- pools ----
  MatchChain* spawnMatchChain() { return objPoolMatchChain.spawn(); }
  void despawnMatchChain(MatchChain* chain) { objPoolMatchChain.despawn(chain); }
  MatchSwap* spawnMatchSwap() { return objPoolMatchSwap.spawn(); }
  void despawnMatchSwap(MatchSwap* swap) { objPoolMatchSwap.despawn(swap); }
  RecordMission* spawnRecordMission() { return objPoolRecordMission.spawn(); }
  void despawnRecordMission(RecordMission* record) { objPoolRecordMission.despawn(record); }
  std::vector<MyElement>* spawnElementTypeList() { return listPoolMyElement.spawn(); }
  void despawnElementTypeList(std::vector<MyElement>* list) { listPoolMyElement.despawn(list); }
  std::vector<PiecesEffectType>* spawnEffectTypeList() { return listPoolPiecesEffectType.spawn(); }
  void despawnEffectTypeList(std::vector<PiecesEffectType>* list) { listPoolPiecesEffectType.despawn(list); }
  std::vector<CoordinateInt>* spawnPosList() { return listPoolPos.spawn(); }
  void despawnPosList(std::vector<CoordinateInt>* list) { listPoolPos.despawn(list); }
  std::vector<Pieces*>* spawnPiecesList() { return listPoolPieces.spawn(); }
  void despawnPiecesList(std::vector<Pieces*>* list) { listPoolPieces.despawn(list); }
  std::vector<ItemBase*>* spawnItemList() { return listPoolItem.spawn(); }
  void despawnItemList(std::vector<ItemBase*>* list) { listPoolItem.despawn(list); }
  std::vector<PiecesType>* spawnPiecesTypeList() { return listPoolPiecesType.spawn(); }
  void despawnPiecesTypeList(std::vector<PiecesType>* list) { listPoolPiecesType.despawn(list); }
  std::vector<uint64_t>* spawnUUIDList() { return listPoolUUID.spawn(); }
  void despawnUUIDList(std::vector<uint64_t>* list) { listPoolUUID.despawn(list); }
  std::vector<int32_t>* spawnIntList() { return listPoolInt.spawn(); }
  void despawnIntList(std::vector<int32_t>* list) { listPoolInt.despawn(list); }

  // ---- fields ----
  std::vector<PiecesType> NormalPiecesTypeOrder;
  Zorvin::SafeInt TimeLimit;
  Zorvin::SafeInt StepLimit;
  bool InfiniteStep = false;
  Zorvin::SafeInt OneStarScore;
  Zorvin::SafeInt TwoStarScore;
  Zorvin::SafeInt ThreeStarScore;
  Zorvin::SafeInt CurrentScore;
  Zorvin::SafeInt MoveStep;
  Zorvin::SafeInt RemainStepCompleteMission;
  Zorvin::SafeInt RemainStep;
  Zorvin::SafeFloat RemainTime;
  MatchVec2 CenterPos;
  MatchVec2 LeftBottomPos;
  bool CoinLevel = false;
  int32_t WallCount = 0;
  bool IsWallSubZone = false;
  bool IsSuperLightBall = false;
  OrderedMap<PiecesType, bool> normalPiecesTypeEnable;
  OrderedMap<PiecesType, bool> normalPiecesTypeColorAim;
  MissionLimitTypeEnum MissionLimitType = MissionLimit_None;
  MissionTypeEnum MissionMaxPriority = Mission_None;
  MissionTypeEnum MissionMinPriority = Mission_None;
  bool HavePiecesObstacleMatched = false;
  int32_t ChameleonStep = 0;
  int32_t ChameleonNum = 0;
  int32_t EggCreateNum = 4;
  int32_t MagicboxMatchNum = 0;
  bool FenceMatchEnable = false;
  bool FenceBreakMatch = false;
  int32_t NeedCreateChameleonNum = 0;
  int32_t CollectMinNum = 1;
  bool IsCollectMission = false;
  int32_t NeedCreateCollectNum = 0;
  bool HadChocolateMatched = false;
  bool HadMarshmallowMatched = false;
  int32_t CreateChocolateNum = 0;
  bool HadWhiteChocMatched = false;
  int32_t CreateWhiteChocNum = 0;
  int32_t CreateMarshmallowNum = 0;
  int32_t ExistJamNum = 0;
  bool ExistFenceThisRound = false;
  bool SkillStrikedThisRound = false;
  bool DoubleAmountFish = false;
  bool HadSkipShowTime = false;
  int32_t GemPouchWeightLineH = 0;
  int32_t GemPouchWeightLineV = 0;
  int32_t GemPouchWeightBomb = 0;
  int32_t GemPouchWeightFish = 0;
  int32_t GemPouchWeightColor = 0;
  std::vector<RecordPiecesEffect> recordAddEffectList;
  std::vector<std::pair<PiecesEffectType, int32_t>> randomAddEffectList;
  std::vector<std::pair<PiecesEffectType, int32_t>> randomAddEffectCopyList;
  std::vector<CoordinateInt> recordEmptyList;
  std::vector<CoordinateInt> recordWellSetPiecesPosList;
  std::vector<std::vector<int32_t>> colorProbabilityList;
  OrderedMap<MissionTypeEnum, int32_t> missionTargetList;
  OrderedMap<MissionTypeEnum, int32_t> missionProgressList;
  OrderedMap<MissionTypeEnum, bool> missionNeedRemoveAll;
  OrderedMap<int32_t, int32_t> collectExpectList;
  std::vector<std::pair<MyElement, int32_t>> magicboxMatchPriorityList;
  OrderedMap<int32_t, std::vector<FixedDropNode>> fixedDropOutDataList;
  std::vector<ItemBase*> transmitCopyList;
  std::vector<std::pair<int32_t, int32_t>> randomBearDataList;
  std::vector<CoordinateInt> couldRandomBearPosList;
  // The three candidate collections below start empty; an empty one stands for "not made yet".
  std::vector<CoordinateInt> couldRandomCollectionCreatePosList;
  OrderedMap<int32_t, std::vector<CoordinateInt>> couldRandomPenguinPosDic;
  OrderedMap<int32_t, std::vector<CoordinateInt>> couldRandomGummyPackagePosDic;
  std::vector<GiftPiecesRandomEle> giftRandomDataList;
  std::vector<std::pair<int32_t, int32_t>> fishFixedTargetConfigList;
  std::vector<RecordScore> scoreRecordList;
  std::vector<RecordMission*> missionRecordList;  // pooled records
  OrderedMap<StatisticTypeEnum, int32_t> statisticList;
  OrderedMap<DropElementTypeEnum, ElementDropControlData> elementDropControlInfoMap;
  int32_t globalLockDropTimes = 0;
  int32_t globalLockSwapTimes = 0;
  int32_t lockStepConsumeAutoChange = 0;
  std::vector<Pieces*> giftPiecesMatchNoneHandleList;
  std::vector<CoordinateInt> totalFinalPosList;
  std::vector<std::vector<CoordinateInt>> totalMoveLineList;
  // Counts the builds of totalMoveLineList by setTotalMoveLine, for readers that keep an index of it.
  uint64_t moveLineBuilds = 0;
  std::vector<FenceRecord> fenceRecordList;
  std::vector<PiecesType> randomPiecesEnableType;
  std::vector<std::vector<MultiCBRandomEle>> multiCBRandomElementConfigList;
  int32_t skillStartCollectedPieces = 0;
  std::vector<CoordinateInt> skillLaunchAtFixedPos;
  std::vector<PiecesType> lightBulbChangeColorEnable;
  OrderedMap<int32_t, bool> recordTransmitOutColumnDic;

  ObjectPool<Pieces> objPoolPieces{200};
  ObjectPool<MatchChain> objPoolMatchChain{20};
  ObjectPool<MatchSwap> objPoolMatchSwap{20};
  ObjectPool<RecordMission> objPoolRecordMission{10};
  CollectionPool<std::vector<MyElement>> listPoolMyElement{3};
  CollectionPool<std::vector<PiecesEffectType>> listPoolPiecesEffectType{3};
  CollectionPool<std::vector<CoordinateInt>> listPoolPos{3};
  CollectionPool<std::vector<Pieces*>> listPoolPieces{5};
  CollectionPool<std::vector<ItemBase*>> listPoolItem{5};
  CollectionPool<std::vector<PiecesType>> listPoolPiecesType{5};
  CollectionPool<std::vector<uint64_t>> listPoolUUID{2};
  CollectionPool<std::vector<int32_t>> listPoolInt{1};

  int32_t currentFocusIndex = 0;
  // Each type's list has its own storage, so a list handed out by getElementList stays valid while
  // items of other types are recorded.
  OrderedMap<MyElement, std::unique_ptr<std::vector<ItemBase*>>> recordElementMap;
  OrderedMap<uint64_t, ItemBase*> recordEleByIdDic;
  std::vector<OverSizeSubZoneInfo> overSizeSubZoneInfoList;

  // Grid size of the level in play (0 before the first initData); the grids are column-major.
  int32_t gridColumns() const { return gridColumns_; }
  int32_t gridRows() const { return gridRows_; }

 private:
  // 9 x 9 with whole-board bounds 0..8; the match zone is left alone.
  static void setDefaultBoardSize();
  // Index of a board cell in the grids; throws std::out_of_range for any other cell.
  std::size_t cellIndex(int32_t column, int32_t row) const {
    if (!isGridCell(column, row)) throwNotOnBoard(column, row);
    return gridIndex(column, row);
  }
  [[noreturn]] static void throwNotOnBoard(int32_t column, int32_t row);
  bool isGridCell(int32_t column, int32_t row) const {
    return column >= 0 && row >= 0 && column < gridColumns_ && row < gridRows_;
  }
  // Index of a cell that isGridCell accepts.
  std::size_t gridIndex(int32_t column, int32_t row) const {
    return static_cast<std::size_t>(column) * static_cast<std::size_t>(gridRows_) +
           static_cast<std::size_t>(row);
  }
  // The cell stack of a board cell, or null once the level is torn down; throws like cellIndex.
  MatchItem* stackAt(int32_t column, int32_t row) const {
    const std::size_t at = cellIndex(column, row);
    MatchItem* all = _items.get();
    return all == nullptr ? nullptr : all + at;
  }
  // Everything the level owns goes: cells, items, indexes. Pooled pieces go back to their pool.
  void releaseLevel();
  std::vector<ItemBase*>* typeList(MyElement type) const {
    const std::unique_ptr<std::vector<ItemBase*>>* list = recordElementMap.tryGet(type);
    return list == nullptr ? nullptr : list->get();
  }
  const MatchItem* layerStack(int32_t column, int32_t row, bool safe) const {
    return safe ? getMatchItemSafe(column, row) : stackAt(column, row);
  }
  void resetLevelValues();

  int32_t gridColumns_ = 0;
  int32_t gridRows_ = 0;
  std::vector<std::unique_ptr<MatchTile>> _tiles;
  // The cell stacks and the state counters each take one block for the whole grid, walked cell after cell
  // by the scans; both are null once the level is torn down.
  std::unique_ptr<MatchItem[]> _items;
  std::unique_ptr<ChessboardStatus[]> _stateInChessBoard;
  std::vector<int32_t> _mathTag;
  // Tiles taken off the board by deleteTile; kept until the level goes so no pointer to one dangles.
  std::vector<std::unique_ptr<MatchTile>> retiredTiles_;
  // Every item of the level that is not pooled.
  ItemArena itemArena;
};

}  // namespace MatchThree
