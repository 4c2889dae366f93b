#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemBase;

class ItemSoil;

// A soil that starts matching sets off its same-group 4-neighbours one gap time later, and each of them
// its own neighbours in turn, so a hit runs through the connected part of its group.
class SoilControl : public BaseControl {
 public:
  explicit SoilControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void update(float dTime) override;
  bool handleComplete() override { return recordPedingPosList.empty(); }
  void readyBeforeInitChessBoard() override;
  void reserveForLevel(std::size_t cells) override;

  // The match control hit a soil; one that started matching is recorded for the end of the frame.
  void happenSoilMatch(ItemBase* item);

  const OrderedMap<int32_t, std::vector<ItemSoil*>>& getAllItemSoil() const { return itemSoilGroupList; }

  // The soils of each group id.
  OrderedMap<int32_t, std::vector<ItemSoil*>> itemSoilGroupList;

 private:
  void countDown(float dTime);

  // Soils that started matching during this frame.
  std::vector<PosRecordForPending> lastExplodePosList;
  // Soils whose neighbours wait to be set off; pendingTag holds the group id.
  std::vector<PosRecordForPending> recordPedingPosList;
};

}  // namespace MatchThree
