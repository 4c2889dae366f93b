#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchHandlerBase.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ColorMatchDelay;
class ColorWithNormalEffectDelay;
class MatchItem;
class Pieces;

// What a colour bomb swapped with a special of this kind counts and makes of its targets.
struct ColorWithEffectKind {
  EffectSwapEnum swapType = EffectSwap_None;
  MissionTypeEnum mission = Mission_None;
};
ColorWithEffectKind colorWithEffectKind(PiecesEffectType specialEffect);

// The special a target of a colour+special effect turns into; lines draw their direction from the
// board stream (one draw). None for a swap kind that converts nothing.
PiecesEffectType colorWithEffectTarget(EffectSwapEnum swapType);

// A target's cell has an item in its High or Top slot.
bool colorTargetHasCover(const MatchItem* cell);

// The locks that hold a colour effect's target: chain match, drop, swap and, when asked, effect match.
void lockColorTarget(Pieces* pieces, bool effectLock);
// Gives them back; the chain lock only when asked.
void unlockColorTarget(Pieces* pieces, bool effectLock, bool chainLock = true);

// A colour bomb fired alone or swapped with a plain piece: every piece of its colour is struck one after
// another, then all are destroyed at once.
class MatchHandlerColorWithNormal : public MatchHandlerBase {
 public:
  MatchHandlerColorWithNormal(MatchDataPool* level, MatchControl* match) : MatchHandlerBase(level, match) {}
  virtual ~MatchHandlerColorWithNormal() = default;

  // piecesType: the colour of the plain piece it was swapped with, or None to choose one.
  virtual void effectColorPiecesMatch(Pieces* colorPieces, PiecesType piecesType);
  virtual void handleColorDelayMatch(ColorMatchDelay* matchDelay, float dTime);
  void reserveForLevel(std::size_t cells) override;

 protected:
  // A target is reached: jam, a fly above it and its colour-hit mark. Whether a cover still stands above it.
  bool reachTarget(Pieces* pieces, ColorMatchDelay* matchDelay);

  // The ids struck by the finished effect, for its end message.
  std::vector<uint64_t> struckIdList;
};

// A colour bomb swapped with a line, bomb or fish: every piece of the colour becomes that kind of special
// and goes into the auto-match.
class MatchHandlerColorWithEffect : public MatchHandlerBase {
 public:
  MatchHandlerColorWithEffect(MatchDataPool* level, MatchControl* match) : MatchHandlerBase(level, match) {}
  virtual ~MatchHandlerColorWithEffect() = default;

  virtual void swapEffectColorWithEffectMatch(Pieces* colorPieces, Pieces* otherPieces,
                                              PiecesType aimPiecesType, Pieces* dragPieces);
  virtual void handleColorWithEffectMakeMatchDelay(Pieces* colorPieces, Pieces* otherPieces,
                                                   PiecesType aimPiecesType, EffectSwapEnum swapType,
                                                   bool existJamCreate);
  virtual void handleColorWithNormalEffectDelayMatch(ColorWithNormalEffectDelay* matchDelay, float dTime);
  void reserveForLevel(std::size_t cells) override;

 protected:
  // The cover of the target's cell takes a colour hit when it can. Whether the target may go on to the
  // auto-match, and in coverHit whether a cover was hit.
  bool hitTargetCover(Pieces* pieces, bool& coverHit);

 private:
  // The swapped pair's cells for the jam test, reused; a swap started by a message delivered during that
  // test (while the list is in use) gets a list of its own.
  std::vector<CoordinateInt> jamCheckCells;
  bool jamCheckInUse = false;
};

}  // namespace MatchThree
