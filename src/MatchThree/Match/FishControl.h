#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/FishRecords.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemBase;
class MatchDataPool;
class MatchControl;
class Pieces;

// Chooses where a fish (a fish special, a fish combination, a firework or a random booster strike) flies.
// The searches run in a fixed order, favouring what the unfinished missions need, then obstacles, then any
// occupied cell; every tie is broken with the board's own generator, so a seeded board always chooses the
// same cells. Not a frame control: the match control creates one and keeps it for the level.
class FishControl {
 public:
  // Sizes the lists reused during play for a board of cells cells (capped); changes no state.
  void reserveForLevel(std::size_t cells);
  explicit FishControl(MatchDataPool* level);
  ~FishControl();

  FishControl(const FishControl&) = delete;
  FishControl& operator=(const FishControl&) = delete;

  // Once the starting board stands: the per-cell grid, the level's fixed fish targets and the bomb area.
  void readyAfterInitChessBoard();
  // Cells no fish may target from now on (the list only grows; no duplicate check).
  void increasePosNeverBeFishTarget(const std::vector<CoordinateInt>& posList);
  // Runs the search cascade and writes the chosen cell, type and id into the fly info. excludePosList
  // (may be null) holds cells this fish must not target. The result is invalid only on a board with no
  // tiled match-zone cell.
  FishFindInfo findTargetPos(FishFlyInfo& fishFlyInfo, const std::vector<CoordinateInt>* excludePosList);
  // Reserves the chosen cell (the landing fish releases it) and, for a multi-cell target whose parts are
  // hit one at a time, the other parts' cells for duration seconds. An invalid cell is left alone.
  void strikeTargetPos(const FishFindInfo& fishFindInfo, float duration);
  // 1 the goal stands, 0 the goal is gone (search again), 2 the target moved and the fly info's target
  // cell now holds its new cell.
  int32_t checkFishFlyInfoGoalValid(FishFlyInfo& fishFlyInfo);

  // ---- the searches of the cascade (each gives an invalid result when it finds nothing) ----
  void prepareForFind(const FishFlyInfo& fishFlyInfo, const std::vector<CoordinateInt>* excludePosList);
  void getElementTypeNeedForFind();
  void getElementTypeForFindWithMidTopOrderElement();
  void addElementTypeForFind(MyElement eleType);
  int32_t getElementFindPriority(MyElement eleType) const;
  FishFindInfo findTargetPosWithNeedFindElementType(FishFlyInfo& fishFlyInfo);
  FishFindInfo findTargetPosWithElement(MyElement eleType);
  FishFindInfo findTargetPosWithPiecesType(PiecesType piecesType);
  FishFindInfo findTargetPosWithPiecesEffectType(PiecesEffectType effectType);
  FishFindInfo findTargetPosWithCreateJam();
  FishFindInfo findTargetPosWithCreateJamInPosList(const std::vector<CoordinateInt>& posList);
  FishFindInfo findTargetPosWithDropCollection(MyElement eleType);
  FishFindInfo findTargetPosWithDropCollection_RM(MyElement eleType);
  CoordinateInt findValidSlatMoveTargetPos(int32_t column, int32_t row) const;
  FishFindInfo findTargetPosWithCurtain();
  FishFindInfo findTargetPosWithPolarBearDrop();
  FishFindInfo randomTargetPosBeforeWholeFind(FishFlyInfo& fishFlyInfo);
  FishFindInfo findTargetPosWithFishCarryHorizontal();
  FishFindInfo findTargetPosWithFishCarryVertical();
  FishFindInfo findTargetPosWithFishCarryBomb();
  FishFindInfo randomTargetPosWhole();
  FishFindInfo forceRandomNotEmptyTargetPos();

  // ---- predicates ----
  bool isPosBeFishTargetEnable(int32_t column, int32_t row) const;
  bool isItemBeFishGoalEnable(ItemBase* targetItem) const;
  bool isTargetItemNeedMoreFish(ItemBase* target) const;
  ItemBase* getTargetPosNeedMoreFishItem(int32_t column, int32_t row) const;
  int32_t checkFishFlyInfoGoalValidWithID(FishFlyInfo& fishFlyInfo);
  int32_t checkFishFlyInfoGoalValidWithType(const FishFlyInfo& fishFlyInfo) const;

  // ---- state (read by tests) ----
  MatchDataPool* level = nullptr;
  // Column-major over the whole board; rebuilt for the match zone at the start of every search.
  std::vector<std::unique_ptr<FishPosInfo>> recordPosInfo;
  std::vector<MyElement> elementNeedForFindList;
  // Id of a fish piece to the encoded cell it must fly to; an entry goes when first used.
  OrderedMap<uint64_t, int32_t> fishFixedTargetInfoMap;
  std::vector<CoordinateInt> neverBeTargetPosList;
  std::vector<FishPosWeight> posWeightList;
  std::vector<CoordinateInt> fishCarryBoosterMaybePosList;
  std::vector<CoordinateInt> fishCarryBombPosCheckList;
  OrderedMap<uint64_t, int32_t> countTargetMap;

 private:
  // Lists the searches borrow for their candidates, one per nesting depth; each keeps its storage.
  template <class T>
  struct ScratchStack {
    std::vector<std::unique_ptr<std::vector<T>>> lists;
    std::size_t used = 0;
  };

  FishPosInfo* posInfoAt(int32_t column, int32_t row) const;
  // One fresh cell record per board cell, sized to the board now.
  void rebuildPosInfoGrid();
  // The match control whose flights are counted; null outside a level.
  MatchControl* matchControl() const;
  FishFindInfo findTargetPosWithFishCarry(int32_t areaKind);
  // A drop collection on a cell fit for a fish whose top item still wants fish; invalid when none.
  FishFindInfo findTargetOnDropCollection(const std::vector<ItemBase*>& items);
  // A fish target on a drop collection's way down: item cells before piece cells, each drawn at random.
  FishFindInfo findTargetOnDropPath(const std::vector<CoordinateInt>& path);

  int32_t gridColumns = 0;
  int32_t gridRows = 0;
  ScratchStack<CoordinateInt> scratchCells;
  ScratchStack<ItemBase*> scratchItems;
  ScratchStack<Pieces*> scratchPieces;
  std::vector<MyElement> recordedTypeList;  // the element types on the board, read for one search
};

}  // namespace MatchThree
