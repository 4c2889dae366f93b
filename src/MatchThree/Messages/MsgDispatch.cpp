#include "MatchThree/Messages/MsgDispatch.h"

#include <algorithm>

namespace MatchThree {

namespace {
// Types outside the message range (the bounds and any other number) are never filtered.
constexpr int32_t kFirstFilteredType = 1;
constexpr int32_t kLastFilteredType = 148;
}  // namespace

std::shared_ptr<MsgDispatch> MsgDispatch::s_MsgDispatch;

class MsgDispatch::DeliveryScope {
 public:
  explicit DeliveryScope(MsgDispatch& bus) : bus_(bus) { ++bus_.deliveryDepth; }
  ~DeliveryScope() {
    if (--bus_.deliveryDepth == 0 && bus_.hasRemovedSlots) {
      std::erase(bus_.receiverVector, nullptr);
      bus_.hasRemovedSlots = false;
    }
  }
  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;

 private:
  MsgDispatch& bus_;
};

MsgDispatch* MsgDispatch::getInstance() {
  if (!s_MsgDispatch) s_MsgDispatch.reset(new MsgDispatch());
  return s_MsgDispatch.get();
}

void MsgDispatch::destroyInstance() { s_MsgDispatch.reset(); }

void MsgDispatch::registMsgReceive(MsgDispatchDelegate* receiver) {
  if (receiver == nullptr) return;
  if (std::find(receiverVector.begin(), receiverVector.end(), receiver) != receiverVector.end()) return;
  receiverVector.push_back(receiver);
}

void MsgDispatch::removeMsgReceive(MsgDispatchDelegate* receiver) {
  if (receiver == nullptr) return;
  auto found = std::find(receiverVector.begin(), receiverVector.end(), receiver);
  if (found != receiverVector.end()) removeAt(static_cast<size_t>(found - receiverVector.begin()));
}

void MsgDispatch::clearMsgReceive() {
  if (deliveryDepth == 0) {
    receiverVector.clear();
    return;
  }
  for (size_t i = 0; i < receiverVector.size(); ++i) removeAt(i);
}

void MsgDispatch::removeAt(size_t index) {
  if (deliveryDepth == 0) {
    receiverVector.erase(receiverVector.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    receiverVector[index] = nullptr;
    hasRemovedSlots = true;
  }
}

void MsgDispatch::setMsgDispatchLimit(std::shared_ptr<DispatchLimit> limit) {
  msgDispatchLimit = std::move(limit);
}

void MsgDispatch::clearMsgDispatchLimit() {
  if (msgDispatchLimit) msgDispatchLimit->clear();
}

bool MsgDispatch::passesLimit(MsgDispatchType msg) const {
  const int32_t type = msg;
  if (type < kFirstFilteredType || type > kLastFilteredType) return true;
  if (!msgDispatchLimit || msgDispatchLimit->empty()) return true;
  return std::find(msgDispatchLimit->begin(), msgDispatchLimit->end(), msg) != msgDispatchLimit->end();
}

void MsgDispatch::postMsg(MsgDispatchType msg, MsgBase* msgData) {
  if (passesLimit(msg) && !receiverVector.empty()) {
    // Keeps the bus alive should a receiver destroy it; released after the scope below has closed.
    const std::shared_ptr<MsgDispatch> keepAlive = shared_from_this();
    const DeliveryScope scope(*this);
    // Receivers registered during this delivery sit beyond `count` and wait for the next post.
    const size_t count = receiverVector.size();
    for (size_t i = 0; i < count; ++i) {
      if (MsgDispatchDelegate* receiver = receiverVector[i]) receiver->receiveMsg(msg, msgData);
    }
  }
  // An error from a receiver skips this: the message keeps its payload for the poster to inspect.
  if (msgData != nullptr) msgData->Reset();
}

}  // namespace MatchThree
