#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemBase;
class Pieces;

// A gem pouch at level 0 bursts into a special of a random colour in its cell, drawn from the level's
// weights; the special can be neither swapped nor hit for a short while.
class GemPouchControl : public BaseControl {
 public:
  // The weight each line, bomb and fish special gets when the level's weights add up to nothing.
  static constexpr int32_t FallbackWeight = 100;
  static constexpr float MinLockTime = 0.001f;

  explicit GemPouchControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void reserveForLevel(std::size_t cells) override;
  void update(float dTime) override;
  bool handleComplete() override { return recordBreakPosList.empty() && recordItemList.empty(); }

  // The match control hit a gem pouch; one brought down to level 0 bursts at the next update.
  void happenGemPouchMatch(ItemBase* item);

  struct LockedPieces {
    Pieces* pieces = nullptr;
    uint64_t piecesID = 0;  // the piece's id when it was locked
    float time = 0.0f;      // seconds left on its locks
  };
  const std::vector<CoordinateInt>& getRecordBreakPosList() const { return recordBreakPosList; }
  const std::vector<LockedPieces>& getRecordItemList() const { return recordItemList; }

 private:
  void checkItemIceMatchLockRecover(float dTime);
  void checkCreateNewBreak();
  PiecesEffectType randomGetEffectType();

  std::vector<CoordinateInt> recordBreakPosList;
  std::vector<LockedPieces> recordItemList;
};

}  // namespace MatchThree
