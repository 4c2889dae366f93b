// Starting the timed effects of specials and elements, and handing each record to its handler.
#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Elements/DrillControl.h"
#include "MatchThree/Elements/DynamiteBoxControl.h"
#include "MatchThree/Elements/JellyBombControl.h"
#include "MatchThree/Elements/JellyCakeControl.h"
#include "MatchThree/Match/BombWithBombMatchDelay.h"
#include "MatchThree/Match/BombWithLineMatchDelay.h"
#include "MatchThree/Match/ColorMatchDelay.h"
#include "MatchThree/Match/ColorWithColorMatchDelay.h"
#include "MatchThree/Match/ColorWithNormalEffectDelay.h"
#include "MatchThree/Match/DrillMatchDelay.h"
#include "MatchThree/Match/FishMatchDelay.h"
#include "MatchThree/Match/FishRoundMatchDelay.h"
#include "MatchThree/Match/FishWithNormalEffectMatchDelay.h"
#include "MatchThree/Match/HorizontalMatchDelay.h"
#include "MatchThree/Match/LineWithLineMatchDelay.h"
#include "MatchThree/Match/MagicStoneMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchHandlerBomb.h"
#include "MatchThree/Match/MatchHandlerColor.h"
#include "MatchThree/Match/MatchHandlerColorWithColor.h"
#include "MatchThree/Match/MatchHandlerHorizontal.h"
#include "MatchThree/Match/RandomPropMatchDelay.h"
#include "MatchThree/Match/SingleMatchDelay.h"
#include "MatchThree/Match/SinglePosBombMatchDelay.h"
#include "MatchThree/Match/SquareBombMatchDelay.h"
#include "MatchThree/Match/VerticalMatchDelay.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMagicStone.h"
#include "MatchThree/Model/Items/ItemRocketShell.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// ---- firing ----

void MatchControl::handleEffectPiecesMatchRecord() {
  // The list is walked by index with its size tested again on each turn, so a firing that changes
  // the list cannot leave the loop on a stale iterator.
  const std::size_t count = effectPiecesMatchRecordList.size();
  for (std::size_t i = 0; i < count && i < effectPiecesMatchRecordList.size(); ++i) {
    // Entries must be non-null pieces that are still alive, since the effect kind and the cell are
    // read from them directly.
    Pieces* pieces = effectPiecesMatchRecordList[i];
    switch (pieces->EffectType) {
      case PiecesEffect_Vertical:
        effectVerticalPiecesMatch(pieces->Column, pieces->Row, EffectSwap_None, MatchType_Vertical);
        break;
      case PiecesEffect_Horizontal:
        // A fired row special's beam carries the column beam's hit kind as well.
        effectHorizontalPiecesMatch(pieces->Column, pieces->Row, EffectSwap_None, MatchType_Vertical);
        break;
      case PiecesEffect_Bomb:
        effectBombPiecesMatch(pieces->Column, pieces->Row);
        break;
      case PiecesEffect_Fish:
        // In model 2 a fish a colour special hit sends its fish without the hit around its cell.
        effectFishPiecesMatch(PiecesType_None, pieces->Column, pieces->Row, pieces->ObjUUID(),
                              MatchConfig::Cof_MatchModel == 2 && pieces->BeColorEffectHit);
        break;
      case PiecesEffect_Color:
        // Uses up the colour a swap stored on the special. If none is stored, the special was hit
        // instead, and the firing takes a global swap lock of its own.
        fireColorPieces(pieces);
        break;
      default:
        break;
    }
  }
  // Emptied after the whole pass, not entry by entry, because releaseUnfiredColorSwap looks in
  // this list for a special that is still due to fire.
  effectPiecesMatchRecordList.clear();
}

namespace {

// Fills both arms of a beam and starts it; the swap kind only when one is given.
template <class Record>
void fillBeamArms(MatchInfoDef& first, MatchInfoDef& second, EffectSwapEnum effectSwapType,
                  MatchTypeEnum matchType) {
  // With EffectSwap_None both arms keep the swap kind the record came with; the hit kind is
  // written in either case.
  if (effectSwapType != EffectSwap_None) first.effectSwapType = second.effectSwapType = effectSwapType;
  first.matchType = second.matchType = matchType;
}

}  // namespace

// Starts a column beam as a timed record; the hits come later, when handleDelayMatch passes the
// record to its handler. The record is returned so that callers can still adjust it: swaps add
// cells to skip and replace the arm ids, and a rocket shell changes the spread gap.
VerticalMatchDelay* MatchControl::effectVerticalPiecesMatch(int32_t beginColumn, int32_t beginRow,
                                                            EffectSwapEnum effectSwapType,
                                                            MatchTypeEnum matchType) {
  auto* record = increaseDelayMatch<VerticalMatchDelay>();
  record->setData(beginColumn, beginRow, MatchConfig::Cof_VerticalMatchWaitTime_1);
  record->GapTimeEachSpread = MatchConfig::Cof_VerticalMatchGapTime;
  // Keeps the start cell from being filled while the beam runs. In a line pair this comes on top
  // of the hold the swap itself placed there.
  level->increaseStateAtColumnRow(beginColumn, beginRow, ChessBoardState_ForbidFill, 1);
  // Must come before handleHorVerMatchStart, which reads the hit kind from the first arm.
  fillBeamArms<VerticalMatchDelay>(record->matchInfoTop, record->matchInfoBottom, effectSwapType, matchType);
  handleHorVerMatchStart(beginColumn, beginRow, record);
  // A beam of a swap combination stays silent here because the combination posts one message for
  // the whole effect, with the ids its beams receive. A column prop's beam posts none here either.
  if (matchType != MatchType_PropVertical && effectSwapType == EffectSwap_None) {
    MsgVerticalMatch* msg = MsgFactory::NewMsgVerticalMatch(beginColumn, beginRow);
    msg->top_id = record->TopUUID;
    msg->bottom_id = record->BottomUUID;
    msg->Post();
  }
  return record;
}

// The row counterpart of effectVerticalPiecesMatch, with the same order of steps and the same use
// of the returned record. The hit kind is the caller's choice, so a row beam may carry
// MatchType_Vertical, as the specials and swaps here do.
HorizontalMatchDelay* MatchControl::effectHorizontalPiecesMatch(int32_t beginColumn, int32_t beginRow,
                                                                EffectSwapEnum effectSwapType,
                                                                MatchTypeEnum matchType) {
  auto* record = increaseDelayMatch<HorizontalMatchDelay>();
  record->setData(beginColumn, beginRow, MatchConfig::Cof_HorizontalMatchWaitTime_1);
  record->GapTimeEachSpread = MatchConfig::Cof_HorizontalMatchGapTime;
  level->increaseStateAtColumnRow(beginColumn, beginRow, ChessBoardState_ForbidFill, 1);
  fillBeamArms<HorizontalMatchDelay>(record->matchInfoLeft, record->matchInfoRight, effectSwapType,
                                     matchType);
  handleHorVerMatchStart(beginColumn, beginRow, record);
  // The ids are read from the record after setData, and a caller that passes a swap kind may
  // replace them afterwards, since no message has gone out with them.
  if (matchType != MatchType_PropHorizontal && effectSwapType == EffectSwap_None) {
    MsgHorizontalMatch* msg = MsgFactory::NewMsgHorizontalMatch(beginColumn, beginRow);
    msg->left_id = record->LeftUUID;
    msg->right_id = record->RightUUID;
    msg->Post();
  }
  return record;
}

// Settles for a new beam whether it attacks jam. The two arms are found through the record's kind,
// and a record that is neither row nor column is left alone.
void MatchControl::handleHorVerMatchStart(int32_t column, int32_t row, MatchEffectDelay* matchDelay) {
  if (matchDelay == nullptr) return;
  MatchInfoDef* first = nullptr;
  MatchInfoDef* second = nullptr;
  if (matchDelay->DelayMatchType() == DelayMatch_Vertical) {
    auto* vertical = static_cast<VerticalMatchDelay*>(matchDelay);
    first = &vertical->matchInfoTop;
    second = &vertical->matchInfoBottom;
  } else if (matchDelay->DelayMatchType() == DelayMatch_Horizontal) {
    auto* horizontal = static_cast<HorizontalMatchDelay*>(matchDelay);
    first = &horizontal->matchInfoLeft;
    second = &horizontal->matchInfoRight;
  } else {
    return;
  }
  handleEffectMatchCreateJam(*first, column, row, first->matchType == MatchType_PropHorizontal);
  // The start cell is judged once and the result copied, so both arms of a beam agree about jam.
  second->attackJam = first->attackJam;
}

// Starts a fired bomb special at its cell: a timed record, a hold against filling, the jam flag
// and the message. The blast itself is left to the bomb handler.
MatchEffectDelay* MatchControl::effectBombPiecesMatch(int32_t beginColumn, int32_t beginRow) {
  auto* record = increaseDelayMatch<SinglePosBombMatchDelay>();
  record->setData(DelayMatch_Bomb, beginColumn, beginRow, MatchConfig::Cof_BombMatchWaitTime_1);
  level->increaseStateAtColumnRow(beginColumn, beginRow, ChessBoardState_ForbidFill, 1);
  MatchItem* cell = level->getMatchItemSafe(beginColumn, beginRow);
  // The bomb carries jam only if its own cell has jam at this moment and nothing there breaks the
  // spread. Jam that arrives during the wait does not change the flag.
  if (cell != nullptr && cell->isHaveFixedItem(Ele_Jam) && !cell->isHaveBreakJamSpread(false)) {
    record->matchInfo.attackJam = true;
  }
  MsgFactory::NewMsgBombMatch(beginColumn, beginRow)->Post();
  return record;
}

// The prop's blast uses the same record class under another kind, which sends it to another
// handler. Unlike the special it places no hold on the cell and posts no message, and its jam test
// looks for jam alone.
MatchEffectDelay* MatchControl::effectBombPropMatch(int32_t beginColumn, int32_t beginRow) {
  auto* record = increaseDelayMatch<SinglePosBombMatchDelay>();
  record->setData(DelayMatch_BombProp, beginColumn, beginRow, MatchConfig::Cof_BombPropMatchWaitTime_1);
  MatchItem* cell = level->getMatchItemSafe(beginColumn, beginRow);
  if (cell != nullptr && cell->isHaveFixedItem(Ele_Jam)) record->matchInfo.attackJam = true;
  return record;
}

// ---- the dispatch of timed effects ----

void MatchControl::handleDelayMatch(MatchEffectDelay* record, float dTime) {
  // The kind decides which class the record is cast to, and the casts are unchecked. A record must
  // therefore carry the kind of its own class, and a new kind needs its case here before it can
  // run.
  switch (record->DelayMatchType()) {
    case DelayMatch_Horizontal:
      matchHandlerHorizontal->handleHorizontalDelayMatch(static_cast<HorizontalMatchDelay*>(record), dTime);
      break;
    case DelayMatch_Vertical:
      matchHandlerVertical->handleVerticalDelayMatch(static_cast<VerticalMatchDelay*>(record), dTime);
      break;
    case DelayMatch_Bomb:
      matchHandlerBomb->handleBombDelayMatch(static_cast<SinglePosBombMatchDelay*>(record), dTime);
      break;
    case DelayMatch_BombProp:
      matchHandlerBombProp->handleBombPropDelayMatch(static_cast<SinglePosBombMatchDelay*>(record), dTime);
      break;
    case DelayMatch_BombWithBomb:
      matchHandlerBombWithBomb->handleBombWithBombDelayMatch(static_cast<BombWithBombMatchDelay*>(record),
                                                             dTime);
      break;
    case DelayMatch_LineWithLine:
      handleLineWithLineDelayMatch(static_cast<LineWithLineMatchDelay*>(record), dTime);
      break;
    case DelayMatch_BombWithLine:
      handleBombWithLineDelayMatch(static_cast<BombWithLineMatchDelay*>(record), dTime);
      break;
    case DelayMatch_ColorWithColor:
      matchHandlerColorWithColor->handleColorWithColorDelayMatch(
          static_cast<ColorWithColorMatchDelay*>(record), dTime);
      break;
    case DelayMatch_Color:
      // Which colour handler this reaches depends on the model chosen in makeColorHandlers.
      matchHandlerColorWithNormal->handleColorDelayMatch(static_cast<ColorMatchDelay*>(record), dTime);
      break;
    case DelayMatch_ColorWithNormalEffect:
      matchHandlerColorWithEffect->handleColorWithNormalEffectDelayMatch(
          static_cast<ColorWithNormalEffectDelay*>(record), dTime);
      break;
    case DelayMatch_Single:
      handleSingleDelayMatch(static_cast<SingleMatchDelay*>(record), dTime);
      break;
    case DelayMatch_MagicStone:
      handleMagicStoneBombDelayMatch(static_cast<MagicStoneMatchDelay*>(record), dTime);
      break;
    case DelayMatch_RandomMatchProp:
      handleRandomMatchPropDelayMatch(static_cast<RandomPropMatchDelay*>(record), dTime);
      break;
    case DelayMatch_Fish:
      handleFishDelayMatch(static_cast<FishMatchDelay*>(record), dTime);
      break;
    case DelayMatch_FishRound:
      handleFishRoundDelayMatch(static_cast<FishRoundMatchDelay*>(record), dTime);
      break;
    // The three fish pairs share one record class, so the kind alone tells their handlers apart.
    case DelayMatch_FishWithLine:
      handleFishWithLineDelayMatch(static_cast<FishWithNormalEffectMatchDelay*>(record), dTime);
      break;
    case DelayMatch_FishWithFish:
      handleFishWithFishDelayMatch(static_cast<FishWithNormalEffectMatchDelay*>(record), dTime);
      break;
    case DelayMatch_FishWithBomb:
      handleFishWithBombDelayMatch(static_cast<FishWithNormalEffectMatchDelay*>(record), dTime);
      break;
    case DelayMatch_JellyCakeBomb:
    case DelayMatch_JellyBombBomb:
    case DelayMatch_DynamiteBoxExplode:
      handleSquareBlastDelayMatch(static_cast<SquareBombMatchDelay*>(record), dTime);
      break;
    case DelayMatch_Drill: {
      GameDirector* owner = director();
      if (DrillControl* drills = owner != nullptr ? owner->getDrillControl() : nullptr) {
        drills->handleDrillMatchDelay(static_cast<DrillMatchDelay*>(record), dTime);
      } else {
        // Nobody plays this strike: it ends at once rather than hold the turn for good.
        record->MatchComplete = true;
      }
      break;
    }
    default:
      // Kinds whose handlers are not built yet wait.
      break;
  }
}

// Finds the control that plays a cake, jelly bomb or dynamite blast. All three are used through
// SquareBlastControl, so one call serves them, and a missing director or control ends the record.
void MatchControl::handleSquareBlastDelayMatch(SquareBombMatchDelay* record, float dTime) {
  GameDirector* owner = director();
  SquareBlastControl* control = nullptr;
  if (owner != nullptr) {
    switch (record->DelayMatchType()) {
      case DelayMatch_JellyCakeBomb:
        control = owner->getJellyCakeControl();
        break;
      case DelayMatch_JellyBombBomb:
        control = owner->getJellyBombControl();
        break;
      // The dispatch sends three kinds here, so this branch means the dynamite box. A further kind
      // added to the dispatch would land here too unless it gets its own case.
      default:
        control = owner->getDynamiteBoxControl();
        break;
    }
  }
  if (control != nullptr) {
    control->handleMatchDelay(record, dTime);
  } else {
    // Nobody plays this blast: it ends at once rather than hold the turn for good.
    record->MatchComplete = true;
  }
}

// ---- colour aim ----

bool MatchControl::isPiecesCouldAimedByColorEffect(Pieces* pieces) const {
  // The null test comes first because the other tests read the piece. Pieces without a base colour
  // and pieces already being matched are no targets.
  if (pieces == nullptr || !pieces->isBaseColorTypePieces() || !pieces->isMatchStateNone()) return false;
  // A piece that is moving in a swap, being combined or locked by another effect belongs to that
  // action, so it is neither counted nor aimed at.
  if (pieces->BeInSwapping || pieces->BeInCombining || pieces->isBeEffectMatchLocked()) return false;
  const int32_t column = pieces->Column;
  const int32_t row = pieces->Row;
  if (!level->isMatchValidAtColumnRow(column, row)) return false;
  MatchItem* cell = level->getMatchItemSafe(column, row);
  // The piece can be fine in itself and still be out of reach, when something lies over it in the
  // cell.
  if (cell == nullptr || cell->isHaveOverCoverPieces()) return false;
  return !level->getExistStateAtColumnRow(column, row, ChessboardState_WaitSwallow);
}

// Counts the pieces of each normal colour that can be aimed at and returns the two most frequent
// colours. Colours locked by another colour effect are passed over, as are those a mission still
// needs when needExcludeMission is set.
bool MatchControl::getColorAimPiecesType(PiecesType& maxCountType1, PiecesType& maxCountType2,
                                         bool needExcludeMission) {
  colorAimPiecesCount.clear();
  // Every normal colour starts at zero, so a colour with no piece to aim at still takes part and
  // can win if nothing better is left.
  for (PiecesType colour : level->NormalPiecesTypeOrder) colorAimPiecesCount[colour] = 0;
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      MatchItem* cell = level->getMatchItemSafe(column, row);
      Pieces* pieces = cell != nullptr ? cell->getMidOrderPieces() : nullptr;
      if (!isPiecesCouldAimedByColorEffect(pieces)) continue;
      // A colour outside NormalPiecesTypeOrder has no entry, so its pieces are not counted.
      if (int32_t* count = colorAimPiecesCount.tryGet(pieces->PiecesType)) ++*count;
    }
  }
  PiecesType best = PiecesType_None;
  PiecesType second = PiecesType_None;
  // Starting below zero lets a colour with a count of 0 be chosen.
  int32_t bestCount = -1;
  int32_t secondCount = -1;
  for (const auto& [colour, count] : colorAimPiecesCount) {
    if (needExcludeMission && level->getPiecesNecessaryNum(colour) > 0) continue;
    if (level->isPiecesTypeBeColorAimLocked(colour)) continue;
    // Counts of 5, 7, 7, 3 met in this order give: 5 leads, the first 7 takes over and 5 drops to
    // second, the other 7 ties and becomes second, 3 changes nothing. On a tie the colour met
    // first stays best.
    if (count > bestCount) {
      second = best;
      secondCount = bestCount;
      best = colour;
      bestCount = count;
    } else if (count == bestCount || count > secondCount) {
      second = colour;
      secondCount = count;
    }
  }
  maxCountType1 = best;
  maxCountType2 = second;
  // Reports the best colour only. With a single eligible colour the result is true while
  // maxCountType2 is PiecesType_None.
  return best != PiecesType_None;
}

// For callers that need one colour; gives PiecesType_None when every colour is locked or excluded.
PiecesType MatchControl::getColorAimPiecesType(bool needExcludeMission) {
  PiecesType best = PiecesType_None;
  PiecesType second = PiecesType_None;
  getColorAimPiecesType(best, second, needExcludeMission);
  return best;
}

// ---- element effects ----

void MatchControl::checkMagicStoneShowMagic(ItemMagicStone* magicStone) {
  // The flag asks for the blast. handleMagicStoneBombDelayMatch clears it when the show ends, and
  // until it is set again this method does nothing.
  if (magicStone == nullptr || !magicStone->NeedShowMagic) return;
  auto* record = increaseDelayMatch<MagicStoneMatchDelay>();
  record->setData(magicStone->Column, magicStone->Row, magicStone, MatchConfig::Cof_MagicStoneBombGapTime,
                  MatchConfig::Cof_MagicStoneMatchWaitTime);
  // Eight cells in a triangle on the side the stone faces: four beside it, three in the next line
  // and one at the tip. A stone at (4, 5) facing Top reaches columns 2, 3, 5 and 6 of row 5,
  // columns 3 to 5 of row 6, and (4, 7). Its own cell is not in the table.
  static constexpr CoordinateInt kTop[] = {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}};
  static constexpr CoordinateInt kRight[] = {{0, 2}, {0, 1}, {0, -1}, {0, -2},
                                             {1, 1}, {1, 0}, {1, -1}, {2, 0}};
  static constexpr CoordinateInt kDown[] = {{-2, 0},  {-1, 0}, {1, 0},  {2, 0},
                                            {-1, -1}, {0, -1}, {1, -1}, {0, -2}};
  static constexpr CoordinateInt kLeft[] = {{0, 2},  {0, 1},  {0, -1},  {0, -2},
                                            {-1, 1}, {-1, 0}, {-1, -1}, {-2, 0}};
  const CoordinateInt* offsets = nullptr;
  switch (magicStone->Direction) {
    case Direction_Top:
      offsets = kTop;
      break;
    case Direction_Right:
      offsets = kRight;
      break;
    case Direction_Down:
      offsets = kDown;
      break;
    case Direction_Left:
      offsets = kLeft;
      break;
    default:
      break;
  }
  // The bound is the length of the tables, so all four must keep eight entries. With an unknown
  // direction offsets stays null, and the record runs its time with no cells.
  for (int32_t i = 0; offsets != nullptr && i < 8; ++i) {
    const int32_t column = magicStone->Column + offsets[i].column;
    const int32_t row = magicStone->Row + offsets[i].row;
    if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row) ||
        !level->isExistTile(column, row)) {
      continue;
    }
    MatchItem* cell = level->getMatchItemSafe(column, row);
    // Cells are chosen now and hit later from the stored list, so something that moves into an
    // unlisted cell during the wait is not hit.
    if (cell != nullptr && cell->isHaveNeedEffectMatchItem(MatchType_MagicStone)) {
      record->willMatchList.push_back(CoordinateInt{column, row});
    }
  }
  // The message is given the address of the record's own list, so the list has to be filled before
  // this.
  MsgFactory::NewMsgMagicStoneBombStart(magicStone, &record->willMatchList)->Post();
}

// Gives each target its own short timed hit. An item named by id is kept from dropping in the
// meantime, so that it is still in its cell when the hit lands.
void MatchControl::eleStrikeMatch_MagicBox(
    const std::vector<std::pair<CoordinateInt, uint64_t>>& targetPosList) {
  for (const auto& [cell, id] : targetPosList) {
    auto* record = increaseDelayMatch<SingleMatchDelay>();
    record->setData(cell.column, cell.row, MatchConfig::Cof_MagicBoxHandleMatchTime);
    // This kind makes handleSingleDelayMatch take one ChessBoardState_SingleMatch off the cell.
    // The count is not added here, so it must be in place before this call.
    record->matchInfo.matchType = MatchType_MagicBox;
    // An id of 0 means the target has no item to hold; its cell is still hit.
    if (id == 0) continue;
    if (ItemBase* item = level->getElementById<ItemBase>(id)) {
      item->increaseDropLock();
      // Stored only once the item was found and locked, so the later release matches a lock that
      // was really taken.
      record->LockMoveItemID = id;
    }
  }
}

// Fires a beam from the shell's cell along the direction it was placed in; another placement fires
// nothing.
void MatchControl::eleStrikeMatch_RocketShell(ItemRocketShell* rocketShell) {
  if (rocketShell == nullptr) return;
  if (rocketShell->PlaceType == Place_Vertical) {
    // The beam starts with the ordinary spread gap, which is replaced on the returned record
    // before its handler runs.
    effectVerticalPiecesMatch(rocketShell->Column, rocketShell->Row, EffectSwap_None, MatchType_Vertical)
        ->GapTimeEachSpread = MatchConfig::Cof_RocketGapTimeEachSpread;
  } else if (rocketShell->PlaceType == Place_Horizontal) {
    effectHorizontalPiecesMatch(rocketShell->Column, rocketShell->Row, EffectSwap_None, MatchType_Vertical)
        ->GapTimeEachSpread = MatchConfig::Cof_RocketGapTimeEachSpread;
  }
}

// Waits out the delay, hits the one cell and completes. A magic box hit then also gives back the
// cell state and the drop lock of its target.
void MatchControl::handleSingleDelayMatch(SingleMatchDelay* matchDelay, float dTime) {
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return;
  const int32_t column = matchDelay->OriginalColumn;
  const int32_t row = matchDelay->OriginalRow;
  fixedPosHappenEffectMatch(matchDelay->matchInfo, column, row, true);
  // Set before the early return below, so that hits of other kinds finish as well.
  matchDelay->MatchComplete = true;
  if (matchDelay->matchInfo.matchType != MatchType_MagicBox) return;
  level->decreaseStateAtColumnRow(column, row, ChessBoardState_SingleMatch, 1);
  if (matchDelay->LockMoveItemID != 0) {
    // The item is looked up again by id instead of through a kept pointer, because it may be gone
    // after the wait or after the hit above.
    if (ItemBase* item = level->getElementById<ItemBase>(matchDelay->LockMoveItemID))
      item->decreaseDropLock();
  }
}

// The delay and the total duration count down together, so the duration includes the delay. With a
// delay of 0.5, a duration of 1.0 and ticks of 0.25, the cells are hit on the second tick and the
// record completes on the fourth.
void MatchControl::handleMagicStoneBombDelayMatch(MagicStoneMatchDelay* matchDelay, float dTime) {
  const bool blasted = matchDelay->BombComplete;
  matchDelay->DurationTime -= dTime;
  if (!blasted) {
    matchDelay->DelayTime -= dTime;
    if (matchDelay->DelayTime > 0.0f) return;
    for (std::size_t i = 0; i < matchDelay->willMatchList.size(); ++i) {
      const CoordinateInt cell = matchDelay->willMatchList[i];
      fixedPosHappenEffectMatch(matchDelay->matchInfo, cell.column, cell.row, true);
    }
    // Moves the record to its second phase. It completes on a later tick at the earliest, even
    // when the duration has already run out.
    matchDelay->BombComplete = true;
  } else if (matchDelay->DurationTime <= 0.0f) {
    if (matchDelay->magicStone != nullptr) matchDelay->magicStone->NeedShowMagic = false;
    matchDelay->MatchComplete = true;
  }
}

// Hits all the chosen cells on the same tick, once the single delay is over.
void MatchControl::handleRandomMatchPropDelayMatch(RandomPropMatchDelay* matchDelay, float dTime) {
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return;
  for (std::size_t i = 0; i < matchDelay->randomMatchPosList.size(); ++i) {
    const CoordinateInt cell = matchDelay->randomMatchPosList[i];
    fixedPosHappenEffectMatch(matchDelay->matchInfo, cell.column, cell.row, false);
    // One count comes off for each list entry, so each entry needs one count added beforehand, a
    // cell listed twice needing two.
    level->decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch, 1);
  }
  matchDelay->MatchComplete = true;
}

void MatchControl::createBalloonBombMatch(Pieces* balloonPieces, float delayTime) {
  (void)balloonPieces;
  (void)delayTime;
}

// ---- chameleons ----

bool MatchControl::picesChameleon() {
  // The list is borrowed from the level's pool and emptied before use, as well as before it goes
  // back, so that no pieces of an earlier use are taken for changed ones.
  std::vector<Pieces*>* changed = level->spawnPiecesList();
  changed->clear();
  if (MatchConfig::Cof_ChameleonType == 1) {
    piecesChameleonType_1(*changed);
  } else {
    piecesChameleonType_2(*changed);
  }
  // Kept in a variable because the list is emptied before the return. It is true when a chameleon
  // was handled, even one that found no other colour.
  const bool any = !changed->empty();
  if (any) {
    if (MatchConfig::Cof_ChameleonType == 1) MatchBonus = 0;
    MsgFactory::NewMsgChameleonEffect(changed)->Post();
  }
  changed->clear();
  level->despawnPiecesList(changed);
  return any;
}

// Calls the rule for each chameleon in a valid cell, from the highest row down and from left to
// right within a row. The order matters for rules that look at the board, since later pieces see
// the colours given to earlier ones.
template <class Rule>
void MatchControl::forEachChameleon(Rule rule) {
  for (int32_t row = MatchDataPool::MZ_EndRow; row >= MatchDataPool::MZ_StartRow; --row) {
    for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
      MatchItem* cell = level->getMatchItemSafe(column, row);
      Pieces* pieces = cell != nullptr ? cell->getMidOrderPieces() : nullptr;
      if (pieces == nullptr || pieces->EffectType != PiecesEffect_Chameleon) continue;
      if (!level->isMatchValidAtColumnRow(column, row)) continue;
      rule(pieces);
    }
  }
}

// Lets a chameleon switch between two colours. The first change draws a random second colour;
// later changes take the colour before the current one from the piece's history.
void MatchControl::piecesChameleonType_1(std::vector<Pieces*>& chameleonPiecesList) {
  forEachChameleon([&](Pieces* pieces) {
    if (!pieces->chameleonTypeList) pieces->chameleonTypeList.emplace();
    std::vector<PiecesType>& history = *pieces->chameleonTypeList;
    // The starting colour is recorded first, so that the second change can return to it.
    if (history.empty()) history.push_back(pieces->PiecesType);
    PiecesType next = pieces->PiecesType;
    if (history.size() > 1) {
      // The last entry is the present colour, the one before it the previous colour. A history of
      // red, blue gives red and grows to red, blue, red; the next change then gives blue.
      next = history[history.size() - 2];
    } else if (std::any_of(level->NormalPiecesTypeOrder.begin(), level->NormalPiecesTypeOrder.end(),
                           [&](PiecesType colour) {
                             const bool* enabled = level->normalPiecesTypeEnable.tryGet(colour);
                             return colour != pieces->PiecesType && enabled != nullptr && *enabled;
                           })) {
      // Only drawn when another colour can come up; with none the piece keeps its colour.
      do {
        next = level->randomGetPiecesType(false);
      } while (next == pieces->PiecesType);
    }
    pieces->PiecesType = next;
    history.push_back(next);
    chameleonPiecesList.push_back(pieces);
  });
}

// Gives each chameleon a random enabled colour other than its own, preferring one that forms no
// chain where it stands.
void MatchControl::piecesChameleonType_2(std::vector<Pieces*>& chameleonPiecesList) {
  forEachChameleon([&](Pieces* pieces) {
    std::vector<PiecesType>* candidates = level->spawnPiecesTypeList();
    candidates->clear();
    for (PiecesType colour : level->NormalPiecesTypeOrder) {
      const bool* enabled = level->normalPiecesTypeEnable.tryGet(colour);
      if (enabled != nullptr && *enabled && colour != pieces->PiecesType) candidates->push_back(colour);
    }
    // Draws without putting back: from three candidates, a colour that would form a chain is
    // removed and the next draw is among two. The loop therefore ends, and if every candidate
    // forms a chain the last one tried stays. With no candidates the piece keeps its colour.
    while (!candidates->empty()) {
      const int32_t pick = MatchDataPool::RandomInt(0, static_cast<int32_t>(candidates->size()) - 1);
      // The colour is put on the piece before the test, because hasChainAtColumnRow is given just
      // the cell and has to find the new colour on the board.
      pieces->PiecesType = (*candidates)[static_cast<std::size_t>(pick)];
      if (!hasChainAtColumnRow(pieces->Column, pieces->Row)) break;
      candidates->erase(candidates->begin() + pick);
    }
    candidates->clear();
    level->despawnPiecesTypeList(candidates);
    // Listed even if the colour did not change, so picesChameleon still posts its message for this
    // piece.
    chameleonPiecesList.push_back(pieces);
  });
}

}  // namespace MatchThree
