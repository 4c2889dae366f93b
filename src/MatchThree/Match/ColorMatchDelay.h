#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/ColorAimMatchDelay.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

class Pieces;

// A colour bomb striking every piece of one colour.
class ColorMatchDelay : public ColorAimMatchDelay {
 public:
  ColorMatchDelay() : ColorAimMatchDelay(DelayMatch_Color) { reset(); }

  void setData(int32_t column, int32_t row, PiecesType piecesType, uint64_t colorPiecesID, float timeSet);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  uint64_t ColorPiecesID = 0;
  Pieces* colorPieces = nullptr;                      // the colour bomb, where the handler keeps it
  std::vector<RecordColorMatch> willMatchRecordList;  // one per struck piece
};

}  // namespace MatchThree
