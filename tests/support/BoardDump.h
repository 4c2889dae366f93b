#pragma once

#include <string>

#include "MatchThree/Model/MatchDataPool.h"

namespace testsupport {

// The whole board as text, top row first, one line per row, cells separated by spaces. A cell is
//   '#'                    a hole (no tile)
//   '.'                    a tile without a piece
//   'A'..'F' or '-'        a piece of that colour or a colourless one, followed by its effect when it has
//                          one: f fish, v vertical, h horizontal, b bomb, c colour, m chameleon, g gift,
//                          d die, and by ":level" when the level is not 1
// and then, in brackets, the cell's other items Bottom to Top and then the unlayered ones, each as a
// short name with its level (ice2, exit1, in>3/1 for a portal entrance leading to (3, 1), out<3/5 for
// the exit of the entrance at (3, 5), curtain3x2).
// Lines after the grid list the specials that the level presets for board generation ("preset c,r
// effect level").
std::string dumpBoard(const MatchThree::MatchDataPool& store);

// The short name of an element kind as dumpBoard shows it ("e<number>" for a kind without one, shown
// with its level as "e<number>_<level>").
std::string elementShortName(MatchThree::MyElement kind);

}  // namespace testsupport
