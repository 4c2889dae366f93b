#pragma once

#include <memory>
#include <vector>

#include "MatchThree/Messages/MsgBase.h"
#include "MatchThree/Messages/MsgDispatchDelegate.h"

namespace MatchThree {

// The process-wide message bus. Posting is synchronous: every registered receiver is called in
// registration order, then the message is reset. Receivers may post other messages from receiveMsg
// and may register or remove receivers: a receiver removed during a delivery is not called again in it,
// one added during a delivery is called from the next post on.
class MsgDispatch {
 public:
  using DispatchLimit = std::vector<MsgDispatchType>;

  // Every post asks for the bus, so the common case is answered here.
  static MsgDispatch* getInstance() {
    MsgDispatch* bus = s_MsgDispatch.get();
    return bus != nullptr ? bus : makeInstance();
  }
  // Forgets the bus; the next getInstance makes a fresh one. A delivery under way completes first.
  static void destroyInstance();

  // Receivers are not owned; a null receiver is ignored, a second registration of one changes nothing.
  void registMsgReceive(MsgDispatchDelegate* receiver);
  void removeMsgReceive(MsgDispatchDelegate* receiver);
  void clearMsgReceive();

  // The whitelist is the caller's own list, shared rather than copied: later changes to it apply from
  // the next post on. Empty or null lets every type pass.
  void setMsgDispatchLimit(std::shared_ptr<DispatchLimit> limit);
  // Empties the shared whitelist in place, for its owner too.
  void clearMsgDispatchLimit();

  void postMsg(MsgDispatchType msg, MsgBase* msgData);

 private:
  class DeliveryScope;

  MsgDispatch() = default;
  static MsgDispatch* makeInstance();
  // Types outside the message range (the bounds and any other number) are never filtered.
  bool passesLimit(MsgDispatchType msg) const {
    const int32_t type = msg;
    if (type < kFirstFilteredType || type > kLastFilteredType) return true;
    if (!msgDispatchLimit || msgDispatchLimit->empty()) return true;
    return limitHolds(msg);
  }
  bool limitHolds(MsgDispatchType msg) const;
  void removeAt(size_t index);
  // The outermost delivery has ended: compacts the receivers, and ends a forgotten bus.
  void endDeliveries();

  static constexpr int32_t kFirstFilteredType = 1;
  static constexpr int32_t kLastFilteredType = 148;
  static std::unique_ptr<MsgDispatch> s_MsgDispatch;
  // Buses forgotten during one of their deliveries: each goes when its outermost delivery ends.
  static std::vector<std::unique_ptr<MsgDispatch>> s_Retired;

  std::shared_ptr<DispatchLimit> msgDispatchLimit;
  // A slot set to null is a receiver removed during a delivery; slots are compacted once no delivery runs,
  // so indices stay valid for every delivery in progress.
  std::vector<MsgDispatchDelegate*> receiverVector;
  int deliveryDepth = 0;
  bool hasRemovedSlots = false;
  bool retired = false;
};

}  // namespace MatchThree
