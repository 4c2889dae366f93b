#pragma once

#include <cstdint>
#include <optional>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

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

// Fixes the type of a message class. A class is default-constructed with its payload fields at their
// initial values and filled by its own init, which the factory calls on every build.
template <MsgDispatchType Type, class Base = MsgBase>
class MsgOfType : public Base {
 public:
  static constexpr MsgDispatchType kMsgType = Type;
  MsgOfType() : Base(Type) {}
};

}  // namespace MatchThree
