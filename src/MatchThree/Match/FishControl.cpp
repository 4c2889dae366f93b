/*
 * Chooses where a flying fish lands, reserves that cell and later checks whether the goal still
 * stands. findTargetPos first prepares a per-cell grid, then runs a cascade of searches, from a
 * fixed target through wanted elements down to any cell with a tile, until one gives a valid
 * result. The searches share that grid, elementNeedForFindList and the scratch stacks, so they
 * depend on prepareForFind having run. Reserving is a separate step: the caller passes the result
 * to strikeTargetPos. Several steps differ when Cof_MatchModel is 2.
 */
#include "MatchThree/Match/FishControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/TaskControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

bool isModel2() { return MatchConfig::Cof_MatchModel == 2; }

bool isIdle(const ItemBase* item) { return item->isMatchStateNone(); }

bool carriesLineOrBomb(FishMixType mix) {
  return mix == FishMix_LineVertical || mix == FishMix_LineHorizontal || mix == FishMix_Bomb;
}

// Visits the match zone's board cells in zone order: column by column, each from the lowest row up.
template <class Visit>
void forEachZoneCell(const MatchDataPool& level, Visit visit) {
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      if (level.getMatchItemSafe(column, row) == nullptr) continue;
      visit(column, row);
    }
  }
}

// The next free list of a scratch stack, borrowed empty for one search and given back emptied when the
// search ends; a search nested in it borrows the list above.
template <class Stack>
class Scratch {
  using List = typename decltype(Stack::lists)::value_type::element_type;

 public:
  explicit Scratch(Stack& stack) : stack_(stack) {
    // The lists sit behind unique_ptr, so growing the stack here does not move a list that an
    // outer search still holds.
    if (stack_.used == stack_.lists.size()) stack_.lists.push_back(std::make_unique<List>());
    list_ = stack_.lists[stack_.used++].get();
  }
  ~Scratch() {
    // Clearing keeps the capacity for the next search. Lowering the count frees the list borrowed
    // last, which is right only because scoped objects end in reverse order.
    list_->clear();
    --stack_.used;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  List& operator*() const { return *list_; }
  List* operator->() const { return list_; }

 private:
  Stack& stack_;
  List* list_;
};

// At least depth lists in the stack, each with room for capacity entries.
template <class Stack>
void reserveScratch(Stack& stack, std::size_t depth, std::size_t capacity) {
  using List = typename decltype(Stack::lists)::value_type::element_type;
  while (stack.lists.size() < depth) stack.lists.push_back(std::make_unique<List>());
  for (const auto& list : stack.lists) list->reserve(capacity);
}

// Room for every element type once (there are fewer), the most types a search can list.
constexpr std::size_t kElementTypeCount = 128;

// Which cells a carried special sweeps around its landing cell. The value travels as a plain
// int32_t, and anything other than row or column is handled as the bomb.
enum CarryArea : int32_t { CarryArea_Row = 0, CarryArea_Column = 1, CarryArea_Bomb = 2 };

}  // namespace

FishControl::FishControl(MatchDataPool* level) : level(level) {}

FishControl::~FishControl() = default;

// Looked up at each use and possibly null, so callers test it and otherwise go on without flight
// counts or auto-match pieces.
MatchControl* FishControl::matchControl() const { return MatchControl::getInstance(); }

FishPosInfo* FishControl::posInfoAt(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= gridColumns || row >= gridRows) return nullptr;
  // Cells are stored column by column: with 9 rows, column 2 and row 3 give entry 2 * 9 + 3 = 21.
  // Positions off the grid were turned away above with null, which callers test for.
  return recordPosInfo[static_cast<std::size_t>(column) * static_cast<std::size_t>(gridRows) +
                       static_cast<std::size_t>(row)]
      .get();
}

// ---- level set-up ----

void FishControl::rebuildPosInfoGrid() {
  // The sizes are kept because posInfoAt indexes by them and findTargetPos compares them with the
  // board's to notice a resize.
  gridColumns = MatchDataPool::TotalNumColumns;
  gridRows = MatchDataPool::TotalNumRows;
  recordPosInfo.clear();
  recordPosInfo.reserve(static_cast<std::size_t>(gridColumns) * static_cast<std::size_t>(gridRows));
  for (int32_t i = 0; i < gridColumns * gridRows; ++i)
    recordPosInfo.push_back(std::make_unique<FishPosInfo>());
}

// Needs the pieces to be on the board already: a configured fish is looked up by its cell and then
// remembered by its object id, so it keeps its target after it has moved.
void FishControl::readyAfterInitChessBoard() {
  rebuildPosInfoGrid();
  fishFixedTargetInfoMap.clear();
  for (const auto& [fishCode, targetCode] : level->fishFixedTargetConfigList) {
    int32_t column = -1;
    int32_t row = -1;
    MatchDataPool::getDecodeColumnRow(fishCode, column, row);
    if (!MatchDataPool::isValidColumnRow(column, row) || level->getMatchItemSafe(column, row) == nullptr)
      continue;
    const Pieces* pieces = level->getPieces(column, row);
    // A configured cell that holds no fish piece gets no entry, and its target is ignored.
    if (pieces != nullptr && pieces->EffectType == PiecesEffect_Fish) {
      fishFixedTargetInfoMap.set(pieces->ObjUUID(), targetCode);
    }
  }

  fishCarryBombPosCheckList.clear();
  if (isModel2()) {
    // The offsets cover the landing cell itself and then each ring of the bomb range. A ring is a
    // flat list of column and row pairs: {1, 0, 0, 1} gives (1, 0) and (0, 1), and an odd last
    // number is ignored.
    fishCarryBombPosCheckList.emplace_back(0, 0);
    for (const std::vector<int32_t>& ring : MatchConfig::Cof_Match_Bomb_Range) {
      for (std::size_t i = 0; i + 1 < ring.size(); i += 2)
        fishCarryBombPosCheckList.emplace_back(ring[i], ring[i + 1]);
    }
  }
}

void FishControl::increasePosNeverBeFishTarget(const std::vector<CoordinateInt>& posList) {
  // Cells are appended, so calls add up, and each later search disables all of them. A repeated
  // cell is merely disabled twice.
  neverBeTargetPosList.insert(neverBeTargetPosList.end(), posList.begin(), posList.end());
}

// ---- search preparation ----

void FishControl::prepareForFind(const FishFlyInfo& fishFlyInfo,
                                 const std::vector<CoordinateInt>* excludePosList) {
  fishCarryBoosterMaybePosList.clear();
  const bool collectCarry = carriesLineOrBomb(fishFlyInfo.fishMixType);
  forEachZoneCell(*level, [&](int32_t column, int32_t row) {
    FishPosInfo* info = posInfoAt(column, row);
    if (info == nullptr) return;
    info->reset();
    if (!level->isMatchValidAtColumnRow(column, row)) {
      info->beTargetEnable = false;
      return;
    }
    const auto& slots = level->getCommonItems(column, row);
    bool first = true;
    // Slots are read from the top layer down, passing over items that are not idle. The highest
    // idle item settles whether a fish may strike the cell. Pieces are then skipped to find the
    // highest other item, which becomes targetItem; an idle item that no fish can hit ends the
    // walk, because it shields what lies below.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
      ItemBase* item = *slot;
      if (item == nullptr || !isIdle(item)) continue;
      const bool fishHits = item->itemNeedEffectMatch(MatchType_Fish);
      if (first) {
        info->beTargetEnable = fishHits;
        first = false;
      }
      if (!fishHits) break;
      if (item->IsPieces) continue;
      info->targetItem = item;
      if (collectCarry) fishCarryBoosterMaybePosList.emplace_back(column, row);
      break;
    }
  });

  // These bans have to follow the scan, which resets each zone cell it visits and would wipe out a
  // ban set earlier.
  auto disable = [this](CoordinateInt cell) {
    if (FishPosInfo* info = posInfoAt(cell.column, cell.row)) info->beTargetEnable = false;
  };
  for (const CoordinateInt& cell : neverBeTargetPosList) disable(cell);
  if (excludePosList != nullptr) {
    for (const CoordinateInt& cell : *excludePosList) disable(cell);
  }
  if (MatchControl* match = matchControl()) {
    for (const Pieces* pieces : match->getAutoMatchPiecesList()) {
      if (pieces != nullptr) disable(pieces->getCell());
    }
  }
  // Outside model 2 a fish may not land on the cell it starts from; a start of -1 means there is
  // no such cell.
  if (!isModel2() && fishFlyInfo.startColumn != -1 && fishFlyInfo.startRow != -1) {
    disable(CoordinateInt(fishFlyInfo.startColumn, fishFlyInfo.startRow));
  }
}

// ---- the cascade ----

FishFindInfo FishControl::findTargetPos(FishFlyInfo& fishFlyInfo,
                                        const std::vector<CoordinateInt>* excludePosList) {
  // A board set up without the level start (or resized since) gets its grid here; fixed targets stay.
  if (gridColumns != MatchDataPool::TotalNumColumns || gridRows != MatchDataPool::TotalNumRows) {
    rebuildPosInfoGrid();
  }
  prepareForFind(fishFlyInfo, excludePosList);
  FishFindInfo result;

  if (!fishFixedTargetInfoMap.empty() && fishFlyInfo.sourceElementId != 0) {
    if (const int32_t* code = fishFixedTargetInfoMap.tryGet(fishFlyInfo.sourceElementId)) {
      int32_t column = -1;
      int32_t row = -1;
      MatchDataPool::getDecodeColumnRow(*code, column, row);
      // A fixed target is used once: the entry goes even when its cell turns out to be unusable,
      // and the ordinary cascade then takes over.
      fishFixedTargetInfoMap.erase(fishFlyInfo.sourceElementId);
      if (level->isMatchZoneColumnRow(column, row, true) && level->isMatchValidAtColumnRow(column, row)) {
        result = FishFindInfo(column, row);
      }
    }
  }

  if (!result.isValid()) {
    // The types are listed before the carried special gets its turn, because the type search
    // follows whenever that turn finds nothing.
    getElementTypeNeedForFind();
    if (isModel2()) {
      switch (fishFlyInfo.fishMixType) {
        case FishMix_LineHorizontal:
          result = findTargetPosWithFishCarryHorizontal();
          break;
        case FishMix_LineVertical:
          result = findTargetPosWithFishCarryVertical();
          break;
        case FishMix_Bomb:
          result = findTargetPosWithFishCarryBomb();
          break;
        default:
          break;
      }
    }
    if (!result.isValid()) result = findTargetPosWithNeedFindElementType(fishFlyInfo);
    elementNeedForFindList.clear();
  }
  if (!result.isValid()) result = findTargetPosWithCurtain();
  // Model 2 has already put these layered types into the first list, so only the other models need
  // a second pass.
  if (!result.isValid() && !isModel2()) {
    elementNeedForFindList.clear();
    getElementTypeForFindWithMidTopOrderElement();
    result = findTargetPosWithNeedFindElementType(fishFlyInfo);
    elementNeedForFindList.clear();
  }
  // From here the demands loosen step by step: cells below an ice-cube bear, then fireworks, then
  // any enabled cell with an item, and at last any cell with a tile.
  if (!result.isValid()) result = findTargetPosWithPolarBearDrop();
  if (!result.isValid()) result = randomTargetPosBeforeWholeFind(fishFlyInfo);
  if (!result.isValid()) result = randomTargetPosWhole();
  if (!result.isValid()) result = forceRandomNotEmptyTargetPos();

  // Model 2 aims at the cell recorded in the item itself, which can differ from the cell the
  // search returned. This applies to linked items that can drop and to gummy packages.
  if (isModel2() && result.isValid() && result.eleId != 0) {
    const ItemBase* item = level->getElementById<ItemBase>(result.eleId);
    if (item != nullptr &&
        ((item->IsMultiLinkItem && item->getEnableDrop()) || item->ElementType() == Ele_GummyPackage)) {
      result.column = item->Column;
      result.row = item->Row;
    }
  }

  // The flight record is overwritten even by an invalid result. checkFishFlyInfoGoalValid works
  // from these fields later, so they have to match what is returned.
  fishFlyInfo.targetColumn = result.column;
  fishFlyInfo.targetRow = result.row;
  fishFlyInfo.targetElementId = result.eleId;
  fishFlyInfo.targetElementType = result.eleType;
  return result;
}

// ---- element types ----

void FishControl::addElementTypeForFind(MyElement eleType) {
  // Types are kept unique, so none is searched twice when several missions ask for it.
  if (std::find(elementNeedForFindList.begin(), elementNeedForFindList.end(), eleType) ==
      elementNeedForFindList.end()) {
    elementNeedForFindList.push_back(eleType);
  }
}

// Lists what unfinished missions want, together with elements that can supply it. A mission
// without a progress entry counts as 0 done, and one that has reached its target adds nothing:
// with target 10, progress 9 is listed and progress 10 is not.
void FishControl::getElementTypeNeedForFind() {
  elementNeedForFindList.clear();
  auto inZone = [this](MyElement type) { return level->getElementCountInMatchZone(type) > 0; };
  for (const auto& [mission, target] : level->missionTargetList) {
    const int32_t* progress = level->missionProgressList.tryGet(mission);
    if ((progress == nullptr ? 0 : *progress) >= target) continue;
    addElementTypeForFind(MatchDefine::ConvertMissionTypeToElementType(mission));
    const int32_t needed = level->getFixedMissionNecessaryNum(mission);
    switch (mission) {
      case Mission_ColorB:
        // The supplier is listed only while the zone holds too few of the wanted pieces: with 5
        // needed and 3 present the egg is added, with 5 present it is not.
        if (inZone(Ele_Egg) && level->getPiecesCountInMatchZone(PiecesType_B) < needed) {
          addElementTypeForFind(Ele_Egg);
        }
        break;
      case Mission_ColorF:
        if (inZone(Ele_MagicHat) && level->getPiecesCountInMatchZone(PiecesType_F) < needed) {
          addElementTypeForFind(Ele_MagicHat);
        }
        break;
      case Mission_CollectA:
        // These two are listed whenever one stands in the zone, with no comparison against the
        // amount still needed.
        if (inZone(Ele_CollectionCreator)) addElementTypeForFind(Ele_CollectionCreator);
        if (inZone(Ele_PenguinHouse)) addElementTypeForFind(Ele_PenguinHouse);
        break;
      case Mission_Ice:
        if (inZone(Ele_SeedBox) && level->getElementCount(Ele_Ice) < needed)
          addElementTypeForFind(Ele_SeedBox);
        break;
      case Mission_Chocolate:
        if (inZone(Ele_WhiteChoc)) addElementTypeForFind(Ele_WhiteChoc);
        break;
      case Mission_Marshmallow:
        if (inZone(Ele_Marshmallow_Net)) addElementTypeForFind(Ele_Marshmallow_Net);
        break;
      case Mission_Pumpkin:
        if (inZone(Ele_Cauldron) && level->getElementCount(Ele_Pumpkin) < needed) {
          addElementTypeForFind(Ele_Cauldron);
        }
        break;
      case Mission_GummyBear:
        if (inZone(Ele_GummyPackage)) addElementTypeForFind(Ele_GummyPackage);
        if (inZone(Ele_GummyMaker)) addElementTypeForFind(Ele_GummyMaker);
        break;
      default:
        break;
    }
  }
  if (isModel2()) getElementTypeForFindWithMidTopOrderElement();
}

void FishControl::getElementTypeForFindWithMidTopOrderElement() {
  recordedTypeList.clear();
  level->getRecordedElementTypeList(recordedTypeList);
  for (MyElement type : recordedTypeList) {
    // Three types are left out here; fireworks get a late step of their own in
    // randomTargetPosBeforeWholeFind. The rest are listed if they belong to the Middle, High or
    // Top layer.
    if (type == Ele_MagneticLine || type == Ele_Fireworks || type == Ele_CandyCaneMachine) continue;
    const OrderTypeEnum order = MatchDefine::getElementOrderType(type);
    if (order == OrderType_Middle || order == OrderType_High || order == OrderType_Top)
      addElementTypeForFind(type);
  }
  recordedTypeList.clear();
}

// Lower values are tried first. The level's two priority missions are looked at before the table,
// so an element named by one of them gets 0 or 1000 whatever its type.
int32_t FishControl::getElementFindPriority(MyElement eleType) const {
  if (level->MissionMaxPriority != Mission_None &&
      MatchDefine::ConvertMissionTypeToElementType(level->MissionMaxPriority) == eleType) {
    return 0;
  }
  if (level->MissionMinPriority != Mission_None &&
      MatchDefine::ConvertMissionTypeToElementType(level->MissionMinPriority) == eleType) {
    return 1000;
  }
  switch (eleType) {
    case Ele_Butter:
      // Butter drops behind the ordinary rank of 1 while a butter pot is in the zone, and ice does
      // the same for a bush or a flower pot.
      return level->getElementCountInMatchZone(Ele_ButterPot) > 0 ? 10 : 1;
    case Ele_Ice:
      return level->getElementCountInMatchZone(Ele_Bush) > 0 ||
                     level->getElementCountInMatchZone(Ele_FlowerPot) > 0
                 ? 10
                 : 1;
    case Ele_CollectA:
    case Ele_CollectB:
    case Ele_Frog:
      return 20;
    default:
      return 1;
  }
}

FishFindInfo FishControl::findTargetPosWithNeedFindElementType(FishFlyInfo& fishFlyInfo) {
  if (elementNeedForFindList.empty()) return FishFindInfo();
  // Shuffling before the sort varies the order of types with equal priority: with priorities 1, 0
  // and 1, the 0 leads and the other two may trade places from search to search.
  MatchDataPool::RandomShuffleList(elementNeedForFindList);
  MatchDataPool::SortList(elementNeedForFindList, [this](MyElement a, MyElement b) {
    return getElementFindPriority(a) < getElementFindPriority(b);
  });
  FishFindInfo result;
  for (std::size_t i = 0; i < elementNeedForFindList.size(); ++i) {
    const MyElement type = elementNeedForFindList[i];
    // Jam stays in the list but is passed over for a flight without attachJam, and the next type
    // gets its chance.
    if (type == Ele_Jam && !fishFlyInfo.attachJam) continue;
    result = findTargetPosWithElement(type);
    if (result.isValid()) {
      fishFlyInfo.targetElementType = result.eleType;
      fishFlyInfo.targetElementId = result.eleId;
      break;
    }
  }
  return result;
}

FishFindInfo FishControl::findTargetPosWithElement(MyElement eleType) {
  // Relies on the colour elements from A to F forming one unbroken range in the enum. They live on
  // pieces and go to the piece search instead of the element lists used below.
  if (eleType >= Ele_ColorA && eleType <= Ele_ColorF) {
    return findTargetPosWithPiecesType(MatchDefine::ConvertElementToPiecesType(eleType));
  }
  switch (eleType) {
    case Ele_CollectA:
    case Ele_CollectB:
    case Ele_Frog:
      return isModel2() ? findTargetPosWithDropCollection_RM(eleType)
                        : findTargetPosWithDropCollection(eleType);
    case Ele_Jam:
      return findTargetPosWithCreateJam();
    case Ele_Dice:
      return findTargetPosWithPiecesEffectType(PiecesEffect_Dice);
    default:
      break;
  }
  const std::vector<ItemBase*>* items = level->getElementList(eleType);
  if (items == nullptr || items->empty()) return FishFindInfo();

  auto usable = [this](const ItemBase* item) {
    return level->isMatchZoneColumnRow(item->Column, item->Row, true) &&
           level->isMatchValidAtColumnRow(item->Column, item->Row);
  };
  Scratch candidates(scratchItems);
  for (ItemBase* item : *items) {
    if (item == nullptr) continue;
    if (eleType == Ele_Bowtie && item->ItemLevel() != 1) continue;
    // The candidate need not be the listed item. For a cat or a bear in honey it is another item
    // on the same cell, and for a bear under ice it is the ice on the cells the bear holds;
    // without such an item nothing is added.
    switch (eleType) {
      case Ele_Cat:
        if (usable(item)) {
          if (ItemBase* held = level->getMidOrderNotPiecesItem(item->Column, item->Row, true)) {
            candidates->push_back(held);
          }
        }
        break;
      case Ele_BearInHoney:
        if (usable(item)) {
          if (ItemBase* honey = level->getFixedTypeItemSafe(item->Column, item->Row, Ele_Honey)) {
            candidates->push_back(honey);
          }
        }
        break;
      case Ele_BearBottomIce:
        if (const auto* bear = dynamic_cast<const ItemBearBottomIce*>(item)) {
          for (const CoordinateInt& cell : bear->getHoldPositionList()) {
            if (!level->isMatchZoneColumnRow(cell.column, cell.row, true) ||
                !level->isMatchValidAtColumnRow(cell.column, cell.row)) {
              continue;
            }
            if (ItemBase* ice = level->getFixedTypeItemSafe(cell.column, cell.row, Ele_Ice)) {
              candidates->push_back(ice);
            }
          }
        }
        break;
      default:
        if (!usable(item)) break;
        // All parts of a linked item become candidates, so the fish may land on any of its cells;
        // parts on closed cells are sorted out in the draw below. If the cast fails or the part
        // list is empty, the item itself is used.
        if (item->IsMultiLinkItem) {
          auto* link = dynamic_cast<ItemMultiLink*>(item);
          if (link != nullptr && !link->getAllObject().empty()) {
            for (ItemMultiLink* part : link->getAllObject()) candidates->push_back(part);
            break;
          }
        }
        candidates->push_back(item);
        break;
    }
  }

  FishFindInfo result;
  // Candidates come in random order and returning true ends the walk. The winner is the first
  // whose cell is open to fish, which can still be hit, and which has too few fish on the way.
  MatchDataPool::randomForeach(*candidates, [&](ItemBase* candidate) {
    if (!isPosBeFishTargetEnable(candidate->Column, candidate->Row) || !isItemBeFishGoalEnable(candidate) ||
        !isTargetItemNeedMoreFish(candidate)) {
      return false;
    }
    result = FishFindInfo(candidate->Column, candidate->Row, candidate->ElementType(), candidate->ObjUUID());
    return true;
  });
  return result;
}

// ---- piece searches ----

FishFindInfo FishControl::findTargetPosWithPiecesType(PiecesType piecesType) {
  Scratch candidates(scratchPieces);
  forEachZoneCell(*level, [&](int32_t column, int32_t row) {
    Pieces* pieces = level->getPieces(column, row);
    if (pieces == nullptr || pieces->PiecesType != piecesType || !isIdle(pieces)) return;
    // Gift and dice pieces stay out of a colour search even when their colour matches; dice are
    // found by effect type instead.
    if (pieces->EffectType == PiecesEffect_Gift || pieces->EffectType == PiecesEffect_Dice) return;
    if (pieces->isBeEffectMatchLocked()) return;
    candidates->push_back(pieces);
  });
  FishFindInfo result;
  MatchDataPool::randomForeach(*candidates, [&](Pieces* pieces) {
    // This test also checks that the cell is open to fish, which is why the gathering above does
    // not ask.
    if (!isTargetItemNeedMoreFish(pieces)) return false;
    result = FishFindInfo(pieces->Column, pieces->Row, Ele_Pieces, pieces->ObjUUID());
    return true;
  });
  return result;
}

FishFindInfo FishControl::findTargetPosWithPiecesEffectType(PiecesEffectType effectType) {
  Scratch candidates(scratchPieces);
  forEachZoneCell(*level, [&](int32_t column, int32_t row) {
    Pieces* pieces = level->getPieces(column, row);
    if (pieces == nullptr || pieces->EffectType != effectType || !isIdle(pieces)) return;
    if (pieces->isBeEffectMatchLocked()) return;
    candidates->push_back(pieces);
  });
  FishFindInfo result;
  MatchDataPool::randomForeach(*candidates, [&](Pieces* pieces) {
    if (!isTargetItemNeedMoreFish(pieces)) return false;
    // The result names the cell alone, without type or id, unlike the search by colour.
    result = FishFindInfo(pieces->Column, pieces->Row);
    return true;
  });
  return result;
}

// ---- jam ----

FishFindInfo FishControl::findTargetPosWithCreateJam() {
  // Cells without jam are split by isHaveBreakJamSpread. Those where the spread is not broken are
  // tried first, and the others serve only when the first list gives nothing. A cell that already
  // has jam is in neither list.
  Scratch spreading(scratchCells);
  Scratch stopped(scratchCells);
  forEachZoneCell(*level, [&](int32_t column, int32_t row) {
    if (!level->isExistTile(column, row)) return;
    const MatchItem* cell = level->getMatchItem(column, row);
    if (cell->isHaveFixedItem(Ele_Jam) || !isPosBeFishTargetEnable(column, row)) return;
    if (!isModel2() && level->getExistStateAtColumnRow(column, row, ChessBoardState_SingleMatch)) return;
    (cell->isHaveBreakJamSpread(false) ? *stopped : *spreading).emplace_back(column, row);
  });
  FishFindInfo result = findTargetPosWithCreateJamInPosList(*spreading);
  if (!result.isValid()) result = findTargetPosWithCreateJamInPosList(*stopped);
  return result;
}

FishFindInfo FishControl::findTargetPosWithCreateJamInPosList(const std::vector<CoordinateInt>& posList) {
  FishFindInfo result;
  MatchControl* match = matchControl();
  MatchDataPool::randomForeach(posList, [&](CoordinateInt cell) {
    ItemBase* item = getTargetPosNeedMoreFishItem(cell.column, cell.row);
    // An item other than a piece becomes the goal itself, with its own id. Otherwise the goal is
    // the jam to come, with id 0, and the cell is taken only while no other fish is counted as
    // bringing jam there.
    if (item != nullptr && !item->IsPieces) {
      result = FishFindInfo(cell.column, cell.row, item->ElementType(), item->ObjUUID());
      return true;
    }
    if (match == nullptr || match->getFishMatchDelayCount(cell.column, cell.row, Ele_Jam, 0) == 0) {
      result = FishFindInfo(cell.column, cell.row, Ele_Jam, 0);
      return true;
    }
    return false;
  });
  return result;
}

// ---- collectables that leave at exits ----

CoordinateInt FishControl::findValidSlatMoveTargetPos(int32_t column, int32_t row) const {
  const auto& slants = MatchDefine::FourSlatDirectionList;
  const auto count = static_cast<int32_t>(slants.size());
  // The random start keeps one diagonal from being preferred, and the modulo wraps round: with 4
  // entries and start 2 the order is 2, 3, 0, 1.
  const int32_t start = MatchDataPool::RandomInt(0, count - 1);
  for (int32_t i = 0; i < count; ++i) {
    const CoordinateInt slant = slants[static_cast<std::size_t>((start + i) % count)];
    const int32_t c = column + slant.column;
    const int32_t r = row + slant.row;
    if (!level->isMatchZoneColumnRow(c, r, true) || !level->isMatchValidAtColumnRow(c, r) ||
        !level->isExistTile(c, r)) {
      continue;
    }
    const CoordinateInt d = level->getMoveDirection(c, r);
    // The dot product is 1 when the slant runs partly along the neighbour's move direction. For
    // direction (0, -1), slant (1, -1) gives 0 + 1 = 1 and passes, while (1, 1) gives -1 and
    // fails.
    if (slant.column * d.column + slant.row * d.row == 1) return CoordinateInt(c, r);
  }
  return CoordinateInt(-1, -1);
}

namespace {

// The last cell of a path that gives an item needing more fish: items first, pieces only when the items
// gave nothing.
template <class NeedItem>
FishFindInfo scanPathCells(const std::vector<CoordinateInt>& itemCells,
                           const std::vector<CoordinateInt>& piecesCells, NeedItem needItem) {
  FishFindInfo result;
  auto scan = [&](const std::vector<CoordinateInt>& cells) {
    return MatchDataPool::randomForeach(cells, [&](CoordinateInt cell) {
      ItemBase* item = needItem(cell.column, cell.row);
      if (item == nullptr) return false;
      result = FishFindInfo(cell.column, cell.row, item->ElementType(), item->ObjUUID());
      return true;
    });
  };
  if (!scan(itemCells)) scan(piecesCells);
  return result;
}

}  // namespace

FishFindInfo FishControl::findTargetOnDropCollection(const std::vector<ItemBase*>& items) {
  FishFindInfo result;
  Scratch covers(scratchCells);
  for (const ItemBase* item : items) {
    // Only collectables in the zone and on cells open to fish are kept, so the draw below looks at
    // what covers the collectable itself.
    if (item != nullptr && level->isMatchZoneColumnRow(item->Column, item->Row, true) &&
        isPosBeFishTargetEnable(item->Column, item->Row)) {
      covers->push_back(item->getCell());
    }
  }
  MatchDataPool::randomForeach(*covers, [&](CoordinateInt cell) {
    ItemBase* high = level->getHighOrderItem(cell.column, cell.row, true);
    if (high != nullptr && isTargetItemNeedMoreFish(high)) {
      result = FishFindInfo(cell.column, cell.row, high->ElementType(), high->ObjUUID());
    }
    // Returning false keeps the walk going through all the cells, so a later cover that qualifies
    // replaces an earlier one.
    return false;
  });
  return result;
}

FishFindInfo FishControl::findTargetOnDropPath(const std::vector<CoordinateInt>& path) {
  Scratch itemCells(scratchCells);
  Scratch piecesCells(scratchCells);
  for (const CoordinateInt& cell : path) {
    // Cells with an item other than a piece are kept apart, so that a blocker on the path is
    // struck before a mere piece; a cell holding both counts as an item cell. Closed and empty
    // cells drop out.
    if (!isPosBeFishTargetEnable(cell.column, cell.row)) continue;
    if (level->isHaveNotPiecesItem(cell.column, cell.row)) {
      itemCells->push_back(cell);
    } else if (level->getPieces(cell.column, cell.row) != nullptr) {
      piecesCells->push_back(cell);
    }
  }
  return scanPathCells(*itemCells, *piecesCells,
                       [this](int32_t c, int32_t r) { return getTargetPosNeedMoreFishItem(c, r); });
}

// Clears the way for a collectable: first the covers lying on it, then the cells it has yet to
// pass. Items are taken in random order until the path of one of them yields a target.
FishFindInfo FishControl::findTargetPosWithDropCollection(MyElement eleType) {
  const std::vector<ItemBase*>* items = level->getElementList(eleType);
  if (items == nullptr || items->empty()) return FishFindInfo();

  FishFindInfo result = findTargetOnDropCollection(*items);
  if (result.isValid()) return result;

  // A walk cannot visit more different cells than the grid has, so this is enough steps for the
  // longest line and still a firm limit.
  const int32_t maxSteps = std::max(1, gridColumns * gridRows);
  MatchDataPool::randomForeach(*items, [&](ItemBase* item) {
    if (item == nullptr) return false;
    Scratch path(scratchCells);
    // From the end of its line the item can be helped only through a diagonal neighbour, so the
    // path holds one cell, or none when no slant fits.
    if (level->isEndPosInMoveLine(item->Column, item->Row)) {
      const CoordinateInt slant = findValidSlatMoveTargetPos(item->Column, item->Row);
      if (slant.column != -1 && slant.row != -1) path->push_back(slant);
    } else {
      int32_t column = item->Column;
      int32_t row = item->Row;
      // A move line is level-defined: the walk ends at a cell it has taken already.
      for (int32_t step = 0; step < maxSteps; ++step) {
        int32_t nextColumn = -1;
        int32_t nextRow = -1;
        if (!level->findTargetColumnRow(column, row, nextColumn, nextRow)) break;
        if (!level->isMatchZoneColumnRow(nextColumn, nextRow, true) ||
            !level->isMatchValidAtColumnRow(nextColumn, nextRow)) {
          break;
        }
        const CoordinateInt next(nextColumn, nextRow);
        // The item's own cell is never put on the path, so a line that loops back to its start
        // needs the separate comparison.
        if (next == item->getCell() || MatchDataPool::isContainCoordinate(*path, next)) break;
        path->push_back(next);
        if (level->isEndPosInMoveLine(nextColumn, nextRow)) break;
        column = nextColumn;
        row = nextRow;
      }
    }
    result = findTargetOnDropPath(*path);
    return result.isValid();
  });
  return result;
}

FishFindInfo FishControl::findTargetPosWithDropCollection_RM(MyElement eleType) {
  const std::vector<ItemBase*>* items = level->getElementList(eleType);
  if (items == nullptr || items->empty()) return FishFindInfo();

  FishFindInfo result = findTargetOnDropCollection(*items);
  if (result.isValid()) return result;

  MatchDataPool::randomForeach(*items, [&](ItemBase* item) {
    if (item == nullptr) return false;
    Scratch path(scratchCells);
    // Model 2 takes the path to run straight down the column and does not consult the move lines.
    // From row 3, with the zone starting at row 0, it collects rows 2, 1 and 0, and it stops
    // sooner at a cell that is not valid for matching.
    for (int32_t row = item->Row - 1; level->isMatchZoneColumnRow(item->Column, row, true) &&
                                      level->isMatchValidAtColumnRow(item->Column, row);
         --row) {
      path->emplace_back(item->Column, row);
    }
    result = findTargetOnDropPath(*path);
    return result.isValid();
  });
  return result;
}

// ---- curtains, ice-cube bears, fireworks ----

FishFindInfo FishControl::findTargetPosWithCurtain() {
  const std::vector<ItemBase*>* curtains = level->getElementList(Ele_Curtain);
  if (curtains == nullptr) return FishFindInfo();
  for (std::size_t i = 0; i < curtains->size(); ++i) {
    const auto* curtain = dynamic_cast<const ItemCurtain*>((*curtains)[i]);
    // Curtains are tried in list order. One whose CollectCount is down to 0 wants nothing more,
    // and one whose colour has no target leaves the turn to the next.
    if (curtain == nullptr || curtain->CollectCount <= 0) continue;
    const FishFindInfo result = findTargetPosWithPiecesType(curtain->CollectType);
    if (result.isValid()) return result;
  }
  return FishFindInfo();
}

FishFindInfo FishControl::findTargetPosWithPolarBearDrop() {
  const std::vector<ItemBase*>* bears = level->getElementList(Ele_IceCubeBear);
  if (bears == nullptr || bears->empty()) return FishFindInfo();
  FishFindInfo result;
  MatchDataPool::randomForeach(*bears, [&](ItemBase* bear) {
    if (bear == nullptr) return false;
    const int32_t other = bear->Column + 1;
    // Two columns are searched, the bear's own and the one to its right. The bear's own goes first
    // unless the right one is at or past the last zone column: with the last column 8, a bear in
    // column 7 looks at 8 and then 7, and a bear in column 3 looks at 3 and then 4.
    const int32_t firstColumn = other >= MatchDataPool::MZ_EndColumn ? other : bear->Column;
    const int32_t secondColumn = firstColumn == other ? bear->Column : other;
    // Goes down row by row until a target turns up or an examined cell is outside the playable
    // zone. The loop has no limit of its own, so leaving the zone is what ends it when there is no
    // target.
    for (int32_t row = bear->Row - 1;; --row) {
      bool hit = false;
      bool ended = false;
      for (int32_t column : {firstColumn, secondColumn}) {
        if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row)) {
          ended = true;
          break;
        }
        if (ItemBase* item = getTargetPosNeedMoreFishItem(column, row)) {
          result = FishFindInfo(column, row, item->ElementType(), item->ObjUUID());
          hit = true;
          break;
        }
      }
      if (hit || ended) break;
    }
    // The walk goes on after a hit, so a later bear with a target replaces the result of an
    // earlier one.
    return false;
  });
  return result;
}

FishFindInfo FishControl::randomTargetPosBeforeWholeFind(FishFlyInfo& fishFlyInfo) {
  elementNeedForFindList.clear();
  recordedTypeList.clear();
  level->getRecordedElementTypeList(recordedTypeList);
  // Fireworks are sought only when the level has recorded the type. Otherwise the list stays empty
  // and the type search returns an invalid result at once.
  if (std::find(recordedTypeList.begin(), recordedTypeList.end(), Ele_Fireworks) != recordedTypeList.end()) {
    addElementTypeForFind(Ele_Fireworks);
  }
  recordedTypeList.clear();
  const FishFindInfo result = findTargetPosWithNeedFindElementType(fishFlyInfo);
  elementNeedForFindList.clear();
  return result;
}

// ---- carried specials ----

FishFindInfo FishControl::findTargetPosWithFishCarryHorizontal() {
  return findTargetPosWithFishCarry(CarryArea_Row);
}

FishFindInfo FishControl::findTargetPosWithFishCarryVertical() {
  return findTargetPosWithFishCarry(CarryArea_Column);
}

FishFindInfo FishControl::findTargetPosWithFishCarryBomb() {
  return findTargetPosWithFishCarry(CarryArea_Bomb);
}

// Weighs each candidate cell by the number of different targets the carried special would sweep
// from there and takes the heaviest. The candidates come from prepareForFind, which gathers them
// only for fish that carry a line or a bomb.
FishFindInfo FishControl::findTargetPosWithFishCarry(int32_t areaKind) {
  if (fishCarryBoosterMaybePosList.empty()) return FishFindInfo();
  // Without the shuffle, cells of equal weight would tend to be chosen in zone order.
  MatchDataPool::RandomShuffleList(fishCarryBoosterMaybePosList);
  posWeightList.clear();
  auto count = [this](int32_t column, int32_t row) {
    if (!level->isMatchZoneColumnRow(column, row, true)) return;
    const FishPosInfo* info = posInfoAt(column, row);
    if (info != nullptr && info->beTargetEnable && info->targetItem != nullptr) {
      // Keyed by object id, so an item met on several cells counts once: ids 5, 5 and 8 give a
      // weight of 2. The number of keys is the weight; the counts themselves are not read.
      ++countTargetMap[info->targetItem->ObjUUID()];
    }
  };
  for (const CoordinateInt& candidate : fishCarryBoosterMaybePosList) {
    // The map has to start empty for each candidate, or targets seen from earlier cells would add
    // to its weight.
    countTargetMap.clear();
    switch (areaKind) {
      case CarryArea_Row:
        for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn;
             ++column) {
          count(column, candidate.row);
        }
        break;
      case CarryArea_Column:
        for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
          count(candidate.column, row);
        }
        break;
      default:
        for (const CoordinateInt& offset : fishCarryBombPosCheckList) {
          count(candidate.column + offset.column, candidate.row + offset.row);
        }
        break;
    }
    posWeightList.emplace_back(candidate.column, candidate.row, static_cast<int32_t>(countTargetMap.size()));
  }
  countTargetMap.clear();
  MatchDataPool::SortList(posWeightList,
                          [](const FishPosWeight& a, const FishPosWeight& b) { return a.weight > b.weight; });
  // The list has a front because the candidates were not empty and each of them added one entry,
  // even with weight 0.
  return FishFindInfo(posWeightList.front().column, posWeightList.front().row);
}

// ---- last resorts ----

FishFindInfo FishControl::randomTargetPosWhole() {
  Scratch candidates(scratchCells);
  forEachZoneCell(*level, [&](int32_t column, int32_t row) {
    if (level->isExistTile(column, row) && isPosBeFishTargetEnable(column, row) &&
        !level->isNotAnyOrderItem(column, row)) {
      candidates->emplace_back(column, row);
    }
  });
  if (candidates->empty()) return FishFindInfo();
  CoordinateInt chosen(-1, -1);
  MatchDataPool::randomForeach(*candidates, [&](CoordinateInt cell) {
    // Overwritten at each visit, while the walk ends at the first cell without a reservation. If
    // all candidates are reserved, the last one visited stands, so this step fails only when there
    // was no candidate.
    chosen = cell;
    return !level->getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch);
  });
  return FishFindInfo(chosen.column, chosen.row);
}

FishFindInfo FishControl::forceRandomNotEmptyTargetPos() {
  const int32_t cells = std::max(0, level->getCellCountInMatchZone());
  // An empty zone has to leave here, because the random start would otherwise be drawn from 0 to
  // -1.
  if (cells == 0) return FishFindInfo();
  FishFindInfo result;
  const int32_t start = MatchDataPool::RandomInt(0, cells - 1);
  for (int32_t i = 0; i < cells; ++i) {
    int32_t column = -1;
    int32_t row = -1;
    // Tries each cell once from a random start with wrap-round: with 81 cells and start 80 the
    // order is 80, 0, 1 and so on. Bans, reservations and the items on the cell are ignored, so
    // this step can succeed where all others gave up.
    level->getColumnRowByCellIndexInMatchZone((start + i) % cells, column, row);
    if (level->getMatchItemSafe(column, row) != nullptr && level->isExistTile(column, row)) {
      result = FishFindInfo(column, row);
      break;
    }
  }
  return result;
}

// ---- predicates ----

bool FishControl::isPosBeFishTargetEnable(int32_t column, int32_t row) const {
  // Reads what the last prepareForFind left in the grid, so the answer is as old as that search. A
  // cell off the grid counts as closed.
  const FishPosInfo* info = posInfoAt(column, row);
  return info != nullptr && info->beTargetEnable;
}

bool FishControl::isItemBeFishGoalEnable(ItemBase* targetItem) const {
  // A goal has to be idle and still have something to strike. By default that means a level above
  // 0, but a bowtie has to be open and a mushroom has to be at level 2 exactly.
  if (targetItem == nullptr || !isIdle(targetItem)) return false;
  switch (targetItem->ElementType()) {
    case Ele_Bowtie: {
      const auto* bowtie = dynamic_cast<const ItemBowtie*>(targetItem);
      return bowtie != nullptr && !bowtie->IsClosed;
    }
    case Ele_Mushroom:
      return targetItem->ItemLevel() == 2;
    default:
      return targetItem->ItemLevel() > 0;
  }
}

bool FishControl::isTargetItemNeedMoreFish(ItemBase* target) const {
  if (target == nullptr) return false;
  if (!isPosBeFishTargetEnable(target->Column, target->Row)) return false;
  // Outside model 2 a reserved cell is refused outright. Model 2 skips this and relies on the
  // flight counts below.
  if (!isModel2() &&
      level->getExistStateAtColumnRow(target->Column, target->Row, ChessBoardState_SingleMatch)) {
    return false;
  }
  const MatchControl* match = matchControl();
  switch (target->ElementType()) {
    // Here all fish bound for the type are set against the mission's number, and the level of the
    // single item plays no part. With 3 needed and 2 on the way one more is allowed, and with 3 on
    // the way none is. The mail box works alike.
    case Ele_UFOLauncher:
      return (match == nullptr ? 0 : match->getFishMatchDelayCountFixedType(Ele_UFOLauncher)) <
             level->getFixedMissionNecessaryNum(Mission_UFO);
    case Ele_MailBox:
      return (match == nullptr ? 0 : match->getFishMatchDelayCountFixedType(Ele_MailBox)) <
             level->getFixedMissionNecessaryNum(Mission_Mail);
    default: {
      // One fish is allowed per level: an item at level 3 with 2 fish on the way accepts a third
      // and then refuses a fourth. Without a MatchControl no fish are counted.
      const int32_t flying = match == nullptr
                                 ? 0
                                 : match->getFishMatchDelayCount(target->Column, target->Row,
                                                                 target->ElementType(), target->ObjUUID());
      return flying < target->ItemLevel();
    }
  }
}

ItemBase* FishControl::getTargetPosNeedMoreFishItem(int32_t column, int32_t row) const {
  if (!isPosBeFishTargetEnable(column, row)) return nullptr;
  const auto& slots = level->getCommonItems(column, row);
  // Goes from the top layer down. A cover that already has enough fish on the way is passed over,
  // so the item beneath it can be chosen for the next one.
  for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
    if (*slot != nullptr && isTargetItemNeedMoreFish(*slot)) return *slot;
  }
  return nullptr;
}

// ---- reservation ----

void FishControl::strikeTargetPos(const FishFindInfo& fishFindInfo, float duration) {
  // Only a board cell is reserved; anything else would leave a counter nobody releases.
  if (!fishFindInfo.isValid() || !MatchDataPool::isValidColumnRow(fishFindInfo.column, fishFindInfo.row) ||
      level->getMatchItemSafe(fishFindInfo.column, fishFindInfo.row) == nullptr) {
    return;
  }
  // The counter on the chosen cell is raised without a timed release; only the other parts of a
  // linked item get one, further down.
  level->increaseStateAtColumnRow(fishFindInfo.column, fishFindInfo.row, ChessBoardState_SingleMatch, 1);
  // In model 2, or when the goal is a bare cell, the reservation ends with this one cell.
  if (isModel2() || fishFindInfo.eleType == Ele_None) return;

  ItemBase* item =
      level->getMatchItem(fishFindInfo.column, fishFindInfo.row)->getFixedTypeItem(fishFindInfo.eleType);
  auto* link = item != nullptr && item->IsMultiLinkItem ? dynamic_cast<ItemMultiLink*>(item) : nullptr;
  // Linked items whose parts may be matched at the same time need no more than the one
  // reservation. For the others, further fish are kept off the remaining parts as well.
  if (link == nullptr || link->isLinkItemMatchEnableSameTime()) return;
  // The other parts are released by a timed task; without one nothing would release them.
  TaskControl* tasks = GameDirector::hasInstance() ? GameDirector::getInstance()->getTaskControl() : nullptr;
  if (tasks == nullptr) return;
  for (ItemMultiLink* part : link->getAllObject()) {
    // The struck part is left out because its cell was counted above. Parts without a board cell
    // are left out because they have no counter to raise.
    if (part == nullptr || part == item || level->getMatchItemSafe(part->Column, part->Row) == nullptr)
      continue;
    level->increaseStateAtColumnRow(part->Column, part->Row, ChessBoardState_SingleMatch, 1);
    tasks->addTaskChangeState(duration, part->Column, part->Row, ChessBoardState_SingleMatch, true);
  }
}

// ---- goal check ----

int32_t FishControl::checkFishFlyInfoGoalValid(FishFlyInfo& fishFlyInfo) {
  // The result is 0 for a lost goal, 1 for one that stands, and 2 for one that has moved, with its
  // new cell written into the flight record. A fish carrying a line or a bomb keeps its goal
  // whatever happens there, and so does a flight with neither id nor type, which is aimed at a
  // bare cell.
  if (carriesLineOrBomb(fishFlyInfo.fishMixType)) return 1;
  if (fishFlyInfo.targetElementId != 0) return checkFishFlyInfoGoalValidWithID(fishFlyInfo);
  if (fishFlyInfo.targetElementType != Ele_None) return checkFishFlyInfoGoalValidWithType(fishFlyInfo);
  return 1;
}

int32_t FishControl::checkFishFlyInfoGoalValidWithID(FishFlyInfo& fishFlyInfo) {
  ItemBase* item = level->getElementById<ItemBase>(fishFlyInfo.targetElementId);
  if (item == nullptr) return 0;
  const MyElement type = item->ElementType();
  // These three types are judged by whether the recorded type is still on the target cell, not by
  // where the item stands. With no type recorded, it is enough that the object exists.
  if (type == Ele_IceCrusher || type == Ele_MetalTube || type == Ele_CandyCane) {
    return fishFlyInfo.targetElementType != Ele_None ? checkFishFlyInfoGoalValidWithType(fishFlyInfo) : 1;
  }
  if (!isItemBeFishGoalEnable(item)) return 0;
  // For an item that cannot drop, the position is not compared and the goal stands. Gummy packages
  // and magnets are the exception: their position is checked even when they cannot drop.
  if (!item->getEnableDrop() && type != Ele_GummyPackage && type != Ele_Magnet) return 1;
  if (item->Column == fishFlyInfo.targetColumn && item->Row == fishFlyInfo.targetRow) return 1;
  // A moved item is followed only if its new cell is on the board and holds nothing above the
  // Middle layer. If the goal was (3, 5) and the item now stands uncovered at (3, 4), the target
  // row becomes 4 and the result is 2.
  if (level->getMatchItemSafe(item->Column, item->Row) == nullptr ||
      level->isHaveHighThanMidOrderItem(item->Column, item->Row)) {
    return 0;
  }
  fishFlyInfo.targetColumn = item->Column;
  fishFlyInfo.targetRow = item->Row;
  return 2;
}

int32_t FishControl::checkFishFlyInfoGoalValidWithType(const FishFlyInfo& fishFlyInfo) const {
  ItemBase* item = level->getFixedTypeItemSafe(fishFlyInfo.targetColumn, fishFlyInfo.targetRow,
                                               fishFlyInfo.targetElementType);
  // Jam turns the test round: the fish is to bring it, so the goal stands while the cell has none
  // and is lost once jam is there.
  if (fishFlyInfo.targetElementType == Ele_Jam) return item == nullptr ? 1 : 0;
  return item != nullptr && isItemBeFishGoalEnable(item) ? 1 : 0;
}

void FishControl::reserveForLevel(std::size_t cells) {
  // A drop path's walk holds its path and the path's item and piece cells at once.
  reserveScratch(scratchCells, 3, cells);
  // A multi-cell item lists all its parts.
  reserveScratch(scratchItems, 1, 2 * cells);
  // One list is enough because no piece search runs inside another, and each zone cell adds at
  // most one piece.
  reserveScratch(scratchPieces, 1, cells);
  elementNeedForFindList.reserve(kElementTypeCount);
  recordedTypeList.reserve(kElementTypeCount);
  fishCarryBoosterMaybePosList.reserve(cells);
  posWeightList.reserve(cells);
}

}  // namespace MatchThree
