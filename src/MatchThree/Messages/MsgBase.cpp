/*
 * Fills a message and posts it on the bus, which normally calls Reset before Post returns, so
 * CommonData needs init again before the next post.
 */
#include "MatchThree/Messages/MsgBase.h"

#include "MatchThree/Messages/MsgDispatch.h"

namespace MatchThree {

MsgBase::MsgBase(MsgDispatchType msgType, std::optional<uint64_t> commonData)
    : MsgType(msgType), CommonData(commonData) {}

void MsgBase::init(MsgDispatchType msgType, std::optional<uint64_t> commonData) {
  MsgType = msgType;
  CommonData = commonData;
}

void MsgBase::Reset() { CommonData.reset(); }

void MsgBase::Post() { MsgDispatch::getInstance()->postMsg(MsgType, this); }

}  // namespace MatchThree
