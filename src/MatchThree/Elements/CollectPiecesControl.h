#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemCollection;

// Collects the droppable collectables that come to rest on a collection exit, and keeps the count of
// collectables the spawners still owe so that the level's minimum stays on the board.
class CollectPiecesControl : public BaseControl {
 public:
  explicit CollectPiecesControl(MatchDataPool* level);

  // Marks the collectables that now stand on collection exits; they are collected in the next update.
  void checkCollect();
  void update(float dTime) override;
  bool handleComplete() override;
  void readyAfterInitChessBoard() override;
  void reserveForLevel(std::size_t cells) override;
  void deleteData() override;

  std::vector<MyElement> needBeCollectedEleList;
  // Marked in the current frame.
  std::vector<ItemCollection*> willBeCollectedPiecesList;
  // Collected in the next update.
  std::vector<ItemCollection*> handleCollectedPiecesList;

 private:
  bool couldBeCollected(const ItemCollection& collection) const;
  void handleCollect();
  // Starts the match of each collection marked last frame.
  void collectHandedOver();
  void updateNeedCreateNum();
};

}  // namespace MatchThree
