#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;
class ItemFly;
class ItemTransBoard;

// Flies and ice boxes, which ride on the item of their cell, and transfer boards, which form closed loops
// that carry their cells' contents one board along once per stepped turn. Flies also jump to a
// neighbouring plain piece once per stepped turn and split when a hit marked them for it.
class ItemControl : public BaseControl {
 public:
  explicit ItemControl(MatchDataPool* level);

  // Every Matching tick: covers follow the items they sit on.
  void update(float dTime) override;
  void reserveForLevel(std::size_t cells) override;

  // Both level-start links, for callers that place a board themselves.
  void setItemsBeforeStart();
  // Links every fly to the piece of its cell and every ice box to the middle item of its cell.
  void setItemAttachWithPieces();
  // Links each transfer board to the board standing at its target cell and sets the drawing flags.
  void processTransBoard();
  // One rotation of every loop; true when the level has transfer boards.
  bool checkTransBoard();
  // Every eligible fly jumps to a drawn neighbour; true when at least one jumped.
  bool checkFlyJump();
  // Every fly marked for it loses a level and leaves a new fly on a drawn neighbour; true when any did.
  bool checkFlyBreakDown();

 private:
  void handleItemsChangeAfterDrop(float dTime);
  void updateItemAttachWithPieces(ItemBase* item, bool onBoard);
  // Draws one of the fly's neighbours that a fly may land on; false (and (0, 0)) when there is none.
  bool randomGetFlyEnbaleToPos(const ItemFly* fly, int32_t& outColumn, int32_t& outRow);
  bool checkFlyEnableAtColumnRow(int32_t column, int32_t row) const;
  void transBoardRunWithFixedBoard(ItemTransBoard* firstBoard);
  // Whether walking the feeders back from the board comes round to it without meeting a finished board.
  bool isClosedLoop(const ItemTransBoard* firstBoard, std::size_t boardCount) const;
  // The first indexed board whose target is the cell (the board feeding it), or null.
  ItemTransBoard* getTransBoardWithTarget(int32_t column, int32_t row) const;
  // Fills feederAtCell from the board index.
  void indexFeeders();
  void sortFlyIndex();

  std::vector<ItemFly*> tempItemFlyList;
  std::vector<ItemBase*> moveItemList;
  std::vector<ItemBase*> heldTransList;
  std::vector<ItemBase*> hopTransList;
  // Per cell (column-major), the first indexed board whose target it is.
  std::vector<ItemTransBoard*> feederAtCell;
};

}  // namespace MatchThree
