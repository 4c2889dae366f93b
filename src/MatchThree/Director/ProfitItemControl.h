#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/ObjectPool.h"
#include "MatchThree/Model/OrderedMap.h"
#include "MatchThree/Model/PoolableObject.h"

namespace MatchThree {

class Pieces;

// One booster order: the specials still to place, the steps it adds and the double-fish bonus.
class ProfitItemPutInfo : public PoolableObject {
 public:
  using OrderLines = std::vector<std::pair<ProfitItemEnum, int32_t>>;

  ProfitItemPutInfo() { initData(); }

  void setData(const OrderLines& profitItemList, bool needPutInAtOnce, std::string_view putInfoName);
  // Lines with a count of 0 or below are ignored: they would leave entries that never empty.
  void parseProfitItem(const OrderLines& profitItemList);
  int32_t getNeedPutInEffectPiecesCount() const;
  // The effect of the first entry, which loses one; PiecesEffect_None when nothing is left.
  PiecesEffectType takeAnEffectPiecesType();
  void initData();
  void onRecycle() override { initData(); }

  bool ExistDoubleFish = false;
  int32_t TotalAddStepNum = 0;
  std::string PutInfoName;
  bool NeedPutInAtOnce = false;
  std::vector<std::pair<PiecesEffectType, int32_t>> needPutInEffectPiecesList;
};

// Boosters put into the board: queues the orders, applies the first one as soon as the board waits for a
// swap, turns plain pieces into the ordered specials and holds the board for the put-in animation.
class ProfitItemControl : public BaseControl {
 public:
  explicit ProfitItemControl(MatchDataPool* level);
  ~ProfitItemControl() override;

  void initData() override;
  void update(float dTime) override;
  bool handleComplete() override { return effectPiecesTargetList.empty(); }

  void addProfitItem(const ProfitItemPutInfo::OrderLines& profitItemList, bool needPutInAtOnce,
                     std::string_view putInfoName);
  // Applies the first queued order in WaitSwap; true when pieces were made special.
  bool handleProfitItemPutIn();
  // The presentation's length of the put-in animation; 0 or less ends it now. Ignored while none runs.
  void setPutInProfitItemWaitTime(float waitTime);
  bool isNeedPutInProfitItem() const { return !waitPutInfoList.empty(); }

  void addDisablePutInPos(int32_t column, int32_t row);
  void addDisablePutInPosList(const std::vector<CoordinateInt>* disablePosList);
  void clearDisablePutInPos() { disablePutInPos.clear(); }
  void addFixedPutInPos(int32_t column, int32_t row) { fixedPutInPosList.emplace_back(column, row); }
  void addFixedPutInPosList(const std::vector<CoordinateInt>* fixedPosList);

  bool isPutInProfitItemEnable(int32_t column, int32_t row) const;
  // Eligible cells of the match zone.
  int32_t getPutInProfitItemEnableCount() const;

  ObjectPool<ProfitItemPutInfo> objPoolPutInfo{3};
  float effectPiecesPutInDuration = 0.0f;
  OrderedMap<int32_t, bool> disablePutInPos;
  std::vector<CoordinateInt> fixedPutInPosList;
  std::vector<ProfitItemPutInfo*> waitPutInfoList;
  std::vector<CoordinateInt> couldPutInEffectPiecesPosList;
  std::vector<Pieces*> effectPiecesTargetList;

 private:
  void completePutIn();
  void placeEffectPieces(ProfitItemPutInfo* info);

  // Model 2: the pieces replaced by the targets, matched away when the put-in ends.
  std::vector<Pieces*> replacedPiecesList;
  std::string currentPutInfoName;
};

}  // namespace MatchThree
