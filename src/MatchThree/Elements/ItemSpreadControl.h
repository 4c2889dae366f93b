#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchDataPool.h"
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

  void initData() override;
  void update(float dTime) override;
  bool handleComplete() override;
  void reserveForLevel(std::size_t cells) override;

  // The presentation's flight time of a flying item, and its arrival now; true when this control owns it.
  virtual bool setSpreadFlyDuration(uint64_t itemId, float durationTime);
  virtual bool manualSpreadReach(uint64_t itemId);

  // A source kind that spreads until what stands on the board covers what the level still needs, then
  // closes together with every other source of its kind. One row per kind.
  struct CoverSpreadSource {
    bool* needFlag = nullptr;  // set by the source's hit rule when a hit would empty it
    int32_t fullLevel = 0;     // the level a spread restores
  };
  struct CoverSpreadRow {
    MyElement source;
    CoverSpreadSource (*asSource)(ItemBase* item);  // needFlag null for an item of another kind
    int32_t (*have)(const MatchDataPool& level);    // what stands on the board already
    bool haveCountsFlying;                          // items in flight are not yet on the board
    int32_t (*need)(const MatchDataPool& level);
    PiecesType excludeType;  // passed to the candidate search
    MyElement spreadElement;
    int32_t spreadLevel;
    int32_t spreadOption;
    const float* flyTime;
    const float* recoverTime;
    void (*postSpread)(ItemBase* source, const std::vector<ItemBase*>* spreadItems);
    void (*postClose)(const std::vector<ItemBase*>* sources);
  };

  const std::vector<ItemRecordForPending>& getSpreadingItemList() const { return recordSpreadingItemList; }
  bool isSpreadOver() const { return spreadOver; }

 protected:
  explicit ItemSpreadControl(MatchDataPool* level) : BaseControl(level) {}

  // Each broken source in list order sends getSpreadCountEveryTime items while the need is open and
  // enough cells are free (candidates searched once per call); once covered every source closes at level
  // 0 and the control stops spreading.
  void spreadUntilNeedCovered(const CoverSpreadRow& row);

  // Each broken source of `element` (level 0, idle, not recovering) in list order draws
  // getSpreadCountEveryTime cells into recordFindPosList from what the earlier ones left (candidates
  // searched once per call) and is paid out by `payOut(source, index)`, which must take the source's
  // record off at `index`; the walk stops at the first source that finds too few cells.
  template <class Source, class PayOut>
  void spreadFromBrokenSources(MyElement element, PayOut&& payOut) {
    const std::vector<ItemBase*>* sources = level->getElementList(element);
    if (sources == nullptr) return;
    bool searched = false;
    std::size_t i = 0;
    while (i < sources->size()) {
      auto* source = dynamic_cast<Source*>((*sources)[i]);
      if (source == nullptr || source->ItemLevel() > 0 || !source->isMatchStateNone() ||
          !source->isMatchRecoverStateNone()) {
        ++i;
        continue;
      }
      if (!searched) {
        findSpreadEnablePos(PiecesType_None);
        searched = true;
      }
      randomGetSpreadPos();
      if (static_cast<int32_t>(recordFindPosList.size()) < getSpreadCountEveryTime()) return;
      payOut(source, static_cast<int32_t>(i));
    }
  }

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

  // Makes `count` items of one kind and level when the level loads, kept off the board and out of the
  // indexes, and sizes the indexes for them, so that the spreads of play take nothing from the heap.
  void stockItems(MyElement type, int32_t itemLevel, std::size_t count);
  // A new item at (column, row), neither placed nor indexed: a stocked one of that kind and level while
  // they last, else one the store makes (null where the store makes none).
  ItemBase* newSpreadElement(MyElement type, int32_t column, int32_t row, int32_t itemLevel, int32_t option);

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
  // Made by stockItems for this level; one kind per control.
  std::vector<ItemBase*> stockedItems;
  MyElement stockedType = Ele_None;
  int32_t stockedLevel = 0;
};

}  // namespace MatchThree
