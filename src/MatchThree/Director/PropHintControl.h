#pragma once

namespace MatchThree {

class MatchDataPool;

// Near-win hints.
class PropHintControl {
 public:
  explicit PropHintControl(MatchDataPool* level) : level(level) {}
  PropHintControl(const PropHintControl&) = delete;
  PropHintControl& operator=(const PropHintControl&) = delete;

 protected:
  MatchDataPool* level;
};

}  // namespace MatchThree
