#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "MatchThree/Model/BlockBase.h"
#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

// Base of everything a cell holds. The hook defaults describe an inert item: it does not fall, cannot
// be swapped, is reached by no hit, and loses levels by the base hit rule.
class ItemBase : public BlockBase {
 public:
  ItemBase();
  ItemBase(ItemTypeEnum itemType, int32_t level);
  ~ItemBase() override = default;

  using BlockBase::setData;
  // A new identifier, then the kind and the level.
  void setData(ItemTypeEnum itemType, int32_t level);

  void onRecycle() override;

  virtual OrderTypeEnum OrderType() const { return orderType; }
  virtual void setOrderType(OrderTypeEnum value) { orderType = value; }
  virtual bool IsForbidItemDropOut() const { return isForbidItemDropOut; }
  virtual void setIsForbidItemDropOut(bool value) { isForbidItemDropOut = value; }
  virtual bool IsForbidItemDropIn() const { return isForbidItemDropIn; }
  virtual void setIsForbidItemDropIn(bool value) { isForbidItemDropIn = value; }
  virtual bool IsForbidItemSwap() const { return isForbidItemSwap; }
  virtual void setIsForbidItemSwap(bool value) { isForbidItemSwap = value; }
  virtual bool IsPermanent() const { return isPermanent; }
  virtual void setIsPermanent(bool value) { isPermanent = value; }
  virtual bool IsLinkItemAppear() const { return isLinkItemAppear; }
  virtual void setIsLinkItemAppear(bool value) { isLinkItemAppear = value; }

  virtual int32_t getCellWidth() const { return 1; }
  virtual int32_t getCellHeight() const { return 1; }
  virtual bool getEnableDrop() const { return false; }
  virtual bool getEnableSwap() const { return false; }
  // Whether a special effect, booster or element strike of this kind reaches the item.
  virtual bool itemNeedEffectMatch(MatchTypeEnum matchType) {
    (void)matchType;
    return false;
  }
  // Whether a normal match of this colour next to the item deals it a side hit.
  virtual bool itemNeedPiecesRoundMatch(PiecesType matchType) {
    (void)matchType;
    return false;
  }
  // Whether a special effect that went off next to the item deals it a side hit.
  virtual bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
    (void)matchRoundInfo;
    return false;
  }
  virtual bool getBreakJamSpread() const { return false; }
  virtual bool isFishFirstMatchTarget() const { return false; }
  virtual bool isAttachPieces() const { return false; }
  // Seconds of the item's removal, and of its recover after a hit that leaves it on the board.
  virtual float itemMatchProcessTime() const { return 0.0f; }
  virtual float itemMatchRecoverTime() const { return 0.0f; }
  // Applies one hit of the given strength; whether the hit was taken.
  virtual bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo);
  virtual void itemIntoMatchRecover();

  // Lock counters: plain counts, every increase paired with one decrease by whoever locked.
  virtual void increaseDropLock() { ++dropLockedTimes; }
  virtual void decreaseDropLock() { --dropLockedTimes; }
  virtual bool isMoveLocked() const { return dropLockedTimes > 0; }
  virtual void increaseSwapLock() { ++beSwapLockedTimes; }
  virtual void decreaseSwapLock() { --beSwapLockedTimes; }
  virtual bool isSwapLocked() const { return beSwapLockedTimes > 0; }
  virtual void increaseBeMatchLock() { ++beMatchLockedTimes; }
  virtual void decreaseBeMatchLock() { --beMatchLockedTimes; }
  virtual bool isBeMatchLocked() const { return beMatchLockedTimes > 0; }

  // The route record of drop model 3; null until first used.
  virtual ItemJourneyInfo* getJourneyInfo() { return journeyInfo ? &*journeyInfo : nullptr; }
  virtual ItemJourneyInfo* updateNewJourneyInfo(CoordinateInt stationCell, CoordinateInt destinationCell);
  // On its way out of its cell: moving toward a station that is not its own cell.
  virtual bool isMovingOutOfCell();

  template <class T>
  T* convertTo() {
    return dynamic_cast<T*>(this);
  }

  // Cold fields first; the ones the per-frame scans read close the object, so that with a piece's own
  // hot fields, which follow, they make one short run. Nothing depends on the order.
  ItemBase* MirroringItem = nullptr;  // the item a portal copy shows; not owned
  int32_t MatchBaseScore = 0;
  bool IsMultiLinkItem = false;
  bool IsDropFromOut = false;
  bool MovedOverJust = false;

 protected:
  bool isPermanent = false;
  bool isLinkItemAppear = false;
  // Held in place, so that an item's first journey allocates nothing.
  std::optional<ItemJourneyInfo> journeyInfo;

 public:
  ItemTypeEnum ItemType = ItemType_None;
  int32_t dropLockedTimes = 0;
  int32_t beSwapLockedTimes = 0;
  int32_t beMatchLockedTimes = 0;
  bool IsForbidPiecesNormalMatch = false;
  // Cleared by kinds that stay on the board at level 0 for their control to deal with.
  bool levelZeroIntoMatching = true;
  bool IsPieces = false;
  bool BeInSwapping = false;

 protected:
  OrderTypeEnum orderType = OrderType_None;
  bool isForbidItemDropOut = false;
  bool isForbidItemDropIn = false;
  bool isForbidItemSwap = false;

 private:
  // Start values of the item's own fields; the journey record, once made, stays.
  void initItemBase();
};

}  // namespace MatchThree
