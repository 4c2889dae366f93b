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
class MsgDispatch : public std::enable_shared_from_this<MsgDispatch> {
 public:
  using DispatchLimit = std::vector<MsgDispatchType>;

  static MsgDispatch* getInstance();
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
  bool passesLimit(MsgDispatchType msg) const;
  void removeAt(size_t index);

  static std::shared_ptr<MsgDispatch> s_MsgDispatch;

  std::shared_ptr<DispatchLimit> msgDispatchLimit;
  // A slot set to null is a receiver removed during a delivery; slots are compacted once no delivery runs,
  // so indices stay valid for every delivery in progress.
  std::vector<MsgDispatchDelegate*> receiverVector;
  int deliveryDepth = 0;
  bool hasRemovedSlots = false;
};

}  // namespace MatchThree
