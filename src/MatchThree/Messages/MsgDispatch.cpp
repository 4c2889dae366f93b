#include "MatchThree/Messages/MsgDispatch.h"

#include <algorithm>

namespace MatchThree {

std::unique_ptr<MsgDispatch> MsgDispatch::s_MsgDispatch;
std::vector<std::unique_ptr<MsgDispatch>> MsgDispatch::s_Retired;

class MsgDispatch::DeliveryScope {
 public:
  explicit DeliveryScope(MsgDispatch& bus) : bus_(bus) { ++bus_.deliveryDepth; }
  ~DeliveryScope() {
    if (--bus_.deliveryDepth == 0 && (bus_.hasRemovedSlots || bus_.retired)) bus_.endDeliveries();
  }
  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;

 private:
  MsgDispatch& bus_;
};

void MsgDispatch::endDeliveries() {
  if (hasRemovedSlots) {
    std::erase(receiverVector, nullptr);
    hasRemovedSlots = false;
  }
  // A forgotten bus ends here: nothing may touch it afterwards.
  if (retired)
    std::erase_if(s_Retired, [this](const std::unique_ptr<MsgDispatch>& bus) { return bus.get() == this; });
}

MsgDispatch* MsgDispatch::makeInstance() {
  s_MsgDispatch.reset(new MsgDispatch());
  return s_MsgDispatch.get();
}

void MsgDispatch::destroyInstance() {
  if (s_MsgDispatch && s_MsgDispatch->deliveryDepth > 0) {
    s_MsgDispatch->retired = true;
    s_Retired.push_back(std::move(s_MsgDispatch));
  }
  s_MsgDispatch.reset();
}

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

bool MsgDispatch::limitHolds(MsgDispatchType msg) const {
  return std::find(msgDispatchLimit->begin(), msgDispatchLimit->end(), msg) != msgDispatchLimit->end();
}

void MsgDispatch::postMsg(MsgDispatchType msg, MsgBase* msgData) {
  if (passesLimit(msg) && !receiverVector.empty()) {
    // A receiver that forgets the bus leaves it to this scope, the bus's last act (see destroyInstance).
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
