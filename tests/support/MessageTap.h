#pragma once

#include <functional>
#include <utility>

#include "MatchThree/Messages/MsgDispatch.h"

namespace testsupport {

// Calls a function with every message of one type while it lives, during the delivery (so the message's
// lists and board objects can still be read). Registers itself on creation and leaves the bus on
// destruction.
template <class Msg>
class MessageTap : public MatchThree::MsgDispatchDelegate {
 public:
  explicit MessageTap(std::function<void(const Msg&)> onMessage) : onMessage_(std::move(onMessage)) {
    MatchThree::MsgDispatch::getInstance()->registMsgReceive(this);
  }
  ~MessageTap() override { MatchThree::MsgDispatch::getInstance()->removeMsgReceive(this); }
  MessageTap(const MessageTap&) = delete;
  MessageTap& operator=(const MessageTap&) = delete;

  void receiveMsg(MatchThree::MsgDispatchType msg, MatchThree::MsgBase* msgData) override {
    if (msg != Msg::kMsgType) return;
    if (const auto* typed = dynamic_cast<const Msg*>(msgData)) onMessage_(*typed);
  }

 private:
  std::function<void(const Msg&)> onMessage_;
};

}  // namespace testsupport
