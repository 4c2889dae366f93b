#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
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
  // Until the match engine is built: no special waits to fire, no chain is found and no hit is taken.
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
  T* increaseDelayMatch() {
    static_assert(std::is_base_of_v<MatchEffectDelay, T>, "timed effects are effect records");
    T* record = delayMatchPool.spawn<T>();
    _effectMatchDelayList.push_back(record);
    return record;
  }
  int32_t getDelayMatchCount() const { return static_cast<int32_t>(_effectMatchDelayList.size()); }
  const std::vector<MatchEffectDelay*>& getEffectMatchDelayList() const { return _effectMatchDelayList; }

  // Builds the starting board: random colours with no ready chain (and, when configured, at least one
  // move), the level's collectables and its preset and random specials.
  void initPieces();
  // Places collectables and random pieces, appending every new piece to piecesList; false when some cell
  // found no colour free of a chain within its draws.
  bool randomInitialChessBoard(std::vector<Pieces*>& piecesList);
  // Turns random plain pieces of the match zone, outside the disabled cells (may be null), into the
  // listed specials, consuming the list.
  void randomAddPiecesEffect(std::vector<std::pair<PiecesEffectType, int32_t>>& addEffectList,
                             const std::vector<CoordinateInt>* disableRandomEffectPiecesList);
  // Turns the piece of each listed cell, in order, into the next listed special, consuming the list.
  void fixedPosAddPiecesEffect(std::vector<std::pair<PiecesEffectType, int32_t>>& addEffectList,
                               const std::vector<CoordinateInt>& fixedPosList);
  bool isCouldAddPiecesEffect(int32_t column, int32_t row) const;
  // A ready chain stands in the match zone, whether or not its pieces still wait or fall.
  bool isExistCouldMatchs() const;
  // Rebuilds possibleSwaps: every swap (and, where specials fire on a tap, every tap) that matches.
  void detectPossibleSwaps();
  bool isExistCouldSwaps() const { return !possibleSwaps.empty(); }
  std::vector<MatchSwap*>& getAllSwapEnableData() { return possibleSwaps; }
  // A row or column of three through the cell's piece.
  bool hasChainAtColumnRow(int32_t column, int32_t row) const;
  // A 2x2 square of one colour in which the cell is the given corner.
  bool hasSquareAtColumnRow(int32_t column, int32_t row, SquareCornerTypeEnum type) const;
  // The cell is in the match zone and holds a matchable piece of that colour.
  bool isCouldIntoChain(int32_t column, int32_t row, PiecesType piecesType) const;
  // A possible swap drawn with a generator of its own, not the board's (null when there is none).
  MatchSwap* randomSwapOnce();
  // A possible swap drawn from the automatic-move stream (null when there is none).
  MatchSwap* randomSwapOnceAI();
  // The possible swap joining the two cells in either order; tap entries never match.
  MatchSwap* fixedMatchSwap(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB) const;
  // Rearranges the plain pieces (every firing special too in model 2) until no chain is ready and a
  // move exists; the booster in model 2 also takes a ready chain. On failure the board is as it was.
  bool shuffle(std::vector<Pieces*>& partakeShuffleList, bool useProp);
  // Seeds the generator of randomSwapOnce (tests).
  static void setRandomSwapSeed(uint32_t seed);

  // The result of the last move search; pooled entries, given back by the next search.
  std::vector<MatchSwap*> possibleSwaps;
  // Board generation stops after this many attempts and keeps the last board.
  static constexpr int32_t MaxInitPiecesAttempts = 1000;
  // One pool per effect record class.
  MTPoolManager delayMatchPool;
  // The timed effects in flight, in start order; the records belong to delayMatchPool.
  std::vector<MatchEffectDelay*> _effectMatchDelayList;

 private:
  // randomInitialChessBoard; with keepChains a cell that cannot avoid a chain keeps its last colour and
  // the fill goes on.
  bool fillInitialChessBoard(std::vector<Pieces*>& piecesList, bool keepChains);
  // The matchable piece of the cell, or null (also for a cell off the board).
  Pieces* matchablePiecesAt(int32_t column, int32_t row, bool ignoreMove) const;
  bool isMatchableOfColor(int32_t column, int32_t row, PiecesType colour, bool ignoreMove) const;
  // The two swappable items of (column, row) and its right or upper neighbour make a move.
  bool isSwapPairMatch(ItemBase* first, ItemBase* second, int32_t column, int32_t row, bool toRight);
};

}  // namespace MatchThree
