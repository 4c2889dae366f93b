/*
 * Places the packages of each gummy maker that has reached level 0, then sends the maker into its
 * match. For each maker the usable cells of its area are tagged, anchors are drawn one by one, and
 * creation starts only once the full number is found. The level's tags and the two parallel record
 * lists carry the state between these steps, so initMathTag has to run before the first
 * findSpreadEnablePos of a maker.
 */
#include "MatchThree/Elements/GummyMakerControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

namespace {

constexpr int32_t kPackageLevel = 2;

const std::array<CoordinateInt, 2>& shapeOf(PlaceTypeEnum placeType) {
  return placeType == Place_Horizontal ? MatchDefine::TwoHorizontalPosList : MatchDefine::TwoVerticalPosList;
}

}  // namespace

void GummyMakerControl::reserveForLevel(std::size_t cells) {
  ItemSpreadControl::reserveForLevel(cells);
  recordPlaceTypeList.reserve(cells);
}

void GummyMakerControl::initMathTag(int32_t numberId) {
  // The reset comes before the area lookup, so a number without an area leaves no tags of the
  // previous maker behind.
  level->resetMathTag();
  const std::vector<CoordinateInt>* area = level->couldRandomGummyPackagePosDic.tryGet(numberId);
  if (area == nullptr) return;
  for (const CoordinateInt& cell : *area) {
    if (checkSpreadEnablePos(cell.column, cell.row, PiecesType_None))
      level->setMathTag(cell.column, cell.row, 1, true);
  }
}

void GummyMakerControl::findSpreadEnablePos(int32_t numberId, PlaceTypeEnum placeType) {
  // Emptied before the lookup, so a missing area gives an empty list, which checkSpread reads as
  // no fit.
  recordSpreadEnableList.clear();
  const std::vector<CoordinateInt>* area = level->couldRandomGummyPackagePosDic.tryGet(numberId);
  if (area == nullptr) return;
  for (const CoordinateInt& cell : *area) {
    bool fits = true;
    for (const CoordinateInt& offset : shapeOf(placeType)) {
      const CoordinateInt part = cell + offset;
      // Tags outside the match zone are not reset and may be left from an earlier zone.
      if (!level->isMatchZoneColumnRow(part.column, part.row, true) ||
          level->getMathTag(part.column, part.row, true) != 1) {
        fits = false;
      }
    }
    if (fits) recordSpreadEnableList.push_back(cell);
  }
}

void GummyMakerControl::randomGetSpreadPos(PlaceTypeEnum placeType) {
  if (recordSpreadEnableList.empty()) return;
  const int32_t index = MatchDataPool::RandomInt(0, static_cast<int32_t>(recordSpreadEnableList.size()) - 1);
  if (index < 0 || static_cast<std::size_t>(index) >= recordSpreadEnableList.size()) return;
  const CoordinateInt anchor = recordSpreadEnableList[static_cast<std::size_t>(index)];
  recordFindPosList.push_back(anchor);
  recordPlaceTypeList.push_back(placeType);
  // Untagging the covered cells keeps the next package from overlapping this one, because
  // findSpreadEnablePos accepts only parts whose tag is 1.
  for (const CoordinateInt& offset : shapeOf(placeType)) {
    const CoordinateInt part = anchor + offset;
    level->setMathTag(part.column, part.row, 0, true);
  }
}

void GummyMakerControl::checkSpread() {
  const std::vector<ItemBase*>* makers = level->getElementList(Ele_GummyMaker);
  if (makers == nullptr) return;
  const std::size_t need = static_cast<std::size_t>(getSpreadCountEveryTime());
  std::size_t i = 0;
  // The index moves on only past makers that are skipped. A maker that spreads is taken out of the
  // list at i, which brings the next one to the same index.
  while (i < makers->size()) {
    auto* maker = dynamic_cast<ItemGummyMaker*>((*makers)[i]);
    if (maker == nullptr || maker->ItemLevel() > 0 || !maker->isMatchStateNone() ||
        !maker->isMatchRecoverStateNone()) {
      ++i;
      continue;
    }
    recordFindPosList.clear();
    recordPlaceTypeList.clear();
    const int32_t numberId = maker->getNumberId();
    initMathTag(numberId);
    while (recordFindPosList.size() < need) {
      PlaceTypeEnum first = Place_Vertical;
      PlaceTypeEnum second = Place_Horizontal;
      // Half of the draws swap the order, so neither orientation is favoured. The second is
      // searched only when the first fits nowhere.
      if (MatchDataPool::RandomInt(1, 100) <= 50) std::swap(first, second);
      PlaceTypeEnum used = first;
      findSpreadEnablePos(numberId, first);
      if (recordSpreadEnableList.empty()) {
        findSpreadEnablePos(numberId, second);
        used = second;
      }
      if (recordSpreadEnableList.empty()) break;
      randomGetSpreadPos(used);
    }
    // Placement is all or nothing: with one anchor found out of two, no package is created and the
    // maker keeps its record, so a later call can try it again.
    if (recordFindPosList.size() < need) {
      recordFindPosList.clear();
      recordPlaceTypeList.clear();
      return;
    }
    newCreateItemList.clear();
    for (std::size_t k = 0; k < recordFindPosList.size(); ++k) {
      const CoordinateInt& anchor = recordFindPosList[k];
      ItemBase* package = level->createElement(anchor.column, anchor.row, Ele_GummyPackage, kPackageLevel,
                                               recordPlaceTypeList[k], 0, 0, 0);
      // A package that could not be created is skipped, so the message may carry fewer than were
      // planned.
      if (package == nullptr) continue;
      addSpreadingItem(package, MatchConfig::Cof_Time_GummyMakerSpread);
      newCreateItemList.push_back(package);
    }
    recordFindPosList.clear();
    recordPlaceTypeList.clear();
    maker->allIntoMatching();
    maker->setAllMatchProcessTime(maker->itemMatchProcessTime());
    level->removeElementTypeRecordAtIndex(Ele_GummyMaker, static_cast<int32_t>(i));
    MsgFactory::NewMsgGummyMakerSpread(maker, &newCreateItemList)->Post();
    newCreateItemList.clear();
  }
}

}  // namespace MatchThree
