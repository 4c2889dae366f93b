#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MTPoolManager.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

class ItemBase;
class MatchSwap;
class Pieces;

// The match engine of one level: chains, specials, timed effects, board generation and move search.
class MatchControl : public BaseControl {
 public:
  explicit MatchControl(MatchDataPool* level);

  // Whether a tap may fire the piece now.
  bool isPiecesCouldDoubleClickMatch(Pieces* pieces);

  // ---- used by the swap input, the turn settlement and the level end ----
  // Until the match engine is built: no special waits to fire, no chain is found, no hit is taken, every
  // board has a move, and a shuffle finds no arrangement.
  int32_t getAutoMatchCount() const { return 0; }
  void increaseNormalChainMatchLock(PiecesType piecesType) { (void)piecesType; }
  // A piece moved by the player is preferred where its chain creates a special.
  void setPiecesCombieFirst(ItemBase* item);
  void increaseEffectSwapWaitMatch(MatchSwap* matchSwap) { (void)matchSwap; }
  // The piece may take part in a normal three-in-a-row now.
  bool piecesCouldMatchByNormal(Pieces* pieces, bool ignoreMove) const;
  bool tryClickEffectPiecesMatch(Pieces* pieces) { return isPiecesCouldDoubleClickMatch(pieces); }
  void itemIntoMatchStart(ItemBase* item, const MatchInfoDef& matchInfo) {
    (void)item;
    (void)matchInfo;
  }
  bool piecesIntoAutoMatch(Pieces* pieces) {
    (void)pieces;
    return false;
  }
  bool picesChameleon() { return false; }
  void prepareIntoNextTurn() { MatchBonus = 0; }
  // Something is left to show at the end of a won level: steps left on a step-limited level.
  bool checkNeedIntoShowTime() const;
  void setCouldAutoMatchPiecesIntoAutoMatch() {}
  void skipShowTime(std::vector<Pieces*>& effectPiecesList) { effectPiecesList.clear(); }

  // Combo count of the turn.
  int32_t MatchBonus = 0;
  // Seconds between queued special firings.
  float AutoMatchTimeGap = 0.0f;
  // The end-of-level show has begun.
  bool IntoFinalMatching = false;

  // ---- timed effects in flight, board generation, move search and shuffle ----
  // Takes a record of kind T from its pool (made on first use) and appends it to the effects in flight;
  // the caller fills it through its setData.
  template <class T>
  requires std::is_base_of_v<MatchEffectDelay, T> T* increaseDelayMatch() {
    T* record = delayMatchPool.spawn<T>();
    _effectMatchDelayList.push_back(record);
    return record;
  }
  int32_t getDelayMatchCount() const { return static_cast<int32_t>(_effectMatchDelayList.size()); }
  const std::vector<MatchEffectDelay*>& getEffectMatchDelayList() const { return _effectMatchDelayList; }

  // Builds the starting board after the level load.
  void initPieces();
  void detectPossibleSwaps();
  bool isExistCouldSwaps() const;
  bool shuffle(std::vector<Pieces*>& partakeShuffleList, bool useProp);

  // One pool per effect record class.
  MTPoolManager delayMatchPool;
  // The timed effects in flight, in start order; the records belong to delayMatchPool.
  std::vector<MatchEffectDelay*> _effectMatchDelayList;
};

}  // namespace MatchThree
