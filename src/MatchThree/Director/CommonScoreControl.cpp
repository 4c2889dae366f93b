/*
 * Turns scoring events into points for the level. A handler works out its points from small lookup
 * tables and passes them to addScore, which raises the pool's CurrentScore and appends a record of
 * cell, points and layer order. The item and single-piece handlers scale by the multiplier of the
 * hit's cause, while normalMatchGetScore is handed its multiplier by the caller. Float products go
 * through truncated and wide integer sums through saturated, so the points of one event fit
 * int32_t.
 */
#include "MatchThree/Director/CommonScoreControl.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Linear scan in table order. A key without a row gets the fallback, so leaving a row out of a
// table is a rule in itself: 1.0 for a multiplier, 0 for a bonus.
template <class K, class V, std::size_t N>
V lookup(const std::array<std::pair<K, V>, N>& table, K key, V fallback) {
  for (const auto& [k, v] : table) {
    if (k == key) return v;
  }
  return fallback;
}

// Causes without a row, such as MatchType_Normal, count with multiplier 1.0.
constexpr std::array<std::pair<MatchTypeEnum, float>, 9> kMatchTypeBonus{{
    {MatchType_Horizontal, 1.5f},
    {MatchType_Vertical, 1.5f},
    {MatchType_Fish, 1.5f},
    {MatchType_FishRound, 1.5f},
    {MatchType_Bomb, 2.0f},
    {MatchType_Color, 2.5f},
    {MatchType_BombWithBomb, 4.0f},
    {MatchType_ColorWithColor, 5.0f},
    {MatchType_SwapEffect, 0.0f},  // by the combination, below
}};

// EffectSwap_LineWithLine has no row here, so its hits keep multiplier 1.0, although the swap
// itself earns points in kSwapEffectScore.
constexpr std::array<std::pair<EffectSwapEnum, float>, 10> kSwapEffectBonus{{
    {EffectSwap_BombWithLine, 2.0f},
    {EffectSwap_BombWithBomb, 2.5f},
    {EffectSwap_FishWithLine, 1.0f},
    {EffectSwap_FishWithBomb, 1.0f},
    {EffectSwap_FishWithFish, 1.0f},
    {EffectSwap_ColorWithHor, 3.0f},
    {EffectSwap_ColorWithVer, 3.0f},
    {EffectSwap_ColorWithBomb, 3.0f},
    {EffectSwap_ColorWithFish, 1.0f},
    {EffectSwap_ColorWithColor, 3.0f},
}};

constexpr std::array<std::pair<EffectSwapEnum, int32_t>, 11> kSwapEffectScore{{
    {EffectSwap_LineWithLine, 500},
    {EffectSwap_BombWithLine, 1000},
    {EffectSwap_BombWithBomb, 1500},
    {EffectSwap_FishWithLine, 500},
    {EffectSwap_FishWithBomb, 1000},
    {EffectSwap_FishWithFish, 500},
    {EffectSwap_ColorWithHor, 2000},
    {EffectSwap_ColorWithVer, 2000},
    {EffectSwap_ColorWithBomb, 2500},
    {EffectSwap_ColorWithFish, 2000},
    {EffectSwap_ColorWithColor, 5000},
}};

// Bonus for the special a chain creates.
constexpr std::array<std::pair<PiecesEffectType, int32_t>, 5> kCreateEffectBonus{{
    {PiecesEffect_Fish, 20},
    {PiecesEffect_Vertical, 20},
    {PiecesEffect_Horizontal, 20},
    {PiecesEffect_Bomb, 30},
    {PiecesEffect_Color, 60},
}};

// Bonus for a special a chain contains.
constexpr std::array<std::pair<PiecesEffectType, int32_t>, 4> kContainEffectBonus{{
    {PiecesEffect_Vertical, 200},
    {PiecesEffect_Horizontal, 200},
    {PiecesEffect_Bomb, 250},
    {PiecesEffect_Chameleon, 100},
}};

// Score of a special struck on its own, replacing the colour score.
constexpr std::array<std::pair<PiecesEffectType, int32_t>, 4> kSingleEffectScore{{
    {PiecesEffect_Vertical, 200},
    {PiecesEffect_Horizontal, 200},
    {PiecesEffect_Bomb, 250},
    {PiecesEffect_Color, 300},
}};

// Kinds whose hits are scored without the cause's multiplier.
constexpr std::array<MyElement, 4> kUnitMultiplierElements{Ele_Egg, Ele_MailBox, Ele_DogFood,
                                                           Ele_UFOLauncher};

constexpr int32_t kPiecesScore = 10;
constexpr int32_t kChameleonScore = 100;
constexpr int32_t kClearStepScore = 2500;

// Toward zero, saturating: base scores come from the rules file and may be of any size.
int32_t truncated(float value) {
  // The bound is 2^31, which a float holds exactly, unlike the int32_t maximum. Converting a float
  // outside the int32_t range is undefined, so both ends are caught before the cast.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t saturated(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

float CommonScoreControl::getBonusOfMatchTyep(const MatchInfoDef& matchInfo) {
  if (matchInfo.matchType == MatchType_SwapEffect) {
    return lookup(kSwapEffectBonus, matchInfo.effectSwapType, 1.0f);
  }
  return lookup(kMatchTypeBonus, matchInfo.matchType, 1.0f);
}

// Keeps total and record in step: the sum of points added here equals the points in the records
// appended here.
void CommonScoreControl::addScore(int32_t column, int32_t row, int32_t score, ScoreOrderEnum order) {
  dataPool->CurrentScore = dataPool->CurrentScore + score;
  dataPool->scoreRecordList.emplace_back(column, row, score, order);
}

// Scores a chain as bonus + matchBonus * base, with base 10 per piece. Four pieces that create a
// horizontal special, with matchBonus 2 and nothing else special, give base 40 - 10 = 30 and bonus
// 20, so 20 + 2 * 30 = 80.
void CommonScoreControl::normalMatchGetScore(int32_t matchBonus, MatchChain* chain,
                                             const std::vector<ItemBase*>* matchItems) {
  if (chain == nullptr) return;
  const std::vector<Pieces*>& piecesList = chain->getPiecesList();
  int64_t base = kPiecesScore * static_cast<int64_t>(piecesList.size());
  int32_t bonus = 0;
  Pieces* combine = chain->CombineEffectPieces;
  if (combine != nullptr) {
    base -= kPiecesScore;
    bonus += lookup(kCreateEffectBonus, combine->EffectType, 0);
  }
  for (Pieces* pieces : piecesList) {
    // The created special has already given up its 10 points above. A contained special swaps its
    // 10 points for the flat bonus; a fish or colour piece has no row, so it gives up the 10 and
    // gains nothing.
    if (pieces == nullptr || pieces == combine || pieces->EffectType == PiecesEffect_None) continue;
    base -= kPiecesScore;
    bonus += lookup(kContainEffectBonus, pieces->EffectType, 0);
  }
  if (matchItems != nullptr) {
    for (ItemBase* item : *matchItems) {
      // Joins the base, not the bonus, so the ice cake's points are multiplied by matchBonus as
      // well.
      if (item != nullptr && item->ItemType == ItemType_IceCake) base += item->MatchBaseScore;
    }
  }
  // Limiting the base to 32 bits first keeps its product with matchBonus within int64_t; the sum
  // is then limited again.
  const int32_t score = saturated(bonus + static_cast<int64_t>(matchBonus) * saturated(base));
  if (score <= 0) return;
  const CoordinateInt pos = chain->getShowScorePos();
  addScore(pos.column, pos.row, score, ScoreOrder_Middle);
}

// Points are multiplier * MatchBaseScore * matchDecreaseLevel. With base 100 and two levels, a
// MatchType_Bomb hit gives 2.0 * 100 * 2 = 400, but 200 for a kind in kUnitMultiplierElements.
void CommonScoreControl::itemMatchGetScore(const MatchInfoDef& matchInfo, ItemBase* item, int32_t column,
                                           int32_t row, int32_t matchDecreaseLevel) {
  if (item == nullptr) return;
  const MyElement element = item->ElementType();
  float multiplier = getBonusOfMatchTyep(matchInfo);
  for (MyElement unit : kUnitMultiplierElements) {
    if (element == unit) multiplier = 1.0f;
  }
  // A lamp whose level is still above 0 earns nothing.
  if (element == Ele_Lamp && item->ItemLevel() > 0) return;
  const int32_t score = truncated(multiplier * static_cast<float>(item->MatchBaseScore) *
                                  static_cast<float>(matchDecreaseLevel));
  if (score <= 0) return;
  addScore(column, row, score, item->OrderType() <= 0 ? ScoreOrder_Bottom : ScoreOrder_Top);
}

void CommonScoreControl::singlePiecesMatchGetScore(const MatchInfoDef& matchInfo, Pieces* pieces) {
  if (pieces == nullptr) return;
  const MatchTypeEnum matchType = matchInfo.matchType;
  if (matchType == MatchType_Normal || matchType == MatchType_SwapEffect || matchType == MatchType_Swallow)
    return;
  const float multiplier = getBonusOfMatchTyep(matchInfo);
  int32_t score = 0;
  if (pieces->EffectType == PiecesEffect_None) {
    score = truncated(multiplier * static_cast<float>(kPiecesScore));
  } else if (pieces->EffectType == PiecesEffect_Chameleon) {
    score = truncated(multiplier * static_cast<float>(kChameleonScore));
  }
  // A row here replaces the scaled score, so a bomb piece earns 250 whatever the multiplier. A
  // fish piece has neither a row nor a scaled score, stays at 0 and leaves no record.
  score = lookup(kSingleEffectScore, pieces->EffectType, score);
  if (score <= 0) return;
  addScore(pieces->Column, pieces->Row, score, ScoreOrder_Middle);
}

// Flat points for the combination, recorded once at one of the two cells: the smaller column, or
// the larger row within one column. Columns 3 and 4 give 3; rows 5 and 6 of one column give 6.
void CommonScoreControl::swapEffectGetScore(EffectSwapEnum effectSwapType, Pieces* piecesA, Pieces* piecesB) {
  const int32_t score = lookup(kSwapEffectScore, effectSwapType, 0);
  if (score <= 0 || piecesA == nullptr || piecesB == nullptr) return;
  const Pieces* shown = piecesA;
  if (piecesB->Column < piecesA->Column ||
      (piecesB->Column == piecesA->Column && piecesB->Row > piecesA->Row)) {
    shown = piecesB;
  }
  addScore(shown->Column, shown->Row, score, ScoreOrder_Middle);
}

// A flat 2500 per call, with no multiplier.
void CommonScoreControl::clearStepGetScore(int32_t column, int32_t row) {
  addScore(column, row, kClearStepScore, ScoreOrder_Middle);
}

}  // namespace MatchThree
