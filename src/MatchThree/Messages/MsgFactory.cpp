/*
 * Builds the messages that need no class of their own, each from a slot that outlives the call.
 * Except for the board-change message they go through buildPlain, which constructs the object on
 * the first call and refills that same object later, so the returned pointer stays the same until
 * resetForTests frees it.
 */
#include "MatchThree/Messages/MsgFactory.h"

namespace MatchThree {

MsgBase* MsgFactory::buildPlain(std::unique_ptr<MsgBase>& slot, MsgDispatchType msgType,
                                std::optional<uint64_t> commonData) {
  if (slot) {
    slot->init(msgType, commonData);
  } else {
    slot = std::make_unique<MsgBase>(msgType, commonData);
  }
  return slot.get();
}

MsgBase* MsgFactory::NewMsgBase(MsgDispatchType msgType, uint64_t id) {
  return buildPlain(s_MsgBase, msgType, id);
}

MsgBase* MsgFactory::NewMsgChessBoardWillChange() {
  // Built once; later calls hand back the object as it is.
  if (!s_MsgChessBoardWillChange)
    s_MsgChessBoardWillChange = std::make_unique<MsgBase>(Msg_ChessBoardWillChange);
  return s_MsgChessBoardWillChange.get();
}

MsgBase* MsgFactory::NewMsgTransmitOver(uint64_t id) {
  return buildPlain(s_MsgTransmitOver, Msg_TransmitOver, id);
}

MsgBase* MsgFactory::NewMsgItemFlyParry(uint64_t id) {
  return buildPlain(s_MsgItemFlyParry, Msg_ItemFlyParry, id);
}

MsgBase* MsgFactory::NewMsgIntoNextTurn() {
  return buildPlain(s_MsgIntoNextTurn, Msg_IntoNextTurn, std::nullopt);
}

MsgBase* MsgFactory::NewMsgAllComplete() {
  return buildPlain(s_MsgAllComplete, Msg_AllComplete, std::nullopt);
}

// The table macro frees the objects declared by table rows. The six plain slots are outside the
// table, so a new plain slot needs its own reset line here.
void MsgFactory::resetForTests() {
#define M3_MSG_RESET_OBJECT(Class, Event, Builder) s_Msg##Event.reset();
  M3_MSG_CLASS_TABLE(M3_MSG_RESET_OBJECT)
#undef M3_MSG_RESET_OBJECT
  s_MsgBase.reset();
  s_MsgChessBoardWillChange.reset();
  s_MsgTransmitOver.reset();
  s_MsgItemFlyParry.reset();
  s_MsgIntoNextTurn.reset();
  s_MsgAllComplete.reset();
}

}  // namespace MatchThree
