/*
 * Moves hidden cats back into view. Each update first counts down the running appearances and
 * unlocks the nests that are done, then looks at every cat that is hiding. Once its hide time is
 * spent, a cat moves to a free neighbouring nest, comes out in its own, is collected, or waits for
 * a later update. Because the countdown runs first, an appearance started in an update loses no
 * time until the next one.
 */
#include "MatchThree/Elements/CatControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/MatchItem.h"

namespace MatchThree {

CatControl::CatControl(MatchDataPool* level) : BaseControl(level) {}

void CatControl::reserveForLevel(std::size_t cells) {
  searchCatNestList.reserve(4);
  appearCatInCatNestList.reserve(cells);
}

void CatControl::update(float dTime) {
  handleCatAppearComplete(dTime);
  handleCatAppearAgain(dTime);
}

bool CatControl::handleComplete() {
  if (!appearCatInCatNestList.empty()) return false;
  const std::vector<ItemBase*>* cats = level->getElementList(Ele_Cat);
  if (cats == nullptr) return true;
  for (std::size_t i = 0; i < cats->size(); ++i) {
    const auto* cat = dynamic_cast<const ItemCat*>((*cats)[i]);
    if (cat != nullptr && cat->getIsHide()) return false;
  }
  return true;
}

void CatControl::handleCatAppearComplete(float dTime) {
  // Compacts the list in place: unfinished entries slide down to kept, so their order stays and
  // nothing is allocated. With the second of three entries finished, the third moves to slot 1 and
  // the size becomes 2.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < appearCatInCatNestList.size(); ++i) {
    std::pair<ItemCatNest*, float> entry = appearCatInCatNestList[i];
    entry.second -= dTime;
    if (entry.second <= 0.0f) {
      // Releases the lock that catAppearInNest took; each entry stands for one lock, so dropping
      // an entry without this would leave its nest locked.
      if (entry.first != nullptr) entry.first->decreaseBeMatchLock();
      continue;
    }
    appearCatInCatNestList[kept++] = entry;
  }
  appearCatInCatNestList.resize(kept);
}

void CatControl::getEmptyCatNestRoundFixedCat(int32_t column, int32_t row,
                                              std::vector<ItemCatNest*>& catNestList) const {
  static constexpr int32_t kSteps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  catNestList.clear();
  for (const auto& step : kSteps) {
    const int32_t nestColumn = column + step[0];
    const int32_t nestRow = row + step[1];
    if (!level->isMatchZoneColumnRow(nestColumn, nestRow, true) ||
        !level->isMatchValidAtColumnRow(nestColumn, nestRow)) {
      continue;
    }
    // A nest whose cell already holds a cat is no target, so two cats do not end up in the same
    // nest.
    if (level->getItemWithType<ItemCat>(nestColumn, nestRow, Ele_Cat) != nullptr) continue;
    auto* nest = level->getItemWithType<ItemCatNest>(nestColumn, nestRow, Ele_CatNest);
    if (nest != nullptr && nest->ItemLevel() > 0) catNestList.push_back(nest);
  }
}

void CatControl::catAppearInNest(ItemCat* cat, ItemCatNest* nest) {
  nest->ExistCat = true;
  // Locks the nest against matches while the cat appears. The entry added next is what releases
  // the lock, so the two belong together.
  nest->increaseBeMatchLock();
  appearCatInCatNestList.emplace_back(nest, MatchConfig::Cof_Time_CatAppear);
  MsgFactory::NewMsgCatAppear(cat, nest)->Post();
}

void CatControl::collectCat(ItemCat* cat, std::size_t index) {
  const MatchInfoDef matchInfo(MatchType_None);
  if (GameDirector::hasInstance()) {
    GameDirector* director = GameDirector::getInstance();
    if (ScoreControl* score = director->getScoreControl()) {
      score->itemMatchGetScore(matchInfo, cat, cat->Column, cat->Row, 1);
    }
    if (MissionControl* mission = director->getMissionControl()) {
      mission->completeItemMatchMission(cat, cat->Column, cat->Row, 1);
    }
  }
  MsgFactory::NewMsgItemMatch(cat, MatchType_None)->Post();
  cat->setMatchState(MatchState_MatchOver);
  // This shifts the later cats down by one, so the caller must look at the same index again.
  level->removeElementTypeRecordAtIndex(Ele_Cat, static_cast<int32_t>(index));
}

void CatControl::handleCatAppearAgain(float dTime) {
  const std::vector<ItemBase*>* cats = level->getElementList(Ele_Cat);
  if (cats == nullptr) return;
  // By index, re-reading the size: a collected cat leaves the index and the next one takes its place.
  for (std::size_t i = 0; i < cats->size();) {
    auto* cat = dynamic_cast<ItemCat*>((*cats)[i]);
    if (cat == nullptr || !cat->getIsHide()) {
      ++i;
      continue;
    }
    // The update that spends the last of the hide time only counts it down; the cat acts in the
    // next one at the earliest.
    if (cat->getHideRemainTime() > 0.0f) {
      cat->decreaseHideRemainTime(dTime);
      ++i;
      continue;
    }
    const int32_t column = cat->Column;
    const int32_t row = cat->Row;
    if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row)) {
      ++i;
      continue;
    }
    getEmptyCatNestRoundFixedCat(column, row, searchCatNestList);
    auto* ownNest = level->getItemWithType<ItemCatNest>(column, row, Ele_CatNest);
    // Without a neighbour to go to, the cat's own nest decides: missing or out of levels, the cat
    // is collected; still recovering, the cat stays hidden and asks again in the next update.
    if (searchCatNestList.empty()) {
      if (ownNest == nullptr || ownNest->ItemLevel() <= 0) {
        collectCat(cat, i);
        continue;
      }
      if (ownNest->isMatchRecoverStateNone()) {
        cat->cancleHide();
        catAppearInNest(cat, ownNest);
      }
      ++i;
      continue;
    }
    const std::size_t count = searchCatNestList.size();
    // A random start followed by a round trip tries each nest once: with 3 nests and start 2 the
    // order is 2, 0, 1. The first one that is neither recovering nor in a single match is taken.
    const auto start = static_cast<std::size_t>(MatchDataPool::RandomInt(0, static_cast<int32_t>(count) - 1));
    ItemCatNest* chosen = nullptr;
    for (std::size_t k = 0; k < count && chosen == nullptr; ++k) {
      ItemCatNest* nest = searchCatNestList[(start + k) % count];
      if (nest->isMatchRecoverStateNone() &&
          !level->getExistStateAtColumnRow(nest->Column, nest->Row, ChessBoardState_SingleMatch)) {
        chosen = nest;
      }
    }
    searchCatNestList.clear();
    // If every neighbour is busy, the cat stays hidden and the search is repeated in the next
    // update, even if its own nest is ready.
    if (chosen != nullptr) {
      cat->cancleHide();
      // The cat leaves its old cell before it joins the new one, so that it is not held by both.
      if (MatchItem* from = level->getMatchItemSafe(column, row)) from->removeItem(cat);
      level->addItemToCB(cat, chosen->Column, chosen->Row);
      catAppearInNest(cat, chosen);
    }
    ++i;
  }
}

}  // namespace MatchThree
