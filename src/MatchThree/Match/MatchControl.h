#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/FishRecords.h"
#include "MatchThree/Model/MTPoolManager.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/OrderedMap.h"
#include "MatchThree/Model/RoundMatchRecords.h"

namespace MatchThree {

class BlockBase;
class BombWithLineMatchDelay;
class EliminateChainRoundControl;
class EliminatePropUseControl;
class EliminateEffectRoundControl;
class FishControl;
class FishMatchDelay;
class FishRoundMatchDelay;
class FishWithNormalEffectMatchDelay;
class GameDirector;
class ItemBase;
class ItemFly;
class HorizontalMatchDelay;
class ItemJam;
class ItemMagicStone;
class ItemRocketShell;
class LineWithLineMatchDelay;
class MagicStoneMatchDelay;
class MatchChain;
class MatchHandlerBomb;
class MatchHandlerBombProp;
class MatchHandlerBombWithBomb;
class MatchHandlerColorWithColor;
class MatchHandlerColorWithEffect;
class MatchHandlerColorWithNormal;
class MatchHandlerHorizontal;
class MatchHandlerVertical;
class RandomPropMatchDelay;
class SingleMatchDelay;
class SquareBombMatchDelay;
class VerticalMatchDelay;
class MatchSwap;
class Pieces;

// The match engine of one level: chains, specials, timed effects, board generation and move search.
// Once per Matching frame its update counts the hit items down, starts the queued special swaps and
// taps, resolves the ready chains, runs the timed effects, gives the frame's side hits and drives the
// end-of-level show.
class MatchControl : public BaseControl {
 public:
  explicit MatchControl(MatchDataPool* level);
  ~MatchControl() override;

  // The instance of the level in play; null before construction and after deleteData.
  static MatchControl* getInstance() { return s_MatchControl; }

  void initData() override;
  void deleteData() override;
  void update(float dTime) override;
  // Nothing waits, nothing is ready to match, and every match-zone cell is idle.
  bool handleComplete() override;
  // The record pools of the timed effects, filled in advance; the element-bound ones only when the element
  // is on the board.
  void readyAfterInitChessBoard() override;
  void reserveForLevel(std::size_t cells) override;

  EliminateChainRoundControl* getEliminateChainRoundControl() const {
    return eliminateChainRoundControl.get();
  }
  EliminateEffectRoundControl* getEliminateEffectRoundControl() const {
    return eliminateEffectRoundControl.get();
  }
  // Where fish fly; made with the control and kept for its life.
  FishControl* getFishControl() const { return fishControl.get(); }
  EliminatePropUseControl* getEliminatePropUseControl() const { return eliminatePropUseControl.get(); }

  // ---- per-frame cell tags (board cells; no range test) ----
  void setCBMatchTag(int32_t column, int32_t row, int32_t state);
  bool getCBMatchTagExist(int32_t column, int32_t row, int32_t state) const;
  void clearCurrentCBMatchState();

  // ---- chain locks ----
  bool isChainMatchLocked() const { return ChainMatchLockCount > 0; }
  void increaseChainMatchLock() { ++ChainMatchLockCount; }
  void decreaseChainMatchLock() { --ChainMatchLockCount; }
  bool isNormalChainMatchLocked(PiecesType piecesType) const {
    if (normalChainMatchLockedCount.empty()) return false;
    const int32_t* count = normalChainMatchLockedCount.tryGet(piecesType);
    return count != nullptr && *count > 0;
  }
  void increaseNormalChainMatchLock(PiecesType piecesType);
  void decreaseNormalChainMatchLock(PiecesType piecesType);

  // ---- chains and the specials they create ----
  void handleNormalMatches();
  // Detects, merges, holds back and orders the ready chains. The list is the control's own result list,
  // valid until the next detection; its chains are pooled and belong to the caller.
  std::vector<MatchChain*>& checkEnableMatchChain();
  void processMatchChains(std::vector<MatchChain*>& chains);
  void detectHorizontalMatches();
  void detectVerticalMatches();
  void detectSquareMatches();
  bool combineChain(MatchChain* chainA, MatchChain* chainB);
  bool checkSamePiecesWithChain(MatchChain* chainA, MatchChain* chainB) const;
  bool checkMatchChainNeedWait(MatchChain* chain) const;
  PiecesEffectType getChainProduceEffectType(MatchChain* chain) const;
  Pieces* findCombieTargetPieces(MatchChain* chain);
  // The piece may take part in a normal three-in-a-row now.
  bool piecesCouldMatchByNormal(Pieces* pieces, bool ignoreMove) const;
  void increaseCombineStatistic(PiecesEffectType effectType, int32_t number);

  // ---- hits ----
  // Hits a piece; the item that took the hit instead of it or with it (a cover, the item below), or null.
  ItemBase* tryMakePiecesMatch(Pieces* pieces, MatchInfoDef matchInfo);
  void piecesIntoMatchStart(Pieces* pieces, MatchInfoDef matchInfo);
  void itemIntoMatchStart(ItemBase* item, MatchInfoDef matchInfo);
  // An effect hits one cell; matchInfo is shared with the effect's later cells (its jam flag may change).
  BlockBase* fixedPosHappenEffectMatch(MatchInfoDef& matchInfo, int32_t column, int32_t row, bool ignoreDrop);
  void handleEffectMatchCreateJam(MatchInfoDef& matchInfo, int32_t column, int32_t row,
                                  bool ignoreObstaclePieces);
  void tryCreateJamAtColumnRow(int32_t column, int32_t row, bool checkCondition);
  // Spreads jam over the cells when one of them holds jam; whether one did.
  bool handleNormalMatchCreateJam(std::span<const CoordinateInt> checkPosList);
  bool handleNormalMatchCreateJam(std::initializer_list<CoordinateInt> checkPosList) {
    return handleNormalMatchCreateJam(
        std::span<const CoordinateInt>(checkPosList.begin(), checkPosList.size()));
  }
  void tryCreateJamWithPos(std::span<const CoordinateInt> checkPosList);
  void tryRecordEffectRoundMatch(Pieces* pieces, const MatchInfoDef& matchInfo);
  void tryRecordColorEffectRoundMatch(Pieces* pieces, const MatchInfoDef& matchInfo);
  ItemFly* tryMatchFlyAtColumnRow(int32_t column, int32_t row, MatchInfoDef matchInfo);
  void piecesIntoMatchOfSwapEffect(Pieces* pieces, EffectSwapEnum effectSwapType);
  void updateElementMatchState(float dTime);
  // Whether the item's match is over and it leaves the board now.
  bool updateItemMatchState(ItemBase* item, float dTime);
  // A gift the match control hit that the gift control has not opened yet.
  bool isGiftWaitingToOpen(const ItemBase* item) const;

  // ---- queues filled by the input, the director and the element controls ----
  // A piece moved by the player is preferred where its chain creates a special.
  void setPiecesCombieFirst(ItemBase* item);
  void resetCombieFirst();
  void increaseWaitBearBottomIceMatchPos(CoordinateInt pos);
  void handleWaitBearBottomIceMatch();
  // A swap that involves a special; the queue owns the record until the next update gives it back.
  void increaseEffectSwapWaitMatch(MatchSwap* matchSwap);
  void handleEffectSwapMatches(bool& existMatch);
  // Two specials swapped together: both are kept out of chains and the pair starts its combination,
  // centred on the dragged piece (PiecesA).
  void bothEffectPiecesSwapToMatch(MatchSwap* matchSwap);
  // What every combination does first: the hits the swap deals at once (first, then second; none when
  // hitNow is false), the jam rule on both cells, the mission at the first piece's cell and the score.
  // Whether the jam rule spread jam.
  bool startSwapCombination(EffectSwapEnum effectSwapType, MissionTypeEnum missionType, Pieces* first,
                            Pieces* second, bool hitNow);
  // Whether a tap may fire the piece now.
  bool isPiecesCouldDoubleClickMatch(Pieces* pieces) const;
  bool tryClickEffectPiecesMatch(Pieces* pieces);
  void increaseEffectDoubleClickWaitMatch(Pieces* pieces);
  void handleEffectDoubleClickMatches(bool& existMatch);
  // Fires the specials hit during the frame, in hit order; specials hit meanwhile are dropped unfired.
  void handleEffectPiecesMatchRecord();

  // ---- starting effects ----
  // A column or row beam from the cell; the start message only for a piece's own beam.
  VerticalMatchDelay* effectVerticalPiecesMatch(int32_t beginColumn, int32_t beginRow,
                                                EffectSwapEnum effectSwapType, MatchTypeEnum matchType);
  HorizontalMatchDelay* effectHorizontalPiecesMatch(int32_t beginColumn, int32_t beginRow,
                                                    EffectSwapEnum effectSwapType, MatchTypeEnum matchType);
  // The jam rule at a beam's origin; both arms spread jam alike afterwards.
  void handleHorVerMatchStart(int32_t column, int32_t row, MatchEffectDelay* matchDelay);
  MatchEffectDelay* effectBombPiecesMatch(int32_t beginColumn, int32_t beginRow);
  // The bomb booster: no hold and no message here, its centre is the first cell it hits.
  MatchEffectDelay* effectBombPropMatch(int32_t beginColumn, int32_t beginRow);
  // The colours with the most pieces a colour special may aim at, best first; whether one was found.
  bool getColorAimPiecesType(PiecesType& maxCountType1, PiecesType& maxCountType2, bool needExcludeMission);
  PiecesType getColorAimPiecesType(bool needExcludeMission);
  bool isPiecesCouldAimedByColorEffect(Pieces* pieces) const;
  // A colour special goes off: one that was hit rather than swapped with a plain piece takes the global
  // swap lock here; its handler gives the lock back when the effect ends.
  void fireColorPieces(Pieces* colorPieces);
  // A colour special swapped with a line, bomb or fish; dragPieces is the piece the player moved.
  void combineColorWithEffect(Pieces* colorPieces, Pieces* otherPieces, PiecesType aimPiecesType,
                              Pieces* dragPieces);
  // A colour special swapped with a plain piece that did not go off (a cover took the hit) gives back
  // what the swap took for it: the aim mark, the colour's chain hold and the global swap lock.
  void releaseUnfiredColorSwap(Pieces* colorPieces);
  // A magic stone that is ready for its show marks the cells in front of it and starts its blast.
  void checkMagicStoneShowMagic(ItemMagicStone* magicStone);
  // One delayed strike per (cell, id of the item to hold in place, 0 for none); the cells are reserved.
  void eleStrikeMatch_MagicBox(const std::vector<std::pair<CoordinateInt, uint64_t>>& targetPosList);
  void eleStrikeMatch_RocketShell(ItemRocketShell* rocketShell);
  void handleSingleDelayMatch(SingleMatchDelay* matchDelay, float dTime);
  void handleMagicStoneBombDelayMatch(MagicStoneMatchDelay* matchDelay, float dTime);
  // A square obstacle's blast is played by the control of its kind.
  void handleSquareBlastDelayMatch(SquareBombMatchDelay* matchDelay, float dTime);
  void handleRandomMatchPropDelayMatch(RandomPropMatchDelay* matchDelay, float dTime);
  // Balloon bombs make no effect.
  void createBalloonBombMatch(Pieces* balloonPieces, float delayTime);

  // ---- special+special combinations (the centre is the dragged piece) ----
  // A row and a column beam through the centre.
  void swap_effectHorWithVerMatch(Pieces* piecesA, Pieces* piecesB, Pieces* centerPieces);
  // Three row beams, then three column beams, through the centre.
  void swap_effectBombWithHorVerMatch(Pieces* bombPieces, Pieces* otherPieces, Pieces* centerPieces);
  // The double blast around piecesA.
  void swap_effectBombWithBombMatch(Pieces* piecesA, Pieces* piecesB);
  void handleLineWithLineDelayMatch(LineWithLineMatchDelay* matchDelay, float dTime);
  void handleBombWithLineDelayMatch(BombWithLineMatchDelay* matchDelay, float dTime);

  // ---- fish ----
  // A fired fish: one flight (two on a double-fish level) and, unless told not to, the hit around its cell.
  // piecesType is not used.
  void effectFishPiecesMatch(PiecesType piecesType, int32_t beginColumn, int32_t beginRow, uint64_t piecesID,
                             bool doNotRoundMatch);
  // The hit on the cells next to a fish; a fish with a fish takes the diagonals as well.
  FishRoundMatchDelay* fishRoundMatch(int32_t startColumn, int32_t startRow, FishMixType fishMixType);
  // Chooses and reserves a target for every flight, starts them and empties the list. A flight that finds no
  // target is not started.
  void strikeFishFly(std::vector<FishFlyInfo>& fishFlyList, FishRoundMatchDelay* fishRoundMatchDelay);
  void handleFishDelayMatch(FishMatchDelay* matchDelay, float dTime);
  void handleFishRoundDelayMatch(FishRoundMatchDelay* matchDelay, float dTime);
  // The presentation's flight and turn times for the fish of that flight id; an unknown id changes nothing.
  void setFishFlyWaitTime(uint64_t uuid, float duration);
  void setFishChangeGoalWaitTime(uint64_t uuid, float duration);
  // Fish swapped with a line, a fish or a bomb: both pieces stay until the record fires them.
  void swap_effectFishWithHorVerMatch(Pieces* finshPieces, Pieces* linePieces, Pieces* centerPieces);
  void swap_effectFishWithFishMatch(Pieces* finshPiecesA, Pieces* finshPiecesB, Pieces* centerPieces);
  void swap_effectFishWithBombMatch(Pieces* fishPieces, Pieces* bombPieces, Pieces* centerPieces);
  void handleFishWithLineDelayMatch(FishWithNormalEffectMatchDelay* matchDelay, float dTime);
  void handleFishWithFishDelayMatch(FishWithNormalEffectMatchDelay* matchDelay, float dTime);
  void handleFishWithBombDelayMatch(FishWithNormalEffectMatchDelay* matchDelay, float dTime);

  // ---- timed effects ----
  // Advances every effect in flight once, in start order, effects started meanwhile included; a finished
  // record goes back to its pool in the frame it finishes.
  void updateEffectDelayMatch(float dTime);
  // Hands a record to the handler of its kind; a kind without a handler yet waits.
  void handleDelayMatch(MatchEffectDelay* record, float dTime);

  // ---- specials that fire by themselves ----
  bool piecesIntoAutoMatch(Pieces* pieces);
  void updateWaitMatchPieces(float dTime);
  void checkCouldAutoMatchPiecesIntoWait();
  void setCouldAutoMatchPiecesIntoAutoMatch();
  // Every waiting special leaves the list, locked against hits; listed in effectPiecesList when given.
  void lockAndRemoveAutoMatchPieces(std::vector<Pieces*>* effectPiecesList);
  void skipShowTime(std::vector<Pieces*>& effectPiecesList);
  int32_t getAutoMatchCount() const { return static_cast<int32_t>(_autoMatchList.size()); }
  const std::vector<Pieces*>& getAutoMatchPiecesList() const { return _autoMatchList; }

  // ---- turn bookkeeping ----
  // Recolours every chameleon of the match zone by the configured rule; whether any was listed.
  bool picesChameleon();
  // Rule 1: back and forth between the first colour and the first one drawn for it.
  void piecesChameleonType_1(std::vector<Pieces*>& chameleonPiecesList);
  // Rule 2: a random other enabled colour that makes no chain where one exists.
  void piecesChameleonType_2(std::vector<Pieces*>& chameleonPiecesList);
  void prepareIntoNextTurn();
  // Something is left to show at the end of a won level: specials to fire or steps to convert.
  bool checkNeedIntoShowTime();

  int32_t ChainMatchLockCount = 0;
  bool IntoFinalMatching = false;
  // Combo count of the turn: one more for every chain resolved.
  int32_t MatchBonus = 0;
  // Seconds before the next waiting special may fire.
  float AutoMatchTimeGap = 0.0f;
  // No special swap, tap or booster has started this turn and no cascade has begun.
  bool IsFirstNormalMatch = true;
  int32_t InCombiningCount = 0;
  int32_t InMatchingCount = 0;

  // ---- working lists (the scratch ones hold nothing between frames) ----
  std::vector<MatchChain*> horizontalMatchChains;
  std::vector<MatchChain*> verticalMatchChains;
  std::vector<MatchChain*> squareMatchChains;
  std::vector<MatchChain*> threeMatchChainList;
  std::vector<MatchChain*> createEffectMatchChainList;
  std::vector<MatchChain*> enableMatchChainList;
  std::vector<CreateRoundMatch> createRoundMatchList;
  OrderedMap<PiecesType, int32_t> normalChainMatchLockedCount;
  std::vector<MatchSwap*> effectSwapWaitMatchList;
  std::vector<Pieces*> effectDoubleClickWaitMatchList;
  std::vector<EffectRoundRecord> effectRoundRecordList;
  std::vector<Pieces*> _autoMatchList;
  std::vector<Pieces*> couldIntoAutoMatchList;
  std::vector<Pieces*> effectPiecesMatchRecordList;
  // The pieces marked by setPiecesCombieFirst, with the id they had then; resetCombieFirst drops an entry
  // once it has nothing left to reset.
  std::vector<std::pair<uint64_t, Pieces*>> combieFirstPiecesRecord;
  std::vector<CoordinateInt> _waitBearBottomIceMatchPosList;
  // Made on first use (or when the level is sized).
  std::unique_ptr<std::vector<ItemJam*>> newCreateJamList;
  // Scratch count of aimable pieces per colour, in the level's colour order.
  OrderedMap<PiecesType, int32_t> colorAimPiecesCount;
  // The flights of one firing, filled by its starter and emptied by strikeFishFly.
  std::vector<FishFlyInfo> fishFlyInfoList;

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
  // Fish in flight aimed at the item of that id (eleId not 0) or at that cell with that target type.
  int32_t getFishMatchDelayCount(int32_t column, int32_t row, MyElement eleType, uint64_t eleId) const;
  // Fish in flight aimed at that target type.
  int32_t getFishMatchDelayCountFixedType(MyElement eleType) const;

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
  bool isExistCouldMatchs();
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
  // The chains the swap would make: it is performed, detected and undone. The list is the detection's
  // own, valid until the next detection; its pooled chains are the caller's to give back.
  std::vector<MatchChain*>& getMatchChainOfSwap(MatchSwap* swap);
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
  // The cell's piece as it stands now, when it is matchable (ignoring no move) and of the colour
  // (PiecesType_None: any); null otherwise, also off the board. The trial exchanges of the move search
  // change the board, so nothing here is cached.
  Pieces* matchablePiecesAt(int32_t column, int32_t row, PiecesType piecesType) const;
  // The two swappable items of (column, row) and its right or upper neighbour make a move; the chain
  // tests read the grid of fillSwapGrid.
  bool isSwapPairMatch(ItemBase* first, ItemBase* second, int32_t column, int32_t row, bool toRight);
  // Notes, for every match-zone cell, the colour of its matchable piece (matchablePiecesAt, any colour;
  // PiecesType_None for none) and whether the cell is match-valid. A piece's matchability is read in its
  // own cell and does not depend on the middle slots, so a trial exchange is an exchange of two entries.
  void fillSwapGrid();
  // hasChainAtColumnRow and hasSquareAtColumnRow on that grid.
  bool swapGridHasChainAt(int32_t column, int32_t row) const;
  bool swapGridHasSquareAt(int32_t column, int32_t row, int32_t stepColumn, int32_t stepRow) const;
  // The director of the level, when one exists and holds this control.
  GameDirector* director() const;
  void combineColorWithColor(Pieces* piecesA, Pieces* piecesB);
  // Notes, for every match-zone cell, the piece that may join a chain now (or null).
  void fillChainGrid();
  // Rebuilds the list with the row chains (horizontal) or the column chains of the match zone.
  void detectLineMatches(bool horizontal, std::vector<MatchChain*>& chains);
  // Removes and gives back every chain of the list that shares a piece with the given one.
  void dropChainsSharingWith(std::vector<MatchChain*>& chains, MatchChain* with);
  // Hits the chain's pieces and collects the side-hit cells; the items that took hits go to matchItems.
  void hitChainPieces(MatchChain* chain, std::vector<ItemBase*>& matchItems);
  // A hit item's control is told, before and after the item's message.
  void firstElementReactions(GameDirector* owner, ItemBase* item);
  void itemElementReactions(ItemBase* item);
  void reportPiecesMatched(Pieces* pieces, const MatchInfoDef& matchInfo);
  // The item goes: out of its cell's slot or list (done by the caller), then out of the store.
  void removeMatchedItem(ItemBase* item);

  // The start of a fish combination: the shared start without hits, the record and its first message.
  void startFishCombination(DelayMatchTypeEnum delayMatchType, Pieces* first, Pieces* second,
                            Pieces* centerPieces);
  // The fish combination's shot: both pieces hit, the flights and the round launched.
  void fireFishCombination(FishWithNormalEffectMatchDelay* matchDelay, float dTime);
  // Moves one fish reservation from a cell to another (cells off the board are left alone).
  void moveFishReservation(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow);

  static inline MatchControl* s_MatchControl = nullptr;

  // Visits every chameleon on a match-valid cell, top row first, each row left to right.
  template <class Rule>
  void forEachChameleon(Rule rule);

  std::unique_ptr<MatchHandlerHorizontal> matchHandlerHorizontal;
  std::unique_ptr<MatchHandlerVertical> matchHandlerVertical;
  std::unique_ptr<MatchHandlerBomb> matchHandlerBomb;
  std::unique_ptr<MatchHandlerBombProp> matchHandlerBombProp;
  std::unique_ptr<MatchHandlerBombWithBomb> matchHandlerBombWithBomb;
  std::unique_ptr<MatchHandlerColorWithColor> matchHandlerColorWithColor;
  // One-stage or staged by the colour model of the rules the control was made under.
  std::unique_ptr<MatchHandlerColorWithNormal> matchHandlerColorWithNormal;
  std::unique_ptr<MatchHandlerColorWithEffect> matchHandlerColorWithEffect;
  void makeColorHandlers();
  std::unique_ptr<EliminateChainRoundControl> eliminateChainRoundControl;
  std::unique_ptr<EliminateEffectRoundControl> eliminateEffectRoundControl;
  std::unique_ptr<FishControl> fishControl;
  std::unique_ptr<EliminatePropUseControl> eliminatePropUseControl;
  // The cell's tag, or null off the board.
  int32_t* tagAt(int32_t column, int32_t row);

  // The match zone's chain candidates, column-major; the detectors read it.
  std::vector<Pieces*> chainGrid;
  // The colour of each grid entry (PiecesType_None where it is null): the detectors compare these.
  std::vector<uint8_t> chainColours;
  // Per grid row and per grid column: 1 where the last fill found three of a colour along that line.
  std::vector<uint8_t> chainRowMarks;
  std::vector<uint8_t> chainColumnMarks;
  // Whether the last fill found three of a colour in a row, in a column, or a 2x2 square of one colour.
  bool chainGridHasRow = false;
  bool chainGridHasColumn = false;
  bool chainGridHasSquare = false;
  int32_t chainGridColumn0 = 0;
  int32_t chainGridRow0 = 0;
  int32_t chainGridColumns = 0;
  int32_t chainGridRows = 0;
  // While set, the detectors use the grid as filled instead of filling it themselves.
  bool chainGridHeld = false;
  // The move search's grid over the match zone, column-major; fillSwapGrid.
  std::vector<uint8_t> swapColours;
  std::vector<uint8_t> swapCellValid;
  // detectPossibleSwaps: each cell's middle item where it may be swapped, else null.
  std::vector<ItemBase*> swapMovers;
  // Column-major, tagColumns x tagRows: the board in play.
  std::vector<int32_t> chessBoardMatchTag;
  int32_t tagColumns = 0;
  int32_t tagRows = 0;
  // False only while every tag is 0: set by setCBMatchTag, cleared by a clear that covers the whole grid.
  bool tagsMaybeSet = true;
};

}  // namespace MatchThree
