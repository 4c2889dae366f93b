#include "MatchThree/Elements/CustomMarkControl.h"

#include <algorithm>
#include <chrono>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

constexpr int32_t kMarked = 1;
// A mark is owed when the probability times this exceeds a draw from 0 to this minus 1.
constexpr int32_t kDrawRange = 10000;
// Lists are sized for the level once it is known; until then for a board of this many cells.
constexpr std::size_t kInitialCells = 81;

uint32_t clockSeed() {
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

CustomMarkControl::CustomMarkControl(MatchDataPool* level) : BaseControl(level), rd(clockSeed()) {
  // The control may be made after the level was loaded, so its list is sized here as well.
  collectMarkPiecesList.reserve(kInitialCells);
}

void CustomMarkControl::initData() {
  // Marks owed belong to the level before; the probability is the presentation's and stays.
  customMarkInfo.needCreateNum = 0;
  collectMarkPiecesList.clear();
}

void CustomMarkControl::reserveForLevel(std::size_t cells) { collectMarkPiecesList.reserve(cells); }

void CustomMarkControl::tryCreateMarkInPool() {
  const int32_t r = std::uniform_int_distribution<int32_t>(0, kDrawRange - 1)(rd);
  if (customMarkInfo.createProbability * static_cast<float>(kDrawRange) > static_cast<float>(r) &&
      customMarkInfo.needCreateNum < INT32_MAX) {
    ++customMarkInfo.needCreateNum;
  }
}

bool CustomMarkControl::missionsComplete() const {
  if (!GameDirector::hasInstance()) return false;
  GameDirector* director = GameDirector::getInstance();
  return director->getDataPool() == level && director->checkAllMissionComplete();
}

void CustomMarkControl::tryAddMarkOnPieces(Pieces* pieces) {
  if (pieces == nullptr || !pieces->isBaseColorTypePieces() || pieces->EffectType != PiecesEffect_None)
    return;
  if (customMarkInfo.needCreateNum <= 0 || missionsComplete()) return;
  pieces->CustomMark = kMarked;
  --customMarkInfo.needCreateNum;
}

void CustomMarkControl::tryCollectMarkWithChainMatch(MatchChain* chain) {
  if (chain == nullptr) return;
  collectMarkPiecesList.clear();
  const std::vector<Pieces*>& piecesList = chain->getPiecesList();
  for (std::size_t i = 0; i < piecesList.size(); ++i) {
    Pieces* pieces = piecesList[i];
    if (pieces == nullptr || pieces->CustomMark != kMarked) continue;
    // A piece whose cover took the hit stays in play, unless it is the one the new special is made of.
    if (pieces->ChainMatchBeResist && pieces != chain->CombineEffectPieces) continue;
    pieces->CustomMark = 0;
    collectMarkPiecesList.push_back(pieces);
  }
  if (collectMarkPiecesList.empty()) return;
  MsgCustomMarkCollect* msg =
      MsgFactory::NewMsgCustomMarkCollect(&collectMarkPiecesList, CustomMarkCollect_ChainMatch);
  if (const Pieces* combine = chain->CombineEffectPieces) {
    msg->isPiecesCombine = true;
    msg->piecesCombineTargetPos = CoordinateInt(combine->Column, combine->Row);
  }
  msg->Post();
  collectMarkPiecesList.clear();
}

void CustomMarkControl::tryCollectMarkWithFixedPieces(Pieces* pieces, CustomMarkCollectTypeEnum collectType) {
  if (pieces == nullptr || pieces->CustomMark != kMarked) return;
  pieces->CustomMark = 0;
  collectMarkPiecesList.clear();
  collectMarkPiecesList.push_back(pieces);
  MsgFactory::NewMsgCustomMarkCollect(&collectMarkPiecesList, collectType)->Post();
  collectMarkPiecesList.clear();
}

}  // namespace MatchThree
