#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "MatchThree/Elements/TeslaCoilWorkInfo.h"
#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/ObjectPool.h"
#include "MatchThree/Model/TeslaConnectInfo.h"

namespace MatchThree {

class ItemBase;
class ItemTeslaCoil;
class MatchControl;

// Tesla coils and plasma globes. Each broken globe charges the first coil (in charging order) that still
// needs charges; a full coil opens its door 0.56 s later and then takes hits. A hit that brings an open
// coil to level 0 makes it emit: lightning links grow from the coil to the nearest item of every target
// group and on from item to item, each linked item held in place; once the lightning stops growing and
// 1 s has passed, every linked item is hit and the coil breaks. While a coil emits, swaps are refused and
// the per-step changes wait.
class TeslaCoilControl : public BaseControl {
 public:
  static constexpr int32_t ConnectPoolSize = 200;
  static constexpr float DoorOpenTime = 0.56f;
  static constexpr float EmitStartTime = 0.24f;
  static constexpr float StrikeWaitTime = 1.0f;
  static constexpr float TransmitFromCoilTime = 0.128f;
  static constexpr float TransmitFromItemTime = 0.096f;

  explicit TeslaCoilControl(MatchDataPool* level);

  void initData() override;
  void update(float dTime) override;
  bool handleComplete() override;
  void readyBeforeInitChessBoard() override;
  void reserveForLevel(std::size_t cells) override;

  // Called by the match control right after a globe or a coil (its root) took a hit.
  void happenPlasmaGlobesMatch(ItemBase* item);
  void happenTeslaCoilMatch(ItemBase* itemBase);

  // ---- lightning links ----
  // Ice crushers and metal tubes count as their root cell only; other multi-cell items as their rectangle.
  static bool isSinglePosConnectItem(ItemBase* item);
  // The item a cell offers to the lightning, or null: the topmost idle non-piece item that takes a tesla
  // hit (a cover refusing one shields the cell), a Bottom item giving way to the idle Middle item above.
  ItemBase* getTeslaCoilNeedConnectItemAt(int32_t column, int32_t row) const;
  // Appends the cells around the item, off-board cells included.
  static void getItemAroundPos(ItemBase* item, std::vector<CoordinateInt>& aroundPosList);
  // One cell per target group, the group's cell nearest to the emit point, in the order groups are met.
  void findDirectConnectPos(ItemTeslaCoil* item);
  void findNeedConnectMinDistancePos(ItemTeslaCoil* item, ItemBase* checkItem, int32_t& minDistance,
                                     CoordinateInt& minDistancePos);
  void createNewConnect(TeslaCoilWorkInfo* workInfo, ItemBase* sourceItem, ItemBase* targetItem);
  void trySpreadConnect(float dTime, TeslaCoilWorkInfo* workInfo, TeslaConnectInfo* connectInfo);
  void lockWithConnectInfo(TeslaConnectInfo* connectInfo);
  void unlockWithConnectInfo(TeslaConnectInfo* connectInfo);
  void checkDisconnect();
  void replaceConnectInfoItem(TeslaCoilWorkInfo* workInfo, TeslaConnectInfo* connectInfo, ItemBase* newItem);
  void removeConnectInfo(TeslaCoilWorkInfo* workInfo, TeslaConnectInfo* connectInfo);
  void handleConnectItemMatch(ItemBase* item, MatchInfoDef& matchInfo);

  const std::vector<CoordinateInt>& getFindDirectConnectPosList() const { return findDirectConnectPosList; }
  const std::vector<TeslaCoilWorkInfo*>& getWorkingTeslaCoilList() const { return workingTeslaCoilList; }
  const std::vector<ItemTeslaCoil*>& getWaitingToWorkTeslaCoilList() const {
    return waitingToWorkTeslaCoilList;
  }
  std::size_t connectPoolFreeCount() const { return objPoolConnectInfo.freeCount(); }
  std::size_t connectPoolCreatedCount() const { return objPoolConnectInfo.createdCount(); }

 private:
  struct WalkFrame {
    ItemBase* item = nullptr;
    int32_t nextAround = 0;
  };

  // The ring of an item, one cell at a time, in the order getItemAroundPos lists it.
  static int32_t aroundCount(ItemBase* item);
  static CoordinateInt aroundCell(ItemBase* item, int32_t index);
  // Whether the link's item is still the item it linked and idle.
  bool isLinkedItemIdle(const TeslaConnectInfo* connectInfo) const;
  bool isSameLinkedItem(const TeslaConnectInfo* connectInfo) const;
  // Tags the item's cells and keeps the nearest to the emit point, then queues the item's ring.
  void visitGroupItem(ItemTeslaCoil* coil, ItemBase* item, int32_t& minDistance,
                      CoordinateInt& minDistancePos);
  void updateDoors(float dTime);
  // False once the work info is done and taken off the working list.
  bool stepWorkInfo(float dTime, std::size_t index);
  void growLightning(float dTime, TeslaCoilWorkInfo* workInfo);
  void strike(TeslaCoilWorkInfo* workInfo);
  void release(TeslaCoilWorkInfo* workInfo);
  TeslaCoilWorkInfo* takeWorkInfo(ItemTeslaCoil* coil, float duration);
  void giveBackWorkInfo(TeslaCoilWorkInfo* workInfo);
  MatchControl* matchControl() const;
  bool isOwnDirector() const;

  std::vector<CoordinateInt> findDirectConnectPosList;
  ObjectPool<TeslaConnectInfo> objPoolConnectInfo{ConnectPoolSize};
  std::vector<TeslaCoilWorkInfo*> workingTeslaCoilList;
  std::vector<ItemTeslaCoil*> waitingToWorkTeslaCoilList;
  // Work infos made for this control (at level load, one per coil) and those free for the next emission.
  std::vector<std::unique_ptr<TeslaCoilWorkInfo>> ownedWorkInfos;
  std::vector<TeslaCoilWorkInfo*> freeWorkInfos;
  std::size_t reservedLinks = 0;
  std::vector<WalkFrame> walkStack;
  std::vector<ItemBase*> takenChildItems;
};

}  // namespace MatchThree
