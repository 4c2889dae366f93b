#pragma once

#include <cstdint>

#include "../MatchThree/Director/ScriptedBoardFixture.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// A scripted board whose match control the test drives by hand, one fixed frame at a time.
class MatchControlFixture : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    match = director->getMatchControl();
  }
  void tick(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) match->update(kDt);
  }
  // Turns the piece in the cell into the special.
  Pieces* special(PiecesEffectType effect, int32_t column, int32_t row) {
    Pieces* pieces = at(column, row);
    pieces->changePiecesEffect(effect);
    return pieces;
  }
  // Strikes the piece as its own kind of hit.
  void hit(Pieces* pieces) {
    match->tryMakePiecesMatch(pieces, MatchInfoDef(pieces->getMatchTypeWhenStriked()));
  }
  // The swap of two cells as the input control accepts and ends it, queued for the next update.
  void swapQueued(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
    MatchSwap* swap = pool->spawnMatchSwap();
    swap->setData(at(fromColumn, fromRow), at(toColumn, toRow), fromColumn, fromRow, toColumn, toRow);
    director->getPiecesOperateControl()->processColorMatchReady(swap);
    pool->performSwap(swap);
    swap->effectPiecesSwapMatch = true;
    match->increaseEffectSwapWaitMatch(swap);
  }

  // A power of two, so sums of frames land exactly on the configured times.
  static constexpr float kDt = 0.0625f;
  MatchControl* match = nullptr;
};

}  // namespace MatchThree
