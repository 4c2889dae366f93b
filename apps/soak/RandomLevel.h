#pragma once

#include <cstdint>
#include <string>

namespace soak {

// A level text drawn from every element kind the level loader knows: single and stacked records,
// multi-cell items, portals, tile directions, walls on tall boards, preset specials, curtains and the
// missions that count them. The same seed gives the same text. Many drawn texts are refused by the
// loader; the soak keeps the others.
std::string randomLevelText(uint64_t seed);

}  // namespace soak
