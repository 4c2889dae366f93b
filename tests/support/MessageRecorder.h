#pragma once

#include <string>
#include <vector>

#include "MatchThree/Messages/MsgDispatch.h"

namespace testsupport {

// Records every message posted on the engine bus while it lives: the type and, for the flow messages, the
// key fields as text, in posting order. Registers itself on creation and leaves the bus on destruction.
class MessageRecorder : public MatchThree::MsgDispatchDelegate {
 public:
  struct Entry {
    MatchThree::MsgDispatchType type;
    // Key fields, e.g. "1->2" for a state change; empty for messages without recorded fields.
    std::string fields;
    bool operator==(const Entry&) const = default;
  };

  MessageRecorder();
  ~MessageRecorder() override;
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  void receiveMsg(MatchThree::MsgDispatchType msg, MatchThree::MsgBase* msgData) override;

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<MatchThree::MsgDispatchType> types() const;
  // The fields of every entry of one type, in order.
  std::vector<std::string> fieldsOf(MatchThree::MsgDispatchType type) const;
  int count(MatchThree::MsgDispatchType type) const;
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace testsupport
