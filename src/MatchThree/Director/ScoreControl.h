#pragma once

namespace MatchThree {

// The score rules; the base scores nothing.
class ScoreControl {
 public:
  ScoreControl() = default;
  ScoreControl(const ScoreControl&) = delete;
  ScoreControl& operator=(const ScoreControl&) = delete;
  virtual ~ScoreControl() = default;
};

}  // namespace MatchThree
