/*
 * Runs the colour bomb in two forms: striking the pieces of one colour, or turning them into the
 * special it was swapped with and firing them. A start method settles the colour, makes a pooled
 * record, lists and locks the targets and posts a message; the tick method then walks the list by
 * index and settles the locks. Targets are looked up again by ID at each use, as other effects may
 * have taken or removed them meanwhile. Locks on targets, on the colour and on swapping span many
 * ticks and must be given back as often as they were taken.
 */
#include "MatchThree/Match/MatchHandlerColor.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Match/ColorMatchDelay.h"
#include "MatchThree/Match/ColorWithNormalEffectDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

GameDirector* ownerOf(const MatchControl* match) {
  if (!GameDirector::hasInstance()) return nullptr;
  GameDirector* owner = GameDirector::getInstance();
  // The director counts only when it runs this very control; otherwise callers get null and leave
  // out missions, score and marks.
  return owner->getMatchControl() == match ? owner : nullptr;
}

// Whether a piece with this effect may be converted by a colour bomb swapped with that special.
bool suitsSpecial(PiecesEffectType special, PiecesEffectType effect) {
  // Plain pieces and chameleons suit all four specials. A line special also accepts both line
  // directions, while fish and bomb accept only their own kind: a bomb swap takes a bomb but not a
  // fish.
  switch (special) {
    case PiecesEffect_Vertical:
    case PiecesEffect_Horizontal:
      return effect == PiecesEffect_None || effect == PiecesEffect_Vertical ||
             effect == PiecesEffect_Horizontal || effect == PiecesEffect_Chameleon;
    case PiecesEffect_Fish:
    case PiecesEffect_Bomb:
      return effect == PiecesEffect_None || effect == PiecesEffect_Chameleon || effect == special;
    default:
      return false;
  }
}

}  // namespace

bool colorTargetHasCover(const MatchItem* cell) {
  return cell != nullptr && (cell->isHaveHighOrderItem() || cell->isHaveTopOrderItem());
}

// Pair each call with an unlockColorTarget that gets the same effectLock value, or a count stays
// behind on the piece.
void lockColorTarget(Pieces* pieces, bool effectLock) {
  pieces->increaseBeChainMatchLock();
  pieces->increaseDropLock();
  pieces->increaseSwapLock();
  if (effectLock) pieces->increaseBeEffectMatchLock();
}

// Pass chainLock as false when the chain lock has already been given back, as the combining mode
// of the plain colour match does at step 1; taking it off twice would unbalance the count.
void unlockColorTarget(Pieces* pieces, bool effectLock, bool chainLock) {
  if (chainLock) pieces->decreaseBeChainMatchLock();
  pieces->decreaseDropLock();
  pieces->decreaseSwapLock();
  if (effectLock) pieces->decreaseBeEffectMatchLock();
}

ColorWithEffectKind colorWithEffectKind(PiecesEffectType specialEffect) {
  // Both line directions share one mission but keep separate swap types. An effect not listed
  // gives the default result.
  switch (specialEffect) {
    case PiecesEffect_Fish:
      return {EffectSwap_ColorWithFish, Mission_SwapColorFish};
    case PiecesEffect_Vertical:
      return {EffectSwap_ColorWithVer, Mission_SwapColorHorVer};
    case PiecesEffect_Horizontal:
      return {EffectSwap_ColorWithHor, Mission_SwapColorHorVer};
    case PiecesEffect_Bomb:
      return {EffectSwap_ColorWithBomb, Mission_SwapColorBomb};
    default:
      return {};
  }
}

PiecesEffectType colorWithEffectTarget(EffectSwapEnum swapType) {
  switch (swapType) {
    case EffectSwap_ColorWithHor:
    case EffectSwap_ColorWithVer:
      // The direction is drawn anew on each call, so one swap with a line special can yield both:
      // a draw of 50 gives horizontal, 51 gives vertical. Which line special was swapped does not
      // matter.
      return MatchDataPool::RandomInt(1, 100) <= 50 ? PiecesEffect_Horizontal : PiecesEffect_Vertical;
    case EffectSwap_ColorWithBomb:
      return PiecesEffect_Bomb;
    case EffectSwap_ColorWithFish:
      return PiecesEffect_Fish;
    default:
      return PiecesEffect_None;
  }
}

// ---- colour bomb alone or with a plain piece ----

void MatchHandlerColorWithNormal::effectColorPiecesMatch(Pieces* colorPieces, PiecesType piecesType) {
  if (colorPieces == nullptr) return;
  PiecesType colour = piecesType;
  // Both colour locks are taken only when the colour is chosen here. The tick method gives them
  // back for a named colour as well, so a caller that names one must already have taken them.
  if (colour == PiecesType_None) {
    colour = match->getColorAimPiecesType(false);
    if (colour != PiecesType_None) {
      level->lockPiecesTypeBeColorAim(colour);
      match->increaseNormalChainMatchLock(colour);
    }
  }
  const int32_t column = colorPieces->Column;
  const int32_t row = colorPieces->Row;
  auto* record = match->increaseDelayMatch<ColorMatchDelay>();
  record->setData(column, row, colour, colorPieces->ObjUUID(), MatchConfig::Cof_ColorEffectMatchWaitTime_1);
  record->colorPieces = colorPieces;
  // With no colour to aim at, the record stays with an empty list but still runs through its
  // steps, which is what gives the global swap lock back.
  if (colour != PiecesType_None) {
    for (int32_t r = MatchDataPool::MZ_EndRow; r >= MatchDataPool::MZ_StartRow; --r) {
      for (int32_t c = MatchDataPool::MZ_StartColumn; c <= MatchDataPool::MZ_EndColumn; ++c) {
        MatchItem* cell = level->getMatchItemSafe(c, r);
        Pieces* pieces = cell != nullptr ? cell->getMidOrderPieces() : nullptr;
        if (pieces == nullptr || pieces->PiecesType != colour ||
            !match->isPiecesCouldAimedByColorEffect(pieces))
          continue;
        // The cover is noted as it stands now; reachTarget looks again when the target's turn
        // comes, since the cover may have changed by then.
        record->willMatchRecordList.emplace_back(c, r, pieces->ObjUUID(), record->getMatchUUID(),
                                                 colorTargetHasCover(cell));
        lockColorTarget(pieces, MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch);
      }
    }
  }
  MatchItem* home = level->getMatchItemSafe(column, row);
  // A colour bomb standing on jam spreads it: the flag makes reachTarget try to create jam under
  // each target it handles.
  if (home != nullptr && home->isHaveFixedItem(Ele_Jam)) record->matchInfo.attackJam = true;
  MsgColorMatch* msg = MsgFactory::NewMsgColorMatch(colorPieces, &record->willMatchRecordList);
  msg->targetPiecesType = colour;
  msg->Post();
  // The last term grows with the list: 10 targets at a gap of 0.1 add 1.0 second. The walk itself
  // waits only between targets, 9 gaps here, so the sum leaves one gap to spare.
  colorPieces->MatchProcessTime =
      MatchConfig::Cof_PiecesMatchNeedTime + MatchConfig::Cof_ColorEffectMatchWaitTime_2 +
      MatchConfig::Cof_ColorEffectMatchWaitTime_1 +
      MatchConfig::Cof_ColorEffectMatchEachWaitTime * static_cast<float>(record->willMatchRecordList.size());
}

// A cell offers at most one middle piece as a target, so the number of cells bounds this list.
void MatchHandlerColorWithNormal::reserveForLevel(std::size_t cells) { struckIdList.reserve(cells); }

bool MatchHandlerColorWithNormal::reachTarget(Pieces* pieces, ColorMatchDelay* matchDelay) {
  if (matchDelay->matchInfo.attackJam) match->tryCreateJamAtColumnRow(pieces->Column, pieces->Row, true);
  MatchItem* cell = level->getMatchItemSafe(pieces->Column, pieces->Row);
  ItemBase* high = cell != nullptr ? cell->getHighOrderItem() : nullptr;
  if (high != nullptr && high->ElementType() == Ele_Fly) {
    match->tryMatchFlyAtColumnRow(pieces->Column, pieces->Row, matchDelay->matchInfo);
  }
  pieces->BeColorEffectHit = true;
  // The state is read after the fly was tried, so a fly that this hit has just taken no longer
  // counts as a cover.
  return high != nullptr && high->isMatchStateNone();
}

void MatchHandlerColorWithNormal::handleColorDelayMatch(ColorMatchDelay* matchDelay, float dTime) {
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return;
  std::vector<RecordColorMatch>& targets = matchDelay->willMatchRecordList;
  const float lastWait = MatchConfig::Cof_ColorEffectMatchWaitTime_2 > 0.001f
                             ? MatchConfig::Cof_ColorEffectMatchWaitTime_2
                             : 0.0f;
  if (matchDelay->matchStep == 0) {
    // With a gap above 0.001 one target is handled per pass; otherwise the loop takes them all in
    // this tick. A target that is gone or already in a match sends no message but still uses up
    // its gap.
    while (static_cast<std::size_t>(matchDelay->checkIndex) < targets.size()) {
      const std::size_t index = static_cast<std::size_t>(matchDelay->checkIndex);
      Pieces* pieces = level->getPiecesWithID(targets[index].piecesID);
      if (pieces != nullptr && pieces->isMatchStateNone()) {
        const bool beCovered = reachTarget(pieces, matchDelay);
        MsgColorMatchInProcess* msg = MsgFactory::NewMsgColorMatchInProcess(pieces, beCovered);
        msg->colorPiecesID = matchDelay->ColorPiecesID;
        msg->isTheLastOne = index + 1 == targets.size();
        msg->Post();
      }
      ++matchDelay->checkIndex;
      // No gap follows the last target: three targets use two gaps, and then lastWait begins.
      if (static_cast<std::size_t>(matchDelay->checkIndex) >= targets.size()) break;
      if (MatchConfig::Cof_ColorEffectMatchEachWaitTime > 0.001f) {
        matchDelay->DelayTime = MatchConfig::Cof_ColorEffectMatchEachWaitTime;
        return;
      }
    }
    matchDelay->matchStep = 1;
    matchDelay->DelayTime = lastWait;
    return;
  }
  const bool combine = MatchConfig::Cof_ColorEffectMatchCombineEnable;
  const PiecesType colour = matchDelay->getAimPiecesType();
  // Combining mode puts one extra step between the walk and the strike. DelayTime is left as it
  // is, already run out, so the strike follows on the next tick and the targets have until then to
  // join a chain.
  if (matchDelay->matchStep == 1 && combine) {
    // The targets may join chains again before they are destroyed.
    for (const RecordColorMatch& target : targets) {
      if (Pieces* pieces = level->getPiecesWithID(target.piecesID)) pieces->decreaseBeChainMatchLock();
    }
    if (colour != PiecesType_None) match->decreaseNormalChainMatchLock(colour);
    matchDelay->matchStep = 2;
    return;
  }
  // The list is shared by all records this handler advances, so it must be emptied for each one
  // that settles.
  struckIdList.clear();
  for (const RecordColorMatch& target : targets) {
    Pieces* pieces = level->getPiecesWithID(target.piecesID);
    if (pieces == nullptr) continue;
    // Unlocking comes before the state check, so that a target taken by another effect is freed
    // too, and before the strike, so that the strike does not meet this record's own locks.
    unlockColorTarget(pieces, MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch, !combine);
    // A target another effect is already taking keeps nothing locked but is not struck again.
    if (!pieces->isMatchStateNone()) continue;
    struckIdList.push_back(target.piecesID);
    // A piece in the middle of combining is reported in the end message but not struck here.
    if (!pieces->BeInCombining) match->tryMakePiecesMatch(pieces, matchDelay->matchInfo);
    // If the piece has entered no match, the mark set by reachTarget is taken back, so that it
    // does not go on counting as hit.
    if (pieces->isMatchStateNone()) pieces->BeColorEffectHit = false;
  }
  if (colour != PiecesType_None) {
    level->unlockPiecesTypeBeColorAim(colour);
    // In combining mode the chain lock on the colour went back at step 1; the aim lock is kept
    // until now in both modes.
    if (!combine) match->decreaseNormalChainMatchLock(colour);
  }
  MsgFactory::NewMsgColorMatchEnd(matchDelay->ColorPiecesID, &struckIdList)->Post();
  // This class never raises the global swap lock, so each record must stand for one raise made
  // elsewhere; this is the only place where the plain colour match gives it back.
  level->decreaseGlobalSwapLock();
  matchDelay->MatchComplete = true;
}

// ---- colour bomb swapped with a special ----

void MatchHandlerColorWithEffect::swapEffectColorWithEffectMatch(Pieces* colorPieces, Pieces* otherPieces,
                                                                 PiecesType aimPiecesType,
                                                                 Pieces* dragPieces) {
  (void)dragPieces;
  if (colorPieces == nullptr || otherPieces == nullptr) return;
  PiecesType colour = aimPiecesType;
  if (colour == PiecesType_None) {
    colour = match->getColorAimPiecesType(MatchConfig::Cof_MatchModel != 2);
    if (colour != PiecesType_None) {
      level->lockPiecesTypeBeColorAim(colour);
      match->increaseNormalChainMatchLock(colour);
    }
  }
  std::vector<CoordinateInt> nestedCells;
  // The member list saves an allocation per swap, but the jam check could lead to another swap
  // before it returns. Such a nested call finds the flag set and uses its own local list, leaving
  // the outer call's cells untouched.
  const bool reuse = !jamCheckInUse;
  std::vector<CoordinateInt>& cells = reuse ? jamCheckCells : nestedCells;
  cells.clear();
  cells.push_back(colorPieces->getCell());
  cells.push_back(otherPieces->getCell());
  jamCheckInUse = true;
  // The jam check comes before the colour bomb enters its match; its answer is carried to the
  // record as attackJam.
  const bool existJamCreate = match->handleNormalMatchCreateJam(cells);
  // Only the call that took the member list may clear the flag. If a nested one did, the next
  // nested call would overwrite the list still in use.
  if (reuse) jamCheckInUse = false;
  const ColorWithEffectKind kind = colorWithEffectKind(otherPieces->EffectType);
  match->piecesIntoMatchOfSwapEffect(colorPieces, kind.swapType);
  if (GameDirector* owner = ownerOf(match)) {
    if (MissionControl* mission = owner->getMissionControl()) {
      mission->completeFixedTypeMission(kind.mission, colorPieces->Column, colorPieces->Row);
    }
    if (ScoreControl* score = owner->getScoreControl())
      score->swapEffectGetScore(kind.swapType, colorPieces, nullptr);
  }
  handleColorWithEffectMakeMatchDelay(colorPieces, otherPieces, colour, kind.swapType, existJamCreate);
}

void MatchHandlerColorWithEffect::handleColorWithEffectMakeMatchDelay(Pieces* colorPieces,
                                                                      Pieces* otherPieces,
                                                                      PiecesType aimPiecesType,
                                                                      EffectSwapEnum swapType,
                                                                      bool existJamCreate) {
  auto* record = match->increaseDelayMatch<ColorWithNormalEffectDelay>();
  record->setData(swapType, colorPieces->ObjUUID(), aimPiecesType);
  record->effectPieces = otherPieces;
  // The swapped special goes in first, so it has index 0 and is handled before the pieces of the
  // colour. It is listed even when no colour was found, so the list is never empty.
  record->piecesRecrodList.push_back(otherPieces);
  if (aimPiecesType != PiecesType_None) {
    for (int32_t r = MatchDataPool::MZ_EndRow; r >= MatchDataPool::MZ_StartRow; --r) {
      for (int32_t c = MatchDataPool::MZ_StartColumn; c <= MatchDataPool::MZ_EndColumn; ++c) {
        MatchItem* cell = level->getMatchItemSafe(c, r);
        Pieces* pieces = cell != nullptr ? cell->getMidOrderPieces() : nullptr;
        // The special is already listed and would otherwise be locked and fired twice; the colour
        // bomb must not become its own target.
        if (pieces == nullptr || pieces == otherPieces || pieces == colorPieces) continue;
        if (pieces->PiecesType != aimPiecesType || !match->isPiecesCouldAimedByColorEffect(pieces)) continue;
        if (pieces->EffectType == PiecesEffect_Gift || pieces->EffectType == PiecesEffect_Dice) continue;
        if (!suitsSpecial(otherPieces->EffectType, pieces->EffectType)) continue;
        record->piecesRecrodList.push_back(pieces);
      }
    }
  }
  // The two lists run in parallel. The tick method goes by the IDs, because a stored pointer may
  // no longer stand for the same piece by then. Locking every entry here, the special included,
  // lets the tick method treat them all alike.
  for (Pieces* pieces : record->piecesRecrodList) {
    record->piecesRecordIdList.push_back(pieces->ObjUUID());
    lockColorTarget(pieces, MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch);
  }
  if (existJamCreate) record->matchInfo.attackJam = true;
  MsgColorWithNormalEffectMatch* msg =
      MsgFactory::NewMsgColorWithNormalEffectMatch(colorPieces, otherPieces, &record->piecesRecrodList);
  msg->targetPiecesType = aimPiecesType;
  msg->Post();
  colorPieces->MatchProcessTime =
      MatchConfig::Cof_PiecesMatchNeedTime + MatchConfig::Cof_ColorEffectMatchWaitTime_2 +
      MatchConfig::Cof_ColorEffectMatchWaitTime_1 +
      MatchConfig::Cof_ColorEffectMatchEachWaitTime * static_cast<float>(record->piecesRecrodList.size());
  // The gap stays at this value while the targets are being converted; the end of the walk sets
  // the configured wait in its place.
  match->AutoMatchTimeGap = MatchConfig::MaxTimeProcess;
}

void MatchHandlerColorWithEffect::reserveForLevel(std::size_t cells) {
  (void)cells;
  // Each swap checks exactly two cells, the colour bomb's and its partner's.
  jamCheckCells.reserve(2);
}

bool MatchHandlerColorWithEffect::hitTargetCover(Pieces* pieces, bool& coverHit) {
  coverHit = false;
  MatchItem* cell = level->getMatchItemSafe(pieces->Column, pieces->Row);
  ItemBase* cover = cell != nullptr ? cell->getHighOrderItem() : nullptr;
  // With no cover, or one that a colour hit does not concern, the piece goes on and coverHit stays
  // false.
  if (cover == nullptr || !cover->itemNeedEffectMatch(MatchType_Color)) return true;
  match->itemIntoMatchStart(cover, MatchInfoDef(MatchType_Color));
  coverHit = true;
  // After a cover was hit, the piece goes on only if breaking on covers is switched off and the
  // cover has no level left: with the switch off, level 0 gives true and level 1 gives false; with
  // it on, the answer is false at either level.
  return !MatchConfig::Cof_ColorWithNormalEffectBreakWithTopEle && cover->ItemLevel() <= 0;
}

void MatchHandlerColorWithEffect::handleColorWithNormalEffectDelayMatch(
    ColorWithNormalEffectDelay* matchDelay, float dTime) {
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return;
  if (matchDelay->matchStep != 0) {
    level->decreaseGlobalSwapLock();
    matchDelay->MatchComplete = true;
    return;
  }
  const bool forbid = MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch;
  CustomMarkControl* marks = nullptr;
  if (GameDirector* owner = ownerOf(match)) marks = owner->getCustomMarkControl();
  const std::size_t count = matchDelay->piecesRecordIdList.size();
  // checkIndex lives in the record, so the walk resumes where the last tick left it. As in the
  // plain match, a gap above 0.001 means one target per pass, and no gap follows the last one.
  while (static_cast<std::size_t>(matchDelay->checkIndex) < count) {
    const std::size_t index = static_cast<std::size_t>(matchDelay->checkIndex);
    // A listed piece that another effect took meanwhile is passed over.
    Pieces* pieces = level->getPiecesWithID(matchDelay->piecesRecordIdList[index]);
    if (pieces != nullptr && !pieces->isMatchStateNone()) {
      // The index moves on and does not come back to this piece, so its locks must be given back
      // now.
      unlockColorTarget(pieces, forbid);
    } else if (pieces != nullptr) {
      if (matchDelay->matchInfo.attackJam) match->tryCreateJamAtColumnRow(pieces->Column, pieces->Row, true);
      bool coverHit = false;
      const bool goesOn = hitTargetCover(pieces, coverHit);
      // Converting and firing are decided apart. With breaking switched off, a piece whose cover
      // survives the hit is still converted but not fired; with it on, a piece whose cover was hit
      // is neither converted nor fired.
      if (!(coverHit && MatchConfig::Cof_ColorWithNormalEffectBreakWithTopEle) && pieces->couldBeCombine()) {
        pieces->changePiecesEffect(colorWithEffectTarget(matchDelay->EffectSwapType));
        if (marks != nullptr)
          marks->tryCollectMarkWithFixedPieces(pieces, CustomMarkCollect_ColorEffectChange);
      }
      if (goesOn) {
        pieces->BeColorEffectHit = true;
        // Unlike the other two branches, this one gives back no target locks itself: the piece
        // goes into the auto match with them on.
        match->piecesIntoAutoMatch(pieces);
      } else {
        unlockColorTarget(pieces, forbid);
      }
      MsgColorWithNormalEffectMatchInProcess* msg =
          MsgFactory::NewMsgColorWithNormalEffectMatchInProcess(pieces, goesOn);
      msg->colorPiecesID = matchDelay->ColorPiecesID;
      msg->isTheLastOne = index + 1 == count;
      msg->Post();
    }
    ++matchDelay->checkIndex;
    if (static_cast<std::size_t>(matchDelay->checkIndex) >= count) break;
    if (MatchConfig::Cof_EffectColorWithEffectEachWaitTime > 0.001f) {
      matchDelay->DelayTime = MatchConfig::Cof_EffectColorWithEffectEachWaitTime;
      return;
    }
  }
  // This ends the MaxTimeProcess gap set at the start, now that the last target has been handled.
  match->AutoMatchTimeGap = MatchConfig::Cof_EffectColorWithEffectWaitTime_2;
  level->decreaseGlobalSwapLock();
  matchDelay->MatchComplete = true;
  const PiecesType colour = matchDelay->getAimPiecesType();
  // The record can still be read after MatchComplete is set, because the dispatch returns it to
  // its pool only after this call. As in the plain match, a colour named by the caller is unlocked
  // here too, so both locks must have been taken for it.
  if (colour != PiecesType_None) {
    level->unlockPiecesTypeBeColorAim(colour);
    match->decreaseNormalChainMatchLock(colour);
  }
}

}  // namespace MatchThree
