#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// The spawner at the top of a column. It creates nothing itself: it keeps, for the refill process,
// which droppable kinds it may create (its level is the drop mask), its running counts per kind, the
// elements and colours it must not create, and the items a sub-board change handed to it.
class ItemPiecesCreate : public ItemWithTraits<ItemBase> {
 public:
  template <class T>
  using KindMap = std::vector<std::pair<DropElementTypeEnum, T>>;  // insertion order

  // The droppable kinds a spawner can offer, in the order a mask write visits them.
  static constexpr std::array<DropElementTypeEnum, 20> TotalDropAvailableList{
      DropElementType_Pieces,         DropElementType_Collect,
      DropElementType_Liquorice,      DropElementType_ChameleonPieces,
      DropElementType_Walnut,         DropElementType_IceBox,
      DropElementType_Coin,           DropElementType_Booster,
      DropElementType_JadeRock,       DropElementType_EasterEgg,
      DropElementType_Vase,           DropElementType_Shell,
      DropElementType_DuckSoap,       DropElementType_FlowerPot,
      DropElementType_GemPouch,       DropElementType_Lantern,
      DropElementType_Bowtie,         DropElementType_Frog,
      DropElementType_TreasureBottle, DropElementType_ButterPot};

  ItemPiecesCreate(int32_t column, int32_t row);

  // The level is the drop mask. Writing it makes each listed kind available or not by its bit and
  // restarts the counters of every kind it enables.
  void setItemLevel(int32_t mask) override;

  // The mask is exactly this kind: the spawner creates nothing else.
  bool checkDropElementOnly(DropElementTypeEnum kind) const { return itemLevel == kind; }
  bool checkDropAvailable(DropElementTypeEnum kind) const;

  void increaseCreateEleCount(int32_t count);
  int32_t getTotalDropCount() const { return totalDropCount; }

  // Readers of a kind the mask never enabled throw std::out_of_range; writers add the entry.
  int32_t getTotalDropWhenLastDrop(DropElementTypeEnum kind) const;
  void setTotalDropWhenLastDrop(DropElementTypeEnum kind, int32_t count);
  int32_t getIntervalWithElementDrop(DropElementTypeEnum kind) const;  // -1: no gap drawn yet
  void setIntervalWithElementDrop(DropElementTypeEnum kind, int32_t interval);
  int32_t getSumElementDrop(DropElementTypeEnum kind) const;
  void increaseSumElementDrop(DropElementTypeEnum kind);

  // Forbids the element; an element that stands for a colour forbids that colour too.
  void addForbidDropElement(MyElement element);
  const std::vector<MyElement>& getForbidDropElementList() const { return forbidDropElementList; }
  const std::vector<PiecesType>& getForbidDropPiecesTypeList() const { return forbidDropPiecesTypeList; }

  void addLastZoneNeedDropItems(ItemBase* item) { lastZoneNeedDropItems.push_back(item); }
  // The most recently added waiting item, taken off the stack; null when none waits.
  ItemBase* getLastZoneNeedDropItem();

  float InitMoveSpeed = 0.0f;  // starting speed of the next item created here; set by the refill
  bool CloseDrop = false;      // set only from outside the engine
  KindMap<bool> dropAvailableMap;
  int32_t totalDropCount = 0;
  KindMap<int32_t> totalDropWhenLastDrop;
  KindMap<int32_t> intervalWithElementDrop;
  KindMap<int32_t> sumElementDrop;
  std::vector<MyElement> forbidDropElementList;
  std::vector<PiecesType> forbidDropPiecesTypeList;
  std::vector<ItemBase*> lastZoneNeedDropItems;  // not owned
};

}  // namespace MatchThree
