/*
 * Charges coils from matched globes, opens their doors, and runs the lightning of each coil that
 * is set off. A triggered coil waits in one list until the end of update, then gets a work info
 * that passes through three stages: links grow from item to item, the linked items are struck, and
 * the locks are released. Before the stages advance, checkDisconnect repairs or drops links whose
 * item has left its idle state. The level's math tags, findDirectConnectPosList and walkStack are
 * scratch state of the group search and are overwritten by each search.
 */
#include "MatchThree/Elements/TeslaCoilControl.h"

#include <algorithm>
#include <limits>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemPlasmaGlobes.h"
#include "MatchThree/Model/Items/ItemTeslaCoil.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

namespace {

// The ring of a single cell, from its base cell.
constexpr CoordinateInt kSingleAround[] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                                           {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Accepts any part of a coil and leads to its root, so a hit on any cell of the coil sets off the
// same object.
ItemTeslaCoil* coilRoot(ItemBase* item) {
  auto* coil = dynamic_cast<ItemTeslaCoil*>(item);
  return coil == nullptr ? nullptr : static_cast<ItemTeslaCoil*>(coil->getRootObject());
}

// A coil of the element list: only roots count, so that no coil is charged or counted down twice.
ItemTeslaCoil* listedCoil(ItemBase* item) {
  auto* coil = dynamic_cast<ItemTeslaCoil*>(item);
  return coil != nullptr && coil->isReality() ? coil : nullptr;
}

// The item as a whole rectangle, or null when it counts as one cell.
ItemMultiLink* wholeMultiLink(ItemBase* item) {
  if (item == nullptr || TeslaCoilControl::isSinglePosConnectItem(item)) return nullptr;
  return dynamic_cast<ItemMultiLink*>(item);
}

}  // namespace

// Sized for one link's children, the most that replaceConnectInfoItem or removeConnectInfo moves
// at a time.
TeslaCoilControl::TeslaCoilControl(MatchDataPool* level) : BaseControl(level) {
  takenChildItems.reserve(TeslaConnectInfo::ChildItemMaxCount);
}

// Both lists count towards the held locks, because happenTeslaCoilMatch takes the lock before a
// coil has a work info. The loop also stops once the lock is no longer held, so it cannot take the
// count below that.
void TeslaCoilControl::initData() {
  // A level loaded while coils emit: the store's level reset has cleared the swap lock but keeps the
  // step-change lock, so the counts the emissions held are given back here.
  const std::size_t held = workingTeslaCoilList.size() + waitingToWorkTeslaCoilList.size();
  for (std::size_t i = 0; i < held && level->isStepConsumeAutoChangeLock(); ++i)
    level->decreaseStepConsumeAutoChangeLock();
  // The links name items of the level before: they go back to the pool untouched.
  for (TeslaCoilWorkInfo* workInfo : workingTeslaCoilList) {
    // Links go back first, while the work info still lists them; giveBackWorkInfo resets it.
    for (TeslaConnectInfo* info : workInfo->connectInfoList) objPoolConnectInfo.despawn(info);
    giveBackWorkInfo(workInfo);
  }
  workingTeslaCoilList.clear();
  waitingToWorkTeslaCoilList.clear();
  findDirectConnectPosList.clear();
  walkStack.clear();
  takenChildItems.clear();
}

// Makes room up front so that emissions need few allocations during play. Buffers only grow:
// reservedLinks keeps the largest cell count seen, and work infos from earlier levels are reused.
// With one owned and three coils in the level, two more are made.
void TeslaCoilControl::reserveForLevel(std::size_t cells) {
  findDirectConnectPosList.reserve(cells);
  walkStack.reserve(cells + 1);
  reservedLinks = std::max(reservedLinks, cells);
  const auto coils = static_cast<std::size_t>(std::max(0, level->getElementCount(Ele_TeslaCoil)));
  workingTeslaCoilList.reserve(coils);
  waitingToWorkTeslaCoilList.reserve(coils);
  // Every coil of the level can emit at once; each emission takes a work info made here.
  while (ownedWorkInfos.size() < coils) {
    ownedWorkInfos.push_back(std::make_unique<TeslaCoilWorkInfo>());
    freeWorkInfos.push_back(ownedWorkInfos.back().get());
  }
  // The free list can then take back every owned work info without growing.
  freeWorkInfos.reserve(ownedWorkInfos.size());
  for (const auto& workInfo : ownedWorkInfos) workInfo->reserve(reservedLinks);
}

// ---- charging, doors, triggers ----

void TeslaCoilControl::readyBeforeInitChessBoard() {
  // Ascending CollectSort decides which coil is charged first, as happenPlasmaGlobesMatch takes
  // the first one in the list that is not full.
  if (level->getElementList(Ele_TeslaCoil) == nullptr) return;
  level->sortElementList(Ele_TeslaCoil, [](ItemBase* a, ItemBase* b) {
    const ItemTeslaCoil* coilA = listedCoil(a);
    const ItemTeslaCoil* coilB = listedCoil(b);
    return coilA != nullptr && coilB != nullptr && coilA->CollectSort < coilB->CollectSort;
  });
}

// One globe gives one charge, to the first root coil still short of its need. With a need of 3,
// the third globe fills the coil and starts its door timer, and the fourth goes to the next coil.
// When all are full, the globe charges nothing.
void TeslaCoilControl::happenPlasmaGlobesMatch(ItemBase* item) {
  if (item == nullptr || item->ItemLevel() > 0) return;
  const std::vector<ItemBase*>* coils = level->getElementList(Ele_TeslaCoil);
  if (coils == nullptr) return;
  for (ItemBase* entry : *coils) {
    ItemTeslaCoil* coil = listedCoil(entry);
    if (coil == nullptr || coil->CollectedCount >= coil->CollectCountNeed) continue;
    if (auto* globe = dynamic_cast<ItemPlasmaGlobes*>(item)) globe->CollectTargetTeslaCoil = coil->ObjUUID();
    ++coil->CollectedCount;
    if (coil->CollectedCount >= coil->CollectCountNeed) coil->DoorOpenDuration = DoorOpenTime;
    return;
  }
}

// IsEmit lets a coil through once, which keeps the two locks taken here matched by the single
// release at the end of its emission.
void TeslaCoilControl::happenTeslaCoilMatch(ItemBase* itemBase) {
  ItemTeslaCoil* coil = coilRoot(itemBase);
  if (coil == nullptr || coil->ItemLevel() != 0 || coil->IsEmit) return;
  // Queued and not started at once, so workingTeslaCoilList does not grow while update is stepping
  // through it.
  waitingToWorkTeslaCoilList.push_back(coil);
  coil->IsEmit = true;
  level->increaseGlobalSwapLock();
  level->increaseStepConsumeAutoChangeLock();
}

// The door opens on the pass after the timer has run out, not on the one that empties it. A
// duration of 0.02 with ticks of 0.016 goes to 0.004, then to -0.012, and the third pass opens the
// door.
void TeslaCoilControl::updateDoors(float dTime) {
  const std::vector<ItemBase*>* coils = level->getElementList(Ele_TeslaCoil);
  if (coils == nullptr) return;
  for (ItemBase* entry : *coils) {
    ItemTeslaCoil* coil = listedCoil(entry);
    if (coil == nullptr || coil->CollectedCount < coil->CollectCountNeed || coil->isDoorOpened()) continue;
    if (coil->DoorOpenDuration > 0.0f) {
      coil->DoorOpenDuration -= dTime;
    } else {
      coil->setDoorOpen(true);
    }
  }
}

// Links are checked before the stages advance, so growth and strike start from links whose items
// were idle at that point.
void TeslaCoilControl::update(float dTime) {
  updateDoors(dTime);
  checkDisconnect();
  for (std::size_t i = 0; i < workingTeslaCoilList.size();) {
    // On false the entry was erased and the next one now stands at i, so the index stays.
    if (stepWorkInfo(dTime, i)) ++i;
  }
  // Moved over after the stepping loop, so a new emission begins its start wait on the next
  // update.
  for (ItemTeslaCoil* coil : waitingToWorkTeslaCoilList)
    workingTeslaCoilList.push_back(takeWorkInfo(coil, EmitStartTime));
  waitingToWorkTeslaCoilList.clear();
}

// Holds completion back while a coil emits or waits to emit, or while a door timer is still
// running. A remainder of 0.001 or less counts as run out.
bool TeslaCoilControl::handleComplete() {
  if (!workingTeslaCoilList.empty() || !waitingToWorkTeslaCoilList.empty()) return false;
  const std::vector<ItemBase*>* coils = level->getElementList(Ele_TeslaCoil);
  if (coils == nullptr) return true;
  for (ItemBase* entry : *coils) {
    const ItemTeslaCoil* coil = listedCoil(entry);
    if (coil != nullptr && !coil->isDoorOpened() && coil->DoorOpenDuration > 0.001f) return false;
  }
  return true;
}

// ---- stages ----

bool TeslaCoilControl::stepWorkInfo(float dTime, std::size_t index) {
  TeslaCoilWorkInfo* workInfo = workingTeslaCoilList[index];
  workInfo->duration -= dTime;
  if (workInfo->duration > 0.0f) return true;
  switch (workInfo->stage) {
    case 0:
      growLightning(dTime, workInfo);
      return true;
    case 1:
      strike(workInfo);
      return true;
    default:
      // release needs the links, so the work info is reset only afterwards.
      release(workInfo);
      workingTeslaCoilList.erase(workingTeslaCoilList.begin() + static_cast<std::ptrdiff_t>(index));
      giveBackWorkInfo(workInfo);
      return false;
  }
}

// One growth step: existing links spread first, then the coil itself links to the nearest cell of
// each group of touching targets. The search is repeated each step, so targets that turn up during
// growth are linked as well.
void TeslaCoilControl::growLightning(float dTime, TeslaCoilWorkInfo* workInfo) {
  // Links made during this step spread from the next one.
  const std::size_t existing = workInfo->connectInfoList.size();
  for (std::size_t i = 0; i < existing && i < workInfo->connectInfoList.size(); ++i)
    trySpreadConnect(dTime, workInfo, workInfo->connectInfoList[i]);
  ItemTeslaCoil* coil = workInfo->itemTeslaCoil;
  findDirectConnectPos(coil);
  for (const CoordinateInt& cell : findDirectConnectPosList) {
    // The search stored a cell, not an item, so the target is looked up again; one that already
    // has a link gets no second one.
    ItemBase* target = getTeslaCoilNeedConnectItemAt(cell.column, cell.row);
    if (target != nullptr && !workInfo->isItemConnected(target)) createNewConnect(workInfo, coil, target);
  }
  // A link made in this step is not complete yet and keeps the stage open. With no links at all,
  // the loop finds nothing to wait for and the strike wait starts straight away.
  for (const TeslaConnectInfo* info : workInfo->connectInfoList) {
    if (!info->isTransmitComplete) return;
  }
  workInfo->duration = StrikeWaitTime;
  workInfo->stage = 1;
}

// All hits share one match info and so one UUID. The duration is left run out, so release follows
// on the next update.
void TeslaCoilControl::strike(TeslaCoilWorkInfo* workInfo) {
  MatchInfoDef matchInfo(MatchType_TeslaCoil);
  matchInfo.matchUUID = MatchUUIDCreator::getInstance().getUUID();
  for (std::size_t i = 0; i < workInfo->connectInfoList.size(); ++i) {
    TeslaConnectInfo* info = workInfo->connectInfoList[i];
    // Tested right before each hit, as an earlier hit of this loop may have changed what a later
    // link points to.
    if (isSameLinkedItem(info)) handleConnectItemMatch(info->item, matchInfo);
  }
  ItemTeslaCoil* coil = workInfo->itemTeslaCoil;
  coil->allIntoMatching();
  // Out of the element list, the coil is no longer seen by charging, doors or handleComplete.
  level->removeElementTypeRecord(coil);
  if (isOwnDirector()) {
    if (MissionControl* mission = GameDirector::getInstance()->getMissionControl())
      mission->completeItemMatchMission(coil, coil->Column, coil->Row, 1);
  }
  MsgFactory::NewMsgTeslaCoilBlast(coil)->Post();
  workInfo->stage = 2;
}

// The flags for held locks live in the link, so each link is unlocked before it goes back to the
// pool. The two level locks match those taken in happenTeslaCoilMatch.
void TeslaCoilControl::release(TeslaCoilWorkInfo* workInfo) {
  for (TeslaConnectInfo* info : workInfo->connectInfoList) {
    unlockWithConnectInfo(info);
    objPoolConnectInfo.despawn(info);
  }
  workInfo->connectInfoList.clear();
  workInfo->connectItemMap.clear();
  level->decreaseGlobalSwapLock();
  level->decreaseStepConsumeAutoChangeLock();
}

// Takes a free work info, or makes one when more coils emit than reserveForLevel counted.
// ownedWorkInfos holds unique pointers, so the raw pointers in the other lists stay valid when it
// grows.
TeslaCoilWorkInfo* TeslaCoilControl::takeWorkInfo(ItemTeslaCoil* coil, float duration) {
  if (freeWorkInfos.empty()) {
    ownedWorkInfos.push_back(std::make_unique<TeslaCoilWorkInfo>());
    ownedWorkInfos.back()->reserve(reservedLinks);
    freeWorkInfos.reserve(ownedWorkInfos.size());
    freeWorkInfos.push_back(ownedWorkInfos.back().get());
  }
  TeslaCoilWorkInfo* workInfo = freeWorkInfos.back();
  freeWorkInfos.pop_back();
  workInfo->reset(coil, duration);
  return workInfo;
}

// Ownership stays with ownedWorkInfos; only the raw pointer returns to the free list. The caller
// must also take it out of workingTeslaCoilList.
void TeslaCoilControl::giveBackWorkInfo(TeslaCoilWorkInfo* workInfo) {
  workInfo->reset(nullptr, 0.0f);
  freeWorkInfos.push_back(workInfo);
}

bool TeslaCoilControl::isOwnDirector() const {
  return GameDirector::hasInstance() && GameDirector::getInstance()->getDataPool() == level;
}

// Null when the director runs another level; handleConnectItemMatch then hits nothing.
MatchControl* TeslaCoilControl::matchControl() const {
  return isOwnDirector() ? GameDirector::getInstance()->getMatchControl() : nullptr;
}

// ---- what the lightning reaches ----

bool TeslaCoilControl::isSinglePosConnectItem(ItemBase* item) {
  if (item == nullptr || !item->IsMultiLinkItem) return true;
  const MyElement element = item->ElementType();
  return element == Ele_IceCrusher || element == Ele_MetalTube;
}

// Finds what lightning would link to in a cell, looking from the top order down. Empty orders and
// items already in matching are passed over, so what lies beneath a matching item can be offered.
ItemBase* TeslaCoilControl::getTeslaCoilNeedConnectItemAt(int32_t column, int32_t row) const {
  if (!level->isMatchValidAtColumnRow(column, row)) return nullptr;
  const auto& items = level->getCommonItems(column, row);
  ItemBase* candidate = nullptr;
  int32_t candidateOrder = OrderType_None;
  for (int32_t order = OrderType_Top; order >= OrderType_Bottom; --order) {
    ItemBase* item = items[static_cast<std::size_t>(order)];
    if (item == nullptr || !item->isMatchStateNone()) continue;
    // An idle item that lightning does not affect shields everything below it.
    if (!item->itemNeedEffectMatch(MatchType_TeslaCoil)) return nullptr;
    if (item->IsPieces) continue;
    candidate = item;
    candidateOrder = order;
    break;
  }
  if (candidate == nullptr) return nullptr;
  // A bottom item gives way to an idle middle item of the same cell.
  if (candidateOrder == OrderType_Bottom) {
    ItemBase* middle = level->getMidOrderItem(column, row, true);
    if (middle != nullptr && middle->isMatchStateNone()) candidate = middle;
  }
  // Every cell of a multi-link item leads to the same object, which is what lets isItemConnected
  // recognise it from any side.
  if (candidate->IsMultiLinkItem) {
    if (auto* part = dynamic_cast<ItemMultiLink*>(candidate)) candidate = part->findRealityItem();
  }
  return candidate;
}

// Counts the cells around a rectangle: both rows, both columns and four corners. A 2x2 item gives
// 4 + 4 + 4 = 12, and 1x1 gives the same 8 as a single cell.
int32_t TeslaCoilControl::aroundCount(ItemBase* item) {
  ItemMultiLink* whole = wholeMultiLink(item);
  if (whole == nullptr) return 8;
  const int32_t width = std::max(1, whole->getCellWidth());
  const int32_t height = std::max(1, whole->getCellHeight());
  return 2 * width + 2 * height + 4;
}

// Needs a non-null item and an index below aroundCount. The order is the row above, the row below,
// the right column, the left column, then the corners. The cell may lie off the board; callers
// have to check that.
CoordinateInt TeslaCoilControl::aroundCell(ItemBase* item, int32_t index) {
  ItemMultiLink* whole = wholeMultiLink(item);
  if (whole == nullptr) return item->getCell() + kSingleAround[index];
  const int32_t w = std::max(1, whole->getCellWidth());
  const int32_t h = std::max(1, whole->getCellHeight());
  const CoordinateInt base = whole->GetLeftBottomCoor();
  CoordinateInt offset;
  // Each condition subtracts the side already passed, so the branches depend on their order. For a
  // 2x2 item, index 5 becomes 3, then 1, which falls on the right column and gives (2, 0). Index 8
  // ends as corner 0, which is (2, 2).
  if (index < w) {
    offset = CoordinateInt(index, h);
  } else if ((index -= w) < w) {
    offset = CoordinateInt(index, -1);
  } else if ((index -= w) < h) {
    offset = CoordinateInt(w, h - 1 - index);
  } else if ((index -= h) < h) {
    offset = CoordinateInt(-1, h - 1 - index);
  } else {
    constexpr int32_t kCorners[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    index -= h;
    offset = CoordinateInt(kCorners[index][0] ? w : -1, kCorners[index][1] ? h : -1);
  }
  return base + offset;
}

// Appends to the list without clearing it and does not filter out cells off the board.
void TeslaCoilControl::getItemAroundPos(ItemBase* item, std::vector<CoordinateInt>& aroundPosList) {
  if (item == nullptr) return;
  const int32_t count = aroundCount(item);
  for (int32_t i = 0; i < count; ++i) aroundPosList.push_back(aroundCell(item, i));
}

// Yields one cell per group of touching targets, the one closest to the coil's emit point. Clears
// the level's math tags, so no other tag user may be halfway through its work.
void TeslaCoilControl::findDirectConnectPos(ItemTeslaCoil* item) {
  findDirectConnectPosList.clear();
  level->resetMathTag();
  if (item == nullptr) return;
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      // A tagged cell was either looked at before or belongs to a group already walked, so each
      // group is entered once.
      if (level->getMathTag(column, row, true) > 0) continue;
      level->setMathTag(column, row, 1, true);
      ItemBase* offered = getTeslaCoilNeedConnectItemAt(column, row);
      if (offered == nullptr) continue;
      int32_t minDistance = std::numeric_limits<int32_t>::max();
      CoordinateInt minDistancePos(-1, -1);
      findNeedConnectMinDistancePos(item, offered, minDistance, minDistancePos);
      findDirectConnectPosList.push_back(minDistancePos);
    }
  }
}

// Tags the item's cells, lets each compete for the shortest distance, and puts the item on the
// stack so its ring is walked next. On equal distance the cell visited earlier is kept.
void TeslaCoilControl::visitGroupItem(ItemTeslaCoil* coil, ItemBase* item, int32_t& minDistance,
                                      CoordinateInt& minDistancePos) {
  const CoordinateInt emit = coil->GetEmitPointCoor();
  auto visitCell = [&](CoordinateInt cell) {
    level->setMathTag(cell.column, cell.row, 1, true);
    const int32_t distance = cell.distanceSquare(emit);
    if (distance < minDistance) {
      minDistance = distance;
      minDistancePos = cell;
    }
  };
  if (ItemMultiLink* whole = wholeMultiLink(item)) {
    std::vector<ItemMultiLink*>& parts = whole->getAllObject();
    for (std::size_t i = 0; i < parts.size(); ++i) visitCell(parts[i]->getCell());
  } else {
    visitCell(item->getCell());
  }
  walkStack.push_back(WalkFrame{item, 0});
}

void TeslaCoilControl::findNeedConnectMinDistancePos(ItemTeslaCoil* item, ItemBase* checkItem,
                                                     int32_t& minDistance, CoordinateInt& minDistancePos) {
  if (item == nullptr || checkItem == nullptr) return;
  // Depth first over the rings, as a recursion would go: an item's cells first, then each ring cell in
  // order, a newly found item walked whole before the next ring cell is looked at. Every visit tags at
  // least the cell it came from, so the walk ends within the board's cells.
  walkStack.clear();
  visitGroupItem(item, checkItem, minDistance, minDistancePos);
  while (!walkStack.empty()) {
    WalkFrame& top = walkStack.back();
    if (top.nextAround >= aroundCount(top.item)) {
      walkStack.pop_back();
      continue;
    }
    // nextAround moves on before visitGroupItem pushes a frame: the push may move the stack's
    // storage, after which top must not be used.
    const CoordinateInt cell = aroundCell(top.item, top.nextAround++);
    if (!level->isMatchZoneColumnRow(cell.column, cell.row, true) ||
        level->getMathTag(cell.column, cell.row, true) > 0)
      continue;
    ItemBase* offered = getTeslaCoilNeedConnectItemAt(cell.column, cell.row);
    if (offered == nullptr) continue;
    // visitGroupItem tags the found item's own cells, which need not include this one when the
    // lookup led to a root standing elsewhere.
    level->setMathTag(cell.column, cell.row, 1, true);
    visitGroupItem(item, offered, minDistance, minDistancePos);
  }
}

// ---- links ----

bool TeslaCoilControl::isSameLinkedItem(const TeslaConnectInfo* connectInfo) const {
  return connectInfo != nullptr && connectInfo->item != nullptr &&
         connectInfo->item->ObjUUID() == connectInfo->itemUUID;
}

bool TeslaCoilControl::isLinkedItemIdle(const TeslaConnectInfo* connectInfo) const {
  return isSameLinkedItem(connectInfo) && connectInfo->item->isMatchStateNone();
}

// Sets the link's state afresh, because it comes from a pool. Item and UUID must be in place
// before lockWithConnectInfo, which does nothing when they disagree. The last message argument is
// false for a new link and true where a link is re-routed.
void TeslaCoilControl::createNewConnect(TeslaCoilWorkInfo* workInfo, ItemBase* sourceItem,
                                        ItemBase* targetItem) {
  if (workInfo == nullptr || targetItem == nullptr) return;
  TeslaConnectInfo* info = objPoolConnectInfo.spawn();
  info->rootTeslaCoil = workInfo->itemTeslaCoil;
  info->item = targetItem;
  info->itemUUID = targetItem->ObjUUID();
  info->parentItem = sourceItem;
  info->isTransmitComplete = false;
  info->transmitDuration = sourceItem != nullptr && sourceItem->ElementType() == Ele_TeslaCoil
                               ? TransmitFromCoilTime
                               : TransmitFromItemTime;
  info->isLockItemMove = false;
  info->isLockPosFilled = false;
  workInfo->addConnectInfo(info);
  lockWithConnectInfo(info);
  MsgFactory::NewMsgTeslaCoilConnect(workInfo->itemTeslaCoil, sourceItem, targetItem, false)->Post();
}

void TeslaCoilControl::trySpreadConnect(float dTime, TeslaCoilWorkInfo* workInfo,
                                        TeslaConnectInfo* connectInfo) {
  if (workInfo == nullptr || connectInfo == nullptr) return;
  if (connectInfo->transmitDuration > 0.0f) connectInfo->transmitDuration -= dTime;
  if (connectInfo->transmitDuration > 0.0f || connectInfo->isTransmitComplete) return;
  ItemBase* item = connectInfo->item;
  if (isSameLinkedItem(connectInfo)) {
    const int32_t count = aroundCount(item);
    for (int32_t i = 0; i < count; ++i) {
      const CoordinateInt cell = aroundCell(item, i);
      ItemBase* offered = getTeslaCoilNeedConnectItemAt(cell.column, cell.row);
      if (offered == nullptr || workInfo->isItemConnected(offered)) continue;
      // When the link refuses another child, nothing is linked and the target stays open to
      // another link or to the coil.
      if (!connectInfo->tryAddChildItem(offered)) continue;
      createNewConnect(workInfo, item, offered);
    }
  }
  // Set even when the item is no longer the linked one, since growLightning waits for every link
  // to complete.
  connectInfo->isTransmitComplete = true;
}

// Keeps the linked item from dropping and, for a bottom item, its cell from being filled. The two
// flags record which locks were really taken, so a repeated call adds none and
// unlockWithConnectInfo returns just those.
void TeslaCoilControl::lockWithConnectInfo(TeslaConnectInfo* connectInfo) {
  if (!isSameLinkedItem(connectInfo)) return;
  ItemBase* item = connectInfo->item;
  if (!connectInfo->isLockItemMove && item->getEnableDrop()) {
    item->increaseDropLock();
    connectInfo->isLockItemMove = true;
  }
  if (!connectInfo->isLockPosFilled && item->OrderType() == OrderType_Bottom &&
      MatchDataPool::isValidColumnRow(item->Column, item->Row)) {
    level->increaseStateAtColumnRow(item->Column, item->Row, ChessBoardState_ForbidFill, 1);
    // The cell is remembered because the item's own position may differ by the time of unlocking.
    connectInfo->lockedCell = item->getCell();
    connectInfo->isLockPosFilled = true;
  }
}

void TeslaCoilControl::unlockWithConnectInfo(TeslaConnectInfo* connectInfo) {
  if (connectInfo == nullptr) return;
  if (connectInfo->isLockItemMove) {
    // A pooled piece handed out again took a fresh lock count with it; only the linked item's is ours.
    if (isSameLinkedItem(connectInfo)) connectInfo->item->decreaseDropLock();
    connectInfo->isLockItemMove = false;
  }
  // This lock belongs to the board cell, not the item, so it is returned even if the item has been
  // reused.
  if (connectInfo->isLockPosFilled) {
    const CoordinateInt cell = connectInfo->lockedCell;
    level->decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill, 1);
    connectInfo->isLockPosFilled = false;
    connectInfo->lockedCell = CoordinateInt(-1, -1);
  }
}

// Goes over the links of emissions that have not struck yet. After the strike, linked items are
// expected to be in matching, and release takes care of their locks.
void TeslaCoilControl::checkDisconnect() {
  for (std::size_t w = 0; w < workingTeslaCoilList.size(); ++w) {
    TeslaCoilWorkInfo* workInfo = workingTeslaCoilList[w];
    if (workInfo->stage != 0 && workInfo->stage != 1) continue;
    for (std::size_t i = 0; i < workInfo->connectInfoList.size();) {
      TeslaConnectInfo* info = workInfo->connectInfoList[i];
      if (isLinkedItemIdle(info)) {
        ++i;
        continue;
      }
      // A single-cell item that went into matching can hand its link to what its cell now offers.
      // A reused object is not asked for its position, as that would be some other piece's cell.
      ItemBase* offered = nullptr;
      if (isSameLinkedItem(info) && isSinglePosConnectItem(info->item))
        offered = getTeslaCoilNeedConnectItemAt(info->item->Column, info->item->Row);
      // An item linked already keeps its own link: one link per item.
      if (offered != nullptr && !workInfo->isItemConnected(offered)) {
        replaceConnectInfoItem(workInfo, info, offered);
        ++i;
      } else {
        // The link leaves the list here, so the index stays for the one that follows.
        removeConnectInfo(workInfo, info);
      }
    }
  }
}

// Moves a link to a new item while keeping its place in the tree. The old item is unlocked first,
// while the link still names it. The transmit state is left alone, so a link that has already
// spread does not spread again from the new item.
void TeslaCoilControl::replaceConnectInfoItem(TeslaCoilWorkInfo* workInfo, TeslaConnectInfo* connectInfo,
                                              ItemBase* newItem) {
  if (workInfo == nullptr || connectInfo == nullptr || newItem == nullptr) return;
  ItemTeslaCoil* coil = workInfo->itemTeslaCoil;
  ItemBase* oldItem = connectInfo->item;
  unlockWithConnectInfo(connectInfo);
  if (connectInfo->parentItem != nullptr) {
    MsgFactory::NewMsgTeslaCoilDisconnect(coil, connectInfo->parentItem, oldItem)->Post();
    workInfo->changeChildItem(connectInfo->parentItem, oldItem, newItem);
  } else {
    // The parent was cut off earlier, so the link hangs from the coil and there is no old
    // connection to announce.
    connectInfo->parentItem = coil;
  }
  MsgFactory::NewMsgTeslaCoilConnect(coil, connectInfo->parentItem, newItem, true)->Post();
  connectInfo->takeAllChildItems(takenChildItems);
  for (ItemBase* child : takenChildItems) {
    MsgFactory::NewMsgTeslaCoilDisconnect(coil, oldItem, child)->Post();
    TeslaConnectInfo* childInfo = workInfo->getConnectInfoByItem(child);
    if (childInfo == nullptr) continue;
    if (isLinkedItemIdle(childInfo)) {
      childInfo->parentItem = newItem;
      connectInfo->tryAddChildItem(child);
      MsgFactory::NewMsgTeslaCoilConnect(coil, newItem, child, true)->Post();
    } else {
      // A child that is not idle is left without a parent; checkDisconnect replaces or removes it
      // when it reaches that link.
      childInfo->parentItem = nullptr;
    }
  }
  takenChildItems.clear();
  // The old item is unregistered before the link is pointed at the new one. Locking comes last
  // because it compares the stored UUID with the new item's.
  workInfo->removeConnectItem(oldItem);
  connectInfo->item = newItem;
  connectInfo->itemUUID = newItem->ObjUUID();
  workInfo->addConnectItem(newItem);
  lockWithConnectInfo(connectInfo);
}

// Drops a link but not what hangs below it: idle children are re-routed to the coil, so the rest
// of the lightning survives the loss of one item.
void TeslaCoilControl::removeConnectInfo(TeslaCoilWorkInfo* workInfo, TeslaConnectInfo* connectInfo) {
  if (workInfo == nullptr || connectInfo == nullptr) return;
  ItemTeslaCoil* coil = workInfo->itemTeslaCoil;
  ItemBase* item = connectInfo->item;
  unlockWithConnectInfo(connectInfo);
  if (connectInfo->parentItem != nullptr) {
    workInfo->removeChildItem(connectInfo->parentItem, item);
    MsgFactory::NewMsgTeslaCoilDisconnect(coil, connectInfo->parentItem, item)->Post();
  }
  connectInfo->takeAllChildItems(takenChildItems);
  for (ItemBase* child : takenChildItems) {
    MsgFactory::NewMsgTeslaCoilDisconnect(coil, item, child)->Post();
    TeslaConnectInfo* childInfo = workInfo->getConnectInfoByItem(child);
    if (childInfo == nullptr) continue;
    if (isLinkedItemIdle(childInfo)) {
      childInfo->parentItem = coil;
      MsgFactory::NewMsgTeslaCoilConnect(coil, coil, child, true)->Post();
    } else {
      childInfo->parentItem = nullptr;
    }
  }
  takenChildItems.clear();
  // Taken out of the work info before going back to the pool, so no listed link can be handed out
  // again.
  workInfo->removeConnectInfo(connectInfo);
  objPoolConnectInfo.despawn(connectInfo);
}

// A whole rectangle is hit once on each of its parts' cells; an item that counts as one cell is
// hit on its own cell only.
void TeslaCoilControl::handleConnectItemMatch(ItemBase* item, MatchInfoDef& matchInfo) {
  MatchControl* match = matchControl();
  if (match == nullptr || item == nullptr) return;
  if (ItemMultiLink* whole = wholeMultiLink(item)) {
    std::vector<ItemMultiLink*>& parts = whole->getAllObject();
    for (std::size_t i = 0; i < parts.size(); ++i)
      match->fixedPosHappenEffectMatch(matchInfo, parts[i]->Column, parts[i]->Row, false);
  } else {
    match->fixedPosHappenEffectMatch(matchInfo, item->Column, item->Row, false);
  }
}

}  // namespace MatchThree
