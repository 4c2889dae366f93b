#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class Pieces;

// Eggs: a cracked egg broods, turning up to the level's egg count of plain pieces into colour B, and is
// whole again. The control also shows the entries of an egg's display queue one at a time.
class EggControl : public BaseControl {
 public:
  // A brooded piece and the seconds its locks are still held; the id tells whether it is still that piece.
  struct BroodPieces {
    Pieces* pieces = nullptr;
    uint64_t piecesId = 0;
    float time = 0.0f;
  };

  explicit EggControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void update(float dTime) override;
  bool handleComplete() override;
  void reserveForLevel(std::size_t cells) override;

  // Broods every ready egg; true when one brooded.
  bool checkEggBrood();

  float waitTime = 0.0f;
  std::vector<Pieces*> replaceList;
  std::vector<Pieces*> hadSetReplaceList;
  std::vector<Pieces*> couldReplaceList;
  std::vector<BroodPieces> broodPiecesList;

 private:
  void updateBroodPieces(float dTime);
  void updateEggStatus(float dTime);
  // Idle, uncovered plain pieces of the match zone, columns outer and rows inner, that may turn colour B.
  void findPiecesForEggBrood(std::vector<Pieces*>& list) const;
};

}  // namespace MatchThree
