#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

class MatchControl;
class MatchDataPool;

// The player's boosters: whether one may be used on a cell, row or column, where it was used, and the
// firing of every stored booster in the first Matching frame after the director's wait. The director
// checks before it uses; the use operations store what they are given.
class EliminatePropUseControl {
 public:
  // Sizes the lists reused during play for a board of cells cells (capped); changes no state.
  void reserveForLevel(std::size_t cells);
  EliminatePropUseControl(MatchDataPool* level, MatchControl* match) : level(level), match(match) {}

  // Nothing pending.
  void initData();

  // The cell test; the hammer, cross and bomb share it.
  bool checkEffectEnableAtColumnRow(int32_t column, int32_t row) const;
  bool checkHammerEnableAtColumnRow(int32_t column, int32_t row) const {
    return checkEffectEnableAtColumnRow(column, row);
  }
  bool checkCrossMatchEnableAtColumnRow(int32_t column, int32_t row) const {
    return checkEffectEnableAtColumnRow(column, row);
  }
  bool checkBombPropEnableAtColumnRow(int32_t column, int32_t row) const {
    return checkEffectEnableAtColumnRow(column, row);
  }
  // Some cell of the match zone's part of the row, or of the column, passes the cell test.
  bool checkHorPropEnalbeAtRow(int32_t row) const;
  bool checkVerPropEnalbeAtColumn(int32_t column) const;

  void useHammerMatchAtColumnRow(int32_t column, int32_t row) { hammerMatchPos = CoordinateInt(column, row); }
  void useCrossMatchAtColumnRow(int32_t column, int32_t row) { crossMatchPos = CoordinateInt(column, row); }
  void useBombPropAtColumnRow(int32_t column, int32_t row) { bombPropMatchPos = CoordinateInt(column, row); }
  // The row booster starts at the match zone's first column, whatever cell was touched.
  void useHorPropAtRow(int32_t row);
  // The column booster starts at the match zone's lowest row when upward, else at its highest.
  void useVerPropAtColumn(int32_t column, bool upward);
  // Chooses four cells the way a fish chooses its target, each reserved for the booster's wait and
  // highlighted before the next is sought, and returns the pending list. A search that finds no board cell
  // adds nothing, so the list may hold fewer.
  const std::vector<CoordinateInt>& useRandomMatchProp();

  // Fires the pending boosters in their fixed order; existMatch is set when one fired.
  void handleEliminate(bool& existMatch);
  void handleHammerMatch(bool& existMatch);
  void handleCrossMatch(bool& existMatch);
  void handleBombPropMatch(bool& existMatch);
  void handleRandomPropMatch(bool& existMatch);
  void handleHorPropMatch(bool& existMatch);
  void handleVerPropMatch(bool& existMatch);

  CoordinateInt hammerMatchPos = CoordinateInt(-1, -1);
  CoordinateInt crossMatchPos = CoordinateInt(-1, -1);
  CoordinateInt bombPropMatchPos = CoordinateInt(-1, -1);
  CoordinateInt horPropMatchPos = CoordinateInt(-1, -1);
  CoordinateInt verPropMatchPos = CoordinateInt(-1, -1);
  std::vector<CoordinateInt> randomMatchPosList;

  static constexpr int32_t RandomPropTargetCount = 4;

 private:
  // Hammer, row and column hits spread jam in match model 2 on a board that holds jam.
  bool propAttackJam() const;

  MatchDataPool* level;
  MatchControl* match;
};

}  // namespace MatchThree
