#pragma once

#include <cstdint>
#include <string>

#include "MatchThree/Messages/MsgBase.h"

namespace match3app {

// Appends one message as a JSON object, {"f":FRAME,"t":"NAME",...payload}, without a line end. The payload
// holds every field of the message's class under the field's own name.
void appendMessageJson(std::string& out, int64_t frame, MatchThree::MsgDispatchType type,
                       const MatchThree::MsgBase* msg);

}  // namespace match3app
