#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemBase;

// Base of the controls of elements that send new items onto the board. A new item flies to its cell
// (the cell is reserved and its piece locked), arrives (the piece there is swallowed and the item placed)
// and lands a little later (the item is unlocked). A subclass decides when and what it spreads.
class ItemSpreadControl : public BaseControl {
 public:
  // Stages of a spreading item's record.
  static constexpr int32_t StageFlying = 0;
  static constexpr int32_t StageArrived = 1;
  static constexpr int32_t StageLanded = 2;

  void update(float dTime) override;
  bool handleComplete() override;
  void reserveForLevel(std::size_t cells) override;

  // The presentation's flight time of a flying item, and its arrival now; true when this control owns it.
  virtual bool setSpreadFlyDuration(uint64_t itemId, float durationTime);
  virtual bool manualSpreadReach(uint64_t itemId);

  const std::vector<ItemRecordForPending>& getSpreadingItemList() const { return recordSpreadingItemList; }
  bool isSpreadOver() const { return spreadOver; }

 protected:
  explicit ItemSpreadControl(MatchDataPool* level) : BaseControl(level) {}

  virtual int32_t getSpreadCountEveryTime() { return 3; }
  virtual void checkSpread() {}
  virtual int32_t getSpreadingNotReachCount();
  // Starts the flight of a freshly created item; it is indexed but not yet on the board.
  virtual void addSpreadingItem(ItemBase* newItem, float duration);
  virtual void onSpreadReach(ItemBase* item) { (void)item; }
  virtual void handleSpreadReach(ItemRecordForPending& record);
  virtual void handleSpreadLand(ItemRecordForPending& record);
  virtual void checkSpreadFlyAndLand(float dTime);
  virtual void findSpreadEnablePos(PiecesType excludeType);
  virtual bool checkSpreadEnablePos(int32_t column, int32_t row, PiecesType excludeType);
  virtual void randomGetSpreadPos();
  virtual void addWaitSwallowAtCell(int32_t column, int32_t row);
  virtual void removeWaitSwallowAtCell(int32_t column, int32_t row);
  virtual void addWaitSwallowWithItem(ItemBase* item);
  virtual void removeWaitSwallowWithItem(ItemBase* item);

  // Hits the idle middle item of the cell as swallowed and moves it to the cell's pending list.
  void trySwallowPieces(int32_t column, int32_t row);
  // Whether the column above a portal exit can still take an item (drop model 3).
  bool columnCanTakeItem(int32_t column, int32_t row) const;

  bool spreadOver = false;
  float delayCompleteTime = 0.0f;  // seconds
  std::vector<CoordinateInt> recordSpreadEnableList;
  std::vector<CoordinateInt> recordFindPosList;
  std::vector<ItemBase*> newCreateItemList;
  std::vector<ItemRecordForPending> recordSpreadingItemList;
};

}  // namespace MatchThree
