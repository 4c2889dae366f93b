#include "MatchThree/Drop/DropControlBase.h"

#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

bool DropControlBase::handleComplete() { return !level->isGlobalDropLocked(); }

}  // namespace MatchThree
