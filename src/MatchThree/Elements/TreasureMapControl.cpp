/*
 * Moves each treasure map from idle through a timed matching state to removal, one state per tick.
 * Setup adds one to the match block on every cell a map covers, and removal takes it off again.
 * Bottles use up a map's open cells, and the update notices when none are left. The turn stays
 * open while a map is full or past its idle state, and until the tick after a removal.
 */
#include "MatchThree/Elements/TreasureMapControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Elements/CoveredArea.h"
#include "MatchThree/Model/Items/ItemTreasureBottle.h"
#include "MatchThree/Model/Items/ItemTreasureMap.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {

// The mission counter of the director that owns this store; none on a bare store.
MissionControl* missionControlOf(const MatchDataPool* level) {
  // A store the director does not hold must not advance the director's missions.
  if (!GameDirector::hasInstance() || GameDirector::getInstance()->getDataPool() != level) return nullptr;
  return GameDirector::getInstance()->getMissionControl();
}

}  // namespace

// Folds a null store, a missing list and an empty list into null. A non-null result therefore also
// proves that level is set, which the callers rely on.
const std::vector<ItemBase*>* TreasureMapControl::maps() const {
  if (level == nullptr) return nullptr;
  const std::vector<ItemBase*>* list = level->getElementList(Ele_TreasureMap);
  return list != nullptr && !list->empty() ? list : nullptr;
}

// The calls with 1 and -1 must pair up for each map, or its cells stay blocked or lose a block
// that something else put there.
void TreasureMapControl::changeCoveredCells(const ItemTreasureMap& map, int32_t delta) {
  CoveredArea{map.Column, map.Row, map.Width, map.Height}.changeInvalidMatch(*level, delta);
}

void TreasureMapControl::readyBeforeInitChessBoard() {
  if (maps() == nullptr) return;
  // Bottles fill the maps in this order; maps of equal rank keep the order they were recorded in.
  level->sortElementList(Ele_TreasureMap, [](ItemBase* a, ItemBase* b) {
    const auto* mapA = dynamic_cast<const ItemTreasureMap*>(a);
    const auto* mapB = dynamic_cast<const ItemTreasureMap*>(b);
    return mapA != nullptr && mapB != nullptr && mapA->SortId < mapB->SortId;
  });
  for (ItemBase* item : *maps()) {
    if (const auto* map = dynamic_cast<const ItemTreasureMap*>(item)) changeCoveredCells(*map, 1);
  }
}

void TreasureMapControl::happenTreasureBottleMatch(ItemBase* item) {
  auto* bottle = dynamic_cast<ItemTreasureBottle*>(item);
  if (bottle == nullptr || bottle->ItemLevel() > 0) return;
  const std::vector<ItemBase*>* list = maps();
  if (list == nullptr) return;
  for (ItemBase* entry : *list) {
    auto* map = dynamic_cast<ItemTreasureMap*>(entry);
    // Full maps stay in the list until they are removed, so they are passed over here.
    if (map == nullptr || map->getCollectPosCount() <= 0) continue;
    const int32_t index = MatchDataPool::RandomInt(0, map->getCollectPosCount() - 1);
    // The cell is read before completeCollectPos changes the open cells; the remaining count is
    // read after it.
    bottle->CollectTargetPos = map->getCollectPos()[static_cast<std::size_t>(index)];
    bottle->CollectTargetMap = map->ObjUUID();
    map->completeCollectPos(index);
    bottle->TargetMapRemainCollectNum = map->getCollectPosCount();
    // The mission advances with the last cell, not at removal. Later bottles skip the full map, so
    // it counts once.
    if (map->getCollectPosCount() == 0) {
      if (MissionControl* mission = missionControlOf(level))
        mission->completeFixedTypeMission(Mission_TreasureMap, map->Column, map->Row);
    }
    return;
  }
}

// With a wait of 0.5 s and ticks of 0.25 s, the first tick starts the wait, the next two count it
// down to 0, and the fourth removes the map.
void TreasureMapControl::update(float dTime) {
  if (delayFrame > 0) --delayFrame;
  const std::vector<ItemBase*>* list = maps();
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->size();) {
    auto* map = dynamic_cast<ItemTreasureMap*>((*list)[i]);
    if (map == nullptr) {
      ++i;
      continue;
    }
    switch (map->MatchState()) {
      case MatchState_None:
        if (map->getCollectPosCount() <= 0) {
          map->setMatchState(MatchState_Matching);
          map->MatchProcessTime = MatchConfig::Cof_MatchTime_ItemTreasureMap;
        }
        break;
      case MatchState_Matching:
        map->MatchProcessTime -= dTime;
        if (map->MatchProcessTime <= 0.0f) map->setMatchState(MatchState_MatchOver);
        break;
      case MatchState_MatchOver:
        // The rectangle is read from the map, so its cells are freed before the map is deleted.
        changeCoveredCells(*map, -1);
        level->deleteElement(map, DelFromChessBoard | DelFromTypeRecord);
        delayFrame = 1;
        continue;  // the next map moved into this entry
      default:
        break;
    }
    ++i;
  }
}

bool TreasureMapControl::handleComplete() {
  if (delayFrame > 0) return false;
  const std::vector<ItemBase*>* list = maps();
  if (list == nullptr) return true;
  for (const ItemBase* item : *list) {
    const auto* map = dynamic_cast<const ItemTreasureMap*>(item);
    if (map == nullptr) continue;
    // A full map still in the idle state also holds the turn, because the next update will start
    // its destruction.
    if (!map->isMatchStateNone() || map->getCollectPosCount() <= 0) return false;
  }
  return true;
}

void TreasureMapControl::completeTreasureMapDestroy(uint64_t treasureMapId) {
  if (level == nullptr) return;
  auto* map = level->getElementById<ItemTreasureMap>(treasureMapId);
  // An unknown id or a map in another state is ignored, so a repeated call has no effect. Removal
  // itself is left to update.
  if (map == nullptr || map->MatchState() != MatchState_Matching) return;
  map->MatchProcessTime = 0.0f;
  map->setMatchState(MatchState_MatchOver);
}

}  // namespace MatchThree
