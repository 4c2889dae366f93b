#pragma once

#include "MatchThree/Messages/MsgBase.h"

namespace MatchThree {

// A listener on the bus; implemented by the presentation. The message is valid only during the call:
// it is reset afterwards and the lists it points to belong to the poster, so a receiver copies what it keeps.
class MsgDispatchDelegate {
 public:
  virtual ~MsgDispatchDelegate() = default;
  virtual void receiveMsg(MsgDispatchType msg, MsgBase* msgData) = 0;
};

}  // namespace MatchThree
