#pragma once

#include <cstdint>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemBase;
class ItemMultiLink;
class SquareBombMatchDelay;

// One kind of 2x2 obstacle that blows up at level 0 as square rings growing out from its four corners.
struct SquareBlastKind {
  MyElement element;
  DelayMatchTypeEnum delayType;
  const float* firstWait;  // a rules value, read when a blast starts
  const float* gapWait;    // between two rings
  bool allParts;           // every part must be down to level 0 too, not only the root
  bool spareOwnKind;       // an uncovered ring cell holding this kind is not hit
  bool leaveIndexFirst;    // leaves the element index before its blast record is taken
};

// Starts the blasts of one square kind and plays their rings. The blast's state lives in its record in
// the match control's effect list, which holds the turn open until the last ring.
class SquareBlastControl : public BaseControl {
 public:
  SquareBlastControl(MatchDataPool* level, const SquareBlastKind& kind) : BaseControl(level), kind(kind) {}

  // One tick of a blast: the next ring once its wait has run out; at the end the item goes.
  void handleMatchDelay(SquareBombMatchDelay* matchDelay, float dTime);

 protected:
  // Starts every ready item in index order; whether any started.
  bool triggerAllReady();
  // Starts the first ready item of the index (all of them, scanning again, when immediate); whether any
  // started.
  bool triggerFirstReady(bool immediate);
  // The item's objects vanish on the next pass of the match control; the blast's global locks go.
  void blastOver(ItemBase* item);
  virtual void postBlastStart(ItemMultiLink* root) = 0;

 private:
  bool isReady(const ItemBase* item) const;
  void startBlast(ItemMultiLink* root);
  void hitRingCell(SquareBombMatchDelay* matchDelay, int32_t column, int32_t row);

  const SquareBlastKind& kind;
};

}  // namespace MatchThree
