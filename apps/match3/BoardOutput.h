#pragma once

#include <cstdint>
#include <string>

#include "MatchThree/Model/MatchDataPool.h"

namespace match3app {

// The board as a text grid, top row first, one line per row, cells padded to one width (legend in the
// README): '#' no tile, '.' a tile without a piece, 'A'..'F' a piece of that colour ('-' colourless),
// followed by its special (h v b c f m g d), then "[element:level]" for the topmost other item of the cell.
std::string boardText(const MatchThree::MatchDataPool& store);

// One line of board JSON (without the line end):
// {"turn":T,"frame":F,"score":S,"steps":U,"board":ROWS}, rows bottom first, each cell null (no tile) or
// {"p":[colour,effect,level] or null,"e":[[element,level],...]} with the other items from the bottom
// layer up and then the unlayered ones.
std::string boardJson(const MatchThree::MatchDataPool& store, int32_t turn, int64_t frame, int32_t score,
                      int32_t steps);

}  // namespace match3app
