#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class MatchChain;
class Pieces;

// The presentation's share of marks: the chance per used step that one more piece is owed a mark, and
// the marks owed and not yet placed.
struct CustomMarkInfo {
  float createProbability = 0.0f;
  int32_t needCreateNum = 0;
};

// Marks on newly dropped pieces, reported when a marked piece leaves play. The marks change no rule.
// Their draws come from the control's own generator, never from the board streams, so a level replays
// the same with marks or without.
class CustomMarkControl : public BaseControl {
 public:
  explicit CustomMarkControl(MatchDataPool* level);

  void initData() override;
  void reserveForLevel(std::size_t cells) override;
  void happenConsumeStep() override { tryCreateMarkInPool(); }

  // The chance per used step that one more piece will carry a mark.
  void setCustomMarkInfo(float createProbability) { customMarkInfo.createProbability = createProbability; }
  // Seeds the control's generator (tests).
  void seedRandom(uint32_t seed) { rd.seed(seed); }

  // Offered every new piece of the refill; marks a plain piece while marks are owed.
  void tryAddMarkOnPieces(Pieces* pieces);
  // Collects the marks of a resolved chain's pieces.
  void tryCollectMarkWithChainMatch(MatchChain* chain);
  // Collects the mark of a piece that leaves play for the given reason.
  void tryCollectMarkWithFixedPieces(Pieces* pieces, CustomMarkCollectTypeEnum collectType);

  CustomMarkInfo customMarkInfo;

 private:
  void tryCreateMarkInPool();
  bool missionsComplete() const;

  std::mt19937 rd;
  std::vector<Pieces*> collectMarkPiecesList;
};

}  // namespace MatchThree
