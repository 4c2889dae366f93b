/*
 * Opens matched gifts: takes the gift off the board and puts a randomly drawn outcome in its cell.
 * Gifts wait in a list kept by the level, and an update that finds the list filled empties it in
 * one go. The outcome comes from a weighted draw and may be a special, a board element, or an
 * element laid with a piece. What one gift made is gathered in a scratch list for its message. A
 * wait time started after each batch keeps the control from completing.
 */
#include "MatchThree/Elements/GiftPiecesControl.h"

#include <algorithm>
#include <cstdint>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

namespace {

// Float countdowns rarely hit 0 exactly; a rest this small counts as over.
constexpr float kWaitEpsilon = 0.001f;

bool isSpecialOutcome(MyElement type) {
  return type == Ele_Horizontal || type == Ele_Vectical || type == Ele_Bomb || type == Ele_Color ||
         type == Ele_Fish;
}

}  // namespace

PiecesEffectType GiftPiecesControl::getEffectTypeWithEleType(MyElement eleType) {
  switch (eleType) {
    case Ele_Horizontal:
      return PiecesEffect_Horizontal;
    case Ele_Vectical:
      return PiecesEffect_Vertical;
    case Ele_Bomb:
      return PiecesEffect_Bomb;
    case Ele_Color:
      return PiecesEffect_Color;
    case Ele_Chameleon:
      return PiecesEffect_Chameleon;
    case Ele_Fish:
      return PiecesEffect_Fish;
    default:
      return PiecesEffect_None;
  }
}

void GiftPiecesControl::reserveForLevel(std::size_t cells) {
  (void)cells;
  if (level == nullptr) return;
  effectRandomList.reserve(level->giftRandomDataList.size());
  // The largest outcome, a marshmallow of level 2, makes three items: lump, piece and net.
  newCreateList.reserve(3);
}

void GiftPiecesControl::update(float dTime) {
  // Counted down before the gifts open, so that a wait started in this tick is not shortened by
  // it.
  if (giftPiecesMatchWaitTime > kWaitEpsilon) giftPiecesMatchWaitTime -= dTime;
  // Most frames no gift waits to open: its own first test, asked before the call.
  if (level != nullptr && !level->giftPiecesMatchNoneHandleList.empty()) handleGiftPiecesRandomCreate();
}

bool GiftPiecesControl::handleComplete() {
  if (level != nullptr && !level->giftPiecesMatchNoneHandleList.empty()) return false;
  return giftPiecesMatchWaitTime <= kWaitEpsilon;
}

const GiftPiecesRandomEle* GiftPiecesControl::drawOutcome(const std::vector<GiftPiecesRandomEle>& outcomes) {
  // Negative weights count as none; the sum is capped so the draw's range stays representable.
  int64_t total = 0;
  for (const GiftPiecesRandomEle& outcome : outcomes) total += std::max(outcome.probability, 0);
  total = std::min<int64_t>(total, INT32_MAX);
  if (total <= 0) return nullptr;
  int64_t r = MatchDataPool::RandomInt(0, static_cast<int32_t>(total - 1));
  // Takes each weight from r until one exceeds what is left. With weights 30, -5 and 70 the total
  // is 100: r = 29 picks the first, while r = 30 leaves 0, which the second (weight 0) does not
  // exceed, so the third is picked.
  for (const GiftPiecesRandomEle& outcome : outcomes) {
    const int32_t weight = std::max(outcome.probability, 0);
    if (weight > r) return &outcome;
    r -= weight;
  }
  return nullptr;
}

// Draws among the special outcomes alone, with their own total: weights 10 for a horizontal, 30
// for a bomb and 60 for a vine give the bomb 30 in 40. With no weighted special in the level's
// list the piece is plain.
PiecesEffectType GiftPiecesControl::randomEffectTypeUnderEle() {
  effectRandomList.clear();
  for (const GiftPiecesRandomEle& outcome : level->giftRandomDataList) {
    if (isSpecialOutcome(outcome.type)) effectRandomList.push_back(outcome);
  }
  const GiftPiecesRandomEle* chosen = drawOutcome(effectRandomList);
  return chosen == nullptr ? PiecesEffect_None : getEffectTypeWithEleType(chosen->type);
}

void GiftPiecesControl::handleGiftPiecesRandomCreate() {
  if (level == nullptr || level->giftPiecesMatchNoneHandleList.empty()) return;
  std::vector<Pieces*>& waiting = level->giftPiecesMatchNoneHandleList;
  // Walked by index: creating outcomes never hits a piece, but the list is the store's.
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    Pieces* gift = waiting[i];
    if (gift == nullptr) continue;
    const int32_t column = gift->Column;
    const int32_t row = gift->Row;
    // Only a gift still standing opened in its cell: anything else was taken away meanwhile.
    const MatchItem* cell = level->getMatchItemSafe(column, row);
    if (cell == nullptr || cell->getMidOrderPieces() != gift || gift->EffectType != PiecesEffect_Gift ||
        gift->MatchState() != MatchState_MatchOver) {
      continue;
    }
    // Freed before the outcome is made, which goes into the same cell.
    level->deleteElement(gift, DelFromChessBoard | DelFromTypeRecord);
    const GiftPiecesRandomEle* chosen = drawOutcome(level->giftRandomDataList);
    if (chosen == nullptr) continue;  // the gift just vanishes; the drop control refills the cell
    const GiftPiecesRandomEle outcome = *chosen;
    newCreateList.clear();
    createOutcome(outcome, column, row);
    MsgFactory::NewMsgGiftPiecesMatch(&newCreateList)->Post();
    newCreateList.clear();
  }
  // One wait for the whole batch, started even when each entry was skipped.
  giftPiecesMatchWaitTime = MatchConfig::Cof_PiecesMatchNeedTime;
  // Skipped gifts are dropped too and not tried again.
  waiting.clear();
}

void GiftPiecesControl::createOutcome(const GiftPiecesRandomEle& outcome, int32_t column, int32_t row) {
  const MyElement type = outcome.type;
  if (isSpecialOutcome(type)) {
    const PiecesType colour = level->randomGetPiecesType(true);
    if (Pieces* pieces =
            level->createPiecesAddToCBAndRecord(column, row, colour, getEffectTypeWithEleType(type), 1)) {
      newCreateList.push_back(pieces);
      pieces->piecesIntoCombining();
    }
    return;
  }
  // An outcome whose layer is taken in this cell (ice under the gift, a cover over it) is not made: the
  // item there stays, so a mission counting it can still be met.
  if (type != Ele_Chameleon && !level->canPlaceElement(type, column, row)) return;
  switch (type) {
    case Ele_Chameleon: {
      const PiecesType colour = level->randomGetPiecesType(true);
      if (Pieces* pieces =
              level->createPiecesAddToCBAndRecord(column, row, colour, PiecesEffect_Chameleon, 1)) {
        newCreateList.push_back(pieces);
      }
      return;
    }
    case Ele_Vine:
    case Ele_Fly:
    case Ele_IceBrick:
    case Ele_IceBox:
      // These lie over a piece, so the cell gets one first, perhaps a special one.
      createPiecesUnderElement(column, row);
      createElement(column, row, type, outcome.level, 0);
      return;
    case Ele_Chocolate:
      createElement(column, row, type, outcome.level, 0);
      level->CreateChocolateNum = wrapAdd(level->CreateChocolateNum, 1);
      addChocolateMissionTarget();
      return;
    case Ele_WhiteChoc:
      createElement(column, row, type, outcome.level, 0);
      level->CreateWhiteChocNum = wrapAdd(level->CreateWhiteChocNum, 1);
      addChocolateMissionTarget();
      return;
    case Ele_ColourStone:
      // The random colour travels in the option argument.
      createElement(column, row, type, outcome.level, level->randomGetPiecesType(true));
      return;
    case Ele_Marshmallow_Lump:
      createElement(column, row, type, 1, 0);
      level->CreateMarshmallowNum = wrapAdd(level->CreateMarshmallowNum, 1);
      // The outcome's level is not the lump's, which is 1 either way: level 2 asks for a net as
      // well, with a piece under it.
      if (outcome.level == 2) {
        createPiecesUnderElement(column, row);
        createElement(column, row, Ele_Marshmallow_Net, 1, 0);
      }
      return;
    default:
      createElement(column, row, type, outcome.level, 0);
      return;
  }
}

void GiftPiecesControl::createPiecesUnderElement(int32_t column, int32_t row) {
  const PiecesType colour = level->randomGetPiecesType(true);
  const PiecesEffectType effect = randomEffectTypeUnderEle();
  if (Pieces* pieces = level->createPiecesAddToCBAndRecord(column, row, colour, effect, 1)) {
    newCreateList.push_back(pieces);
  }
}

void GiftPiecesControl::createElement(int32_t column, int32_t row, MyElement type, int32_t itemLevel,
                                      int32_t option) {
  // Kinds the factory does not make here (holes, empty cells) give nothing.
  if (ItemBase* item = level->createElementAddToCBAndRecord(column, row, type, itemLevel, option, 0, 0, 0)) {
    newCreateList.push_back(item);
  }
}

void GiftPiecesControl::addChocolateMissionTarget() {
  // Only a mission to remove all chocolate grows with a new one: a target of 12 becomes 13.
  // Otherwise the target stays as it was.
  if (!level->getMissionNeedRemoveAll(Mission_Chocolate) || !GameDirector::hasInstance()) return;
  GameDirector* director = GameDirector::getInstance();
  // The director may be running another level, whose mission must not change.
  if (director->getDataPool() != level) return;
  director->addMissionTargetNum(Mission_Chocolate, 1);
  MsgFactory::NewMsgMissionUpdate(nullptr)->Post();
}

}  // namespace MatchThree
