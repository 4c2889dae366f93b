#pragma once

#include <vector>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemBase;
class MatchDataPool;

// Starts the match of every item of the element at once, each with its own match time, and drops the
// element's records, so that no later hit or check finds them again. The items are listed in `out` (cleared
// first) for the caller's message; false, with nothing changed, when the element has no item left.
bool matchOutAllOfElement(MatchDataPool& level, MyElement element, std::vector<ItemBase*>& out);

}  // namespace MatchThree
