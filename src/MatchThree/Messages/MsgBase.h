#pragma once

#include <cstdint>
#include <optional>

namespace MatchThree {

enum MsgDispatchType : int32_t;

// Base of every message on the bus. Each message object is made once by MsgFactory and reused for every
// post of its type, so messages are neither copied nor moved.
class MsgBase {
 public:
  explicit MsgBase(MsgDispatchType msgType, std::optional<uint64_t> commonData = std::nullopt);
  MsgBase(const MsgBase&) = delete;
  MsgBase& operator=(const MsgBase&) = delete;
  virtual ~MsgBase() = default;

  void init(MsgDispatchType msgType, std::optional<uint64_t> commonData);

  // Called by the bus after every post (delivered or filtered). The base form empties CommonData;
  // overrides empty their own references instead and leave CommonData alone.
  virtual void Reset();
  // Posts the message under its own type.
  virtual void Post();

  MsgDispatchType MsgType;
  // Nothing, or the identifier of an item; used by the plain messages only.
  std::optional<uint64_t> CommonData;
};

}  // namespace MatchThree
