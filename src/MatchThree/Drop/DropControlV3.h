#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Drop/DropControlBase.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemJourneyInfo;

// The journey drop model. Each item that can fall gets a journey: a destination where it will come to
// rest, reserved at once so no other item plans to land there, and a station, the next cell on its way.
// The item travels station by station; the store moves it into the next station when its drawn position
// is nearly there, and its destination may be pushed further down while it travels. Journeys run
// straight down a column, one cell diagonally into a gap nothing can fill from above, and down through
// portals whose ends share a column; multi-cell items travel as one block. Only cells inside the journey
// range take part.
class DropControlV3 : public DropControlBase {
 public:
  explicit DropControlV3(MatchDataPool* level);

  // The base's level data, the whole board as the journey range, and nothing of an earlier level.
  void initData() override;
  void reserveForLevel(std::size_t cells) override;
  // Finds the tile-less cells between the two ends of portals that share a column.
  void readyBeforeInitChessBoard() override;
  // A wall sub-zone board starts with its first zone as the journey range.
  void readyAfterInitChessBoard() override;
  void update(float dTime) override;
  bool handleComplete() override;
  // Spawners forget the speed they would hand on; never starts new work.
  bool afterHandleComplete() override;
  // A cell whose item is leaving on a journey needs filling; a reserved destination does not.
  bool isNeedFillColumnRow(int32_t column, int32_t row) override;
  // A new item from a spawner starts its journey at once, off the board until it reaches the spawner cell.
  void onItemCreateNew(ItemBase* newItem) override;

  // ---- journey range, set by the multi-zone board control ----
  void setJourneyStartRange(int32_t startColumn, int32_t startRow);
  void setJourneyEndRange(int32_t endColumn, int32_t endRow);
  bool isInJourneyRange(int32_t column, int32_t row) const;
  // Ends the item's journey; it lands at the next landing step. Null or an item not travelling: nothing.
  void overItemJourney(ItemBase* item);

  // ---- cell and item questions ----
  bool isItemCanIntoJourney(ItemBase* item);
  // The cell stops items from falling straight through it.
  bool isForbidStraightDrop(int32_t column, int32_t row);
  bool isHoleCellCanIntoJourney(int32_t column, int32_t row) const;
  bool isDestinationPos(int32_t column, int32_t row) const;
  // Whether the cells below a portal entry, down to minRow, still have room for one more item in each
  // of the width columns.
  bool checkTransmitNeedMoreItemPass(int32_t column, int32_t row, int32_t minRow, int32_t cellWidth) const;
  bool isExistJourneyItemAbove(CoordinateInt pos) const;
  void updateJourneyItemMaxRow(int32_t column, int32_t row);
  void clearJourneyItemMaxRow();

  int32_t S_JourneyStartColumn = 0;
  int32_t S_JourneyStartRow = 0;
  int32_t S_JourneyEndColumn = 0;
  int32_t S_JourneyEndRow = 0;
  // Planned or running journeys; a multi-cell item by its root only.
  std::vector<ItemBase*> inJourneyItemList;
  // Scratch of the update's sort of that list: each item with its station row, the merge buffer, and the
  // first place of each row.
  std::vector<std::pair<int32_t, ItemBase*>> journeyOrder;
  std::vector<std::pair<int32_t, ItemBase*>> journeyOrderBuffer;
  std::vector<uint32_t> journeyRowStarts;
  // The items of this update's drop report.
  std::vector<ItemBase*> happendMoveList;
  OrderedMap<int32_t, bool> journeyEnableHoleCellDic;
  // New items planned but not yet in any cell of the store.
  OrderedMap<ItemBase*, bool> newCreateNotAddToCBItemsDic;
  OrderedMap<int32_t, bool> destinationPosDic;
  // The reserved cells of destinationPosDic by grid index, for the scans; a cell off the grid is in the
  // map only.
  std::vector<uint8_t> destinationMarks;
  // Highest row of a journey item per column in this update, -1 for none.
  std::vector<int32_t> eachColumnJourneyMaxRowDic;

 private:
  void updateItemsJourney(float dTime);
  void checkStraightJourney();
  void checkItemsCreate();
  void checkSlantJourney();
  void checkSlantJourneyBetweenRow(int32_t column, int32_t topRow, int32_t bottomRow);
  void checkItemJourneyDestory();

  // Lowest row below fromRow where an item of that width may come to rest; fromRow when there is none.
  int32_t findDestinationPosBelow(int32_t column, int32_t fromRow, int32_t width);
  // The search below from ends before its first row, as when an item at rest lies under it: a
  // one-column search would return from's row.
  bool isSearchBelowOverAtOnce(CoordinateInt from) const;
  // The cell stops a destination search.
  bool isBreakJourney(int32_t column, int32_t row);
  bool isDesCellCanContainMultiLinkItem(ItemBase* root, CoordinateInt destination) const;
  // Plans the journey of an item that is not travelling and lists it; unlisted: known not to be listed.
  void newItemPlanJourney(ItemBase* item, CoordinateInt station, CoordinateInt destination, bool unlisted);
  void updateItemJourneyDesination(ItemBase* item, CoordinateInt destination);
  void itemBeginJourney(ItemBase* item);
  // One journey step of a moving item.
  void updateMovingJourney(ItemBase* item, ItemJourneyInfo* info, float dTime);
  void updateItemJourneyMoving(ItemBase* item, float dTime);
  bool tryMoveItemDataIntoStationCell(ItemBase* item, ItemJourneyInfo* info);
  void checkMovingArriveStationPos(ItemBase* item, ItemJourneyInfo* info) const;
  void checkItemNewStationCell(ItemBase* item, ItemJourneyInfo* info);
  void setDestinationPos(ItemBase* item, CoordinateInt cell, bool isDestination);
  void recordWillArriveItem(ItemBase* item, ItemJourneyInfo* info);
  void clearWillArriveItem(ItemBase* item, ItemJourneyInfo* info);
  // Gives back the destination and station marks of a journey that is over.
  void releaseJourney(ItemBase* item, ItemJourneyInfo* info);
  // An item that never reached the board when its journey ended: into its station cell when that is
  // free, else out of the records and back to its spawner, which gives it first.
  void placeOrDropOffBoardItem(ItemBase* item, ItemJourneyInfo* info);
  // Gives back reservations and marks that no listed journey holds any more.
  void releaseOrphanReservations();
  bool isStationRowBlocked(CoordinateInt station, int32_t width) const;
  bool isPortalEntry(int32_t column, int32_t row) const;
  // Some cell of the item on the board has no tile: it stands in a wall's or a portal's gap.
  bool standsInHoleCell(ItemBase* root) const;
  // Holds a journey that cannot go on from a hole cell at that cell, which becomes its destination until
  // the straight search finds room below.
  void waitInHoleCell(ItemBase* item, ItemJourneyInfo* info);
  // Draws every part of a multi-cell item where its root is drawn.
  void syncPartPositions(ItemBase* root) const;

  // Some entry of inJourneyItemList has no journey: its item was recycled while listed.
  bool hasRecycledListEntry() const;
  // Whether destinationMarks has a mark for every grid cell.
  bool destinationMarksReady() const;
  // Writes a cell's mark along with each change of destinationPosDic; a cell off the grid has none.
  void markDestination(CoordinateInt cell, bool reserved);
  // isForbidStraightDrop of a grid cell with the stack at index at, and its part that reads the cell's
  // middle item.
  bool isForbidStraightDropAt(std::ptrdiff_t at, int32_t column, int32_t row);
  bool isForbidStraightDropBy(ItemBase* middle);
  // One cell of the slant scan that is not a filled cell right over the open run's bottom; at is the
  // cell's grid index, or -1 to read it through the accessors.
  void slantCell(int32_t column, int32_t row, std::ptrdiff_t at, bool hasMiddle, int32_t& bottom);
  // One cell of a destination search on the grid (a stack at index at) ends the search.
  bool isSearchBreakAt(std::ptrdiff_t at, int32_t column, int32_t row);

  std::vector<ItemBase*> createList;  // scratch
  // -1 when this pass has not yet looked for a recycled entry of inJourneyItemList, else whether it has one.
  int8_t recycledListEntry = -1;
  // Every cell of the journey range held an item when this update's straight pass read it.
  bool journeyRangeFull = false;
};

}  // namespace MatchThree
