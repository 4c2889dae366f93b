/*
 * Two colour bomb effects run here as timed step machines over delay records. A start method
 * creates the record; the delay handler, called with the elapsed time, moves it on through
 * matchStep, and both share sendRays for the launch wait and the sending. Rays refer to their
 * targets by id and the piece is looked up again whenever it is needed, because it may be gone or
 * replaced by then. The plain bomb keeps its targets locked and strikes them together at the end,
 * while the bomb with a special converts each one on arrival. The locks and colour marks taken on
 * the way must be given back exactly once, which is why a finished record goes to step -1.
 */
#include "MatchThree/Match/MatchHandlerColorV2.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Match/ColorMatchDelay.h"
#include "MatchThree/Match/ColorWithNormalEffectDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Scans the match zone top row first, each row left to right, for candidates of the colour, resting ones
// and falling ones apart, and draws one: among the resting ones when there are any.
template <class Accept>
Pieces* drawTarget(MatchDataPool* level, MatchControl* match, PiecesType colour, std::vector<Pieces*>& inMove,
                   std::vector<Pieces*>& noneMove, Accept accept) {
  // The lists are scratch members of the calling handler, so what an earlier scan left in them has
  // to go before anything can return.
  inMove.clear();
  noneMove.clear();
  // Null is also what sendRays reads as no target left, so an effect without a colour ends instead
  // of waiting.
  if (colour == PiecesType_None) return nullptr;
  for (int32_t row = MatchDataPool::MZ_EndRow; row >= MatchDataPool::MZ_StartRow; --row) {
    for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
      MatchItem* cell = level->getMatchItemSafe(column, row);
      Pieces* pieces = cell != nullptr ? cell->getMidOrderPieces() : nullptr;
      if (pieces == nullptr || pieces->PiecesType != colour ||
          !match->isPiecesCouldAimedByColorEffect(pieces))
        continue;
      // The handler's own test runs last, only for pieces that already have the right colour and
      // can be aimed at.
      if (!accept(pieces, column, row)) continue;
      (pieces->isDropStateNone() ? noneMove : inMove).push_back(pieces);
    }
  }
  // Falling pieces count only when no resting one was found: with 3 resting and 5 falling the draw
  // is over indexes 0 to 2 of the resting list. The empty check comes first because the upper
  // bound would otherwise be -1.
  std::vector<Pieces*>& from = noneMove.empty() ? inMove : noneMove;
  if (from.empty()) return nullptr;
  return from[static_cast<std::size_t>(MatchDataPool::RandomInt(0, static_cast<int32_t>(from.size()) - 1))];
}

// The launch wait (step 0) and the ray sending (step 1) of a staged colour bomb: one ray an interval until
// no target is left and every ray sent has arrived. A super light ball then takes a second colour once
// (onSecondColour runs as it does); otherwise true, and the caller ends the sending.
template <class Handler, class Delay, class OnSecondColour>
bool sendRays(Handler& handler, MatchDataPool* level, Delay* matchDelay, float dTime,
              OnSecondColour onSecondColour) {
  // The call that ends the launch wait only changes the step. DelayTime is left at or below zero,
  // so the next call sends the first ray without waiting an interval.
  if (matchDelay->matchStep == 0) {
    matchDelay->DelayTime -= dTime;
    if (matchDelay->DelayTime <= 0.0f) matchDelay->matchStep = 1;
    return false;
  }
  // A bomb that started without a colour gets it here, when the sending begins, and so chooses
  // from the board as it is after the launch wait.
  if (matchDelay->getAimPiecesType() == PiecesType_None) handler.tryFindColorAimPiecesType(matchDelay);
  // Rays in flight are moved on before the interval test, so they also advance on calls that send
  // nothing.
  const bool allArrived = handler.handleTargetPieces(matchDelay, dTime);
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return false;
  // The draw has to stand first in this condition: it is what sends the next ray, and testing
  // allArrived before it would stop the sending while any ray is still flying. With no target but
  // rays in flight, the draw is tried again after each interval, so a piece that becomes a
  // candidate meanwhile is still taken.
  if (handler.randomGetTargetPieces(matchDelay) == nullptr && allArrived) {
    // aimIndex goes from 0 to 1 with the second colour, and this test then fails, so there is no
    // third. If no second colour can be found the sending ends at once.
    if (matchDelay->getAimPiecesType() != PiecesType_None && matchDelay->aimIndex == 0 &&
        level->IsSuperLightBall && handler.tryFindColorAimPiecesType(matchDelay) != PiecesType_None) {
      ++matchDelay->aimIndex;
      onSecondColour();
      matchDelay->DelayTime = MatchConfig::Cof_ColorMatchEmitInterval;
      return false;
    }
    return true;
  }
  // The interval is set afresh, not added to what is left, so one call sends at most one ray: with
  // an interval of 0.1 and a call of 0.35 the surplus is dropped.
  matchDelay->DelayTime = MatchConfig::Cof_ColorMatchEmitInterval;
  return false;
}

// The colour chosen for a staged effect joins its aim list, marked and with its chains held.
PiecesType addAimColour(MatchDataPool* level, MatchControl* match, ColorAimMatchDelay* record,
                        bool needExcludeMission) {
  // A colour enters the list together with one mark and one chain lock. None leaves the record and
  // both locks untouched.
  const PiecesType colour = match->getColorAimPiecesType(needExcludeMission);
  if (colour == PiecesType_None) return colour;
  record->addAimPiecesType(colour);
  level->lockPiecesTypeBeColorAim(colour);
  match->increaseNormalChainMatchLock(colour);
  return colour;
}

// Room for every piece of the board in the two candidate lists.
void reserveCandidates(std::vector<Pieces*>& inMove, std::vector<Pieces*>& noneMove, std::size_t cells) {
  inMove.reserve(cells);
  noneMove.reserve(cells);
}

// Undoes one mark and one chain lock for each colour in the list, so each entry must have had both
// taken exactly once, whether by addAimColour or at the start of the effect.
void releaseAimColours(MatchDataPool* level, MatchControl* match, const ColorAimMatchDelay* record) {
  for (PiecesType colour : record->aimPiecesTypeList) {
    level->unlockPiecesTypeBeColorAim(colour);
    match->decreaseNormalChainMatchLock(colour);
  }
}

}  // namespace

// ---- plain staged bomb ----

void MatchHandlerColorWithNormalV2::effectColorPiecesMatch(Pieces* colorPieces, PiecesType piecesType) {
  // Nothing is struck here: the method only sets up the record that handleColorDelayMatch works
  // through. A piecesType of None leaves the colour open until sendRays chooses one.
  if (colorPieces == nullptr) return;
  auto* record = match->increaseDelayMatch<ColorMatchDelay>();
  record->setData(colorPieces->Column, colorPieces->Row, piecesType, colorPieces->ObjUUID(),
                  MatchConfig::Cof_ColorMatchLaunchToEmitDelay);
  record->colorPieces = colorPieces;
  // The swap marked the colour; its chains are held from here.
  if (piecesType != PiecesType_None) match->increaseNormalChainMatchLock(piecesType);
  MatchItem* home = level->getMatchItemSafe(colorPieces->Column, colorPieces->Row);
  // The flag sits in the record's matchInfo, which handleColorMatchEnd copies for each target, so
  // a bomb standing on jam passes it on to every hit.
  if (home != nullptr && home->isHaveFixedItem(Ele_Jam)) record->matchInfo.attackJam = true;
  MsgFactory::NewMsgColorMatchLaunch(colorPieces)->Post();
  // The bomb's process time is held at the maximum for the length of the effect;
  // handleColorMatchEnd replaces it with the normal match time.
  colorPieces->MatchProcessTime = MatchConfig::MaxTimeProcess;
}

// One scan can put as many pieces as the board holds into either list, so both get full room up
// front and the draws need not allocate during play.
void MatchHandlerColorWithNormalV2::reserveForLevel(std::size_t cells) {
  MatchHandlerColorWithNormal::reserveForLevel(cells);
  reserveCandidates(inMovePiecesList, noneMovePiecesList, cells);
}

// Mission colours are not excluded for the plain bomb, whatever the match model.
PiecesType MatchHandlerColorWithNormalV2::tryFindColorAimPiecesType(ColorMatchDelay* matchDelay) {
  return addAimColour(level, match, matchDelay, false);
}

// The ray stores the match identifier current at its sending, so rays of a first and a second
// colour keep different ones, and whether the target was covered at that moment.
Pieces* MatchHandlerColorWithNormalV2::randomGetTargetPieces(ColorMatchDelay* matchDelay) {
  Pieces* pieces = drawTarget(
      level, match, matchDelay->getAimPiecesType(), inMovePiecesList, noneMovePiecesList,
      [this](Pieces*, int32_t column, int32_t row) { return level->isMatchValidAtColumnRow(column, row); });
  if (pieces == nullptr) return nullptr;
  matchDelay->willMatchRecordList.emplace_back(
      pieces->Column, pieces->Row, pieces->ObjUUID(), matchDelay->getMatchUUID(),
      colorTargetHasCover(level->getMatchItemSafe(pieces->Column, pieces->Row)));
  // These locks outlast the ray's arrival. They are held until handleColorMatchEnd, so a struck
  // target stays where it is until the common burst.
  lockColorTarget(pieces, true);
  MsgFactory::NewMsgColorMatchJoinEmit(matchDelay->ColorPiecesID, pieces)->Post();
  return pieces;
}

// With no rays the result is true, which lets an effect that found no target finish.
bool MatchHandlerColorWithNormalV2::handleTargetPieces(ColorMatchDelay* matchDelay, float dTime) {
  bool allArrived = true;
  for (RecordColorMatch& ray : matchDelay->willMatchRecordList) {
    if (ray.hadHandle) continue;
    ray.delayTime += dTime;
    if (ray.delayTime < MatchConfig::Cof_ColorMatchEmitFlyTime) {
      allArrived = false;
      continue;
    }
    // Set before the target is checked, so a ray whose piece has gone or is already being matched
    // still counts as arrived and cannot hold up the effect. Its locks are not touched here;
    // handleColorMatchEnd returns them if the piece still exists.
    ray.hadHandle = true;
    Pieces* pieces = level->getPiecesWithID(ray.piecesID);
    if (pieces == nullptr || !pieces->isMatchStateNone()) continue;
    const bool beCovered = reachTarget(pieces, matchDelay);
    MsgFactory::NewMsgColorMatchJoinReach(matchDelay->ColorPiecesID, pieces, beCovered)->Post();
  }
  return allArrived;
}

// Steps 0 and 1 launch and send, 2 waits after the last arrival, 3 bursts and -1 is finished. A
// second colour refreshes the match identifier, so its rays form a match of their own.
void MatchHandlerColorWithNormalV2::handleColorDelayMatch(ColorMatchDelay* matchDelay, float dTime) {
  switch (matchDelay->matchStep) {
    case 0:
    case 1:
      if (!sendRays(*this, level, matchDelay, dTime, [matchDelay] { matchDelay->refreshMatchUUID(); }))
        return;
      matchDelay->matchStep = 2;
      matchDelay->DelayTime = MatchConfig::Cof_ColorMatchEmitOverToBurstDelay;
      MsgFactory::NewMsgColorMatchJoinOver(matchDelay->ColorPiecesID,
                                           static_cast<int32_t>(matchDelay->willMatchRecordList.size()))
          ->Post();
      return;
    case 2:
      matchDelay->DelayTime -= dTime;
      if (matchDelay->DelayTime > 0.0f) return;
      matchDelay->matchStep = 3;
      // With rays sent the burst comes on the next tick; with none after one more wait.
      if (matchDelay->willMatchRecordList.empty())
        matchDelay->DelayTime = MatchConfig::Cof_ColorMatchEmitOverToBurstDelay;
      return;
    case 3:
      matchDelay->DelayTime -= dTime;
      if (matchDelay->DelayTime > 0.0f) return;
      // The end gives back locks, so it must run once; step -1 sends later calls to the default
      // branch.
      handleColorMatchEnd(matchDelay);
      matchDelay->matchStep = -1;
      return;
    default:
      return;
  }
}

void MatchHandlerColorWithNormalV2::handleColorMatchEnd(ColorMatchDelay* matchDelay) {
  const bool model2 = MatchConfig::Cof_MatchModel == 2;
  // The end message is given the address of this member, not a list local to the method, so the
  // ids remain in place until the next burst clears them.
  struckIdList.clear();
  for (const RecordColorMatch& ray : matchDelay->willMatchRecordList) {
    Pieces* pieces = level->getPiecesWithID(ray.piecesID);
    if (pieces == nullptr) continue;
    // The effect match lock has to be off before tryMakePiecesMatch is called on the same piece
    // below. Giving the locks back ahead of the checks also covers targets that are then skipped.
    unlockColorTarget(pieces, true);
    // A target another effect is already taking keeps nothing locked but is not struck again.
    if (!pieces->isMatchStateNone()) continue;
    // The id is noted before the hit, so pieces that are being combined, or that survive the hit,
    // are reported as struck too.
    struckIdList.push_back(ray.piecesID);
    if (!pieces->BeInCombining) {
      MatchInfoDef hit = matchDelay->matchInfo;
      // The ray's identifier replaces the record's, which after a second colour no longer fits the
      // rays of the first.
      hit.matchUUID = ray.matchUUID;
      match->tryMakePiecesMatch(pieces, hit);
      // In match model 2 a hit is recorded only if it took effect, that is if the piece has left
      // its idle match state or its idle recover state.
      if (model2 && (!pieces->isMatchStateNone() || !pieces->isMatchRecoverStateNone())) {
        match->tryRecordColorEffectRoundMatch(pieces, hit);
      }
    }
    // A piece that is still idle stays on the board, so the colour-hit mark set on arrival is
    // cleared again.
    if (pieces->isMatchStateNone()) pieces->BeColorEffectHit = false;
  }
  // The bomb is looked up by id and may be gone, in which case its record and its process time are
  // skipped but the rest of the ending still runs. Its own record gets a new identifier, apart
  // from those of the targets.
  Pieces* bomb = level->getPiecesWithID(matchDelay->ColorPiecesID);
  if (model2 && bomb != nullptr) {
    MatchInfoDef hit = matchDelay->matchInfo;
    hit.matchUUID = MatchUUIDCreator::getInstance().getUUID();
    match->tryRecordColorEffectRoundMatch(bomb, hit);
  }
  // The colours are freed only after all hits, so no chain of the aimed colour can start in the
  // middle of the burst.
  releaseAimColours(level, match, matchDelay);
  MsgFactory::NewMsgColorMatchOver(matchDelay->ColorPiecesID, &struckIdList)->Post();
  if (bomb != nullptr) bomb->MatchProcessTime = MatchConfig::Cof_PiecesMatchNeedTime;
  level->decreaseGlobalSwapLock();
  matchDelay->MatchComplete = true;
}

// ---- staged colour bomb with a special ----

void MatchHandlerColorWithEffectV2::lockPieces(Pieces* pieces) { lockColorTarget(pieces, true); }

// chainLock keeps its default of true, so all four locks taken by lockPieces are returned.
void MatchHandlerColorWithEffectV2::unlockPieces(Pieces* pieces) { unlockColorTarget(pieces, true); }

void MatchHandlerColorWithEffectV2::swapEffectColorWithEffectMatch(Pieces* colorPieces, Pieces* otherPieces,
                                                                   PiecesType aimPiecesType,
                                                                   Pieces* dragPieces) {
  if (colorPieces == nullptr || otherPieces == nullptr) return;
  // The special always ends where the drag went to, the colour bomb where it came from.
  if (otherPieces != dragPieces) level->performSwap(colorPieces, otherPieces);
  // The base runs after the exchange above, so it works with the cells the two pieces finally
  // stand in.
  MatchHandlerColorWithEffect::swapEffectColorWithEffectMatch(colorPieces, otherPieces, aimPiecesType,
                                                              dragPieces);
  // Set after the base call so that this value is the one that stands. Unlike the plain bomb, this
  // one is not held to the end of the effect; the later steps refer to it only by its id.
  colorPieces->MatchProcessTime = 0.032f;
}

void MatchHandlerColorWithEffectV2::handleColorWithEffectMakeMatchDelay(Pieces* colorPieces,
                                                                        Pieces* otherPieces,
                                                                        PiecesType aimPiecesType,
                                                                        EffectSwapEnum swapType,
                                                                        bool existJamCreate) {
  // The swapped special is handled like a converted target: marked, put into the auto-match and
  // locked. The record also keeps it for the message sent when the rays are over.
  auto* record = match->increaseDelayMatch<ColorWithNormalEffectDelay>();
  record->setData(swapType, colorPieces->ObjUUID(), aimPiecesType);
  record->DelayTime = MatchConfig::Cof_ColorMatchLaunchToEmitDelay;
  record->effectPieces = otherPieces;
  if (existJamCreate) record->matchInfo.attackJam = true;
  MsgFactory::NewMsgColorWithEffectMatchLaunch(colorPieces, otherPieces)->Post();
  // The auto-match gap stays at the maximum while rays are out, so the specials collect in the
  // queue; handleColorWithEffectMatchEnd sets the short delay that starts them.
  match->AutoMatchTimeGap = MatchConfig::MaxTimeProcess;
  otherPieces->BeColorEffectHit = true;
  match->piecesIntoAutoMatch(otherPieces);
  lockPieces(otherPieces);
}

void MatchHandlerColorWithEffectV2::reserveForLevel(std::size_t cells) {
  MatchHandlerColorWithEffect::reserveForLevel(cells);
  reserveCandidates(inMovePiecesList, noneMovePiecesList, cells);
}

// Outside match model 2 the choice is asked to leave out mission colours.
PiecesType MatchHandlerColorWithEffectV2::tryFindColorAimPiecesType(ColorWithNormalEffectDelay* matchDelay) {
  return addAimColour(level, match, matchDelay, MatchConfig::Cof_MatchModel != 2);
}

// A target that was reached but not let into the auto-match stays on the board unlocked and may
// still have the aimed colour. Without the refused list it could be drawn again and again, and the
// sending would not end.
Pieces* MatchHandlerColorWithEffectV2::randomGetTargetPieces(ColorWithNormalEffectDelay* matchDelay) {
  const std::vector<uint64_t>& refused = matchDelay->recordJoinedNotChangeIdList;
  Pieces* pieces =
      drawTarget(level, match, matchDelay->getAimPiecesType(), inMovePiecesList, noneMovePiecesList,
                 [&refused](Pieces* candidate, int32_t, int32_t) {
                   return candidate->couldBeCombine() &&
                          std::find(refused.begin(), refused.end(), candidate->ObjUUID()) == refused.end();
                 });
  if (pieces == nullptr) return nullptr;
  matchDelay->recordTargetPiecesList.emplace_back(pieces, pieces->ObjUUID());
  lockPieces(pieces);
  MsgFactory::NewMsgColorWithEffectMatchJoinEmit(matchDelay->ColorPiecesID, pieces)->Post();
  return pieces;
}

// The mark control is used only if the director's running match is this one; otherwise marks stays
// null and collecting is skipped.
bool MatchHandlerColorWithEffectV2::handleTargetPieces(ColorWithNormalEffectDelay* matchDelay, float dTime) {
  CustomMarkControl* marks = nullptr;
  if (GameDirector::hasInstance() && GameDirector::getInstance()->getMatchControl() == match) {
    marks = GameDirector::getInstance()->getCustomMarkControl();
  }
  bool allArrived = true;
  // By index: a converted target is replaced in its ray.
  for (std::size_t i = 0; i < matchDelay->recordTargetPiecesList.size(); ++i) {
    RecordColorWithEffectMatch& ray = matchDelay->recordTargetPiecesList[i];
    if (ray.hadHandle) continue;
    ray.delayTime += dTime;
    if (ray.delayTime < MatchConfig::Cof_ColorMatchEmitFlyTime) {
      allArrived = false;
      continue;
    }
    ray.hadHandle = true;
    // Only the same piece, still in its cell and idle, is converted; anything else just gives its locks back.
    Pieces* target = level->getPiecesWithID(ray.targetPiecesID);
    if (target == nullptr) continue;
    MatchItem* cell = level->getMatchItemSafe(target->Column, target->Row);
    // The locks were taken at sending, so a piece that is dropped here must return them now; no
    // later step goes back to it.
    if (!target->isMatchStateNone() || cell == nullptr || cell->getMidOrderPieces() != target) {
      unlockPieces(target);
      continue;
    }
    // The cell is copied first because in match model 2 the target is moved off the board before
    // its replacement is created there.
    const int32_t column = target->Column;
    const int32_t row = target->Row;
    if (matchDelay->matchInfo.attackJam) match->tryCreateJamAtColumnRow(column, row, true);
    bool coverHit = false;
    const bool goesOn = hitTargetCover(target, coverHit);
    // Only a cover hit together with the break setting leaves the target's kind unchanged. A cover
    // hit without the setting still converts it, and goesOn decides separately whether it enters
    // the auto-match.
    if (!(coverHit && MatchConfig::Cof_ColorWithNormalEffectBreakWithTopEle)) {
      // Asked for only when a conversion happens: a line takes a draw from the board stream, so an
      // extra call would shift every later draw.
      const PiecesEffectType effect = colorWithEffectTarget(matchDelay->EffectSwapType);
      if (MatchConfig::Cof_MatchModel == 2) {
        // lockPieces took the effect match lock at sending, and it has to come off before the
        // swallow match is tried on this piece.
        target->decreaseBeEffectMatchLock();
        match->tryMakePiecesMatch(target, MatchInfoDef(MatchType_Swallow));
        // A cover that took the swallow hit must not leave the old piece idle in the pending list.
        if (target->isMatchStateNone()) match->piecesIntoMatchStart(target, MatchInfoDef(MatchType_Swallow));
        // The colour is read and the old piece moved away before the new one is created in the
        // same cell. The new piece then gets its own four locks, so the unlock further down
        // balances in either match model.
        const PiecesType colour = target->PiecesType;
        level->moveItemToPending(target);
        target = level->createPiecesAddToCBAndRecord(column, row, colour, effect, 1);
        lockPieces(target);
        ray.targetPieces = target;
        ray.targetPiecesID = target->ObjUUID();
      } else {
        // Here the piece itself changes, so its id and the locks from the sending carry over.
        target->changePiecesEffect(effect);
        if (marks != nullptr)
          marks->tryCollectMarkWithFixedPieces(target, CustomMarkCollect_ColorEffectChange);
      }
    }
    // A target that goes on keeps its locks while it waits in the auto-match. A refused one is
    // freed, and the id stored is that of the piece now on the board, which in match model 2 may
    // be the replacement.
    if (goesOn) {
      target->BeColorEffectHit = true;
      match->piecesIntoAutoMatch(target);
    } else {
      unlockPieces(target);
      matchDelay->recordJoinedNotChangeIdList.push_back(target->ObjUUID());
    }
    MsgFactory::NewMsgColorWithEffectMatchJoinReach(matchDelay->ColorPiecesID, target, goesOn)->Post();
  }
  return allArrived;
}

// Steps 0 and 1 launch and send, 2 waits and ends, -1 is finished. The second colour needs no new
// match identifier, because these rays do not store one.
void MatchHandlerColorWithEffectV2::handleColorWithNormalEffectDelayMatch(
    ColorWithNormalEffectDelay* matchDelay, float dTime) {
  switch (matchDelay->matchStep) {
    case 0:
    case 1: {
      if (!sendRays(*this, level, matchDelay, dTime, [] {})) return;
      const int32_t rays = static_cast<int32_t>(matchDelay->recordTargetPiecesList.size());
      matchDelay->matchStep = 2;
      // With no rays there is nothing to wait for, and the next call ends the effect.
      matchDelay->DelayTime = rays > 0 ? MatchConfig::Cof_ColorMatchEmitOverToBurstDelay : 0.0f;
      MsgFactory::NewMsgColorWithEffectMatchJoinOver(matchDelay->ColorPiecesID, rays,
                                                     matchDelay->effectPieces)
          ->Post();
      return;
    }
    case 2:
      matchDelay->DelayTime -= dTime;
      if (matchDelay->DelayTime > 0.0f) return;
      handleColorWithEffectMatchEnd(matchDelay);
      matchDelay->matchStep = -1;
      return;
    default:
      return;
  }
}

// Frees the colours and gives the waiting specials their start delay. It must run once per record,
// since it also returns a global swap lock.
void MatchHandlerColorWithEffectV2::handleColorWithEffectMatchEnd(ColorWithNormalEffectDelay* matchDelay) {
  releaseAimColours(level, match, matchDelay);
  match->AutoMatchTimeGap = MatchConfig::Cof_ColorMatchBurstToAutoStartDelay;
  level->decreaseGlobalSwapLock();
  matchDelay->MatchComplete = true;
  MsgFactory::NewMsgColorWithEffectMatchOver(matchDelay->ColorPiecesID)->Post();
}

}  // namespace MatchThree
