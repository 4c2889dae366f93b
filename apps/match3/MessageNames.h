#pragma once

#include "MatchThree/Model/MatchEnums.h"

namespace match3app {

// The enumerator name of a message type ("Msg_SwapPieces"); null for a number that names no message.
const char* messageTypeName(MatchThree::MsgDispatchType type);

}  // namespace match3app
