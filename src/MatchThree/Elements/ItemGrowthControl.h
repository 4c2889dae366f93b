#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class GameDirector;
class ItemBase;

// Base of the controls that change the board once it has settled after a move (chocolate, marshmallow,
// lamps). It counts the steps used since the board last settled, keeps the items it has just made or
// grown out of reach of hits for a while, and picks a random neighbour of given source cells to spread to.
class ItemGrowthControl : public BaseControl {
 public:
  // How a neighbour cell serves a spread: not at all, as a first choice, or only when no first choice is
  // left.
  enum SpreadChoice : int32_t { Spread_No = 0, Spread_First = 1, Spread_Fallback = 2 };

  void initData() override;
  void reserveForLevel(std::size_t cells) override;

  // Steps used since the board last settled.
  int32_t usedStep = 0;
  // Items just made or grown, with the seconds left on their be-match lock.
  std::vector<std::pair<ItemBase*, float>> growingItemList;

 protected:
  explicit ItemGrowthControl(MatchDataPool* level) : BaseControl(level) {}

  // One more step used; true when it is not the first since the board settled.
  bool countUsedStep();
  // Keeps the item out of reach of hits for `seconds`.
  void holdGrowingItem(ItemBase* item, float seconds);
  // Counts the holds down; an item whose hold has run out gets its lock back and is handed to
  // onGrowingDone.
  void tickGrowingItems(float dTime);
  virtual void onGrowingDone(ItemBase* item) { (void)item; }

  // Picks, with the board stream, one of the neighbours of `sources` (inside the match zone, no source
  // itself; a side closed by a fence is passed over in a round that has fences) that `choice` accepts,
  // first choices before fall-backs. False, drawing nothing, when no neighbour serves.
  template <class Choice>
  bool pickSpreadCell(const std::vector<CoordinateInt>& sources, Choice&& choice, CoordinateInt& picked) {
    roundPosList.clear();
    firstChoiceList.clear();
    fallbackChoiceList.clear();
    collectRoundPos(sources);
    for (const CoordinateInt& cell : roundPosList) {
      const SpreadChoice served = choice(cell.column, cell.row);
      if (served == Spread_First) firstChoiceList.push_back(cell);
      if (served == Spread_Fallback) fallbackChoiceList.push_back(cell);
    }
    return pickFrom(firstChoiceList.empty() ? fallbackChoiceList : firstChoiceList, picked);
  }
  // The first of the cell's four neighbours (up, down, left, right) inside the match zone that is one of
  // `sources`; false when none is.
  bool findSourceNextTo(const CoordinateInt& cell, const std::vector<CoordinateInt>& sources,
                        CoordinateInt& source) const;
  // Makes `count` items of this kind (level 1) when the level loads, kept off the board and out of the
  // indexes, and sizes the kind's index for them, so that the spreads of play take nothing from the heap.
  void stockItems(MyElement type, std::size_t count);
  // A new level-1 item of this kind placed in the cell and indexed: a stocked one while they last, else one
  // the store makes. Null, nothing changed, where the cell's slot for it is taken.
  ItemBase* placeNewElement(MyElement type, int32_t column, int32_t row);
  // Whether the cell lies in the match zone and takes matches.
  bool isActiveCell(int32_t column, int32_t row) const;
  // The director playing this store, or null on a bare store.
  GameDirector* owningDirector() const;

  std::vector<CoordinateInt> sourceList;

 private:
  void collectRoundPos(const std::vector<CoordinateInt>& sources);
  bool pickFrom(const std::vector<CoordinateInt>& candidates, CoordinateInt& picked) const;

  std::vector<ItemBase*>* stockOf(MyElement type);

  std::vector<std::pair<MyElement, std::vector<ItemBase*>>> stockList;
  std::vector<CoordinateInt> roundPosList;
  std::vector<CoordinateInt> firstChoiceList;
  std::vector<CoordinateInt> fallbackChoiceList;
};

}  // namespace MatchThree
